/*
 * Drains a queue of texts into rising toasts. ShowMsg just queues; OnUpdate takes the front text
 * once the gap has passed and hands it to ShowNotice, which builds the object, tweens it upward
 * and destroys it at the end. The handler keeps no list of running toasts, so each one carries its
 * own clean-up.
 */
#include "screens/notices/UINoticeHandler.h"

#include "screens/common/UIChildLookup.h"

#include "framework/resources/ResourceManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Text.h"

#include <algorithm>
#include <cmath>

namespace Zor {

void UINoticeHandler::OnCreate(engine::GameObject* ui) {
    _ui = ui;
    _startPoint = UIChildLookup::Find<engine::RectTransform>(ui, "StartPoint");
    _canvas = UIChildLookup::Find<engine::Canvas>(ui, "");
    // Toasts sent in a battle show too: the screen is made at home and kept from then on.
    engine::DontDestroyOnLoad(ui);
}

void UINoticeHandler::OnUpdate(float dt) {
    // The timer also runs while the queue is empty, so after a quiet spell a text starts on the
    // next update. The test is strict: with steps of 0.25 s, a timer at exactly 1 still waits and
    // the toast starts at 1.25.
    if (!_msgQueue.empty() && _noticeInterval > kNoticeGap) {
        std::string msg = std::move(_msgQueue.front());
        _msgQueue.pop_front();
        _noticeInterval = 0;
        ShowNotice(msg);
    }
    _noticeInterval += dt;
}

void UINoticeHandler::ShowMsg(const std::string& msg) {
    // Compares with the waiting texts alone: one that is already rising has left the queue and can
    // be queued again.
    if (std::find(_msgQueue.begin(), _msgQueue.end(), msg) == _msgQueue.end()) {
        _msgQueue.push_back(msg);
    }
}

void UINoticeHandler::ShowNotice(const std::string& msg) {
    engine::RectTransform* parent = _startPoint.get();
    Framework::ResourceManager* resources = Framework::ResourceManager::instance.get();
    if (!parent || !resources) {
        engine::Log::Error("UINotice: no start point or resource manager for the toast '" + msg + "'");
        return;
    }
    engine::GameObject* toast = resources->InstantiatePrefab(_noticePrefab);
    // The text has left the queue by now, so a toast that cannot be built is dropped, not tried
    // again.
    if (!toast) {
        return;
    }
    if (auto* text = toast->GetComponentInChildren<engine::Text>(true)) {
        text->SetText(msg);
    } else {
        engine::Log::Error("UI template 'SingleNotice': no text among its children");
    }
    engine::Transform* transform = toast->transform();
    transform->SetParent(parent->transform(), false);
    transform->SetLocalPosition(glm::vec3(0));
    engine::Ref<engine::GameObject> kept(toast);
    engine::Tweens::To(
        transform, [] { return 0.0f; },
        [transform](float height) { transform->SetLocalPosition(glm::vec3(0, std::round(height), 0)); }, kRise,
        kRiseSeconds)
        ->OnComplete([kept] {
            if (engine::GameObject* done = kept.get()) {
                engine::Destroy(done);
            }
        });
}

} // namespace Zor
