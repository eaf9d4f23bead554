/*
 * Draws one prize of the wheel at random, turns the disc to the sector already chosen, shows the
 * prize and pays it on claim. A press on the start button leads through the tween to OnSpinEnd,
 * ShowGetEffect and ShowFinalGet; the claim button then leads to Grant. _result carries the prize
 * between these steps, and _unclaimed says whether it may still be paid. The glow and the upgrade
 * show run as tasks on the shared CoroutineHelper, so each holds its own reference or copy of what
 * must still be right after a wait.
 */
#include "screens/wheel/UIZhuanPanHandler.h"

#include "screens/LanguageHelper.h"
#include "screens/common/UIChildLookup.h"
#include "screens/common/UIWidgets.h"
#include "screens/notices/MainScreens.h"
#include "screens/superskill/UISuperSkillHandler.h"

#include "data/archives/PlayerArchive.h"
#include "data/archives/WeaponArchives.h"
#include "fighters/role/Role.h"
#include "framework/resources/ResourceManager.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "framework/tasks/CoroutineHelper.h"
#include "framework/util/StringHelper.h"
#include "framework/util/Util.h"
#include "game/Const.h"
#include "game/Main.h"
#include "game/cameras/CameraMng.h"
#include "game/cameras/MainCamera.h"
#include "game/home/HomeMgr.h"
#include "game/home/SelfCamera.h"
#include "game/home/WeaponStation.h"

#include "engine/animation/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/task/Wait.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

