#pragma once
// The components whose type overrides one per-frame hook, in creation order,
// each beside whether the loop should call it now (started, alive, enabled,
// object active). The engine updates that copy wherever one of those changes,
// so the loop reads one contiguous array and touches only what it calls.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Component.h"

namespace core {

class HookList {
public:
    struct Entry {
        Component* component;
        bool runnable;
    };

    explicit HookList(Component::LoopSlot slot) : slot_(slot) {}

    std::size_t size() const { return entries_.size(); }
    const Entry& operator[](std::size_t i) const { return entries_[i]; }

    void add(Component& c, bool runnable) {
        c.loopSlots_[slot_] = static_cast<std::uint32_t>(entries_.size());
        entries_.push_back({&c, runnable});
    }
    // Does nothing for a component this list does not hold.
    void setRunnable(const Component& c, bool runnable) {
        std::uint32_t s = c.loopSlots_[slot_];
        if (s != Component::kNotListed) entries_[s].runnable = runnable;
    }
    // Drops destroyed components, keeping the order and every slot right.
    void dropDead() {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            Entry e = entries_[i];
            if (!e.component->alive()) {
                e.component->loopSlots_[slot_] = Component::kNotListed;
                continue;
            }
            e.component->loopSlots_[slot_] = static_cast<std::uint32_t>(kept);
            entries_[kept++] = e;
        }
        entries_.resize(kept);
    }

private:
    std::vector<Entry> entries_;
    Component::LoopSlot slot_;
};

}  // namespace core
