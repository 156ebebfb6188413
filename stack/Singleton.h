#pragma once
// Keeps its object alive across scene loads; the first one wins.
#include "core/Game.h"

namespace SandwichStack {

class Singleton : public core::Component {
public:
    static core::Ref<Singleton> instance;

    void onCreated() override;
    static void describe(core::TypeBuilder<Singleton>& t);
};

}  // namespace SandwichStack
