/*
 * Lays a bridge plank by plank and opens the purchase screen when the user stands on its plot.
 * Start rebuilds the planks counted in the home archive, then decides whether to hang the hand
 * hint. Later purchases arrive through AddBridge, and both paths use BuildBridge, which keeps the
 * newest plank in _lastGo. The trigger callbacks start and stop _stand, while Update steps it and
 * opens the screen when the delay has run.
 */
#include "game/home/BridgeTrigger.h"

#include "data/archives/HomeArchives.h"
#include "data/archives/PlayerArchive.h"
#include "data/static/SDConstant.h"
#include "framework/resources/ResourceManager.h"
#include "framework/screens/EUIType.h"
#include "game/home/HomeTrigger.h"
#include "screens/notices/MainScreens.h"
#include "screens/top/UITaskHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"

#include <limits>

namespace Zor {

namespace {

// Accepts a null plank, so the first plank, which has no predecessor, needs no special case.
void SetBoxEnabled(engine::GameObject* plank, bool enabled) {
    if (auto* box = plank ? plank->GetComponent<engine::BoxCollider>() : nullptr) {
        box->SetEnabled(enabled);
    }
}

} // namespace

void BridgeTrigger::Fields(engine::FieldVisitor& visitor) {
    visitor("bridgeId", bridgeId);
    visitor("maxBridge", maxBridge);
    visitor("Offset", Offset);
}

// The largest int as fallback makes the gold test in CheckHand fail for any smaller amount, so a
// missing constant does not turn into a free plank.
int BridgeTrigger::PlankPrice() {
    if (std::optional<int32_t> price = StaticData::SDConstant::GetInt("BridgePrice")) {
        return *price;
    }
    engine::Log::Error("BridgeTrigger: no constant BridgePrice; no plank is sold");
    return std::numeric_limits<int>::max();
}

int BridgeTrigger::Length() const {
    return HomeArchives::GetBridgeLength(bridgeId);
}

engine::Transform* BridgeTrigger::StartPoint() {
    if (!_startPoint) {
        _startPoint = transform()->Find(kStartPoint);
        if (!_startPoint) {
            engine::Log::Error("BridgeTrigger " + gameObject()->name + " has no child " + kStartPoint +
                               "; the planks start at the plot");
            _startPoint = transform();
        }
    }
    return _startPoint.get();
}

void BridgeTrigger::Start() {
    StartPoint();
    const int length = Length();
    for (int i = 0; i < length; ++i) {
        BuildBridge(i);
    }
    CheckHand();
}

void BridgeTrigger::CheckHand() {
    // Finished is tested first, so a complete bridge skips the price lookup. With
    // kHandAfterBattles at 5, the hint needs at least six battles.
    if (Finished() || PlayerArchive::gold() < PlankPrice() || PlayerArchive::battleCnt() <= kHandAfterBattles) {
        return;
    }
    Framework::ResourceManager* loader = Framework::ResourceManager::instance.get();
    engine::GameObject* hand = loader ? loader->InstantiatePrefab(kHandPath) : nullptr;
    if (!hand) {
        engine::Log::Error(std::string("BridgeTrigger: no hand hint made from ") + kHandPath);
        return;
    }
    hand->transform()->SetParent(transform(), false);
    hand->transform()->SetPosition(transform()->position() + glm::vec3(0, kHandHeight, 0));
    _hand = hand;
}

engine::GameObject* BridgeTrigger::BuildBridge(int index) {
    if (index < 0 || index >= maxBridge) {
        return nullptr;
    }
    // The last plank has its own template and the others alternate: with maxBridge 5, indices 0 to
    // 4 give kinds 1, 2, 1, 2, 3.
    const int kind = index == maxBridge - 1 ? 3 : index % 2 + 1;
    const std::string path = kPlankFolder + std::to_string(kind);
    Framework::ResourceManager* loader = Framework::ResourceManager::instance.get();
    engine::GameObject* plank = loader ? loader->InstantiatePrefab(path) : nullptr;
    if (!plank) {
        engine::Log::Error("BridgeTrigger " + gameObject()->name + ": no plank made from " + path);
        return nullptr;
    }
    // Done only once the new plank exists, so a failed load leaves the previous plank's collider
    // on.
    SetBoxEnabled(_lastGo.get(), false);
    engine::Transform* start = StartPoint();
    plank->transform()->SetParent(start, false);
    // Local to the start point, so the bridge follows that point's rotation; at Offset 1.1, index
    // 3 lies 3.3 along z.
    plank->transform()->SetLocalPosition(glm::vec3(0, 0, 1) * (static_cast<float>(index) * Offset));
    _lastGo = plank;
    SetBoxEnabled(plank, true);
    return plank;
}

void BridgeTrigger::AddBridge() {
    if (PlayerArchive::guideStep() == kBuildBridgeStep) {
        PlayerArchive::FinishGuide(bridgeId);
        if (UITaskHandler* task = UITaskHandler::Get()) {
            task->FinishTask();
        }
    }
    // The stored length must already include the new plank: a length of 3 lays index 2. A length
    // of 0 gives index -1, which BuildBridge refuses.
    engine::GameObject* plank = BuildBridge(Length() - 1);
    if (!plank) {
        return;
    }
    engine::Transform* effect = plank->transform()->Find(kBuildEffect);
    if (!effect) {
        effect = plank->transform()->Find(kFinishEffect);
    }
    if (effect) {
        effect->gameObject()->SetActive(true);
    }
}

void BridgeTrigger::HideHand() {
    if (engine::GameObject* hand = _hand.get()) {
        hand->SetActive(false);
    }
}

void BridgeTrigger::OnTriggerEnter(engine::Collider* other) {
    if (StandCount::Admits(other) && !Finished() && !_stand.inTrigger()) {
        _stand.Start();
    }
}

void BridgeTrigger::Update() {
    if (_stand.Step(engine::Time::deltaTime(), kOpenDelay)) {
        MainScreens::Open(Framework::BridgeUI, {this});
    }
}

void BridgeTrigger::OnTriggerExit(engine::Collider* other) {
    if (HomeTrigger::IsPlayer(other)) {
        _stand.Stop();
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::BridgeTrigger)
