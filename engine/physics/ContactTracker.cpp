/*
 * Turns Bullet's contact points into enter, stay and exit callbacks. Collect gathers and sorts the
 * points, groups them into collider pairs and compares these with the previous step's pairs to
 * queue events; Dispatch then delivers them to both sides. Pairs index into points_, so Dispatch
 * has to run before the next Collect refills it. Callbacks may remove colliders, so pairs are
 * checked again before each side is told.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <algorithm>
#include <tuple>

namespace engine {

// The velocity at an offset r from the centre of mass is v + w x r: spinning at (0, 0, 2) with r =
// (1, 0, 0) adds (0, 2, 0). A collider without a body counts as still.
glm::vec3 ContactTracker::VelocityAt(const Rigidbody* body, const glm::vec3& point) {
    if (!body) {
        return glm::vec3(0.0f);
    }
    return body->stepStartVelocity_ +
           glm::cross(body->stepStartAngularVelocity_, point - body->worldCenterOfMass());
}

void ContactTracker::Clear() {
    points_.clear();
    current_.clear();
    previous_.clear();
    events_.clear();
}

bool ContactTracker::Before(const Pair& x, const Pair& y) {
    return std::tie(x.serialA, x.serialB, x.trigger) < std::tie(y.serialA, y.serialB, y.trigger);
}

// The serials are compared as well as the references, since a collider that left the world and
// came back has a new serial and counts as a different one.
bool ContactTracker::StillThere(const Pair& pair) {
    const Collider* a = pair.a.get();
    const Collider* b = pair.b.get();
    return a && b && a->registered_ && b->registered_ && a->serial_ == pair.serialA &&
           b->serial_ == pair.serialB;
}

void ContactTracker::Collect(btCollisionDispatcher& dispatcher, const PhysicsWorld& world) {
    points_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // Bullet also keeps points for shapes that are near but not yet touching; those beyond
            // the contact offset are not contacts here.
            if (point.getDistance() > kContactOffset) {
                continue;
            }
            Collider* first = world.ColliderOf(manifold->getBody0(), point.m_index0);
            Collider* second = world.ColliderOf(manifold->getBody1(), point.m_index1);
            if (!first || !second || first == second) {
                continue;
            }
            // Bullet's normal points from the second object toward the first.
            ContactPoint contact;
            contact.point = ToGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            contact.normal = ToGlm(point.m_normalWorldOnB);
            contact.separation = point.getDistance();
            contact.impulse = point.getAppliedImpulse();
            // The lower serial goes first, so a pair has the same key whichever way round Bullet
            // lists it. The normal is negated with the swap, to keep pointing toward thisCollider.
            if (first->serial_ > second->serial_) {
                std::swap(first, second);
                contact.normal = -contact.normal;
            }
            contact.thisCollider = first;
            contact.otherCollider = second;
            points_.push_back({first, second, points_.size(), contact});
        }
    }
    // The order they were found in keeps a pair's points as Bullet listed them; as a key it makes the
    // order total, so a plain sort, which needs no buffer, serves.
    std::sort(points_.begin(), points_.end(), [](const Point& x, const Point& y) {
        return std::tie(x.a->serial_, x.b->serial_, x.found) < std::tie(y.a->serial_, y.b->serial_, y.found);
    });
    BuildPairs();
}

// Sorting has made a pair's points adjacent, so each run becomes one Pair holding its first index
// and count, even when the points came from several manifolds.
void ContactTracker::BuildPairs() {
    current_.clear();
    for (size_t i = 0; i < points_.size();) {
        size_t end = i + 1;
        while (end < points_.size() && points_[end].a == points_[i].a && points_[end].b == points_[i].b) {
            ++end;
        }
        Collider* a = points_[i].a;
        Collider* b = points_[i].b;
        current_.push_back({a, b, a->serial_, b->serial_, a->isTrigger_ || b->isTrigger_, i, end - i});
        i = end;
    }
    // Triggers and collisions of one pair sort apart, so a collider switched to a trigger exits and enters.
    std::sort(current_.begin(), current_.end(), Before);

    events_.clear();
    size_t now = 0;
    size_t before = 0;
    // Merges two sorted lists. With previous (1,2), (1,3) and current (1,2), (2,3), it queues Stay
    // for (1,2), Exit for (1,3) and Enter for (2,3).
    while (now < current_.size() || before < previous_.size()) {
        if (before == previous_.size() ||
            (now < current_.size() && Before(current_[now], previous_[before]))) {
            events_.push_back({Phase::Enter, current_[now++]});
        } else if (now == current_.size() || Before(previous_[before], current_[now])) {
            // A pair that ended because a collider left the world gets no Exit.
            if (StillThere(previous_[before])) {
                events_.push_back({Phase::Exit, previous_[before]});
            }
            ++before;
        } else {
            // Stay takes the current pair, whose indices match the points just collected.
            events_.push_back({Phase::Stay, current_[now++]});
            ++before;
        }
    }
    // This step's pairs become the next comparison's previous ones; the other vector is kept for
    // reuse.
    std::swap(previous_, current_);
}

// The queue is walked while callbacks run, so a callback must not lead to Clear or Collect.
void ContactTracker::Dispatch() {
    for (const Event& event : events_) {
        Deliver(event);
    }
    events_.clear();
}

void ContactTracker::Deliver(const Event& event) {
    const Pair& pair = event.pair;
    if (!StillThere(pair)) {
        return;
    }
    Collider& a = *pair.a;
    Collider& b = *pair.b;
    if (pair.trigger) {
        // Binds the phase and the other collider into a call that ToReceivers can make on each
        // component.
        auto notify = [phase = event.phase](Collider* other) {
            return [phase, other](Component& receiver) {
                switch (phase) {
                case Phase::Enter:
                    receiver.OnTriggerEnter(other);
                    break;
                case Phase::Stay:
                    receiver.OnTriggerStay(other);
                    break;
                case Phase::Exit:
                    receiver.OnTriggerExit(other);
                    break;
                }
            };
        };
        ToReceivers(a, notify(&b));
        // The first side's callbacks may have removed either collider.
        if (StillThere(pair)) {
            ToReceivers(b, notify(&a));
        }
        return;
    }
    DeliverCollision(event.phase, a, b, pair, false);
    if (StillThere(pair)) {
        DeliverCollision(event.phase, b, a, pair, true);
    }
}

void ContactTracker::DeliverCollision(Phase phase, Collider& self, Collider& other, const Pair& pair,
                                      bool flipped) {
    scratch_.clear();
    // An exiting pair's indices refer to the previous step's points, which have been overwritten,
    // so they must not be read.
    if (phase != Phase::Exit) {
        for (size_t i = pair.first; i < pair.first + pair.count; ++i) {
            ContactPoint contact = points_[i].contact;
            if (flipped) {
                contact.normal = -contact.normal;
                std::swap(contact.thisCollider, contact.otherCollider);
            }
            scratch_.push_back(contact);
        }
    }
    Collision collision;
    collision.collider = &other;
    collision.rigidbody = other.attachedRigidbody();
    collision.transform = collision.rigidbody ? collision.rigidbody->transform() : other.transform();
    collision.gameObject = collision.transform->gameObject();
    for (const ContactPoint& contact : scratch_) {
        // Each normal points toward self, so the sum is the push on self; the flipped view gives
        // the opposite sum.
        collision.impulse += contact.normal * contact.impulse;
    }
    if (!scratch_.empty()) {
        const glm::vec3& at = scratch_.front().point;
        collision.relativeVelocity =
            VelocityAt(other.attachedRigidbody(), at) - VelocityAt(self.attachedRigidbody(), at);
    }
    // The span views scratch_, which the next delivery overwrites, so a receiver has to copy any
    // contacts it wants to keep.
    collision.contacts = scratch_;
    ToReceivers(self, [phase, &collision](Component& receiver) {
        switch (phase) {
        case Phase::Enter:
            receiver.OnCollisionEnter(collision);
            break;
        case Phase::Stay:
            receiver.OnCollisionStay(collision);
            break;
        case Phase::Exit:
            receiver.OnCollisionExit(collision);
            break;
        }
    });
}

template <class Call> void ContactTracker::ToReceivers(Collider& self, const Call& call) {
    Rigidbody* body = self.attachedRigidbody();
    Ref<GameObject> own(self.gameObject());
    // Left null when the body sits on the collider's own object, so its components are not called
    // twice.
    Ref<GameObject> bodyObject(body && body->gameObject() != self.gameObject() ? body->gameObject()
                                                                               : nullptr);
    for (const Ref<GameObject>& receiver : {own, bodyObject}) {
        if (!receiver || !receiver->activeInHierarchy()) {
            continue;
        }
        // The reference and the component count are read again before each call, because a
        // callback may destroy the object or change its components.
        for (size_t i = 0; receiver && i < receiver->components().size(); ++i) {
            call(*receiver->components()[i]);
        }
    }
}

} // namespace engine
