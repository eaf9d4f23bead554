/*
 * Launches the shipped run and drives its notice screens: toasts, the alert, the closing ring and
 * the GM panel. Each test opens a screen by id through the UIMgr, acts on it through its handler,
 * through Main or by tapping a button, and reads the outcome from the live view tree. Time moves
 * by hand: the toast and GM tests step the screens before the world, while the ring test feeds
 * late updates straight to the UIMgr.
 */
#include "tests/game/ShippedRunFixture.h"
#include "tests/screens/common/ErrorLines.h"

#include "fighters/weapons/ETriggerType.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "game/Main.h"
#include "game/debug/GM.h"
#include "screens/LanguageHelper.h"
#include "screens/notices/UICircleTipsHandler.h"
#include "screens/notices/UICommonAlertHandler.h"
#include "screens/notices/UINoticeHandler.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Text.h"

#include <gtest/gtest.h>

namespace Zor {
namespace {

using Framework::UIMgr;

class NoticeScreensTest : public ShippedRunFixture {
protected:
    // More frames than the start-up logo and the first scene's load take.
    static constexpr int kStartFrames = 60 * 30;

    NoticeScreensTest() : ShippedRunFixture("notices") {}

    // A failed assertion here is fatal to the test, so gtest skips its body. The tests and ui()
    // therefore use main and its uiMgr without checking them again.
    void SetUp() override {
        ShippedRunFixture::SetUp();
        main = BuildLaunch();
        ASSERT_NE(main, nullptr);
        ASSERT_NE(main->uiMgr, nullptr);
    }
    UIMgr& ui() { return *main->uiMgr; }
    // Null both when no controller is found under the id and when the controller has no view. The
    // tests use that null as their sign that a screen has closed.
    engine::GameObject* View(int32_t id) {
        Framework::UIController* controller = ui().Find(id);
        return controller ? controller->view() : nullptr;
    }
    // The path starts below the view's root, so Panel/APRMove sits one level deeper than BtnGM. A
    // closed screen, a wrong path and a missing component give the same null.
    template <class T> T* Child(int32_t id, const char* path) {
        engine::GameObject* view = View(id);
        engine::Transform* found = view ? view->transform()->Find(path) : nullptr;
        return found ? found->gameObject()->GetComponent<T>() : nullptr;
    }
    // Every toast on screen, by its text.
    std::vector<engine::Transform*> Toasts() {
        // Empty while the notice screen is closed or has no StartPoint. Toasts vanish as frames
        // pass, so callers fetch the list again after each step.
        std::vector<engine::Transform*> toasts;
        engine::GameObject* view = View(Framework::NoticeUI);
        engine::Transform* start = view ? view->transform()->Find("StartPoint") : nullptr;
        if (start) {
            toasts = start->children();
        }
        return toasts;
    }
    static std::string ToastText(engine::Transform* toast) {
        return toast->gameObject()->GetComponentInChildren<engine::Text>(true)->text();
    }

    // The start scene's main object waits for its first scene and steps no screen meanwhile: one
    // frame of the screens, then of the world (the tweens).
    void Step() {
        ui().Update(kFrame);
        Frames(1);
    }

