/*
 * Runs the coin-round result, where an arrow swings over a table of bands and the band it points
 * at is the factor for the winnings. OnShow takes the amounts and starts the swing, and
 * UpdateTurnTable keeps _multiply and the lit band in step with the arrow. The ads button stops
 * it, plays the band's animation and leads to a rewarded ad or, in early battles, to a free
 * credit. _gold and _diamond must stay the base amounts until the extra is credited. _showing
 * changes at each show and close, so late ad answers can be recognised.
 */
#include "screens/coinround/UIBonusCoinOverHandler.h"

#include "data/archives/PlayerArchive.h"
#include "data/archives/WeaponArchives.h"
#include "fighters/input/RoleInput.h"
#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "framework/util/StringHelper.h"
#include "game/Main.h"
#include "game/home/TopBarFlight.h"
#include "screens/common/UIChildLookup.h"
#include "screens/common/UIWidgets.h"
#include "screens/coinround/TurnTableConfig.h"
#include "services/ads/AdsMgr.h"
#include "services/analytics/GSEventController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/task/Wait.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Zor {

namespace {

constexpr const char* kContainer = "BG/Panel/Container";
constexpr const char* kFinal = "BG/Panel/Final";

std::string Path(const char* folder, const char* child) {
    return std::string(folder) + "/" + child;
}

// The amount at index of the open call's data; 0 after an error line when it is missing or not an int.
int DataInt(const Framework::IUIHandler::Data& data, size_t index) {
    // The pointer form of any_cast gives null instead of throwing, and it matches the exact type:
    // a long or a float is refused as well.
    const int* value = index < data.size() ? std::any_cast<int>(&data[index]) : nullptr;
    if (!value) {
        engine::Log::Error("UIBonusCoinOver: opened without the int winnings at " + std::to_string(index));
        return 0;
    }
    return *value;
}

// An angle about the screen axis taken into (-180, 180].
float Signed(float degrees) {
    // fmod keeps the sign of its input, hence the second step. 350 becomes -10, and -190 becomes
    // 170; 180 stays 180.
    const float wrapped = std::fmod(degrees, 360.0f);
    const float positive = wrapped < 0 ? wrapped + 360.0f : wrapped;
    return positive > 180.0f ? positive - 360.0f : positive;
}

void SetArrow(engine::RectTransform* arrow, float degrees) {
    arrow->transform()->SetLocalEulerAngles(glm::vec3(0, 0, degrees));
}

} // namespace

// Bands are counted from the +tableRotationMark end, so an arrow standing there gives 0 and thus
// factor 1, and the factor grows as the angle falls. The clamp keeps an angle at or past either
// end within 1 to kBands.
int UIBonusCoinOverHandler::BandOf(float angle) {
    const int band = static_cast<int>(std::floor((tableRotationMark - angle) / singleAngle));
    return std::clamp(band, 0, kBands - 1) + 1;
}

int UIBonusCoinOverHandler::IconCount(int amount) {
    return TopBarFlight::IconCount(amount);
}

// The amount is the one before multiplying: 20 with factor 3 reads "20   x  3", the factor part in
// yellow.
std::string UIBonusCoinOverHandler::FactorText(int amount, int factor) {
    return Framework::StringHelper::Format("{0}   <color=#ffff00>x  {1}</color>", amount, factor);
}

