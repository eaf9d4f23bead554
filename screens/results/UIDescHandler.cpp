/*
 * Shows a text bubble beside the user's character, at once or after a delay. OnShow stores the
 * text and either calls Refresh directly or starts DelayShowGuide, which hides the view, waits,
 * shows it again and then calls Refresh. OnLateUpdate places the bubble on its own, as long as the
 * view is active and there is a character to follow.
 */
#include "screens/results/UIDescHandler.h"

#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "framework/screens/helpers/EffectCamera.h"
#include "framework/tasks/CoroutineHelper.h"
#include "framework/util/Util.h"
#include "game/Const.h"
#include "game/Main.h"
#include "game/cameras/CameraMng.h"
#include "screens/common/BubbleFit.h"
#include "screens/common/UIChildLookup.h"
#include "screens/names/UINamePanelHandler.h"

#include "engine/core/Log.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/task/Wait.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Text.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Zor {

namespace {

// The bubble stands this far to the right of the head, in world units.
constexpr float kBesideHead = 2;

const Role* SelfRole() {
    const Main* main = Main::Instance.get();
    return main && main->selfBattlePlayer ? main->selfBattlePlayer->curRole.get() : nullptr;
}

} // namespace

// _life carries no data; it exists so that the delayed task can tell whether this handler is still
// there.
UIDescHandler::UIDescHandler() : _life(std::make_unique<engine::Object>()) {}

UIDescHandler::~UIDescHandler() = default;

void UIDescHandler::OnCreate(engine::GameObject* go) {
    _ui = go;
    _parent = go ? go->GetComponent<engine::RectTransform>() : nullptr;
    _desc = UIChildLookup::Find<engine::Text>(go, "Bg/Text");
    _bg = UIChildLookup::Find<engine::RectTransform>(go, "Bg");
}

void UIDescHandler::OnShow(const Data& data) {
    const std::string* text = !data.empty() ? std::any_cast<std::string>(&data[0]) : nullptr;
    // Read as an exact float: a delay passed as an int or a double counts as none, and Refresh
    // runs at once.
    const float* delay = data.size() > 1 ? std::any_cast<float>(&data[1]) : nullptr;
    if (!text) {
        engine::Log::Warning("UIDescHandler: opened without a text; the bubble stays empty");
    }
    if (engine::Text* shown = _desc.get()) {
        // Emptied first, so the last text is not seen before Refresh writes the new one.
        shown->SetText("");
    }
    const Main* main = Main::Instance.get();
    if (main && main->uiMgr) {
        main->uiMgr->SetCamera(Framework::Desc, Framework::EffectCamera::CameraOrNull());
    }
    _descText = text ? *text : std::string();
    Framework::CoroutineHelper& tasks = Framework::CoroutineHelper::instance();
    // An earlier showing may still be waiting; left running, it would activate the view before the
    // new delay is over.
    tasks.StopCoroutine(Const::BATTLE_COROUNTINE, _delay);
    _delay = {};
    if (delay && *delay > 0) {
        _delay = tasks.DoFunc(Const::BATTLE_COROUNTINE, DelayShowGuide(_ui, _life.get(), this, *delay));
    } else {
        Refresh();
    }
}

// The Refs are taken by value, so they live in the coroutine across the wait. self is a plain
// pointer that cannot tell whether its handler still exists, so it is used after life has been
// tested.
engine::Task UIDescHandler::DelayShowGuide(engine::Ref<engine::GameObject> view, engine::Ref<engine::Object> life,
                                           UIDescHandler* self, float time) {
    if (engine::GameObject* go = view.get()) {
        go->SetActive(false);
    }
    co_await engine::WaitForSeconds(time);
    if (engine::GameObject* go = view.get()) {
        go->SetActive(true);
    }
    if (life) {
        self->Refresh();
    }
}

void UIDescHandler::Refresh() {
    if (!_ui) {
        return;
    }
    if (engine::Text* shown = _desc.get()) {
        shown->SetText(_descText);
    }
    if (UINamePanelHandler* names = UINamePanelHandler::Get()) {
        names->HideName(CameraMng::SelfRole());
    }
}

void UIDescHandler::Hide() {
    if (engine::GameObject* go = _ui.get()) {
        go->SetActive(false);
    }
}

void UIDescHandler::OnLateUpdate(float) {
    engine::GameObject* go = _ui.get();
    engine::RectTransform* bubble = _bg.get();
    const Role* self = SelfRole();
    // During the delay the view is inactive, so no position is worked out for it.
    if (!go || !go->activeInHierarchy() || !bubble || !self) {
        return;
    }
    // The offset runs along the world's x axis, whichever way the character faces: a head at x =
    // 10 puts the point at x = 12. It is added before the projection, so its size on screen
    // depends on the camera.
    const glm::vec3 point = self->headUIPos() + glm::vec3(kBesideHead, 0, 0);
    // Seen through the user's own camera, the one the player sees the fight with.
    const glm::vec2 seen = Framework::Util::WorldToUIPos(point, CameraMng::SelfCamera(), _parent.get(),
                                                         Framework::EffectCamera::CameraOrNull());
    bubble->SetAnchoredPosition(BubbleFit::KeepInside(seen, *bubble, _parent.get()));
}

} // namespace Zor