    Main* main = nullptr;
};

TEST_F(NoticeScreensTest, EveryTemplateLoadsThroughItsHandlerWithoutAnErrorLine) {
    ErrorLines errors;
    for (int32_t id : {Framework::NoticeUI, Framework::UICommonAlert, Framework::Review, Framework::GMUI}) {
        ui().OpenUISync(id);
        EXPECT_NE(View(id), nullptr) << id;
    }
    ui().OpenUISync(Framework::CircleTipsUI, {ETriggerType::Closet, 1.2f});
    EXPECT_NE(View(Framework::CircleTipsUI), nullptr);
    ui().GetUIHandler<UINoticeHandler>(Framework::NoticeUI)->ShowNotice("x");
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}

TEST_F(NoticeScreensTest, ToastsStartASecondApartRiseAHundredUnitsAndVanish) {
    ui().OpenUISync(Framework::NoticeUI);
    main->ShowMsg("a");
    main->ShowMsg("b");
    main->ShowMsg("a");  // waiting already: dropped
    main->ShowMsg("c");
    std::vector<std::pair<int, std::string>> starts;
    std::map<std::string, float> highest;
    size_t seen = 0;
    // Seven seconds leave room for three starts about a second apart, near frames 61, 122 and 183,
    // and for the last toast to rise and vanish.
    for (int frame = 0; frame < 60 * 7; ++frame) {
        Step();
        for (engine::Transform* toast : Toasts()) {
            const std::string name = ToastText(toast);
            // Tested before highest[name] below creates the entry, so only a toast's first frame
            // is recorded as its start. A new entry begins at 0, so heights below that would not
            // lower the maximum.
            if (!highest.count(name)) {
                starts.emplace_back(frame, name);
            }
            highest[name] = std::max(highest[name], toast->localPosition().y);
            EXPECT_EQ(toast->localPosition().y, std::round(toast->localPosition().y));
        }
        seen = std::max(seen, Toasts().size());
    }
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0].second, "a");
    EXPECT_EQ(starts[1].second, "b");
    EXPECT_EQ(starts[2].second, "c");
    // The first waits a little over a second; the others follow a second and a frame apart.
    EXPECT_GE(starts[0].first, 60);
    EXPECT_LE(starts[0].first, 63);
    EXPECT_GE(starts[1].first - starts[0].first, 60);
    EXPECT_LE(starts[1].first - starts[0].first, 62);
    for (const auto& [name, top] : highest) {
        EXPECT_FLOAT_EQ(top, UINoticeHandler::kRise) << name;
    }
    // Two at once is the most: a toast outlasts the next one's start but is gone before the one
    // after that starts.
    EXPECT_EQ(seen, 2u);
    EXPECT_TRUE(Toasts().empty());
    // Sent again once its toast started, the same text shows again.
    main->ShowMsg("a");
    // Three frames are enough here, where the first toast needed at least sixty: the spacing since
    // the last start has long run out.
    for (int frame = 0; frame < 3; ++frame) {
        Step();
    }
    EXPECT_EQ(Toasts().size(), 1u);
}

TEST_F(NoticeScreensTest, AlertRunsItsOkActionOnceAndForgetsItOnClose) {
    struct Case {
        const char* button;
        int runs;
    };
    for (const Case c : {Case{"OkBtn", 1}, Case{"CloseBtn", 0}}) {
        ui().OpenUISync(Framework::UICommonAlert, {std::string("Sure?")});
        int runs = 0;
        // The lambda refers to this pass's counter. If the handler kept the action past the close,
        // the second tap on OkBtn below would raise the count again, from 1 to 2 or from 0 to 1.
        ui().GetUIHandler<UICommonAlertHandler>(Framework::UICommonAlert)->SetOkCallback([&runs] { ++runs; });
        EXPECT_EQ(Child<engine::Text>(Framework::UICommonAlert, "Desc")->text(), "Sure?");
        Tap(Child<engine::Button>(Framework::UICommonAlert, c.button)->gameObject());
        EXPECT_EQ(runs, c.runs) << c.button;
        EXPECT_EQ(View(Framework::UICommonAlert), nullptr) << c.button;
        // Reopened without a new action, ok runs nothing.
        ui().OpenUISync(Framework::UICommonAlert, {std::string("Again")});
        Tap(Child<engine::Button>(Framework::UICommonAlert, "OkBtn")->gameObject());
        EXPECT_EQ(runs, c.runs) << c.button;
    }
}

