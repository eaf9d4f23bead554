#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace engine {

class Rigidbody;
class Transform;

// Writes the bodies' simulated poses back to their transforms after a step, parents before their
// children, so that a child's local pose is taken against its parent's new pose; the bodies of one
// hierarchy are written together, while what they touch is still at hand. The order, and which
// body sits on each body's parent transform, are worked out again only when bodies join or leave or
// the hierarchy changes. A child of a body written in the same pass takes its parent's pose from the
// pass rather than reading it back through the parent's matrix.
class PoseWriter {
public:
    // Bodies joined or left; the order is worked out again before the next pass.
    void MarkStale() { stale_ = true; }
    void Clear();
    // Writes every awake dynamic body, and every kinematic one that was moved to a pose this step.
    void WriteAll(const std::vector<Rigidbody*>& bodies);
    // Writes one body's pose from Bullet to its transform.
    static void Write(Rigidbody& body);

private:
    // One body in the order of the pass.
    struct Slot {
        Rigidbody* body;
        const Transform* root; // the top of its hierarchy
        int group;             // the first body to join under that top, by join order
        int depth;             // how many transforms are above it
        int parent;            // the slot of the body on its transform's parent; -1 when there is none
        // Whether this pass has written it, and the world pose it wrote.
        bool written;
        glm::vec3 position;
        glm::quat rotation;
    };

    void Order(const std::vector<Rigidbody*>& bodies);
    // Writes the body's pose, reading its parent's pose from the parent's slot when that was written.
    static void Write(Rigidbody& body, const Slot* parent, glm::vec3& position, glm::quat& rotation);

    std::vector<Slot> slots_;
    // The hierarchy the order was worked out for.
    uint64_t hierarchyVersion_ = 0;
    bool stale_ = true;
};

} // namespace engine
