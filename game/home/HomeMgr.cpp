/*
 * Runs what happens when the player comes home after a game. NormalEndLeafing remembers rank and
 * diamonds and either opens the result screen or goes straight to the home screens. The result
 * path goes on in CheckDiamondAfterAds, which books the cups and starts PlayCupAnim, or lands at
 * once when the rank gives none. Both end in FinishLanding, which makes the offers and calls
 * OpenUI, where landingDone becomes true. A full coin-round meter, reported by CheckBounus,
 * suppresses offers and hides the gift. The Play effects credit a currency and animate it, while
 * the Fly effects just animate.
 */
#include "game/home/HomeMgr.h"

#include "data/archives/PlayerArchive.h"
#include "data/archives/WeaponArchives.h"
#include "data/docs/DocMgr.h"
#include "data/static/SDGrade.h"
#include "data/static/SDRank.h"
#include "fighters/camera/RoleCamera.h"
#include "fighters/input/RoleInput.h"
#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "framework/render/RenderObject.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIController.h"
#include "framework/screens/UIMgr.h"
#include "framework/screens/helpers/EffectCamera.h"
#include "framework/tasks/CoroutineHelper.h"
#include "game/Const.h"
#include "game/GameConfig.h"
#include "game/Main.h"
#include "game/cameras/MainCamera.h"
#include "game/config/GameConfigDatabase.h"
#include "game/debug/GM.h"
#include "game/home/CupHelper.h"
#include "game/home/HomeTrigger.h"
#include "game/home/TopBarFlight.h"
#include "game/home/WeaponStation.h"
#include "game/rules/GRHomePlus.h"
#include "game/rules/GameRuleMng.h"
#include "screens/home/UIHomeItemHandler.h"
#include "screens/settings/UISettingHandler.h"
#include "screens/top/UITaskHandler.h"
#include "screens/top/UITopHandler.h"
#include "screens/weapon/UIWeaponDetailHandler.h"
#include "services/analytics/GSEventController.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"
#include "engine/task/Wait.h"
#include "engine/ui/core/RectTransform.h"

#include <glm/trigonometric.hpp>
#include <string>
#include <vector>

