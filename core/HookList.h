#pragma once
// The components whose type overrides one per-frame hook, in creation order,
// each beside whether the loop should call it now (started, alive, enabled,
// object active). The engine updates that copy wherever one of those changes,
// so the loop reads one contiguous array and touches only what it calls.
// Consecutive components of one type form a run, called by one function made
// for that type.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Component.h"

namespace core {

class HookList {
public:
    using Entry = HookEntry;

    explicit HookList(Component::LoopSlot slot) : slot_(slot) {}

    std::size_t size() const { return entries_.size() + added_.size(); }

    void add(Component& c, bool runnable) {
        c.loopSlots_[slot_] = static_cast<std::uint32_t>(size());
        if (walking_)
            added_.push_back({&c, runnable});
        else
            append({&c, runnable});
    }
    // Does nothing for a component this list does not hold.
    void setRunnable(const Component& c, bool runnable) {
        std::uint32_t s = c.loopSlots_[slot_];
        if (s == Component::kNotListed) return;
        if (s < entries_.size())
            entries_[s].runnable = runnable;
        else
            added_[s - entries_.size()].runnable = runnable;
    }
    // Calls the hook of each runnable entry in order. What hooks add waits
    // beside the array until the walk ends, so the array stays where it is
    // (the walk need not reload it after every hook), and runs next frame.
    void run(Engine& engine) {
        struct Walk {
            HookList& list;
            explicit Walk(HookList& l) : list(l) { list.walking_ = true; }
            ~Walk() {
                list.walking_ = false;
                for (const Entry& e : list.added_) list.append(e);
                list.added_.clear();
            }
        } walk(*this);
        const Entry* entries = entries_.data();
        std::size_t n = entries_.size();
        for (std::size_t r = 0; r < runs_.size(); ++r) {
            std::size_t end = r + 1 < runs_.size() ? runs_[r + 1].begin : n;
            runs_[r].call(engine, entries, runs_[r].begin, end, n);
        }
    }
    // Drops destroyed components, keeping the order and every slot right.
    // Between walks only.
    void dropDead() {
        assert(!walking_);
        // Runs only merge as entries go, so the list of runs does not grow.
        runs_.clear();
        std::size_t kept = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            Entry e = entries_[i];
            if (!e.component->alive()) {
                e.component->loopSlots_[slot_] = Component::kNotListed;
                continue;
            }
            e.component->loopSlots_[slot_] = static_cast<std::uint32_t>(kept);
            noteRun(kept, e);
            entries_[kept++] = e;
        }
        entries_.resize(kept);
    }

private:
    // The entries from `begin` up to the next run's, of one type.
    struct Run {
        std::size_t begin;
        HookRunner call;
    };
    void append(const Entry& e) {
        noteRun(entries_.size(), e);
        entries_.push_back(e);
    }
    // Starts a run at `index` unless the entry's type continues the last one.
    void noteRun(std::size_t index, const Entry& e) {
        HookRunner call = e.component->loopType_->runners[slot_];
        if (runs_.empty() || runs_.back().call != call) runs_.push_back({index, call});
    }

    std::vector<Entry> entries_;
    std::vector<Run> runs_;
    std::vector<Entry> added_;  // during a walk
    Component::LoopSlot slot_;
    bool walking_ = false;
};

}  // namespace core