TEST_F(NoticeScreensTest, ARingClosesOnTheFirstLateFrameAfterItsTime) {
    ui().OpenUISync(Framework::CircleTipsUI, {ETriggerType::BattleWeapon, 0.5f});
    auto* tips = ui().GetUIHandler<UICircleTipsHandler>(Framework::CircleTipsUI);
    EXPECT_EQ(Child<engine::Text>(Framework::CircleTipsUI, "Bg/Tips/Text")->text(),
              LanguageHelper::GetText("UICircleTips_Text_Weapon"));
    for (int step = 0; step < 5; ++step) {
        ui().LateUpdate(0.1f);
    }
    // 0.1 added five times lands a hair above or below 0.5 in floats; the strict test needs another.
    const bool over = tips->filled() > 0.5f;
    EXPECT_EQ(View(Framework::CircleTipsUI) == nullptr, over);
    // The sixth step brings the sum to about 0.6, clearly past 0.5. If the ring closed a step
    // earlier, this one has to leave it closed.
    ui().LateUpdate(0.1f);
    EXPECT_EQ(View(Framework::CircleTipsUI), nullptr);
}

TEST_F(NoticeScreensTest, GMValuesTakeWhatParsesAndClampTheAirFactor) {
    ASSERT_NE(main->gm, nullptr);
    // The start-up logo covers every screen of the screen camera's picture until the first game has
    // started; the panel is used after it.
    for (int frame = 0; frame < kStartFrames && !main->isStartGame; ++frame) {
        Step();
    }
    ASSERT_TRUE(main->isStartGame) << "the first game never started";
    ui().OpenUISync(Framework::GMUI);
    // The panel starts hidden and BtnGM shows it.
    engine::GameObject* panel = View(Framework::GMUI)->transform()->Find("Panel")->gameObject();
    EXPECT_FALSE(panel->activeSelf());
    Tap(Child<engine::Button>(Framework::GMUI, "BtnGM")->gameObject());
    ASSERT_TRUE(panel->activeSelf());
    struct Case {
        const char* field;
        const char* button;
        const char* text;
        float* target;
        float expected;
    };
    float hrz = 0, vtc = 0, apr = 0;
    const Case cases[] = {
        {"Panel/APRVal", "Panel/APRMove", "1.7", &apr, 1},
        {"Panel/APRVal", "Panel/APRMove", "-3", &apr, 0},
        {"Panel/APRVal", "Panel/APRMove", "0.25", &apr, 0.25f},
        {"Panel/APRVal", "Panel/APRMove", "fast", &apr, 0.25f},
        {"Panel/IptEatHrzSpeed", "Panel/BtnEatHrzSpeed", "42", &hrz, 42},
        {"Panel/IptEatHrzSpeed", "Panel/BtnEatHrzSpeed", "4.5", &hrz, 42},
        {"Panel/IptEatVtcSpeed", "Panel/BtnEatVtcSpeed", "7", &vtc, 7},
        {"Panel/IptEatVtcSpeed", "Panel/BtnEatVtcSpeed", "", &vtc, 7},
    };
    // Order matters: a row whose text is refused expects the value an earlier row left. "4.5" does
    // not parse as a whole number, so the horizontal speed stays 42, and an empty field leaves the
    // vertical speed at 7. Out-of-range air factors are clamped instead of refused: 1.7 becomes 1
    // and -3 becomes 0.
    for (const Case& c : cases) {
        Child<engine::InputField>(Framework::GMUI, c.field)->SetText(c.text);
        Tap(Child<engine::Button>(Framework::GMUI, c.button)->gameObject());
        hrz = static_cast<float>(main->gm->homeEatCoinHrzSpeed);
        vtc = static_cast<float>(main->gm->homeEatCoinVtcSpeed);
        apr = main->gm->aprConiVal;
        EXPECT_FLOAT_EQ(*c.target, c.expected) << c.field << " " << c.text;
    }
    // BtnGM hides it again.
    Tap(Child<engine::Button>(Framework::GMUI, "BtnGM")->gameObject());
    EXPECT_FALSE(panel->activeSelf());
}

} // namespace
} // namespace Zor
