/*
 * Runs the battle screen: player counts, the kill bar, the user's kill counter, enemy arrows and
 * the guides that follow the user's head. OnCreate binds the view's children and then subscribes
 * to the rules, spawning, user role and hit camera; from there events change what is shown, and
 * the per-frame calls only move things. OnClose reports the battle's figures and undoes the
 * subscriptions. Countdowns and coroutines can outlast the screen, so they are cancelled or check
 * _life before touching it.
 */
#include "screens/battle/UIBattleHandler.h"

#include "data/archives/PlayerArchive.h"
#include "fighters/input/RoleInput.h"
#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "framework/tasks/CoroutineHelper.h"
#include "framework/util/StringHelper.h"
#include "framework/util/Util.h"
#include "game/Main.h"
#include "game/cameras/CameraMng.h"
#include "game/cameras/HitCamera.h"
#include "game/rules/GameRuleMng.h"
#include "game/spawning/GameResMng.h"
#include "screens/LanguageHelper.h"
#include "screens/battle/UIEnemyArrowHandler.h"
#include "screens/common/UIChildLookup.h"
#include "screens/names/UINamePanelHandler.h"
#include "services/analytics/GSEventController.h"

#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/task/Wait.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Text.h"

#include <cmath>
#include <string>

namespace Zor {

namespace {

Main* TheMain() {
    return Main::Instance.get();
}

void SetShown(engine::GameObject* go, bool shown) {
    if (go) {
        go->SetActive(shown);
    }
}

// Resolves the reference once and acts on the component's whole object, not on the component
// alone.
template <class T> void SetShown(const engine::Ref<T>& component, bool shown) {
    if (T* alive = component.get()) {
        alive->gameObject()->SetActive(shown);
    }
}

// Starting at time 0 replays the state from its beginning even when it is already playing, so
// kills in quick succession each get the full animation.
void PlayFromStart(engine::Animator* animator, std::string_view state) {
    if (animator) {
        animator->Play(state, 0, 0);
    }
}

bool InFirstBattle() {
    return PlayerArchive::guideStep() == UIBattleHandler::kFirstBattleStep;
}

} // namespace

// The callbacks are kept as members because Unsubscribe must hand each event the same callback
// that Subscribe added. Each is made with _life as its owner object, whose life ends with the
// handler.
UIBattleHandler::UIBattleHandler() : _life(std::make_unique<engine::Object>()) {
    engine::Object* life = _life.get();
    _onRoleDead = {life, [this](Role* attacker, Role* hitter) { RefreshRolePlayer(attacker, hitter); }};
    _onRolesMade = {life, [this] { UpdatePlayerCount(); }};
    _onFirstInput = {life, [this] { FirstInputAction(); }};
    _onFirstStartBigMove = {life, [this] { FirstStartBigMoveAction(); }};
    _onFirstEndBigMove = {life, [this] { FirstEndBigMoveAction(); }};
    _onShowHitCamera = {life, [this](engine::Camera* camera) { ShowSelfCameraRender(camera); }};
    _onHideHitCamera = {life, [this] { HideSelfCameraRender(); }};
    _onKillBarEnd = {life, [this](const std::any& param) { RefreshRoleCDCallback(param); }};
}

UIBattleHandler::~UIBattleHandler() {
    // Covers a handler destroyed without OnClose; after an OnClose the references are already
    // empty and this does nothing.
    Unsubscribe();
}

void UIBattleHandler::OnCreate(engine::GameObject* view) {
    // Bind must come first, since the lines below work on the children it finds. Subscribing comes
    // last, so no event reaches a half-bound screen.
    Bind(view);
    SetShown(killBar.get(), false);
    SetShown(selfHitHolder.get(), false);
    SetShown(selfKillCount, false);
    if (UIEnemyArrowHandler* arrowHandler = arrows.get()) {
        arrowHandler->Init(view);
    }
    Subscribe();
}

void UIBattleHandler::Bind(engine::GameObject* view) {
    viewRect = view ? view->GetComponent<engine::RectTransform>() : nullptr;
    firstGameGuide = UIChildLookup::Find(view, "FirstGameGuide");
    moveGuide = UIChildLookup::Find<engine::RectTransform>(view, "FirsrBattleGuide");
    defenseGuide = UIChildLookup::Find<engine::RectTransform>(view, "DefenseGuide");
    bigMoveGuide = UIChildLookup::Find<engine::RectTransform>(view, "FirstBigMoveGuide");
    resumeCount = UIChildLookup::Find<engine::Text>(view, "TopLeftBg/ResumeCount");
    // The same child as resumeCount: one reference is for its text, the other for its animator.
    resumeCountAnim = UIChildLookup::Find<engine::Animator>(view, "TopLeftBg/ResumeCount");
    totalCount = UIChildLookup::Find<engine::Text>(view, "TopLeftBg/TotalCount");
    selfHitHolder = UIChildLookup::Find(view, "SelfHitHolder");
    selfKillCount = UIChildLookup::Find<engine::Text>(view, "SelfHitHolder/SelfKillCount");
    killBar = UIChildLookup::Find(view, "KillBar");
    killBarAnim = UIChildLookup::Find<engine::Animator>(view, "KillBar");
    killerName = UIChildLookup::Find<engine::Text>(view, "KillBar/KillerName");
    victimName = UIChildLookup::Find<engine::Text>(view, "KillBar/VictimName");
    arrows = UIChildLookup::Find<UIEnemyArrowHandler>(view, "EnemyArrowHolder");
}

// Remembers the exact objects it subscribed to. The user role and the managers are looked up
// afresh elsewhere and may differ by the time the screen closes, yet the callbacks must come off
// the objects that got them. A source that is missing now is skipped and is not tried again later.
void UIBattleHandler::Subscribe() {
    Main* main = TheMain();
    _rules = main ? main->gameRuleMng.get() : nullptr;
    _spawning = main ? main->gameResMng.get() : nullptr;
    _self = CameraMng::SelfRole();
    _hitCamera = main && main->cameraMng ? main->cameraMng->hitCamera.get() : nullptr;
    if (GameRuleMng* rules = _rules.get()) {
        rules->AfterRoleDeadAction.Add(_onRoleDead);
    }
    if (GameResMng* spawning = _spawning.get()) {
        spawning->GenerRoleCompletedAction.Add(_onRolesMade);
    }
    if (Role* self = _self.get()) {
        if (RoleInput* input = self->rInput.get()) {
            input->FirstInputAction.Add(_onFirstInput);
        }
        self->FirstStartBigMoveAction.Add(_onFirstStartBigMove);
        self->FirstEndBigMoveAction.Add(_onFirstEndBigMove);
    }
    if (HitCamera* camera = _hitCamera.get()) {
        camera->ShowSelfCameraRenderAction.Add(_onShowHitCamera);
        camera->HideSelfCameraRenderAction.Add(_onHideHitCamera);
    }
}

void UIBattleHandler::Unsubscribe() {
    if (GameRuleMng* rules = _rules.get()) {
        rules->AfterRoleDeadAction.Remove(_onRoleDead);
    }
    if (GameResMng* spawning = _spawning.get()) {
        spawning->GenerRoleCompletedAction.Remove(_onRolesMade);
    }
    if (Role* self = _self.get()) {
        if (RoleInput* input = self->rInput.get()) {
            input->FirstInputAction.Remove(_onFirstInput);
        }
        self->FirstStartBigMoveAction.Remove(_onFirstStartBigMove);
        self->FirstEndBigMoveAction.Remove(_onFirstEndBigMove);
    }
    if (HitCamera* camera = _hitCamera.get()) {
        camera->ShowSelfCameraRenderAction.Remove(_onShowHitCamera);
        camera->HideSelfCameraRenderAction.Remove(_onHideHitCamera);
    }
    // Emptying the references makes a repeated call harmless, which the destructor relies on after
    // OnClose.
    _rules.reset();
    _spawning.reset();
    _self.reset();
    _hitCamera.reset();
}

void UIBattleHandler::OnShow(const Data&) {
    Main* main = TheMain();
    // A copy for this showing: OnLateUpdate follows it each frame, and ShowDense clears it when
    // the defence guide has had its time.
    _showDenfense = main && main->showDefense;
    if (_showDenfense) {
        Framework::CoroutineHelper::instance().DoFunc(kCoroutineHost, ShowDense());
    }
    // Both figures start over with each showing, as OnClose reports them for one battle.
    _hitCnt = 0;
    _battleTime = 0;
    SetShown(firstGameGuide.get(), InFirstBattle());
    SetShown(moveGuide, false);
    SetShown(bigMoveGuide, false);
    if (_showDenfense) {
        SetShown(defenseGuide, true);
    }
    if (UIEnemyArrowHandler* arrowHandler = arrows.get()) {
        // In other game types the arrow holder stays inactive, and OnUpdate then skips placing the
        // arrows.
        arrowHandler->gameObject()->SetActive(Main::CurGameType() == GameType::NormalFight);
    }
}

void UIBattleHandler::OnUpdate(float dt) {
    _battleTime += dt;
    UIEnemyArrowHandler* arrowHandler = arrows.get();
    if (arrowHandler && arrowHandler->gameObject()->activeInHierarchy()) {
        arrowHandler->SetArrowsPosition();
    }
}

// Moves the guides to the user's head, converted from world space to a position within the view's
// rectangle. It does nothing without a user role or a view, or while neither guide flag is set.
void UIBattleHandler::OnLateUpdate(float) {
    const Role* self = CameraMng::SelfRole();
    engine::RectTransform* parent = viewRect.get();
    if (!self || !parent || !(updateMoveGuide || _showDenfense)) {
        return;
    }
    const glm::vec2 head = Framework::Util::WorldToUIPos(self->headUIPos(), CameraMng::SelfCamera(), parent, nullptr);
    if (updateMoveGuide) {
        // Both guides are moved, hidden or not, so switching from one to the other needs no
        // placing of its own.
        for (engine::RectTransform* guide : {bigMoveGuide.get(), moveGuide.get()}) {
            if (guide) {
                guide->SetAnchoredPosition(head);
            }
        }
    }
    if (engine::RectTransform* guide = _showDenfense ? defenseGuide.get() : nullptr) {
        guide->SetAnchoredPosition(head);
    }
}

// Reports first, then cuts the ties to the rest of the game: the pending kill bar countdown, the
// event callbacks and the arrows. The report is skipped when there is no main object or event
// controller, but the clean-up runs either way.
void UIBattleHandler::OnClose() {
    if (const Main* main = TheMain(); main && main->gSEventController) {
        main->gSEventController->SendBattleTime(BattleTimeTens(_battleTime));
        main->gSEventController->SendBattleKill(_hitCnt);
    }
    Main::RemoveCountdown(resfreshRoleCountdownIdx);
    Unsubscribe();
    if (UIEnemyArrowHandler* arrowHandler = arrows.get()) {
        arrowHandler->OnClose();
    }
}

int UIBattleHandler::BattleTimeTens(float seconds) {
    // Rounds down to whole tens of seconds: 47.9 / 10 is 4.79, cut to 4, giving 40. A battle under
    // ten seconds gives 0.
    return static_cast<int>(std::trunc(seconds / 10)) * 10;
}

void UIBattleHandler::ShowSelfCameraRender(engine::Camera*) {
    // Counts the times the hit camera was shown for the user; this number, not the role's
    // killCount, is what OnClose sends as the battle's kills.
    ++_hitCnt;
}

void UIBattleHandler::ShowSelfCameraKillCount() {
    const Role* self = CameraMng::SelfRole();
    engine::Text* label = selfKillCount.get();
    if (!self || !label) {
        return;
    }
    // The label shows one more than the stored count: a killCount of 2 reads as 3.
    label->SetText(Framework::StringHelper::Format(LanguageHelper::GetText("UIBattle_SelfKillCount"),
                                                   self->killCount + 1));
    // The counter stands in its holder's frame, which shows with it.
    SetShown(selfHitHolder.get(), true);
    label->gameObject()->SetActive(true);
}

void UIBattleHandler::HideSelfCameraKillCount() {
    if (engine::Text* label = selfKillCount.get()) {
        label->gameObject()->SetActive(false);
        SetShown(selfHitHolder.get(), false);
    }
}

// Writes both counts from the rules as they stand now, so it can be called at any time. The
// animation plays on each call, even when the numbers have not changed.
void UIBattleHandler::UpdatePlayerCount() {
    const Main* main = TheMain();
    const GameRuleMng* rules = main ? main->gameRuleMng.get() : nullptr;
    if (!rules) {
        return;
    }
    if (engine::Text* text = resumeCount.get()) {
        text->SetText(std::to_string(rules->GetResumePlayerCount()));
    }
    if (engine::Text* text = totalCount.get()) {
        text->SetText(std::to_string(rules->GetTotalPlayerCount()));
    }
    PlayFromStart(resumeCountAnim.get(), "UIBattleLeftNum");
}

void UIBattleHandler::RefreshRolePlayer(Role* attacker, Role* hitter) {
    // The countdown of an earlier kill must go first, or it would hide the bar too soon for the
    // kill announced now.
    Main::RemoveCountdown(resfreshRoleCountdownIdx);
    const Role* self = CameraMng::SelfRole();
    // Once the user is dead, further deaths change neither the counts nor the bar.
    if (!self || self->IsDead) {
        return;
    }
    UpdatePlayerCount();
    // A death without a known attacker still updates the counts above, but there is no pair of
    // names to announce.
    if (!attacker || !hitter) {
        return;
    }
    if (engine::GameObject* bar = killBar.get()) {
        bar->SetActive(true);
        // The index is kept so that the next death or the closing of the screen can cancel this
        // countdown.
        resfreshRoleCountdownIdx = Main::RegistCountdown(kKillBarTime, _onKillBarEnd);
        if (engine::Text* text = killerName.get()) {
            text->SetText(attacker->roleName);
        }
        if (engine::Text* text = victimName.get()) {
            text->SetText(hitter->roleName);
        }
    }
    PlayFromStart(killBarAnim.get(), "UIBattleTips");
}

void UIBattleHandler::RefreshRoleCDCallback(const std::any&) {
    // The countdown has fired, so the index goes back to -1 before anything else tries to remove
    // it.
    resfreshRoleCountdownIdx = -1;
    SetShown(killBar.get(), false);
}

// Hides or restores the name over the user's character; the guide steps hide it as a guide comes
// up at the same head and restore it as the guide goes. Without a name panel or a user role it
// does nothing.
void UIBattleHandler::SetUserNameShown(bool shown) {
    UINamePanelHandler* names = UINamePanelHandler::Get();
    Role* user = CameraMng::SelfRole();
    if (!names || !user) {
        return;
    }
    if (shown) {
        names->ActiveName(user);
    } else {
        names->HideName(user);
    }
}

void UIBattleHandler::FirstInputAction() {
    // The opening guide goes away on the first input in any battle; the movement guide that
    // follows belongs to the first battle alone.
    SetShown(firstGameGuide.get(), false);
    if (!InFirstBattle()) {
        return;
    }
    SetShown(moveGuide, true);
    SetUserNameShown(false);
    // Without this flag OnLateUpdate would leave the movement guide where the template put it.
    updateMoveGuide = true;
    Framework::CoroutineHelper::instance().DoFunc(kCoroutineHost, DelayActiveGuide());
}

void UIBattleHandler::FirstStartBigMoveAction() {
    updateMoveGuide = true;
    SetShown(bigMoveGuide, true);
    // Both guides are placed at the same point, so the movement guide has to go when the big-move
    // guide appears.
    SetShown(moveGuide, false);
    SetUserNameShown(false);
}

void UIBattleHandler::FirstEndBigMoveAction() {
    // Ends the following in OnLateUpdate, as the guide it served is now hidden.
    updateMoveGuide = false;
    SetShown(bigMoveGuide, false);
    SetUserNameShown(true);
}

engine::Task UIBattleHandler::DelayActiveGuide() {
    // Taken before the wait, while the handler surely exists. The token lives in the coroutine, so
    // it can be asked afterwards even when the handler is gone.
    const std::weak_ptr<void> life = _life->LifeToken();
    co_await engine::WaitForSeconds(kMoveGuideTime);
    // The order matters: moveGuide is a member, so it may be read only once the token shows that
    // the handler is still alive.
    if (life.expired() || !moveGuide) {
        co_return;
    }
    SetShown(moveGuide, false);
    SetUserNameShown(true);
}

// Brings up the defence guide after kDefenseDelay, hides the user's name while it shows, and puts
// things back after kDefenseTime. The screen may close during either wait, so the check is made
// after both.
engine::Task UIBattleHandler::ShowDense() {
    const std::weak_ptr<void> life = _life->LifeToken();
    co_await engine::WaitForSeconds(kDefenseDelay);
    if (life.expired() || !defenseGuide) {
        co_return;
    }
    SetShown(defenseGuide, true);
    SetUserNameShown(false);
    co_await engine::WaitForSeconds(kDefenseTime);
    if (life.expired() || !defenseGuide) {
        co_return;
    }
    SetUserNameShown(true);
    SetShown(defenseGuide, false);
    // Stops OnLateUpdate from moving the guide. The main object is told as well, because OnShow
    // takes its value from there.
    _showDenfense = false;
    if (Main* main = TheMain()) {
        main->ToggleShowDefense(false);
    }
}

} // namespace Zor
