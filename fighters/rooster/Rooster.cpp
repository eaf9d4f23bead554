/*
 * Drives the rooster's parts from a single Update, so input is read before the mover uses it in
 * the same frame. Init looks the parts up once on the shared object; those not found stay null and
 * are skipped.
 */
#include "fighters/rooster/Rooster.h"

#include "fighters/rooster/RoosterAnim.h"
#include "fighters/rooster/RoosterInput.h"
#include "fighters/rooster/RoosterMove.h"

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace Zor {

void Rooster::Update() {
    if (!isInit) {
        Init();
        return;
    }
    if (rInput) {
        rInput->OnUpdate();
    }
    if (rMove) {
        rMove->OnUpdate();
    }
}

void Rooster::Init() {
    // Set before the lookups, so a rooster with missing parts warns once and does not search again
    // every frame.
    isInit = true;
    engine::GameObject* model = gameObject();
    rModel = model;
    rInput = model->GetComponent<RoosterInput>();
    rAnim = model->GetComponent<RoosterAnim>();
    rMove = model->GetComponent<RoosterMove>();
    rigid = model->GetComponent<engine::Rigidbody>();
    if (!rInput || !rMove || !rigid) {
        engine::Log::Warning("Rooster " + model->name +
                             " lacks its input, its mover or its rigid body; it stands still");
    }
    // The parts are initialised only after all the references are filled, so each can reach the
    // others through this rooster.
    if (rInput) {
        rInput->Init(this);
    }
    if (rAnim) {
        rAnim->Init(this);
    }
    if (rMove) {
        rMove->Init(this);
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::Rooster)
