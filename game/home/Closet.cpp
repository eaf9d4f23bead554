/*
 * Places the closet's mannequins on their marker objects and dresses them, all within Start. Each
 * index picks both the marker and the outfit, so the two stay paired even when a marker is
 * missing. Part looks up the attachment points by name and Dress hands them to the costume
 * component before adding the costumes.
 */
#include "game/home/Closet.h"

#include "fighters/dress/RoleDress.h"
#include "game/home/HomeAssets.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <string>

namespace Zor {

namespace {

// The mannequin's part that a costume slot hangs on; an error line when the template lacks it.
engine::Transform* Part(engine::GameObject* model, const char* name) {
    engine::GameObject* part = model->FindInChildren(name);
    if (!part) {
        engine::Log::Error(std::string("Closet: the mannequin ") + Closet::kModelPath + " has no part " + name);
    }
    return part ? part->transform() : nullptr;
}

// Init comes before AddDress so the costumes have their attachment points. A part that was not
// found is passed as null, and an empty id leaves its slot bare.
void Dress(engine::GameObject* model, const ModelDress& outfit) {
    RoleDress* dress = model->AddComponent<RoleDress>();
    dress->Init(Part(model, "Head"), Part(model, "Neck"), Part(model, "Body"));
    for (const std::string* id : {&outfit.headId, &outfit.neckId, &outfit.backId, &outfit.skinId}) {
        if (!id->empty()) {
            dress->AddDress(*id);
        }
    }
}

} // namespace

void Closet::Fields(engine::FieldVisitor& visitor) {
    visitor("modelDresses", modelDresses);
}

void Closet::Start() {
    for (int i = 0; i < kModelCount; ++i) {
        // Marker names count from 1, so index 0 looks for ModelPos_1.
        const std::string posName = "ModelPos_" + std::to_string(i + 1);
        engine::GameObject* pos = gameObject()->FindInChildren(posName);
        if (!pos) {
            engine::Log::Error("Closet: '" + gameObject()->name + "' has no " + posName);
            continue;
        }
        engine::GameObject* model = HomeAssets::Instantiate(kModelPath);
        if (!model) {
            engine::Log::Error(std::string("Closet: cannot make the mannequin ") + kModelPath);
            // A missing marker skips one mannequin, but a template that cannot be made ends the
            // loop, since the next pass would ask for the same one.
            return;
        }
        engine::Transform* placed = model->transform();
        placed->SetParent(pos->transform(), false);
        // The quaternion takes w first, so this is no rotation: the mannequin stands exactly as
        // its marker does.
        placed->SetLocalPositionAndRotation(glm::vec3(0), glm::quat(1, 0, 0, 0));
        placed->SetLocalScale(glm::vec3(1));
        if (i < static_cast<int>(modelDresses.size())) {
            Dress(model, modelDresses[i]);
        }
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::Closet)