namespace Zor {

namespace {

// The pitch the camera looks down at the cup podium with, in degrees.
constexpr float kCupCameraPitch = 45;
// The pauses of the cup award and of the diamond collection, in seconds.
constexpr float kCupCameraTime = 0.5f;
constexpr float kAfterCupsTime = 1;
constexpr float kCollectCameraTime = 1;
constexpr float kCollectFlightTime = 1.5f;
constexpr float kBonusResultDelay = 0.5f;

// Null when there is no Main or it holds no screen manager; Open and GiveEffectCamera then quietly
// do nothing, so callers need no check.
Framework::UIMgr* Screens() {
    Main* main = Main::Instance.get();
    return main ? main->uiMgr.get() : nullptr;
}

void Open(int32_t id, const Framework::IUIHandler::Data& data = {}) {
    if (Framework::UIMgr* ui = Screens()) {
        ui->OpenUISync(id, data);
    }
}

void GiveEffectCamera(int32_t id) {
    Framework::UIMgr* ui = Screens();
    Framework::EffectCamera* effect = Framework::EffectCamera::instance.get();
    if (ui && effect) {
        ui->SetCamera(id, effect->camera.get());
    }
}

// The player's current character, or null if any link on the way is missing. It is looked up anew
// on each use and not kept, because the coroutines here wait between uses.
Role* SelfRole() {
    const Main* main = Main::Instance.get();
    return main && main->selfBattlePlayer ? main->selfBattlePlayer->curRole.get() : nullptr;
}

void SetSelfInput(bool on) {
    Role* self = SelfRole();
    if (RoleInput* input = self ? self->rInput.get() : nullptr) {
        input->SetCanInput(on);
    }
}

MainCamera* SelfCamera() {
    Role* self = SelfRole();
    return self ? self->mainCamera.get() : nullptr;
}

void CameraBack() {
    if (MainCamera* camera = SelfCamera()) {
        camera->BackToInit(-1);
    }
}

// From its initial pose the user's camera leaves the character for a world pose at that rate.
void CameraTo(const glm::vec3& position, const glm::quat& rotation, float rate) {
    Role* self = SelfRole();
    MainCamera* camera = SelfCamera();
    RoleCamera* rig = self ? self->rCamera.get() : nullptr;
    // Checked before the reset below, so without a rig the camera is left where it is and not
    // merely sent back.
    if (!camera || !rig) {
        return;
    }
    camera->BackToInit(-1);
    rig->SetRoleCameraPos(camera, position, rate, true);
    rig->SetRoleCameraRotation(camera, rotation, rate);
}

// Null stands both for no earlier game and for a missing Main; NormalEndLeafing treats the two
// alike and opens the home screens.
GameType LastGameType() {
    const Main* main = Main::Instance.get();
    return main && main->lastGameConfig ? main->lastGameConfig->type : GameType::Null;
}

bool UnlockAll() {
    const Main* main = Main::Instance.get();
    return main && main->gm && main->gm->unlockAll;
}

std::string Text(glm::vec2 point) {
    return std::string("(") + std::to_string(point.x) + ", " + std::to_string(point.y) + ")";
}

} // namespace

void HomeMgr::Fields(engine::FieldVisitor& visitor) {
    visitor("DiamondCamera", DiamondCamera);
    visitor("DiamondCameraSpeed", DiamondCameraSpeed);
}

void HomeMgr::Awake() {
    instance = this;
    IWinHome::Set(gameObject(), this);
    // False until one of the EndLeafing methods reports the return from a game.
    endLeafing = false;
    // A scene built without the player's documents (the content build's bake) has no stage to fill.
    const Main* main = Main::Instance.get();
    if (!main || !main->docMgr || !main->docMgr->weaponDoc()) {
        return;
    }
    // The first weapon is granted when no weapon is on the main stage and the player does not own
    // it yet, so a later visit does not unlock it twice.
    if (WeaponArchives::curMainStageWeapon().empty() && !WeaponArchives::HasWeapon(kFirstWeapon)) {
        WeaponArchives::UnlockWeapon(kFirstWeapon);
    }
}

void HomeMgr::OnDestroy() {
    // The next home scene may have registered already; its entry must not be wiped by the one
    // going away.
    if (IWinHome::Get() == this) {
        IWinHome::Set(nullptr, nullptr);
    }
    Framework::UIMgr* ui = Screens();
    if (!ui) {
        return;
    }
    for (int32_t id : {Framework::TopUI, Framework::HomeItemUI, Framework::ClosetUI, Framework::CircleTipsUI,
                       Framework::TaskUI, Framework::SuperSkill, Framework::BattleCard}) {
        ui->CloseUI(id);
    }
}

void HomeMgr::Init() {
    Framework::RenderObject::ResetPos();
}

// Rank and diamonds are kept in members because the result screen hands control back later,
// through CheckDiamondAfterAds or AddDoubleDiamond. After a normal fight landingDone stays false
// until that path reaches OpenUI; the other cases reach it right here.
void HomeMgr::NormalEndLeafing(int diamondCount, int /*killCount*/, int rank) {
    _rank = rank;
    endLeafing = true;
    landingDone = false;
    _diamondCnt = diamondCount;
    engine::Log::Info(std::string("Home End Leaf ") + std::to_string(rank));
    const std::string& weapon = WeaponArchives::curUseWeapon();
    // Progress goes to the weapon in use for a first place, and stops once that weapon has its
    // super skill.
    if (rank == 1 && !weapon.empty() && !WeaponArchives::CheckWeaponHasSuperSkill(weapon)) {
        WeaponArchives::AddProgress(weapon);
    }
    switch (LastGameType()) {
    case GameType::NormalFight:
        ShowResult();
        break;
    case GameType::Null:
        OpenUI();
        // Follows OpenUI on purpose: OpenUI refreshes the gift and would undo the hiding.
        HideGiftFor(CheckBounus());
        break;
    default:
        // Whatever came before, the player is never left at home without the home screens.
        OpenUI();
        break;
    }
    if (Main* main = Main::Instance.get(); main && main->docMgr) {
        main->docMgr->SaveAdsDoc();
    }
}

void HomeMgr::ShowResult() {
    Open(Framework::UIWin, {_diamondCnt});
}

void HomeMgr::CheckDiamondAfterAds(bool /*success*/) {
    // A rank without a table row counts as zero cups and takes the short landing below.
    const StaticData::SDRank* row = StaticData::SDRank::GetData(_rank);
    const int cups = row ? row->cups : 0;
    // The win screen credited the diamonds as it showed them; here they only arrive.
    FlyDiamondEffect(_diamondCnt);
    ShowDiamond(_diamondCnt);
    // With the debug switch a rank of zero cups also plays the podium visit; BookCups(0) then adds
    // no cups and none fly.
    if (cups > 0 || UnlockAll()) {
        // The cups and the coin-round meter are stored as the player confirms, before the camera
        // flies to the podium: quitting at any moment of the show loses none of them.
        StartCoroutine(PlayCupAnim(CupHelper::BookCups(cups)));
        return;
    }
    // A rank that awards no cups still lands: the difficulty step, the offers and the home screens;
    // a meter that an earlier landing filled shows its pad here too, or the coin round the player earned
    // stays out of reach for the whole visit.
    FinishLanding(false);
    // Comes after FinishLanding, whose OpenUI refreshes the gift.
    HideGiftFor(CheckBounus());
}

// Doubles the remembered count and rejoins the common path, so 15 diamonds fly and show as 30.
// Nothing is credited in this method.
void HomeMgr::AddDoubleDiamond() {
    _diamondCnt *= 2;
    CheckDiamondAfterAds(true);
}

// Takes an award that is already stored, so the waits here are pure show. Input is off from the
// start until the camera goes back, and every way through reaches FinishLanding, with or without a
// podium. With the default pacing three cups take about 0.5 + 1.6 + 1 = 3.1 s.
engine::Task HomeMgr::PlayCupAnim(CupHelper::CupAward award) {
    if (Framework::UIMgr* ui = Screens()) {
        ui->HideUI(Framework::SuperSkill);
    }
    SetSelfInput(false);
    co_await engine::NextFrame();
    if (Framework::UIMgr* ui = Screens()) {
        ui->CloseUI(Framework::CircleTipsUI);
    }
    if (const CupHelper* podium = CupHelper::instance.get()) {
        CameraTo(podium->transform()->position() + podium->cameraOffset,
                 glm::quat(glm::radians(glm::vec3(kCupCameraPitch, 0, 0))), podium->cameraSpeed);
    } else {
        engine::Log::Warning("HomeMgr on " + gameObject()->name + ": no cup podium in the home scene; " +
                             std::to_string(award.cup) + " cups are stored without their show");
    }
    co_await engine::WaitForSeconds(kCupCameraTime);
    // Looked up again, since the podium found before the wait may be gone by now.
    if (CupHelper* podium = CupHelper::instance.get()) {
        co_await podium->PlayCups(award);
    }
    if (const Main* main = Main::Instance.get(); main && main->gSEventController) {
        main->gSEventController->SendCup(PlayerArchive::cups());
    }
    // The grade and the meter are checked after the show, so their screen and pad do not appear
    // while cups are still flying. The answer is kept for FinishLanding, as asking again would
    // show the pad again.
    CheckGrade();
    const bool bonusPending = CheckBounus();
    co_await engine::WaitForSeconds(kAfterCupsTime);
    SetSelfInput(true);
    CameraBack();
    FinishLanding(bonusPending);
}

// The common end of a landing with or without cups. The order matters: difficulty first, then the
// offers, then OpenUI, and the gift is hidden last because OpenUI refreshes it.
void HomeMgr::FinishLanding(bool bonusPending) {
    Main* main = Main::Instance.get();
    if (main) {
        main->StepDifficulty(_rank, PlayerArchive::cups());
    }
    const std::string weapon = WeaponArchives::curUseWeapon();
    if (!weapon.empty() && weapon != kNoOfferWeapon) {
        Open(Framework::SuperSkill, {weapon});
        // Ranks below second place lead to the weapon's detail screen while it can still be
        // levelled. Rank 3 can open it; ranks 1 and 2 may get the speed-up offer further down
        // instead.
        if (_rank > 2 && WeaponArchives::GetWeaponLvlWithoutTalent(weapon) < UIWeaponDetailHandler::MaxLvl) {
            Open(Framework::WeaponDetail, {weapon});
        }
    }
    // With a coin round waiting, neither the speed-up nor the weapon trial is offered.
    if (!bonusPending) {
        if ((_rank == 1 || _rank == 2) && SpeedUpOfferDue()) {
            if (main) {
                // Stamped before the station is looked up, so the gap starts anew even when there
                // is no station to open the offer.
                main->lastDisplaySpeedWeaponTime = static_cast<float>(engine::Time::time());
            }
            if (WeaponStation* station = WeaponStation::mainStation()) {
                station->OpenSpeedWeaponUI();
            }
        }
        ShowRandomTry();
    }
    OpenUI();
    HideGiftFor(bonusPending);
    const Framework::UIMgr* ui = Screens();
    // The task screen is refreshed just when it has a view; OpenUI opens it while the guide is
    // unfinished.
    const Framework::UIController* task = ui ? ui->Find(Framework::TaskUI) : nullptr;
    if (UITaskHandler* handler = task && task->view() ? UITaskHandler::Get() : nullptr) {
        handler->Refresh();
    }
}

// All conditions must hold: enough diamonds, enough time since the last offer, more cups than the
// threshold, and a lucky draw. The draw stands last, so no random number is used up when another
// condition fails.
bool HomeMgr::SpeedUpOfferDue() const {
    const Main* main = Main::Instance.get();
    const float now = static_cast<float>(engine::Time::time());
    return main && PlayerArchive::diamond() >= kSpeedUpDiamonds &&
           now - main->lastDisplaySpeedWeaponTime > kSpeedUpGap && PlayerArchive::cups() > kSpeedUpCups &&
           engine::Random::Range(0, 100) < kSpeedUpChance;
}

void HomeMgr::HideGiftFor(bool bonusPending) {
    if (!bonusPending) {
        return;
    }
    if (UIHomeItemHandler* hud = UIHomeItemHandler::Get()) {
        hud->HideGift();
    }
}

// More than a question: with a full meter each call also tells the home rules to show the coin
// round. It leaves the meter as it is, so a later landing gets the same answer until something
// else lowers it.
bool HomeMgr::CheckBounus() {
    const Main* main = Main::Instance.get();
    const int interval = main && main->gameCfgDB ? main->gameCfgDB->toBattleCoinCupsInterval : 0;
    if (PlayerArchive::toBonusCoinCups() < interval || !main) {
        return false;
    }
    GameRuleMng* rules = main->gameRuleMng.get();
    if (GRHomePlus* plus = rules ? rules->homePlus.get() : nullptr) {
        plus->ShowBounsCoin();
    }
    return true;
}

// Acts when the current grade differs from the one Main remembers. An index outside the table is
// still handed to SetGrade but opens no screen, and the screen gets a pointer into the static
// table, not a copy.
void HomeMgr::CheckGrade() {
    Main* main = Main::Instance.get();
    const int index = UISettingHandler::GetCurGradeIndex();
    if (!main || index == main->lastGradeIndex) {
        return;
    }
    main->SetGrade(index);
    const auto& grades = StaticData::SDGrade::dataList;
    if (index >= 0 && index < static_cast<int>(grades.size())) {
        Open(Framework::GetGrade, {&grades[static_cast<size_t>(index)]});
    }
    engine::Log::Info("Get Grade");
}

void HomeMgr::ShowRandomTry() {
    const int cups = PlayerArchive::cups();
    // Needs a minimum of cups and a gain since the last trial, so the same total does not bring
    // the offer twice in a row.
    if (cups < kTryOfferCups || cups - PlayerArchive::lastWeaponTryCup() < kTryOfferGain) {
        return;
    }
    std::vector<std::string> unowned;
    for (const std::string& id : WeaponStation::allWeaponList()) {
        if (!WeaponArchives::HasWeapon(id)) {
            unowned.push_back(id);
        }
    }
    if (unowned.empty()) {
        return;
    }
    // The upper bound is exclusive: three unowned weapons give an index from 0 to 2.
    const std::string& weapon = unowned[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(unowned.size())))];
    // Recorded just when an offer is really made; with no unowned weapon left the old mark stays.
    PlayerArchive::SetLastWeaponTryCup(cups);
    Open(Framework::UIWeaponTryAds, {weapon});
}

