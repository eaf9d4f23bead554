/*
 * Runs one challenge row, from its buttons to the start of the fight. The row's state decides
 * which button or mark shows and which click is accepted. A claim credits the award, stores the
 * new state and then plays the effects. An entry passes the gold, weapon and level checks, pays
 * the fee, closes the screen and hands over to a static coroutine, which throws the character up
 * and then sets up the next game. From that point on only the static match data is used, not the
 * row.
 */
#include "screens/matching/UIMatchSingle.h"

#include "screens/LanguageHelper.h"
#include "screens/common/UIChildLookup.h"
#include "screens/common/UIWidgets.h"
#include "screens/top/UITopHandler.h"
#include "screens/weapon/UIWeaponHandler.h"
#include "screens/notices/UICommonAlertHandler.h"

#include "data/archives/PlayerArchive.h"
#include "data/archives/WeaponArchives.h"
#include "data/docs/DocMgr.h"
#include "data/static/SDConstant.h"
#include "data/static/SDMatch.h"
#include "data/static/SDWeapon.h"
#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "framework/audio/AudioMgr.h"
#include "framework/audio/AudioParams.h"
#include "framework/events/Callback.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "framework/tasks/CoroutineHelper.h"
#include "framework/util/StringHelper.h"
#include "framework/util/Util.h"
#include "game/Const.h"
#include "game/GameConfig.h"
#include "game/Main.h"
#include "game/home/HomeMgr.h"
#include "game/rules/GameRuleMng.h"

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/task/Wait.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <string>