void UIBonusCoinOverHandler::OnCreate(engine::GameObject* view) {
    _ui = view;
    _rt = view ? view->GetComponent<engine::RectTransform>() : nullptr;
    _anim = UIChildLookup::Find<engine::Animator>(view, "");
    _effect = UIChildLookup::Find(view, "BG/Effect");
    _containerGo = UIChildLookup::Find(view, kContainer);
    _adsBtn = UIChildLookup::Find<engine::Button>(view, Path(kContainer, "AdsBtn"));
    _normalBtn = UIChildLookup::Find<engine::Button>(view, Path(kContainer, "NormalBtn"));
    _goldText = UIChildLookup::Find<engine::Text>(view, Path(kContainer, "InfoBar/Gold/Text"));
    _diamondText = UIChildLookup::Find<engine::Text>(view, Path(kContainer, "InfoBar/Diamond/Text"));
    _turnArrowRectTrans = UIChildLookup::Find<engine::RectTransform>(view, Path(kContainer, "TurnArrow"));
    _turnTableConfig = UIChildLookup::Find<TurnTableConfig>(view, Path(kContainer, "TurnTable"));
    _TurnTableHighlightParent = UIChildLookup::Find(view, Path(kContainer, "TurnTable/HighlightParent"));
    // Child order matters: the highlight at index k lights for factor k + 1. Clearing first keeps
    // a second creation from appending to the old entries.
    _TurnTableHiglights.clear();
    if (engine::GameObject* parent = _TurnTableHighlightParent.get()) {
        for (engine::Transform* child : parent->transform()->children()) {
            _TurnTableHiglights.emplace_back(child->gameObject());
        }
        if (_TurnTableHiglights.size() != kBands) {
            engine::Log::Error("UI: template " + UIChildLookup::TemplateName(view) + " has " +
                               std::to_string(_TurnTableHiglights.size()) + " band highlights, not 5");
        }
    }
    _finalGo = UIChildLookup::Find(view, kFinal);
    _goldFinalText = UIChildLookup::Find<engine::Text>(view, Path(kFinal, "Title/Gold/Text"));
    _diamondFinalText = UIChildLookup::Find<engine::Text>(view, Path(kFinal, "Title/Diamond/Text"));
    _confirmBtn = UIChildLookup::Find<engine::Button>(view, Path(kFinal, "Confrim"));

    if (engine::Button* button = _adsBtn.get()) {
        button->onClick.AddListener([this] { OnAdsBtnClick(); });
    }
    if (engine::Button* button = _normalBtn.get()) {
        button->onClick.AddListener([this] { OnNormalBtnClick(); });
    }
    if (engine::Button* button = _confirmBtn.get()) {
        button->onClick.AddListener([this] { OnFinalResultClick(); });
    }
    if (AdsMgr* ads = AdsMgr::Get()) {
        ads->PlayInterstitialAds(kInterstitialPlacement, {}, false);
    }
}

void UIBonusCoinOverHandler::OnShow(const Data& data) {
    // A new number per showing, which MultiAddRes hands to the ad callback for comparison.
    ++_showing;
    _stopping = false;
    _multiplied = false;
    UIWidgets::SetActive(_containerGo, true);
    UIWidgets::SetActive(_finalGo, false);
    if (const Main* main = Main::Instance.get(); main && main->uiMgr) {
        main->uiMgr->HideUI(Framework::SuperSkill);
    }
    // Input is held back while the result is up; CloseUI gives it back.
    SetUserInput(false);
    _gold = DataInt(data, 0);
    _diamond = DataInt(data, 1);
    UIWidgets::SetText(_goldText, std::to_string(_gold).insert(0, 1, '+'));
    UIWidgets::SetText(_diamondText, std::to_string(_diamond).insert(0, 1, '+'));
    UIWidgets::SetActive(_effect, true);
    inTableRolling = false;
    // No band is lit yet, so the first update has none to switch off.
    lastHighlightTable = -1;
    _multiply = 1;
    for (const engine::Ref<engine::GameObject>& highlight : _TurnTableHiglights) {
        UIWidgets::SetActive(highlight, false);
    }
    StartTurnTableRolling();
}

void UIBonusCoinOverHandler::StartTurnTableRolling() {
    inTableRolling = true;
    // "Right" means a falling angle, so starting at +tableRotationMark the arrow sweeps from
    // factor 1 upwards.
    tableRollingRight = true;
    tableRollingAngle = tableRotationMark;
    if (engine::RectTransform* arrow = _turnArrowRectTrans.get()) {
        SetArrow(arrow, tableRotationMark);
    }
}

void UIBonusCoinOverHandler::OnUpdate(float /*dt*/) {
    if (inTableRolling) {
        UpdateTurnTable();
    }
}