// The last step of every landing, which is why landingDone is set here. The gift refresh inside
// means that callers wanting the gift hidden must do so afterwards.
void HomeMgr::OpenUI() {
    Open(Framework::HomeItemUI);
    Open(Framework::NoticeUI);
    if (!PlayerArchive::CheckGuideFinish()) {
        Open(Framework::TaskUI);
        GiveEffectCamera(Framework::TaskUI);
    }
    GiveEffectCamera(Framework::ClosetUI);
    Open(Framework::SuperSkill, {WeaponArchives::curUseWeapon()});
    if (UIHomeItemHandler* hud = UIHomeItemHandler::Get()) {
        hud->RefreshGift();
    }
    landingDone = true;
}

void HomeMgr::BonusCoinEndLeafing(int coinCount, int diamondCount) {
    endLeafing = true;
    landingDone = false;
    OpenUI();
    // Either amount is enough: 0 coins and 5 diamonds still bring up the result, while two zeros
    // just open the home screens.
    if (coinCount != 0 || diamondCount != 0) {
        Framework::CoroutineHelper::instance().DoFunc(Const::HOME_COROUNTINE,
                                                      DelayOpenBonusCoin(coinCount, diamondCount));
    }
}

// Runs on the shared coroutine host and uses no member of this object, so it does not depend on
// the manager still being there after the wait.
engine::Task HomeMgr::DelayOpenBonusCoin(int coinCount, int diamondCount) {
    co_await engine::WaitForSeconds(kBonusResultDelay);
    Open(Framework::BonusCoinOverUI, {coinCount, diamondCount});
    GiveEffectCamera(Framework::BonusCoinOverUI);
}

