/*
 * Runs a breakable wall from intact to broken. Awake collects the child pieces and gives them what
 * they need to collide and move; blows then raise curHitTime until it reaches maxHitTime. A burst
 * frees all pieces and starts a timed removal, while a slice moves the outer pieces under a new
 * WallBoom with a single body and leaves the rest standing. Both swap the intact model for the
 * pieces. Pieces that are cut off leave this wall's childsList but keep their rootBoom.
 */
#include "fighters/scenery/WallBoom.h"

#include "fighters/scenery/WallBoomChild.h"
#include "fighters/scenery/WallBoomData.h"
#include "framework/resources/ResourceManager.h"
#include "framework/util/MathUtil.h"

#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/assets/Mesh.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"
#include "engine/task/Wait.h"

#include <glm/geometric.hpp>

namespace Zor {

namespace {

// A piece authored without a collider shape takes its renderer's mesh as one.
void ShapeFromRenderer(engine::MeshCollider& col, const engine::MeshRenderer& render) {
    const engine::Mesh* mesh = render.sharedMesh().get();
    if (!col.vertices().empty() || !mesh) {
        return;
    }
    col.SetMesh(mesh->vertices, std::vector<int>(mesh->triangles.begin(), mesh->triangles.end()));
}

} // namespace

void WallBoom::Fields(engine::FieldVisitor& visitor) {
    visitor("upForceOffset", upForceOffset);
    visitor("maxHitTime", maxHitTime);
    visitor("curHitTime", curHitTime);
    visitor("waitStartDownTime", waitStartDownTime);
    visitor("waitDestroyTime", waitDestroyTime);
    visitor("notBoomObj", notBoomObj);
}

void WallBoom::Awake() {
    Init();
}

// Appends to childsList without clearing it, so a second call would list every piece twice.
void WallBoom::Init() {
    SetNotBoomObjActive(true);
    for (engine::Transform* childTransform : transform()->children()) {
        engine::GameObject* object = childTransform->gameObject();
        auto* child = object->GetComponent<WallBoomChild>();
        if (!child) {
            continue;
        }
        childsList.emplace_back(child);
        auto* render = object->GetComponent<engine::MeshRenderer>();
        if (!render) {
            render = object->AddComponent<engine::MeshRenderer>();
        }
        auto* col = object->GetComponent<engine::MeshCollider>();
        if (!col) {
            col = object->AddComponent<engine::MeshCollider>();
        }
        ShapeFromRenderer(*col, *render);
        if (col->vertices().empty()) {
            engine::Log::Warning("Wall piece '" + object->name + "' of '" + gameObject()->name +
                                 "' has no mesh to collide with; blows never reach it");
        }
        // Set on every piece, since any of them may later become part of a moving body.
        col->SetConvex(true);
        child->col = col;
        child->rootBoom = this;
        child->render = render;
        auto* rigid = object->GetComponent<engine::Rigidbody>();
        // A body already on the piece keeps its own settings; one added here is made kinematic so
        // that the wall stands until it breaks.
        if (!rigid) {
            rigid = object->AddComponent<engine::Rigidbody>();
            rigid->SetIsKinematic(true);
        }
        child->rigid = rigid;
        // With an intact model the pieces stay hidden behind it; without one they are the visible
        // wall from the start.
        if (notBoomObj) {
            render->enabled = false;
        }
    }
}

void WallBoom::StartBoom() {
    SetNotBoomObjActive(false);
    for (const engine::Ref<WallBoomChild>& ref : childsList) {
        WallBoomChild* child = ref.get();
        if (!child) {
            continue;
        }
        if (engine::MeshRenderer* render = child->render.get()) {
            render->enabled = true;
        }
        if (engine::Rigidbody* rigid = child->rigid.get()) {
            rigid->SetIsKinematic(false);
            rigid->SetUseGravity(true);
        }
    }
    StartCoroutine(RemoveWall());
}

// With the default times the colliders go off 2 seconds after the burst and the wall is destroyed
// 1.5 seconds later, at 3.5 seconds.
engine::Task WallBoom::RemoveWall() {
    co_await engine::WaitForSeconds(waitStartDownTime);
    // Pieces may have been destroyed during the wait, so each reference is tested again.
    for (const engine::Ref<WallBoomChild>& ref : childsList) {
        if (engine::MeshCollider* col = ref ? ref->col.get() : nullptr) {
            col->SetEnabled(false);
        }
    }
    co_await engine::WaitForSeconds(waitDestroyTime);
    engine::Destroy(gameObject());
}

void WallBoom::StartSlice(WallBoomChild* child, const WallBoomData& data) {
    if (!child) {
        return;
    }
    // The distance from the wall's pivot decides the cut, in any direction. With pieces at local
    // heights 1, 2 and 3 and the one at 2 hit, 1 stays while 2 and 3 come off.
    const float r = glm::length(child->transform()->localPosition());
    WallBoom* cut = nullptr;
    // The walk takes pieces out of the list, so it walks a copy.
    const std::vector<engine::Ref<WallBoomChild>> pieces = childsList;
    for (const engine::Ref<WallBoomChild>& ref : pieces) {
        WallBoomChild* piece = ref.get();
        if (!piece || glm::length(piece->transform()->localPosition()) < r) {
            continue;
        }
        // The carrier is made at the first piece that qualifies, before any piece is changed, so a
        // failure here leaves the wall whole.
        if (!cut) {
            cut = MakeSliceParent(*child);
            if (!cut) {
                return;
            }
        }
        cut->childsList.emplace_back(piece);
        if (engine::Rigidbody* rigid = piece->rigid.get()) {
            // The piece gives up its own body so that it moves with the carrier's single one.
            engine::Destroy(rigid);
        }
        // With no body of its own, the piece gets no impulse from a later Boom.
        piece->rigid = nullptr;
        piece->transform()->SetParent(cut->transform(), true);
        if (engine::MeshRenderer* render = piece->render.get()) {
            render->enabled = true;
        }
        // Once off the list, the piece is left alone by a later burst or removal of this wall.
        std::erase_if(childsList, [piece](const engine::Ref<WallBoomChild>& kept) { return kept == piece; });
    }
    // No piece was far enough out, so the intact model stays in view.
    if (!cut) {
        return;
    }
    cut->ShowPieces();
    ShowPieces();
    SetNotBoomObjActive(false);
    // One past the limit rather than at it, so CanSlice is false for the cut-off part; a limit of
    // 1 gives a count of 2.
    cut->curHitTime = cut->maxHitTime + 1;
    if (auto* body = cut->gameObject()->GetComponent<engine::Rigidbody>()) {
        using Framework::MathUtil;
        // The push is purely horizontal and scaled by dirForce alone; outerForce and upForceOffset
        // play no part in a slice.
        body->AddForce(MathUtil::Normalize(MathUtil::ClearY(data.hitDir)) * data.dirForce,
                       engine::ForceMode::Force);
    }
}

// Returns null after logging when the prefab fails to load or lacks a WallBoom, and destroys a
// half-usable object so that none is left in the scene.
WallBoom* WallBoom::MakeSliceParent(const WallBoomChild& hit) const {
    Framework::ResourceManager* loader = Framework::ResourceManager::instance.get();
    engine::GameObject* made = loader ? loader->InstantiatePrefab(kSliceParentPath) : nullptr;
    WallBoom* cut = made ? made->GetComponent<WallBoom>() : nullptr;
    if (!cut) {
        engine::Log::Error(std::string("The wall '") + gameObject()->name + "' cannot be sliced: '" +
                           kSliceParentPath + "' is missing or has no WallBoom");
        if (made) {
            engine::Destroy(made);
        }
        return nullptr;
    }
    made->transform()->SetPosition(hit.transform()->position());
    // StartSlice fetches this body again to push the cut-off part once its pieces are attached.
    made->AddComponent<engine::Rigidbody>();
    return cut;
}

void WallBoom::ShowPieces() const {
    for (const engine::Ref<WallBoomChild>& ref : childsList) {
        if (engine::MeshRenderer* render = ref ? ref->render.get() : nullptr) {
            render->enabled = true;
        }
    }
}

void WallBoom::SetNotBoomObjActive(bool active) const {
    if (engine::GameObject* model = notBoomObj.get()) {
        model->SetActive(active);
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::WallBoom)