void UIBonusCoinOverHandler::UpdateTurnTable() {
    engine::RectTransform* arrow = _turnArrowRectTrans.get();
    if (!arrow) {
        return;
    }
    // The angle is brought to a signed value first, since one read back as 350 instead of -10
    // would fail the comparisons with the limits below.
    const float a = Signed(arrow->transform()->localEulerAngles().z);
    const float speed = _turnTableConfig ? _turnTableConfig->rollingSpeed : 1.0f;
    const float step = speed * engine::Time::deltaTime();
    float b = a;
    if (tableRollingRight) {
        b = a - step;
        // On passing a limit the arrow is put 0.01 degrees inside it and turns round, so it never
        // rests beyond the mark, however long the frame was.
        if (b < -tableRotationMark) {
            b = -tableRotationMark + 0.01f;
            tableRollingRight = false;
        }
    } else {
        b = a + step;
        if (b > tableRotationMark) {
            b = tableRotationMark - 0.01f;
            tableRollingRight = true;
        }
    }
    tableRollingAngle = b;
    SetArrow(arrow, b);

    // The factor comes from the angle before this frame's step, the one the arrow had until now.
    _multiply = BandOf(a);
    const int k = _multiply - 1;
    if (k >= static_cast<int>(_TurnTableHiglights.size())) {
        return;
    }
    // Only a change of band switches the old highlight off. The index is kept for
    // EndTurnTableRollingSync, which picks the animation to play by it.
    if (lastHighlightTable >= 0 && lastHighlightTable != k) {
        UIWidgets::SetActive(_TurnTableHiglights[lastHighlightTable], false);
    }
    UIWidgets::SetActive(_TurnTableHiglights[k], true);
    lastHighlightTable = k;
}

void UIBonusCoinOverHandler::OnAdsBtnClick() {
    // _stopping bars a second click while the band's animation plays, _multiplied one after the
    // extra has been credited.
    if (_stopping || _multiplied) {
        return;
    }
    if (engine::Button* button = _adsBtn.get()) {
        button->StartCoroutine(EndTurnTableRollingSync());
    }
}

engine::Task UIBonusCoinOverHandler::EndTurnTableRollingSync() {
    // The swing stops first, which freezes _multiply and the lit band for everything that follows.
    inTableRolling = false;
    const bool valid = lastHighlightTable >= 0 && lastHighlightTable < static_cast<int>(_TurnTableHiglights.size());
    engine::GameObject* highlight = valid ? _TurnTableHiglights[lastHighlightTable].get() : nullptr;
    engine::Animator* animator = highlight ? highlight->GetComponent<engine::Animator>() : nullptr;
    if (!animator) {
        co_return;
    }
    _stopping = true;
    animator->Play(kOverState, 0, 0);
    // The state is read only after the frame's end, so that it can be the one Play has just
    // started.
    co_await engine::WaitForEndOfFrame();
    if (engine::Animator* still = highlight->GetComponent<engine::Animator>()) {
        // A state played backwards has a negative speed; only its size counts for the wait.
        const float speed = std::abs(still->GetCurrentAnimatorStateInfo(0).speed);
        // A state at speed 0 would never end; it is waited for as if at speed 1.
        const float clips = static_cast<float>(still->GetCurrentAnimatorClipInfoCount(0));
        co_await engine::WaitForSeconds(clips / (speed > 0 ? speed : 1.0f) + 0.1f);
    }
    _stopping = false;
    MultiAddRes();
}

// Up to kFreeMultiplyBattles battles the extra is free and the result panel is skipped; beyond
// that a rewarded ad decides. A missing ads service counts as an ad without reward.
void UIBonusCoinOverHandler::MultiAddRes() {
    OpenSuperSkill();
    if (PlayerArchive::battleCnt() > kFreeMultiplyBattles) {
        AdsMgr* ads = AdsMgr::Get();
        if (!ads) {
            OnMultiplyAds(false, _showing);
            return;
        }
        const int showing = _showing;
        ads->PlayRewardAds([this, showing](bool rewarded) { OnMultiplyAds(rewarded, showing); });
        return;
    }
    // Must come before the multiplication. With 20 coins and factor 3 it credits 40 and _gold then
    // becomes 60; the other way round it would credit 120.
    CreditMultiplied();
    _gold *= _multiply;
    _diamond *= _multiply;
    OnNormalBtnClick();
}

