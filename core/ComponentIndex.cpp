/*
 * Groups components by exact type and remembers, for each search, which groups match it. add and
 * remove keep the groups current, and groupsOf answers from the stored list once a search has been
 * set up. A verdict holds for a whole group, so one sample member is enough to decide it.
 */
#include "core/ComponentIndex.h"

#include "core/Component.h"

namespace core {

std::size_t ComponentIndex::newSearchId() {
    static std::size_t next = 0;
    return next++;
}

void ComponentIndex::classify(Group& g, const Component& sample) {
    // New slots start at -1, undecided; older verdicts are kept, so no group is listed twice for a
    // search.
    g.matches.resize(searches_.size(), -1);
    for (std::size_t id = 0; id < searches_.size(); ++id) {
        Search& s = searches_[id];
        // An id only other engines use stays open: asking it first reclassifies every group.
        if (g.matches[id] >= 0 || !s.matches) continue;
        bool yes = s.matches(sample);
        g.matches[id] = yes ? 1 : 0;
        if (yes) s.groups.push_back(&g);
    }
    g.classified = true;
}

void ComponentIndex::add(Component& c) {
    if (c.indexGroup_) return;
    auto& slot = groups_[std::type_index(typeid(c))];
    if (!slot) slot = std::make_unique<Group>();
    Group& g = *slot;
    if (!g.classified) classify(g, c);
    c.indexGroup_ = &g;
    c.indexSlot_ = g.members.size();
    g.members.push_back(&c);
}

void ComponentIndex::remove(Component& c) {
    Group* g = c.indexGroup_;
    if (!g) return;
    // The last member fills the gap, so removal takes constant time but disturbs the order. This
    // also works when c is itself the last one.
    Component* last = g->members.back();
    g->members[c.indexSlot_] = last;
    last->indexSlot_ = c.indexSlot_;
    g->members.pop_back();
    c.indexGroup_ = nullptr;
}

const std::vector<ComponentIndex::Group*>& ComponentIndex::groupsOf(std::size_t searchId, Matcher matches) {
    if (searchId >= searches_.size()) searches_.resize(searchId + 1);
    Search& s = searches_[searchId];
    if (!s.matches) {
        s.matches = matches;
        // Groups with no members cannot be asked now; they are when they next gain one.
        for (auto& [type, g] : groups_) {
            g->classified = false;
            if (!g->members.empty()) classify(*g, *g->members.front());
        }
    }
    return s.groups;
}

const ComponentIndex::Group* ComponentIndex::groupOfExactly(std::type_index type) const {
    auto it = groups_.find(type);
    return it == groups_.end() ? nullptr : it->second.get();
}

}  // namespace core