// Credits first and then animates. For diamonds that are already stored use FlyDiamondEffect, or
// they would count twice. Zero and negative amounts do neither.
void HomeMgr::PlayDiamondEffect(int diamond, std::optional<glm::vec2> startPos) {
    if (diamond <= 0) {
        return;
    }
    PlayerArchive::AddDiamonds(diamond);
    FlyDiamondEffect(diamond, startPos);
}

void HomeMgr::PlayGoldEffect(int gold, const engine::RectTransform* startRT) {
    if (gold <= 0) {
        return;
    }
    PlayerArchive::AddGold(gold);
    FlyGoldEffect(gold, startRT);
}

void HomeMgr::FlyDiamondEffect(int diamond, std::optional<glm::vec2> startPos) {
    if (diamond <= 0) {
        return;
    }
    // Without a start position the diamonds set out from the anchor point (0, 0).
    const glm::vec2 start = startPos.value_or(glm::vec2(0));
    if (TopBarFlight::PlaceAnchor(start)) {
        engine::Log::Info("anchor pos is " + Text(start));
    }
    TopBarFlight::FlyDiamonds(diamond);
}

// The gold counterpart of FlyDiamondEffect: it starts from the given element's anchored position,
// or from (0, 0) when there is none, and credits nothing.
void HomeMgr::FlyGoldEffect(int gold, const engine::RectTransform* startRT) {
    if (gold <= 0) {
        return;
    }
    TopBarFlight::PlaceAnchor(startRT ? startRT->anchoredPosition() : glm::vec2(0));
    TopBarFlight::FlyGold(gold);
}

