#pragma once
// The broadphase's pair cache, with each world object's pairs threaded on a
// list of its own: a body leaving the world ends its own pairs, where the
// stock cache walks every pair in the world for each one that leaves.
// Each list's head lives in the object's second user index.
#include <btBulletCollisionCommon.h>

#include <vector>

namespace core {

class PhysicsPairCache : public btHashedOverlappingPairCache {
public:
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

    // A mark the world keeps on a pair of this cache, false when the pair begins.
    bool& markOf(const btBroadphasePair& pair);

private:
    struct Link {
        btBroadphaseProxy* proxy[2];
        int next[2], prev[2];
        bool mark;
    };
    static int headOf(const btBroadphaseProxy* proxy);
    static void setHead(btBroadphaseProxy* proxy, int index);
    int link(btBroadphaseProxy* a, btBroadphaseProxy* b);
    void unlink(int index);
    static int side(const Link& l, const btBroadphaseProxy* proxy) { return l.proxy[0] == proxy ? 0 : 1; }

    std::vector<Link> links_;
    int freeLinks_ = -1;
};

}  // namespace core
