#pragma once
// A template object: a stored object tree, read once from its file, that is
// cloned into the scene. Its prototype runs no hooks and is never searched.
#include <memory>
#include <string>

namespace core {

class GameObject;

struct TemplateRef {
    std::string file;
    std::shared_ptr<GameObject> prototype;

    explicit operator bool() const { return prototype != nullptr; }
    // Throws MissingReference when unset.
    GameObject& get() const;
};

}  // namespace core
