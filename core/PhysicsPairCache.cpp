/*
 * Threads each pair onto two doubly linked lists, one per proxy, so a proxy's pairs can be ended
 * or cleaned without searching the whole cache. Links live in one vector and refer to each other
 * by index; the pair carries its link's index, and each list's head sits in the collision object.
 * Adding a pair links it after the base class accepts it, and removing one unlinks it before the
 * base class drops it.
 */
#include "core/PhysicsPairCache.h"

namespace core {

namespace {
// A pair's link, stored in the pair as index + 1 (0: none).
int linkOf(const btBroadphasePair& pair) { return pair.m_internalTmpValue - 1; }
}  // namespace

// A fresh object's second user index is -1: the empty list.
int PhysicsPairCache::headOf(const btBroadphaseProxy* proxy) {
    return static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex2();
}

void PhysicsPairCache::setHead(btBroadphaseProxy* proxy, int index) {
    static_cast<btCollisionObject*>(proxy->m_clientObject)->setUserIndex2(index);
}

int PhysicsPairCache::link(btBroadphaseProxy* a, btBroadphaseProxy* b) {
    int index = freeLinks_;
    if (index >= 0) {
        freeLinks_ = links_[static_cast<std::size_t>(index)].next[0];
    } else {
        index = static_cast<int>(links_.size());
        links_.push_back({});
    }
    Link& l = links_[static_cast<std::size_t>(index)];
    l.proxy[0] = a;
    l.proxy[1] = b;
    l.mark = false;
    // Pushes the link at the front of both lists. If a's head is 4 and the new index is 7, link 7
    // gets next 4 and prev -1 on a's side, link 4 gets prev 7, and the head becomes 7.
    for (int s = 0; s < 2; ++s) {
        int head = headOf(l.proxy[s]);
        l.prev[s] = -1;
        l.next[s] = head;
        if (head >= 0) {
            Link& first = links_[static_cast<std::size_t>(head)];
            // The neighbour may hold this proxy in its other slot, so the side is looked up there,
            // not taken from s.
            first.prev[side(first, l.proxy[s])] = index;
        }
        setHead(l.proxy[s], index);
    }
    return index;
}

void PhysicsPairCache::unlink(int index) {
    Link& l = links_[static_cast<std::size_t>(index)];
    for (int s = 0; s < 2; ++s) {
        if (l.prev[s] >= 0) {
            Link& before = links_[static_cast<std::size_t>(l.prev[s])];
            before.next[side(before, l.proxy[s])] = l.next[s];
        } else {
            setHead(l.proxy[s], l.next[s]);
        }
        if (l.next[s] >= 0) {
            Link& after = links_[static_cast<std::size_t>(l.next[s])];
            after.prev[side(after, l.proxy[s])] = l.prev[s];
        }
    }
    // Free links are chained through next[0], so this overwrite must follow the relinking above.
    l.next[0] = freeLinks_;
    freeLinks_ = index;
}

btBroadphasePair* PhysicsPairCache::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
    // The base class returns null for a filtered pair and the existing one for a repeat, which
    // must not be linked twice.
    if (pair && linkOf(*pair) < 0) pair->m_internalTmpValue = link(pair->m_pProxy0, pair->m_pProxy1) + 1;
    return pair;
}

void* PhysicsPairCache::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                              btDispatcher* dispatcher) {
    if (btBroadphasePair* pair = findPair(proxy0, proxy1); pair && linkOf(*pair) >= 0) {
        unlink(linkOf(*pair));
        pair->m_internalTmpValue = 0;
    }
    return btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
}

void PhysicsPairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    // Each removal unlinks the head, so it is read afresh until the list is empty.
    for (int head = headOf(proxy); head >= 0; head = headOf(proxy)) {
        const Link& l = links_[static_cast<std::size_t>(head)];
        removeOverlappingPair(l.proxy[0], l.proxy[1], dispatcher);
    }
}

bool& PhysicsPairCache::markOf(const btBroadphasePair& pair) {
    // The pair must be linked; the reference holds only until links_ grows.
    return links_[static_cast<std::size_t>(linkOf(pair))].mark;
}

void PhysicsPairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    for (int i = headOf(proxy); i >= 0;) {
        const Link& l = links_[static_cast<std::size_t>(i)];
        if (btBroadphasePair* pair = findPair(l.proxy[0], l.proxy[1])) cleanOverlappingPair(*pair, dispatcher);
        i = l.next[side(l, proxy)];
    }
}

}  // namespace core
