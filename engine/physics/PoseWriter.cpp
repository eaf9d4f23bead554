#include "engine/physics/PoseWriter.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <algorithm>
#include <functional>
#include <tuple>

namespace engine {

namespace {

// How many transforms are above it, and the topmost.
int Depth(const Transform* t, const Transform*& root) {
    int depth = 0;
    for (root = t; root->parent(); root = root->parent()) {
        ++depth;
    }
    return depth;
}

// Whether every scale from the transform up is uniform and not zero, and their product: only then is
// the transform's world matrix a rotation and one scale, so that a point is taken into its space
// without inverting the matrix.
bool UniformScale(const Transform* t, float& scale) {
    scale = 1;
    for (; t; t = t->parent()) {
        const glm::vec3& own = t->localScale();
        if (own.x != own.y || own.y != own.z || own.x == 0) {
            return false;
        }
        scale *= own.x;
    }
    return true;
}

} // namespace

void PoseWriter::Clear() {
    slots_.clear();
    stale_ = true;
}

void PoseWriter::Order(const std::vector<Rigidbody*>& bodies) {
    slots_.clear();
    for (Rigidbody* body : bodies) {
        Slot slot{body, nullptr, body->id_, 0, -1, false, {}, {}};
        slot.depth = Depth(body->transform(), slot.root);
        slots_.push_back(slot);
    }
    // The bodies under one top, lowest join order first, name their group by the first of them.
    std::sort(slots_.begin(), slots_.end(), [](const Slot& a, const Slot& b) {
        return std::less<>()(a.root, b.root) || (a.root == b.root && a.body->id_ < b.body->id_);
    });
    for (size_t i = 1; i < slots_.size(); ++i) {
        if (slots_[i].root == slots_[i - 1].root) {
            slots_[i].group = slots_[i - 1].group;
        }
    }
    // Within a group, bodies at one depth never sit above one another, so any order among them writes
    // the same poses; the join order keeps it the same on every run.
    auto key = [](const Slot& slot) { return std::make_tuple(slot.group, slot.depth, slot.body->id_); };
    std::sort(slots_.begin(), slots_.end(), [&key](const Slot& a, const Slot& b) { return key(a) < key(b); });
    for (Slot& slot : slots_) {
        const Transform* parent = slot.body->transform()->parent();
        const Rigidbody* above = parent ? parent->gameObject()->GetComponent<Rigidbody>() : nullptr;
        if (!above || !above->registered_) {
            continue;
        }
        const auto wanted = std::make_tuple(slot.group, slot.depth - 1, above->id_);
        auto found = std::lower_bound(slots_.begin(), slots_.end(), wanted,
                                      [&key](const Slot& other, const auto& at) { return key(other) < at; });
        if (found != slots_.end() && found->body == above) {
            slot.parent = static_cast<int>(found - slots_.begin());
        }
    }
    hierarchyVersion_ = Transform::hierarchyVersion();
    stale_ = false;
}

void PoseWriter::WriteAll(const std::vector<Rigidbody*>& bodies) {
    if (stale_ || hierarchyVersion_ != Transform::hierarchyVersion()) {
        Order(bodies);
    }
    for (Slot& slot : slots_) {
        slot.written = false;
        Rigidbody& body = *slot.body;
        if (!body.inWorld_) {
            continue;
        }
        if (body.isKinematic_) {
            if (!body.pendingPosition_ && !body.pendingRotation_) {
                continue;
            }
            body.pendingPosition_.reset();
            body.pendingRotation_.reset();
        } else if (!body.body_->isActive()) {
            continue;
        }
        const Slot* parent = slot.parent >= 0 ? &slots_[static_cast<size_t>(slot.parent)] : nullptr;
        Write(body, parent, slot.position, slot.rotation);
        slot.written = true;
    }
}

void PoseWriter::Write(Rigidbody& body) {
    glm::vec3 position;
    glm::quat rotation;
    Write(body, nullptr, position, rotation);
}

void PoseWriter::Write(Rigidbody& body, const Slot* parentSlot, glm::vec3& position, glm::quat& rotation) {
    const btTransform rigid = body.body_->getWorldTransform() * body.massFrame_.inverse();
    position = ToGlm(rigid.getOrigin());
    rotation = ToGlm(rigid.getRotation());
    Transform* t = body.transform();
    const Transform* parent = t->parent();
    float scale = 1;
    if (!parent) {
        t->SetLocalPositionAndRotation(position, rotation);
    } else if (UniformScale(parent, scale)) {
        const bool known = parentSlot && parentSlot->written;
        const glm::quat toLocal = glm::inverse(known ? parentSlot->rotation : parent->rotation());
        const glm::vec3 origin = known ? parentSlot->position : parent->position();
        t->SetLocalPositionAndRotation(toLocal * (position - origin) / scale, toLocal * rotation);
    } else {
        // A non-uniform scale above may shear the parent's space; only its full matrix undoes that.
        t->SetPositionAndRotation(position, rotation);
    }
    body.syncedVersion_ = t->worldVersion();
    body.syncedLocalPosition_ = t->localPosition();
    body.syncedLocalRotation_ = t->localRotation();
}

} // namespace engine
