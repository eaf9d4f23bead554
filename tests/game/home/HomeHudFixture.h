#pragma once

#include "tests/game/results/ResultScreenFixture.h"

#include "framework/screens/EUIType.h"
#include "game/home/CupHelper.h"
#include "game/home/HomeMgr.h"
#include "game/home/HomeTrigger.h"
#include "screens/home/UIHomeItem.h"
#include "screens/home/UIHomeItemHandler.h"

#include "engine/render/assets/Sprite.h"
#include "engine/ui/widgets/Image.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Zor {

// The home screen at home on the shipped run, opened and reopened the way landing opens it, with
// the player's records changed between openings; the pictures and touches go through the screen.
class HomeHudFixture : public ResultScreenFixture {
protected:
    static constexpr int32_t kHud = Framework::HomeItemUI;

    static UIHomeItemHandler* Hud() { return UIHomeItemHandler::Get(); }

    // The screen opened afresh: its creation reads the records as they are now.
    static void Reopen() {
        MainObject()->uiMgr->CloseUI(kHud);
        Frames(1);
        MainObject()->uiMgr->OpenUISync(kHud);
        Frames(2);
    }
    static bool Shown(const std::string& path) {
        const engine::GameObject* child = Child(kHud, path);
        return child && child->activeInHierarchy();
    }
    // The sprite an image of the screen shows, by name; empty for none.
    static std::string SpriteOf(engine::GameObject* object, const std::string& path) {
        engine::Transform* child = object ? object->transform()->Find(path) : nullptr;
        const engine::Image* image = child ? child->gameObject()->GetComponent<engine::Image>() : nullptr;
        return image && image->sprite() ? image->sprite()->name() : std::string();
    }

    // A toast with the text came up on the notice screen (opened here when nothing opened it yet),
    // within the second and a half that the notices keep between toasts.
    static bool ToastShown(const std::string& message) {
        if (!View(Framework::NoticeUI)) {
            MainObject()->uiMgr->OpenUISync(Framework::NoticeUI);
        }
        Frames(90);
        engine::GameObject* notices = View(Framework::NoticeUI);
        std::vector<engine::Text*> texts;
        if (notices) {
            notices->GetComponentsInChildren(texts, true);
        }
        return std::any_of(texts.begin(), texts.end(), [&](const engine::Text* t) { return t->text() == message; });
    }

    // The home scene's manager, or one added to it when the scene has none.
    static HomeMgr* Home() {
        if (!HomeMgr::instance) {
            HomeMgr::instance = engine::GameObject::Create("HomeMgr")->AddComponent<HomeMgr>();
        }
        return HomeMgr::instance.get();
    }
    // The home scene's cup podium, or one added to it; the gift marker floats over cupGiftPost.
    static CupHelper* Podium() {
        if (!CupHelper::instance) {
            CupHelper::instance = engine::GameObject::Create("CupPodium")->AddComponent<CupHelper>();
        }
        return CupHelper::instance.get();
    }
    // A furniture spot of its own selling the item, so the scene's spots stay as they are.
    static HomeTrigger* Spot(const std::string& itemId, EHomePlace place) {
        HomeTrigger* spot = engine::GameObject::Create("TestSpot")->AddComponent<HomeTrigger>();
        spot->defaultId = itemId;
        spot->homePos = place;
        return spot;
    }
    // The pop-up's object; null before a spot asked for it.
    static engine::GameObject* Popup() {
        const UIHomeItem* item = Hud() ? Hud()->item() : nullptr;
        return item ? item->go() : nullptr;
    }
    static std::string PopupText(const std::string& path) {
        engine::Transform* child = Popup() ? Popup()->transform()->Find(path) : nullptr;
        const engine::Text* shown = child ? child->gameObject()->GetComponent<engine::Text>() : nullptr;
        return shown ? shown->text() : "<none>";
    }
};

} // namespace Zor
