#pragma once
// The running scene's components by type, so searches cost the number of
// matches rather than the size of the scene. Components are grouped by their
// exact type; a search for a type T keeps the list of groups whose type is T
// or derives from it, worked out once per pair of group and searched type.
#include <cstddef>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace core {

class Component;
class GameObject;

// The live components of one exact type.
struct ComponentGroup {
    std::vector<Component*> members;   // any order
    std::vector<signed char> matches;  // per search id: -1 not yet known, 0 no, 1 yes
    bool classified = false;           // every search's verdict is known
};

// The engine's alone: it keeps the index as components come and go.
class ComponentIndex {
    friend class Engine;
    ComponentIndex() = default;

    using Group = ComponentGroup;
    using Matcher = bool (*)(const Component&);

    // A process-wide id for each searched type.
    static std::size_t newSearchId();
    template <class T>
    static std::size_t searchId() {
        static const std::size_t id = newSearchId();
        return id;
    }
    template <class T>
    static bool isA(const Component& c) {
        return dynamic_cast<const T*>(&c) != nullptr;
    }

    void add(Component& c);
    void remove(Component& c);

    // The groups whose type is, or derives from, the searched type.
    const std::vector<Group*>& groupsOf(std::size_t searchId, Matcher matches);
    // The group of exactly this type; null when none was ever added.
    const Group* groupOfExactly(std::type_index type) const;

private:
    struct Search {
        Matcher matches = nullptr;
        std::vector<Group*> groups;
    };
    void classify(Group& g, const Component& sample);

    std::unordered_map<std::type_index, std::unique_ptr<Group>> groups_;
    std::vector<Search> searches_;  // by search id; unused ids have no matcher
};

}  // namespace core
