#pragma once

#include "tests/engine/core/LogCapture.h"
#include "tests/game/rounds/RoundFixture.h"

#include "data/archives/PlayerArchive.h"
#include "data/docs/DocMgr.h"
#include "data/docs/userInfo.pb.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "game/home/HomeMgr.h"
#include "screens/language/DesktopAdLanguage.h"
#include "services/desktop/DesktopAdPanel.h"
#include "services/desktop/DesktopPublisherSdk.h"
#include "services/desktop/DesktopScreenAdPresenter.h"

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"

#include <string>

namespace Zor {

// The result screens on the shipped run: the desktop stand-in's on-screen advertisements answer the
// rewarded videos, and the player's touches reach the screens through the UI event system.
class ResultScreenFixture : public RoundFixture {
protected:
    // The stand-in's rewarded videos on screen, in the game's language, as in a window; its
    // interstitials, which would hold the game until closed, end at once, as for a player who closes
    // each as it comes.
    class RewardedOnScreen : public DesktopScreenAdPresenter {
    public:
        RewardedOnScreen() : DesktopScreenAdPresenter(DesktopAdLanguage) {}
        void ShowInterstitial(const std::string& placement) override {
            DesktopAdPresenter::ShowInterstitial(placement);
        }
    };

    void SetUp() override {
        RoundFixture::SetUp();
        DesktopPublisherSdk::Install(std::make_shared<RewardedOnScreen>());
    }
    void TearDown() override {
        RoundFixture::TearDown();
        DesktopPublisherSdk::Uninstall();
    }

    // Home after the tutorial's fight, with the advertisements on and an event system for the touches.
    static Main* AtHome() {
        Main* main = ToHome(true);
        engine::Runtime::Get().AddSystem(&engine::InputSystem::Get());
        if (main && !engine::EventSystem::current()) {
            engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        }
        // The landing takes the coin rain's gold; the screens come after it.
        if (main && FramesUntil([] { return Self() && !Self()->isLeafing; }, kRoundFrames) < 0) {
            ADD_FAILURE() << "the user's character never landed at home";
        }
        Frames(60 * 2);
        DismissAds();
        TakeLandingResult();
        return main;
    }
    // A fight's landing shows the win screen: the player takes the diamonds, and the landing goes on
    // through its cup award to the home screens.
    static void TakeLandingResult() {
        if (engine::GameObject* confirm = Child(Framework::UIWin, "Confirm")) {
            Tap(confirm);
        }
        if (FramesUntil([] { return HomeMgr::instance && HomeMgr::instance->landingDone; }, kRoundFrames) <
            0) {
            ADD_FAILURE() << "the landing never reached the home screens";
        }
        DismissAds();
    }
    // Closes the stand-in's interstitials on screen, as the player does before anything else.
    static void DismissAds() {
        while (engine::GameObject* close = engine::GameObject::Find("DesktopAdPanel/Panel/Close")) {
            Tap(close);
            Frames(2);
        }
    }

    static engine::GameObject* View(int32_t id) {
        const Framework::UIController* screen = MainObject()->uiMgr->Find(id);
        return screen ? screen->view() : nullptr;
    }
    static engine::GameObject* Child(int32_t id, const std::string& path) {
        engine::GameObject* view = View(id);
        engine::Transform* child = view ? view->transform()->Find(path) : nullptr;
        return child ? child->gameObject() : nullptr;
    }
    static std::string TextOf(int32_t id, const std::string& path) {
        engine::GameObject* child = Child(id, path);
        const engine::Text* text = child ? child->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }

    // The stand-in's rewarded video, watched to its end or closed at once, then closed.
    static void AnswerRewardedVideo(bool watch) {
        engine::GameObject* close = engine::GameObject::Find("DesktopAdPanel/Panel/Close");
        ASSERT_NE(close, nullptr) << "no rewarded video on screen";
        if (watch) {
            Frames(static_cast<int>(60 * (DesktopAdPanel::kRewardedSeconds + 0.5f)));
        }
        Tap(close);
        Frames(2);
    }

    // The diamonds the saved documents hold, as the next launch reads them.
    static int DiamondsOnDisk() { return CounterOnDisk("Diamond"); }
    static int GoldOnDisk() { return CounterOnDisk("Coin"); }

    LogCapture log;

    // A counter of the saved common-item document, -1 when it holds none of that name.
    static int CounterOnDisk(const std::string& name) {
        engine::GameObject* object = engine::GameObject::Create("DiskDocs");
        DocMgr* docs = object->AddComponent<DocMgr>();
        EXPECT_TRUE(docs->LoadAllDocument(""));
        const auto& counters = docs->commonItemDoc()->itemdic();
        const auto found = counters.find(name);
        const int value = found != counters.end() ? static_cast<int>(found->second) : -1;
        engine::Runtime::Get().DestroyNow(object);
        return value;
    }
};

} // namespace Zor