void HomeMgr::ShowDiamond(int num) {
    UITopHandler* top = UITopHandler::Get();
    if (num > 0 && top) {
        top->ShowDiamond(num);
    }
}

void HomeMgr::ShowGold(int num) {
    UITopHandler* top = UITopHandler::Get();
    if (num > 0 && top) {
        top->ShowGold(num);
    }
}

void HomeMgr::CollectDiamond(int collectCnt) {
    StartCoroutine(Collect(collectCnt));
}

engine::Task HomeMgr::Collect(int /*collectCnt*/) {
    const engine::Transform* pose = DiamondCamera.get();
    // Tested before input is switched off: without a camera pose the collection ends here, with no
    // diamond credited and the controls untouched.
    if (!pose) {
        co_return;
    }
    SetSelfInput(false);
    CameraTo(pose->position(), pose->rotation(), DiamondCameraSpeed);
    co_await engine::WaitForSeconds(kCollectCameraTime);
    PlayDiamondEffect(1);
    // Entries can outlive their triggers; those that now read null are skipped.
    for (const engine::Ref<HomeTrigger>& spot : triggerList) {
        if (HomeTrigger* trigger = spot.get()) {
            trigger->PlayDiamond();
        }
    }
    // Gives the flight time to play out before camera and input go back to the player.
    co_await engine::WaitForSeconds(kCollectFlightTime);
    CameraBack();
    SetSelfInput(true);
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::HomeMgr)