namespace Zor {

namespace {

// How long the user's character is thrown up before the match loads, the impulse given each frame
// meanwhile, and the pause after it (s).
constexpr float kFlyTime = 2.5f;
// Applied once per frame of the flight, not scaled by the frame time.
constexpr float kFlyImpulse = 40;
// With the flight before it, the match is set up about 3.5 s after the start.
constexpr float kFlyPause = 1;

// Null while the main object or its screen manager is missing; callers then skip their screen
// work.
Framework::UIMgr* Screens() {
    Main* main = Main::Instance.get();
    return main ? main->uiMgr.get() : nullptr;
}

// Fetched anew at each use, because the current role can change or vanish between frames.
Role* SelfRole() {
    const Main* main = Main::Instance.get();
    return main && main->selfBattlePlayer ? main->selfBattlePlayer->curRole.get() : nullptr;
}

// A widget that was not found gives null here instead of being dereferenced.
template <class T> engine::GameObject* ObjectOf(const engine::Ref<T>& widget) {
    return widget ? widget->gameObject() : nullptr;
}

} // namespace

// Keeps a pointer to the static row, not a copy, so the table must outlive this object and the
// flight it starts. Children that the template lacks stay null and are skipped.
UIMatchSingle::UIMatchSingle(engine::GameObject* go, const StaticData::SDMatch& sdMatch, EMatchState state)
    : _go(go), _sdMatch(&sdMatch), _matchState(state) {
    _finishAward = UIChildLookup::Find(go, "FinishAward");
    _notReady = UIChildLookup::Find(go, "NotReady");
    _awardCnt = UIChildLookup::Find<engine::Text>(go, "Award/Text");
    _getAward = UIChildLookup::Find<engine::Button>(go, "GetAward");
    _enter = UIChildLookup::Find<engine::Button>(go, "Enter");
    _goldCnt = UIChildLookup::Find<engine::Text>(go, "Enter/Cnt");
    if (_getAward) {
        // The listener captures the bare row, so the row must live as long as its button can be
        // clicked.
        _getAward->onClick.AddListener([this] { OnGetAwardClick(); });
    }
    if (_enter) {
        _enter->onClick.AddListener([this] { OnStartMatchClick(); });
    }
    if (_goldCnt) {
        _goldCnt->SetText(std::to_string(sdMatch.cost));
    }
    Framework::Util::SetSpriteNativeSize(kWeaponSkinAtlas, UIChildLookup::Find<engine::Image>(go, "IconBg/Icon"),
                                         sdMatch.id + "-2");
    if (_awardCnt) {
        _awardCnt->SetText(Framework::StringHelper::Format("x{0}", sdMatch.award));
    }
    // Comes last because it needs the buttons and marks found above.
    RefreshState();
}

// The four tests exclude one another, so at most one of the two buttons and two marks is on. Must
// be called after every change of _matchState, or the old button stays visible.
void UIMatchSingle::RefreshState() {
    const bool waitFinish = _matchState == EMatchState::WaitFinish;
    const bool waitAward = _matchState == EMatchState::WaitAward;
    UIWidgets::SetActive(ObjectOf(_enter), waitFinish);
    UIWidgets::SetActive(ObjectOf(_getAward), waitAward);
    UIWidgets::SetActive(_finishAward, _matchState == EMatchState::Done);
    UIWidgets::SetActive(_notReady, _matchState == EMatchState::NotReady);
}

void UIMatchSingle::OnGetAwardClick() {
    // A second click after a claim ends here, so the award is paid once.
    if (_matchState != EMatchState::WaitAward) {
        return;
    }
    // The award is credited and the row marked claimed before any picture plays, so a quit during
    // the flight keeps what was won; the flight itself only shows it.
    PlayerArchive::AddDiamonds(_sdMatch->award);
    _matchState = EMatchState::Done;
    WeaponArchives::ChangeWeaponMatchState(_sdMatch->id, EMatchState::Done);
    // The top screen is opened before its handler is fetched, and faded in because the challenge
    // screen faded it out when it showed.
    if (Framework::UIMgr* ui = Screens()) {
        ui->OpenUISync(Framework::TopUI);
    }
    if (UITopHandler* top = UITopHandler::Get()) {
        top->FadeIn();
    }
    if (HomeMgr* home = HomeMgr::instance.get()) {
        home->FlyDiamondEffect(_sdMatch->award);
        home->ShowDiamond(_sdMatch->award);
    }
    RefreshState();
}

// Checks run from gold to ownership to level, and the first failure ends the click with nothing
// spent. Only the level check can be overridden, by confirming.
void UIMatchSingle::OnStartMatchClick() {
    Main* main = Main::Instance.get();
    if (_matchState != EMatchState::WaitFinish || !main) {
        return;
    }
    // Having exactly the cost is enough: 500 gold pays a fee of 500.
    if (PlayerArchive::gold() < _sdMatch->cost) {
        main->ShowMsg(LanguageHelper::GetText("UINotice_Jinbibugou"));
        return;
    }
    if (!WeaponArchives::HasWeapon(_sdMatch->id)) {
        const StaticData::SDWeapon* weapon = StaticData::SDWeapon::GetData(_sdMatch->id);
        // A weapon without a static row is named by its id.
        const std::string name = weapon ? LanguageHelper::GetText(weapon->name) : _sdMatch->id;
        main->ShowMsg(Framework::StringHelper::Format(LanguageHelper::GetText("NeedWeapon"), name));
        return;
    }
    // Level 6 enters at once; level 5 is asked to confirm first.
    if (WeaponArchives::GetWeaponLvlWithoutTalent(_sdMatch->id) >= kConfirmFreeLevel) {
        BeginChanllge();
        return;
    }
    Framework::UIMgr* ui = Screens();
    if (!ui) {
        return;
    }
    ui->OpenUISync(Framework::UICommonAlert, {LanguageHelper::GetText("NeedWeaponSix")});
    // The alert has to be open before its handler is given the Ok action. If the handler is not
    // found, the match does not start.
    if (auto* alert = ui->GetUIHandler<UICommonAlertHandler>(Framework::UICommonAlert)) {
        // Bound to the row's object: a row gone with its screen starts nothing.
        const Framework::Callback<> begin(_go.get(), [this] { BeginChanllge(); });
        alert->SetOkCallback([begin] { begin(); });
    }
}

// Expects the caller to have made the checks: gold and ownership are not tested again here.
void UIMatchSingle::BeginChanllge() {
    // Taken before the screen closes, so nothing below reads the row once its view may be gone.
    const StaticData::SDMatch* match = _sdMatch;
    // The fee and the weapon the fight is flown to with, chosen as it starts.
    DocMgr::SaveGroup entry;
    // The save group above lives until this function returns, so the payment falls inside it.
    PlayerArchive::CostGold(match->cost);
    if (Framework::UIMgr* ui = Screens()) {
        ui->CloseUI(Framework::UIMatch);
    }
    // The coroutine is static and gets only the match pointer, so it can go on without the row.
    Framework::CoroutineHelper::instance().DoFunc(Const::HOME_COROUNTINE, FlyToBattle(match));
}

// Dresses the weapon, lifts the character for kFlyTime seconds, pauses, then sets up the match. A
// missing weapon row or weapon screen skips the dressing, not the match.
engine::Task UIMatchSingle::FlyToBattle(const StaticData::SDMatch* sdMatch) {
    if (Main* main = Main::Instance.get()) {
        main->SetLastTryWeapon("");
    }
    const StaticData::SDWeapon* weapon = StaticData::SDWeapon::GetData(sdMatch->id);
    UIWeaponHandler* weapons = UIWeaponHandler::Get();
    if (weapon && weapons) {
        weapons->DressWeapon(weapon, false);
    }
    // Counts down real frame time: at 60 frames a second this makes about 150 passes.
    for (float left = kFlyTime; left > 0; left -= engine::Time::deltaTime()) {
        // The role and its body are looked up again after each wait; a frame without them gives no
        // push but still uses up time.
        Role* self = SelfRole();
        engine::Rigidbody* root =
            self && self->rCurPosRoot ? self->rCurPosRoot->gameObject()->GetComponent<engine::Rigidbody>() : nullptr;
        if (root) {
            root->AddForce(glm::vec3(0, kFlyImpulse, 0), engine::ForceMode::Impulse);
        }
        co_await engine::NextFrame();
    }
    co_await engine::WaitForSeconds(kFlyPause);
    ToNewBattle(sdMatch);
}

// Without the main object nothing happens; a missing configuration or rule manager skips just its
// own step.
void UIMatchSingle::ToNewBattle(const StaticData::SDMatch* sdMatch) {
    Main* main = Main::Instance.get();
    if (!main) {
        return;
    }
    if (main->curGameConfig) {
        // Written before the rules are told to move on, so the next game's type is already in
        // place by then.
        main->curGameConfig->nextType = GameType::NormalFight;
    }
    if (main->gameRuleMng) {
        main->gameRuleMng->ActiveToNextGame();
    }
    main->SetSDMatch(sdMatch);
    Role* self = SelfRole();
    // The bounce sounds at the character, or at the world origin when there is no character.
    const glm::vec3 at = self && self->rCurPosRoot ? self->rCurPosRoot->position() : glm::vec3(0);
    // A missing constant gives a range of 0.
    const float range = static_cast<float>(StaticData::SDConstant::GetInt("AudioMaxDistance").value_or(0));
    Framework::AudioMgr::PlayAudioSync(std::string(kAudioFolder) + kBounceAudio, Framework::AudioParams(at, range));
}

} // namespace Zor
