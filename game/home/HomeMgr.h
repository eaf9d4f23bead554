#pragma once

#include "screens/results/IWinHome.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec2.hpp>
#include <list>
#include <optional>

namespace engine {
class RectTransform;
class Transform;
} // namespace engine

namespace Zor {

class HomeTrigger;

// The home island's manager: what happens when the user's character lands at home, the furniture
// diamond collection, and the coin and diamond flights to the top bar.
class HomeMgr : public engine::Behaviour, public IWinHome {
public:
    void Fields(engine::FieldVisitor& visitor) override;
    void Awake() override;
    void OnDestroy() override;

    // The manager of the loaded home scene, or null.
    static inline engine::Ref<HomeMgr> instance;

    // Landed at home after anything but a coin round.
    void NormalEndLeafing(int diamondCount, int killCount, int rank);
    // Landed at home after a coin round.
    void BonusCoinEndLeafing(int coinCount, int diamondCount);
    void CheckDiamondAfterAds(bool success) override;
    void AddDoubleDiamond() override;
    // The home screen's collect button.
    void CollectDiamond(int collectCnt);
    // Credits the amount at once and saves it, then flies icons to the top bar as a picture of it.
    void PlayDiamondEffect(int diamond, std::optional<glm::vec2> startPos = std::nullopt);
    void PlayGoldEffect(int gold, const engine::RectTransform* startRT);
    // The top bar's "+N" pop-up.
    void ShowDiamond(int num);
    void ShowGold(int num);
    // A home round starts.
    void Init();

    // The furniture spots that hold a placed item; the spots add themselves.
    std::list<engine::Ref<HomeTrigger>> triggerList;
    // The camera pose for the diamond collection.
    engine::Ref<engine::Transform> DiamondCamera;
    float DiamondCameraSpeed = 0.1f;
    // The user's character has landed at home.
    bool endLeafing = false;
};

} // namespace Zor
