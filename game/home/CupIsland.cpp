/*
 * Shows the statue in the material of the best cup held in the battle-card archive, or hides the
 * island when there is none. Awake applies the stored cup at once; Show goes through the base
 * class's Reveal, which activates the island, calls back into OnRevealed to read the archive
 * again, and then starts the camera visit if the island is still active.
 */
#include "game/home/CupIsland.h"

#include "data/archives/BattleCardArchive.h"
#include "game/home/HomeAssets.h"

#include "engine/core/Log.h"
#include "engine/render/assets/Material.h"
#include "engine/render/components/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <string>
#include <vector>

namespace Zor {

namespace {

constexpr float kStay = 2.5f;

// Null marks a value that is no statue cup; RefreshCup then returns before changing anything.
const char* MaterialFor(EAwardType cup) {
    switch (cup) {
    case EAwardType::StoneCup:
        return CupIsland::kStoneMat;
    case EAwardType::SilverCup:
        return CupIsland::kSilverMat;
    case EAwardType::GoldedCup:
        return CupIsland::kGoldMat;
    default:
        return nullptr;
    }
}

} // namespace

void CupIsland::Awake() {
    instance = this;
    FindAnimator();
    engine::GameObject* statue = gameObject()->FindInChildren("zhanliyang");
    _statue = statue;
    _yangMat = statue ? statue->GetComponentInChildren<engine::Renderer>(true) : nullptr;
    if (!_yangMat) {
        engine::Log::Error("CupIsland: '" + gameObject()->name + "' has no statue zhanliyang with a renderer");
    }
    // Comes last because this call may deactivate the island; the instance, animator and statue
    // are found by then, so Show can still bring it back.
    cup = BattleCardArchive::cup();
    RefreshCup(cup);
}

void CupIsland::OnDestroy() {
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void CupIsland::Show() {
    Reveal("Animation_yangdiaoxiangfangda", kStay);
}

void CupIsland::OnRevealed() {
    RefreshCup(BattleCardArchive::cup());
}

void CupIsland::RefreshCup(EAwardType value) {
    if (value == EAwardType::None) {
        cup = value;
        gameObject()->SetActive(false);
        return;
    }
    const char* path = MaterialFor(value);
    if (!path) {
        return;
    }
    // Set before the material is loaded, so cup names the award even if the load fails and the
    // statue keeps its old look.
    cup = value;
    gameObject()->SetActive(true);
    std::shared_ptr<engine::Material> material = HomeAssets::LoadMaterial(path, this);
    if (!material) {
        engine::Log::Error(std::string("CupIsland: cannot load the statue material ") + path);
        return;
    }
    engine::GameObject* statue = _statue.get();
    if (!statue) {
        return;
    }
    // The statue is built of several pieces; all of them take the cup's material.
    std::vector<engine::Renderer*> pieces;
    statue->GetComponentsInChildren(pieces, true);
    for (engine::Renderer* piece : pieces) {
        piece->SetSharedMaterial(material);
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::CupIsland)
