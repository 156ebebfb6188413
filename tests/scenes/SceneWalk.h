#pragma once
// Walking a loaded scene's trees, inactive objects included.
#include <functional>
#include <string>

#include "core/GameObject.h"

namespace scenes {

inline void forEachObject(core::GameObject& o, const std::function<void(core::GameObject&)>& visit) {
    visit(o);
    for (int i = 0; i < o.childCount(); ++i) forEachObject(o.child(i), visit);
}

inline std::string pathOf(const core::GameObject& o) {
    return o.parent() ? pathOf(*o.parent()) + "/" + o.name() : o.name();
}

}  // namespace scenes
