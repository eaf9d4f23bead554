#pragma once

#include "framework/countdowns/CountdownData.h"
#include "framework/screens/IUIHandler.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"

#include <memory>
#include <string_view>

namespace engine {
class Animator;
class Camera;
class GameObject;
class RectTransform;
class Text;
} // namespace engine

namespace Zor {

class GameResMng;
class GameRuleMng;
class HitCamera;
class Role;
class UIEnemyArrowHandler;

// The HUD of an arena battle: fighters still in and at the start, a kill bar naming killer and victim
// for a moment after each fighter's death, the first battle's guides over the user's head, the
// defence guide, the user's kill counter and the off-screen enemy arrows. It counts the kill camera's
// showings and the battle's time for the analytics sent when it closes.
class UIBattleHandler : public Framework::IUIHandler {
public:
    // The guide step of the tutorial's first battle.
    static constexpr std::string_view kFirstBattleStep = "firstBattle";
    // Seconds the kill bar stays after a death.
    static constexpr float kKillBarTime = 1.2f;
    // The movement guide's time on screen.
    static constexpr float kMoveGuideTime = 8;
    // The defence guide's wait before it shows, and its time on screen.
    static constexpr float kDefenseDelay = 2;
    static constexpr float kDefenseTime = 7;
    static constexpr const char* kCoroutineHost = "Battle_Coroutine";

    UIBattleHandler();
    ~UIBattleHandler() override;

    void OnCreate(engine::GameObject* view) override;
    void OnClose() override;
    void OnHide() override {}
    void OnShow(const Data& data) override;
    void OnUpdate(float dt) override;
    void OnLateUpdate(float dt) override;
    void OnRefresh() override {}

    // The kill camera's inset switched on, and off.
    void ShowSelfCameraRender(engine::Camera* camera);
    void HideSelfCameraRender() {}
    // The user's kill counter, shown as a knocked-off fighter is framed by the kill camera; hidden as
    // that fighter dies.
    void ShowSelfCameraKillCount();
    void HideSelfCameraKillCount();

    // A fighter of a player slot died: attacker is its last hitter (or null), hitter the victim.
    void RefreshRolePlayer(Role* attacker, Role* hitter);
    void UpdatePlayerCount();
    void FirstInputAction();
    void FirstStartBigMoveAction();
    void FirstEndBigMoveAction();

    // The analytics' battle time: whole tens of seconds.
    static int BattleTimeTens(float seconds);

    bool updateMoveGuide = false;
    float _battleTime = 0;
    bool _showDenfense = false;
    int resfreshRoleCountdownIdx = -1;
    int _hitCnt = 0;

    // Widgets of the current view; null while closed or when the template lacks them.
    engine::Ref<engine::RectTransform> viewRect;
    engine::Ref<engine::GameObject> firstGameGuide;
    engine::Ref<engine::RectTransform> moveGuide;
    engine::Ref<engine::RectTransform> defenseGuide;
    engine::Ref<engine::RectTransform> bigMoveGuide;
    engine::Ref<engine::Text> resumeCount;
    engine::Ref<engine::Animator> resumeCountAnim;
    engine::Ref<engine::Text> totalCount;
    engine::Ref<engine::GameObject> selfHitHolder;
    engine::Ref<engine::Text> selfKillCount;
    engine::Ref<engine::GameObject> killBar;
    engine::Ref<engine::Animator> killBarAnim;
    engine::Ref<engine::Text> killerName;
    engine::Ref<engine::Text> victimName;
    engine::Ref<UIEnemyArrowHandler> arrows;

private:
    void Bind(engine::GameObject* view);
    void Subscribe();
    void Unsubscribe();
    void RefreshRoleCDCallback(const std::any& param);
    void SetUserNameShown(bool shown);
    engine::Task ShowDense();
    engine::Task DelayActiveGuide();

    // Watches every callback handed out, so none reaches this handler once it is gone.
    std::unique_ptr<engine::Object> _life;
    Framework::Callback<Role*, Role*> _onRoleDead;
    Framework::Callback<> _onRolesMade;
    Framework::Callback<> _onFirstInput;
    Framework::Callback<> _onFirstStartBigMove;
    Framework::Callback<> _onFirstEndBigMove;
    Framework::Callback<engine::Camera*> _onShowHitCamera;
    Framework::Callback<> _onHideHitCamera;
    Framework::CountdownCallback _onKillBarEnd;
    // What the subscriptions of the current view were made on.
    engine::Ref<GameRuleMng> _rules;
    engine::Ref<GameResMng> _spawning;
    engine::Ref<Role> _self;
    engine::Ref<HitCamera> _hitCamera;
};

} // namespace Zor
