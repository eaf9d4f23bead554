#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/ContactPoint.h"

#include <cstdint>
#include <vector>

class btCollisionDispatcher;

namespace engine {

class Collider;
class Collision;
class GameObject;
class PhysicsWorld;
class Rigidbody;

// Turns the touching pairs after each step into Enter, Stay and Exit events for collisions and
// triggers. Pairs are kept in the order of their colliders' serials, so events come in the same order
// on every run. A collider that leaves the world drops its pairs without an Exit.
class ContactTracker {
public:
    // Contact points further apart than this do not count as touching, metres.
    static constexpr float kContactOffset = 0.01f;

    void Collect(btCollisionDispatcher& dispatcher, const PhysicsWorld& world);
    // Delivers the events of the last collection; receivers may destroy objects and change bodies.
    void Dispatch();
    void Clear();

private:
    enum class Phase { Enter, Stay, Exit };
    struct Point {
        Collider* a;
        Collider* b;
        size_t found;         // its place in the manifolds' order, which breaks ties when sorting
        ContactPoint contact; // as collider a sees it
    };
    struct Pair {
        Ref<Collider> a;
        Ref<Collider> b;
        uint64_t serialA;
        uint64_t serialB;
        bool trigger;
        size_t first; // its points in points_
        size_t count;
    };
    struct Event {
        Phase phase;
        Pair pair;
    };

    static bool Before(const Pair& x, const Pair& y);
    static bool StillThere(const Pair& pair);
    static glm::vec3 VelocityAt(const Rigidbody* body, const glm::vec3& point);
    void BuildPairs();
    void Deliver(const Event& event);
    void DeliverCollision(Phase phase, Collider& self, Collider& other, const Pair& pair, bool flipped);
    template <class Call> static void ToReceivers(Collider& self, const Call& call);

    std::vector<Point> points_;
    std::vector<Pair> current_;
    std::vector<Pair> previous_;
    std::vector<Event> events_;
    std::vector<ContactPoint> scratch_;
};

} // namespace engine
