#pragma once

#include "tests/game/results/ResultScreenFixture.h"

#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Text.h"

#include <string>
#include <vector>

namespace Zor {

// The home island's top bar and task panel on the shipped run, reached at home after the tutorial's
// fight and touched through the UI event system.
class TopScreensFixture : public ResultScreenFixture {
protected:
    // Opens the screen afresh (closing it first) and lets its opening animation run.
    static void Reopen(int32_t id) {
        MainObject()->uiMgr->CloseUI(id);
        MainObject()->uiMgr->OpenUISync(id);
        Frames(20);
    }
    static bool Active(int32_t id, const std::string& path) {
        engine::GameObject* child = Child(id, path);
        return child && child->activeSelf();
    }

    // The texts of the toasts on screen now.
    static std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        engine::GameObject* start = Child(Framework::NoticeUI, "StartPoint");
        for (engine::Transform* toast : start ? start->transform()->children() : std::vector<engine::Transform*>{}) {
            if (const auto* text = toast->gameObject()->GetComponentInChildren<engine::Text>(true)) {
                texts.push_back(text->text());
            }
        }
        return texts;
    }
    // Runs until a toast with that text is on screen (true) or the seconds are over (false), then until
    // no toast is left, so the next one that comes is a new one.
    static bool ToastComes(const std::string& text, float seconds = 3) {
        const int found = FramesUntil([&] {
            for (const std::string& shown : Toasts()) {
                if (shown == text) {
                    return true;
                }
            }
            return false;
        }, static_cast<int>(60 * seconds));
        FramesUntil([] { return Toasts().empty(); }, 60 * 10);
        return found >= 0;
    }
};

} // namespace Zor