namespace Zor {

namespace {

// Index 3 gives Container_3. The same index picks the award and the angle, so the containers must
// be numbered in the order of MakeAwards.
std::string HighLightPath(int index) {
    return "ZhuanPan/CircleBg/CircleBg/Container_" + std::to_string(index) + "/HightLight";
}

// Where the upgrade's bursts go: the stand's weapon point, else the user's character; null for neither.
engine::Transform* EffectPoint(const engine::Ref<engine::Transform>& stand) {
    // Asked again for each burst, because either place can go away during the gaps between them.
    if (engine::Transform* point = stand.get()) {
        return point;
    }
    Role* self = CameraMng::SelfRole();
    return self ? self->rCurPosRoot.get() : nullptr;
}

// The main camera's forward direction, the world's forward without a user character.
glm::vec3 CameraForward() {
    Role* self = CameraMng::SelfRole();
    const MainCamera* camera = self ? self->mainCamera.get() : nullptr;
    return camera ? camera->transform()->forward() : glm::vec3(0, 0, 1);
}

} // namespace

UIZhuanPanHandler::UIZhuanPanHandler() = default;

UIZhuanPanHandler::~UIZhuanPanHandler() = default;

UIZhuanPanHandler* UIZhuanPanHandler::Get() {
    Framework::UIMgr* screens = MainScreens::Get();
    return screens ? screens->GetUIHandler<UIZhuanPanHandler>(Framework::UIZhuanPan) : nullptr;
}

std::vector<UIZhuanPanAward> UIZhuanPanHandler::MakeAwards() {
    using T = EZhuanPanAwardType;
    std::vector<UIZhuanPanAward> awards;
    awards.reserve(kSectorCount);
    // The position in this list is the sector index, so reordering it means reordering the disc's
    // picture too. It must hold kSectorCount entries, since OnSpinEnd indexes it without a check.
    // 30 diamonds and 500 gold each stand twice, which gives them two chances in eight.
    for (auto [type, cnt] : {std::pair{T::UpgradeWeapon, 3}, {T::Diamond, 30}, {T::Gold, 1000}, {T::Gold, 500},
                             {T::Diamond, 30}, {T::Gold, 500}, {T::UpgradeWeapon, 1}, {T::Diamond, 60}}) {
        awards.push_back(UIZhuanPanAward{type, cnt, {}});
    }
    return awards;
}

float UIZhuanPanHandler::SpinAngle(int index, int turns) {
    // Whole turns only lengthen the spin and leave the stop where it is: index 3 with 5 turns
    // gives -(135 + 1800) = -1935 degrees, the same stop as -135. The turn is relative, so it
    // counts from the disc's starting angle.
    return -(static_cast<float>(index) * kSectorAngle + static_cast<float>(turns) * 360.0f);
}

void UIZhuanPanHandler::OnCreate(engine::GameObject* ui) {
    _ui = ui;
    _awardList = MakeAwards();
    // The handler outlasts its screen objects, so what an earlier opening left is cleared here;
    // otherwise the new close button could pay an old prize.
    _result = {};
    _resultIndex = -1;
    _unclaimed = false;
    _zhuanPan = UIChildLookup::Find(ui, "ZhuanPan");
    _frontBtn = UIChildLookup::Find<engine::Button>(ui, "ZhuanPan/Front");
    engine::GameObject* circle = UIChildLookup::Find(ui, "ZhuanPan/CircleBg");
    _circleGo = circle ? circle->transform() : nullptr;
    _lightAnimation = UIChildLookup::Find<engine::Animation>(ui, "ZhuanPan/Light");
    for (int i = 0; i < kSectorCount; ++i) {
        _highLights[static_cast<size_t>(i)] = UIChildLookup::Find(ui, HighLightPath(i));
    }
    _finalGet = UIChildLookup::Find(ui, "FinalGet");
    _finalIcon = UIChildLookup::Find<engine::Image>(ui, "FinalGet/Frame/Image");
    _fianalDesc = UIChildLookup::Find<engine::Text>(ui, "FinalGet/Desc");
    if (engine::Button* start = _frontBtn.get()) {
        start->onClick.AddListener([this] { OnStartClick(); });
    }
    if (auto* claim = UIChildLookup::Find<engine::Button>(ui, "FinalGet/Close")) {
        claim->onClick.AddListener([this] { OnCloseClick(); });
    }
}

void UIZhuanPanHandler::OnShow(const Data&) {
    UIWidgets::SetActive(_finalGet, false);
}

void UIZhuanPanHandler::OnStartClick() {
    engine::Button* start = _frontBtn.get();
    // One spin per opening: the button goes off at the first press.
    if (start && !start->interactable()) {
        return;
    }
    if (start) {
        start->SetInteractable(false);
    }
    // The prize is settled before the disc moves; the spin only displays it. The upper bound is
    // exclusive, hence the + 1 for the turns, which gives 5 to 8. The spin time is fixed, so more
    // turns make a faster disc, not a longer wait.
    const int index = engine::Random::Range(0, kSectorCount);
    const int turns = engine::Random::Range(kMinTurns, kMaxTurns + 1);
    if (engine::Animation* lights = _lightAnimation.get()) {
        lights->Play();
    }
    engine::Transform* circle = _circleGo.get();
    // Without a disc the result follows at once, along the same path as after a spin.
    if (!circle) {
        OnSpinEnd(index);
        return;
    }
    // The tween dies with the disc: a screen destroyed mid-spin stops nothing but itself.
    engine::Tweens::LocalRotateBy(circle, glm::vec3(0, 0, SpinAngle(index, turns)), kSpinTime)
        ->OnComplete([this, index] { OnSpinEnd(index); });
}

void UIZhuanPanHandler::OnSpinEnd(int index) {
    _resultIndex = index;
    // A copy, because ShowFinalGet writes the weapon into _result and the sector list must stay as
    // built.
    _result = _awardList[static_cast<size_t>(index)];
    Framework::CoroutineHelper::instance().DoFunc(Const::HOME_COROUNTINE, ShowGetEffect(index));
}

engine::Task UIZhuanPanHandler::ShowGetEffect(int index) {
    // Taken before the wait: _ui may belong to a newer opening by the time the glow ends, and the
    // panel may only follow if the screen that was spun still exists.
    const engine::Ref<engine::GameObject> screen = _ui;
    UIWidgets::SetActive(_highLights[static_cast<size_t>(index)], true);
    co_await engine::WaitForSeconds(kHighlightTime);
    if (screen) {
        ShowFinalGet();
    }
}

void UIZhuanPanHandler::ShowFinalGet() {
    UIWidgets::SetActive(_zhuanPan, false);
    UIWidgets::SetActive(_finalGet, true);
    // Raised only here, so a screen closed while the disc turns or the sector glows pays nothing.
    _unclaimed = true;
    const std::string amount = Framework::StringHelper::Format("x{0}", _result.cnt);
    switch (_result.type) {
    case EZhuanPanAwardType::UpgradeWeapon:
        // The weapon is picked once and kept in _result, so that the panel, Grant and the upgrade
        // show all speak of the same one.
        _result.weaponId = WeaponArchives::GetRandomOwnedWeapon();
        if (_result.weaponId.empty()) {
            // The sector's cnt is a number of levels and does not apply here. Grant makes the same
            // test for an empty id and pays the same constant; change both together, or the panel
            // shows a different amount from the one paid.
            SetFinal(kAwardAtlas, kDiamondIcon, Framework::StringHelper::Format("x{0}", kNoWeaponDiamonds));
        } else {
            SetFinal(kSkinAtlas, Framework::StringHelper::Format("{0}-1", _result.weaponId),
                     Framework::StringHelper::Format(LanguageHelper::GetText("zhuanpan_upgrade"), _result.cnt));
        }
        break;
    case EZhuanPanAwardType::Diamond:
        SetFinal(kAwardAtlas, kDiamondIcon, amount);
        break;
    case EZhuanPanAwardType::Gold:
        SetFinal(kAwardAtlas, kGoldIcon, amount);
        break;
    }
}

void UIZhuanPanHandler::SetFinal(const char* atlas, const std::string& icon, const std::string& desc) {
    Framework::Util::SetSpriteNativeSize(atlas, _finalIcon.get(), icon);
    UIWidgets::SetText(_fianalDesc, desc);
}

void UIZhuanPanHandler::OnCloseClick() {
    MainScreens::Close(Framework::UIZhuanPan);
    // Only a result on show pays, and only once.
    if (!_unclaimed) {
        return;
    }
    // Lowered before paying, so a further press of the button finds nothing left to claim.
    _unclaimed = false;
    Grant(_result);
}

void UIZhuanPanHandler::Grant(const UIZhuanPanAward& award) {
    HomeMgr* home = HomeMgr::instance.get();
    // The amount goes either to the home effect or straight to the archive, not to both.
    // Everything but Gold counts as diamonds here, so UpgradeWeapon must be sorted out before the
    // call, and so must any type added later.
    const auto pay = [home](EZhuanPanAwardType type, int cnt) {
        // Away from home nothing flies, but the prize is still the user's.
        if (type == EZhuanPanAwardType::Gold) {
            home ? home->PlayGoldEffect(cnt, nullptr) : PlayerArchive::AddGold(cnt);
        } else {
            home ? home->PlayDiamondEffect(cnt) : PlayerArchive::AddDiamonds(cnt);
        }
    };
    if (award.type != EZhuanPanAwardType::UpgradeWeapon) {
        pay(award.type, award.cnt);
        return;
    }
    if (award.weaponId.empty()) {
        pay(EZhuanPanAwardType::Diamond, kNoWeaponDiamonds);
        return;
    }
    // The levels are raised before the show starts, so a show that is cut short costs the user
    // none of them.
    WeaponArchives::UpgradeWeaponLvl(award.weaponId, award.cnt);
    if (UISuperSkillHandler* superSkill = UISuperSkillHandler::Get()) {
        superSkill->OnRefresh(award.weaponId);
    }
    // One burst for each level won: an upgrade by 3 plays three.
    Framework::CoroutineHelper::instance().DoFunc(Const::HOME_COROUNTINE, PlayUpgradeEffect(award.cnt));
}

engine::Task UIZhuanPanHandler::PlayUpgradeEffect(int times) {
    // The id goes by value into a static task, so a new opening that resets _result does not
    // disturb a show in progress.
    return CoUpgradeEffect(_result.weaponId, times);
}

engine::Task UIZhuanPanHandler::CoUpgradeEffect(std::string weaponId, int times) {
    WeaponStation* station = WeaponStation::FindWeaponStation(weaponId);
    // The station pointer is used only before the first wait; the reference to its point is what
    // the task keeps across the waits.
    const engine::Ref<engine::Transform> stand = station ? station->weaponPoint() : nullptr;
    // Without the weapon's stand there is nothing to fly to: the bursts play at the user's character.
    const bool visit = stand.get() != nullptr;
    if (visit) {
        // Steps back from the stand against the view direction, which keeps the camera's angle: a
        // stand at (10, 0, 20) seen along (0, 0, 1) puts the camera at (10, 0, 5).
        SelfCamera::MoveTo(stand->position() - kCameraDistance * CameraForward(), kCameraRate, true);
    }
    co_await engine::WaitForSeconds(kCameraDelay);
    for (int i = 0; i < times; ++i) {
        Framework::ResourceManager* loader = Framework::ResourceManager::instance.get();
        engine::Transform* point = EffectPoint(stand);
        // A missing loader or place skips this burst, but its gap is still waited, so the rhythm
        // and the camera's return stay the same.
        engine::GameObject* effect =
            loader && point ? loader->InstantiatePrefab(kUpgradeEffect, point->position(), glm::quat(1, 0, 0, 0))
                            : nullptr;
        if (effect) {
            // Bursts overlap, as each outlives the gap. With three levels they start at about 0.5,
            // 1.2 and 1.9 seconds, the camera leaves at 2.6 and the last burst goes at 3.9.
            engine::Destroy(effect, kEffectLife);
        }
        co_await engine::WaitForSeconds(kEffectGap);
    }
    // Tests what was true at the start, not the stand now: a camera that was moved must return
    // even if the stand has gone since.
    if (visit) {
        SelfCamera::BackToInit();
    }
}

} // namespace Zor