void UIBonusCoinOverHandler::OnMultiplyAds(bool rewarded, int showing) {
    // An answer to an ad from an earlier showing, or one arriving after the close, carries an old
    // number and is dropped, so it cannot credit the amounts of another round.
    if (showing != _showing || !_ui) {
        return;
    }
    // Without a reward nothing is credited and both click guards stay clear, so the button can be
    // pressed again for the same factor.
    if (!rewarded) {
        engine::Log::Error("play gold ads failed");
        return;
    }
    CreditMultiplied();
    ShowResult();
}

void UIBonusCoinOverHandler::CreditMultiplied() {
    if (_multiplied) {
        return;
    }
    _multiplied = true;
    // Only the part above the base amount is added: 20 coins at factor 3 add 40, and factor 1 adds
    // nothing.
    const int extra = _multiply - 1;
    PlayerArchive::AddWinnings(_gold * extra, _diamond * extra);
}

void UIBonusCoinOverHandler::ShowResult() {
    UIWidgets::SetActive(_containerGo, false);
    UIWidgets::SetActive(_finalGo, true);
    UIWidgets::SetText(_goldFinalText, FactorText(_gold, _multiply));
    UIWidgets::SetText(_diamondFinalText, FactorText(_diamond, _multiply));
    if (engine::Animator* animator = _anim.get()) {
        animator->Play(kPopupState, 0, 0);
    }
}

void UIBonusCoinOverHandler::OnFinalResultClick() {
    // The panel has shown base and factor separately until now; from here on the event and the
    // coin flight use the total. The free path has multiplied already and therefore goes straight
    // to OnNormalBtnClick.
    _gold *= _multiply;
    _diamond *= _multiply;
    if (const Main* main = Main::Instance.get(); main && main->gSEventController) {
        main->gSEventController->SendTribbleGoldAds(_gold, _diamond, _multiply);
    }
    OnNormalBtnClick();
}

void UIBonusCoinOverHandler::OnNormalBtnClick() {
    OpenSuperSkill();
    if (const Main* main = Main::Instance.get(); main && main->gSEventController) {
        main->gSEventController->SendEatGold(_gold);
    }
    // The flight starts after the close and can still read both amounts, because OnClose leaves
    // them untouched.
    CloseUI();
    PlayGoldEffect();
}

void UIBonusCoinOverHandler::CloseUI() {
    SetUserInput(true);
    if (const Main* main = Main::Instance.get(); main && main->uiMgr) {
        main->uiMgr->CloseUI(Framework::BonusCoinOverUI);
    }
}

void UIBonusCoinOverHandler::PlayGoldEffect() {
    TopBarFlight::FlyGold(_gold);
    TopBarFlight::FlyDiamonds(_diamond);
}

void UIBonusCoinOverHandler::OpenSuperSkill() const {
    if (const Main* main = Main::Instance.get(); main && main->uiMgr) {
        // Brings back the screen that OnShow hid, with the weapon in use as its open data.
        main->uiMgr->OpenUISync(Framework::SuperSkill, {WeaponArchives::curUseWeapon()});
    }
}

void UIBonusCoinOverHandler::SetUserInput(bool on) {
    const Main* main = Main::Instance.get();
    const Player* self = main ? main->selfBattlePlayer.get() : nullptr;
    const Role* role = self ? self->curRole.get() : nullptr;
    // Any missing link from Main to the role's input makes this a no-op.
    if (RoleInput* input = role ? role->rInput.get() : nullptr) {
        input->SetCanInput(on);
    }
}

void UIBonusCoinOverHandler::OnClose() {
    // Makes the number held by a pending ad callback outdated, so OnMultiplyAds ignores it.
    ++_showing;
    inTableRolling = false;
    _stopping = false;
}

} // namespace Zor
