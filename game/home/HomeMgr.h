#pragma once

#include "game/home/CupHelper.h"
#include "screens/results/IWinHome.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/task/Task.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/gtc/quaternion.hpp>
#include <list>
#include <optional>
#include <string>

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
    // The weapon put on the main stage for a new player.
    static constexpr const char* kFirstWeapon = "Spear";
    // The equipped weapon that never gets the super-skill or upgrade offers at landing.
    static constexpr const char* kNoOfferWeapon = "Saliva";
    // The weapon-try offer: cups needed, and cups gained since the last offer.
    static constexpr int kTryOfferCups = 19;
    static constexpr int kTryOfferGain = 7;
    // The speed-up offer: diamonds and cups needed (more than kSpeedUpCups), seconds of game time
    // between two offers, and its chance in percent.
    static constexpr int kSpeedUpDiamonds = 50;
    static constexpr int kSpeedUpCups = 20;
    static constexpr float kSpeedUpGap = 120;
    static constexpr int kSpeedUpChance = 50;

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
    // Only the picture, for callers that credited the amount themselves.
    void FlyDiamondEffect(int diamond, std::optional<glm::vec2> startPos = std::nullopt);
    void FlyGoldEffect(int gold, const engine::RectTransform* startRT);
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
    // The landing's sequence has reached the home screens.
    bool landingDone = false;

private:
    // The home screens.
    void OpenUI();
    // The win screen with the battle's diamonds.
    void ShowResult();
    // The coin-round meter is full: the entry shows and true.
    bool CheckBounus();
    // With a coin round pending, its pad by the landing takes the place of the cup-gift marker.
    static void HideGiftFor(bool bonusPending);
    void CheckGrade();
    // The weapon-try offer.
    void ShowRandomTry();
    // The rest of a fight's landing once its cups are in: the difficulty step, the offers and the
    // home screens.
    void FinishLanding(bool bonusPending);
    // The speed-up offer of the main stage's weapon is due now.
    bool SpeedUpOfferDue() const;

    // Shows the landing's cups, stored in full before it starts, and goes on with the landing.
    engine::Task PlayCupAnim(CupHelper::CupAward award);
    static engine::Task DelayOpenBonusCoin(int coinCount, int diamondCount);
    engine::Task Collect(int collectCnt);

    // The diamonds earned in the last battle, pending on the win screen.
    int _diamondCnt = 0;
    // The user's finishing rank in the last battle (1 = winner).
    int _rank = 0;
};

} // namespace Zor
