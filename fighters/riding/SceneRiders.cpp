/*
 * Drives the mounts placed in a scene by calling their set-up and step methods itself. The first
 * Update initialises them, and later frame and physics steps walk the same list, skipping entries
 * whose mount is gone.
 */
#include "fighters/riding/SceneRiders.h"

#include "fighters/riding/Rider.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"

namespace Zor {

void SceneRiderEntry::Fields(engine::FieldVisitor& visitor) {
    visitor("rider", rider);
    visitor("roleID", roleID);
}

void SceneRiders::Fields(engine::FieldVisitor& visitor) {
    visitor("riders", riders);
    visitor("deathHeight", deathHeight);
}

void SceneRiders::SetUp() {
    for (SceneRiderEntry& entry : riders) {
        if (Rider* mount = entry.rider.get()) {
            // Every mount is initialised before any of them gets its first OnUpdate.
            mount->Init(RoleType::Null, entry.roleID);
        } else {
            engine::Log::Error("SceneRiders on " + gameObject()->name + ": an entry names no mount");
        }
    }
    started_ = true;
}

void SceneRiders::Update() {
    if (!started_) {
        SetUp();
    }
    for (SceneRiderEntry& entry : riders) {
        Rider* mount = entry.rider.get();
        if (!mount) {
            continue;
        }
        mount->OnUpdate();
        // OutSide sets IsDead, so a mount still present after its fall is not sent out twice. With
        // deathHeight at -5, a Root at exactly -5 stays in.
        if (!mount->IsDead && mount->rCurPosRoot && mount->rCurPosRoot->position().y < deathHeight) {
            mount->OutSide();
        }
    }
}

void SceneRiders::FixedUpdate() {
    // A physics step can come before the first Update, when the mounts are not yet initialised.
    if (!started_) {
        return;
    }
    for (SceneRiderEntry& entry : riders) {
        if (Rider* mount = entry.rider.get()) {
            mount->OnFixedUpdate();
        }
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::SceneRiders)
