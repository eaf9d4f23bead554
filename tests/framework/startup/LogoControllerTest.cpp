/*
 * Plays the launch logo and the splash behind it in fixed frames of 1/60 s and checks what is on
 * screen after a counted number of them. StartFade runs as a coroutine on the main object and
 * calls back when its last fade ends; LoadSplash puts up a splash whose bar follows an
 * AsyncOperation that the test moves by hand. The logo and splash go only when SetCanDestory has
 * been called and the bar, if there is one, is full. Tests reach the controller through
 * LogoController::instance, so one that shows several logos in turn has to destroy each before the
 * next.
 */
#include "tests/framework/startup/StartupFixture.h"

#include "framework/startup/LogoController.h"
#include "tests/engine/core/LogCapture.h"

#include "screens/ELanguageType.h"
#include "screens/LanguageHelper.h"

#include "engine/task/AsyncOperation.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Text.h"

#include <cmath>
#include <functional>
#include <memory>

namespace Framework {
namespace {

constexpr const char* kLogo = "Assets/ABData/Prefabs/UI/Logo";

class LogoControllerTest : public StartupTest {
protected:
    // The controller comes from the static instance, not from the copy just made. EXPECT does not
    // end the test, so a caller that must stop on failure asserts on the result itself.
    LogoController* ShowLogo() {
        engine::GameObject* logo = Instantiate(kLogo);
        EXPECT_NE(logo, nullptr);
        return LogoController::instance.get();
    }
    // Needs a splash copy in the scene: Copy returns null without one, and the result is followed
    // unchecked.
    static engine::Slider* Bar() { return Copy("Splash")->GetComponentInChildren<engine::Slider>(); }
    // Frames until the bar stops moving, at most ten seconds' worth.
    static void Settle() { Frames(600); }
};

struct FadeCase {
    EChannelType channel;
    // Time from StartFade to the callback: 2.7 s for one fade, 5.4 s for the logo's fade followed
    // by the notice's.
    float seconds;
    // Fades run one after another; each may end a frame late, when its summed frame times fall just
    // short of its length.
    int fades;
};

class LogoFade : public LogoControllerTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(LogoFade, CallsBackWhenTheLastDelayedFadeEnds) {
    LogoController* logo = ShowLogo();
    ASSERT_NE(logo, nullptr);
    engine::GameObject* root = logo->gameObject();
    EXPECT_TRUE(Child(root, "CompanyLogo")->activeSelf());
    EXPECT_FALSE(Child(root, "AntiAddictionLogo")->activeSelf());

    int calls = 0;
    main->StartCoroutine(logo->StartFade([&calls] { ++calls; }, GetParam().channel));
    // 2.7 s gives 162 frames and 5.4 s gives 324. Rounding matters because the float quotient may
    // fall just under the whole number, and a plain cast would then lose a frame.
    const int due = static_cast<int>(std::lround(GetParam().seconds / kFrame));
    Frames(due - 1);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(Child(root, "LogoBg")->GetComponent<engine::Image>()->enabled());
    // Ends one frame past due for one fade (161 + 2 = 163) and three past for two (323 + 4 = 327),
    // which leaves room for each fade to end a frame late.
    Frames(2 * GetParam().fades);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Child(root, "CompanyLogo/LogoFront")->GetComponent<engine::Image>()->enabled());
    EXPECT_FALSE(Child(root, "LogoBg")->GetComponent<engine::Image>()->enabled());
    EXPECT_EQ(Child(root, "AntiAddictionLogo")->activeSelf(), GetParam().channel == EChannelType::Dorvik);
    // Another second of frames shows that the callback is not repeated.
    Frames(60);
    EXPECT_EQ(calls, 1);
}

INSTANTIATE_TEST_SUITE_P(StartupLogo, LogoFade,
                         ::testing::Values(FadeCase{EChannelType::None, 2.7f, 1},
                                           FadeCase{EChannelType::TapTap, 2.7f, 1},
                                           FadeCase{EChannelType::Dorvik, 5.4f, 2}));

// A logo template that lacks some of its parts is logged, still calls back and still covers the load.
struct BrokenLogoCase {
    const char* name;
    // Adds the logo's picture and background but still no notice, so every case lacks some part.
    bool withPicture;
    EChannelType channel;
};

class BrokenLogo : public LogoControllerTest, public ::testing::WithParamInterface<BrokenLogoCase> {};

TEST_P(BrokenLogo, CallsBackAnywayAndSurvivesTheSceneLoad) {
    // In place before the controller is added, because the missing parts are reported by the time
    // AddComponent returns.
    LogCapture log;
    engine::GameObject* root = engine::GameObject::Create("Logo");
    if (GetParam().withPicture) {
        engine::GameObject* company = engine::GameObject::Create("CompanyLogo", root->transform());
        engine::GameObject::Create("LogoFront", company->transform())->AddComponent<engine::Image>();
        engine::GameObject::Create("LogoBg", root->transform())->AddComponent<engine::Image>();
    }
    LogoController* logo = root->AddComponent<LogoController>();
    EXPECT_EQ(LogoController::instance.get(), logo);
    EXPECT_TRUE(log.Contains("error: LogoController: the logo template Logo lacks "));
    // RightsContent closes the list of missing parts in every case, so this text matches whatever
    // was listed before it.
    EXPECT_TRUE(log.Contains("AntiAddictionLogo/RightsContent; the logo ends at once"));

    int calls = 0;
    main->StartCoroutine(logo->StartFade([&calls] { ++calls; }, GetParam().channel));
    // Two frames instead of the usual 162: the fades are skipped altogether, even on a channel
    // that would not have shown the missing notice.
    Frames(2);
    EXPECT_EQ(calls, 1);
    // The new scene would take an ordinary object with it; the logo has to stay until it is
    // allowed to go.
    engine::Runtime::Get().ReplaceActiveScene("Home");
    Frames(1);
    EXPECT_EQ(LogoController::instance.get(), logo);
}

INSTANTIATE_TEST_SUITE_P(StartupLogo, BrokenLogo,
                         ::testing::Values(BrokenLogoCase{"Empty", false, EChannelType::None},
                                           BrokenLogoCase{"EmptyPublisher", false, EChannelType::Dorvik},
                                           BrokenLogoCase{"NoNotice", true, EChannelType::None},
                                           BrokenLogoCase{"NoNoticePublisher", true, EChannelType::Dorvik}),
                         [](const auto& info) { return info.param.name; });

// The fades outlive a controller removed from its logo; their ends must not reach it.
TEST_F(LogoControllerTest, AControllerRemovedDuringItsFadesIsNotCalledBack) {
    for (EChannelType channel : {EChannelType::None, EChannelType::Dorvik}) {
        SCOPED_TRACE(static_cast<int>(channel));
        LogoController* logo = ShowLogo();
        engine::GameObject* root = logo->gameObject();
        int calls = 0;
        main->StartCoroutine(logo->StartFade([&calls] { ++calls; }, channel));
        // On the publisher channel, remove it while the notice fades.
        Frames(channel == EChannelType::Dorvik ? static_cast<int>(std::lround(2.7f / kFrame)) + 2 : 2);
        // Removes only the component. The logo object stays, so its pictures can still be examined
        // after the fades have run out.
        engine::Destroy(logo);
        Frames(static_cast<int>(std::lround(5.4f / kFrame)) + 4);
        EXPECT_EQ(calls, 0);
        // Turning the background off belongs to the end of the sequence, so it stays on when that
        // end no longer reaches the controller.
        EXPECT_TRUE(Child(root, "LogoBg")->GetComponent<engine::Image>()->enabled());
        engine::Destroy(root);
        // Lets the destruction take effect before the next round shows a new logo.
        Frames(1);
    }
}

TEST_F(LogoControllerTest, ThePublisherNoticeShowsAfterTheLogoAndFadesItsThreeTexts) {
    LogoController* logo = ShowLogo();
    engine::GameObject* root = logo->gameObject();
    main->StartCoroutine(logo->StartFade([] {}, EChannelType::Dorvik));
    // 162 frames of logo fade plus two to spare: the notice is up and its own fade has begun.
    Frames(static_cast<int>(std::lround(2.7f / kFrame)) + 2);
    EXPECT_TRUE(Child(root, "AntiAddictionLogo")->activeSelf());
    Frames(static_cast<int>(std::lround(2.7f / kFrame)) + 2);
    for (const char* path :
         {"AntiAddictionLogo/Title", "AntiAddictionLogo/TipsContent", "AntiAddictionLogo/RightsContent"}) {
        EXPECT_EQ(Child(root, path)->GetComponent<engine::Text>()->color.a, 0) << path;
    }
}

// The studio's name stays on under the publisher notice: in either language the notice's lines fit
// their box and end above the name.
TEST_F(LogoControllerTest, ThePublisherNoticeFitsItsBoxAboveTheStudiosNameInBothLanguages) {
    for (const Zor::ELanguageType language : {Zor::ELanguageType::Ch, Zor::ELanguageType::En}) {
        SCOPED_TRACE(static_cast<int>(language));
        // Chosen before the logo is made, so that its texts come up in this language.
        Zor::LanguageHelper::SetLaunguage(language);
        LogoController* logo = ShowLogo();
        ASSERT_NE(logo, nullptr);
        engine::GameObject* root = logo->gameObject();
        main->StartCoroutine(logo->StartFade([] {}, EChannelType::Dorvik));
        Frames(static_cast<int>(std::lround(2.7f / kFrame)) + 2);
        ASSERT_TRUE(Child(root, "AntiAddictionLogo")->activeSelf());
        const auto* tips = Child(root, "AntiAddictionLogo/TipsContent")->GetComponent<engine::Text>();
        const auto* box = tips->rectTransform();
        // Both heights are in the box's own units, so they compare without scaling.
        EXPECT_LE(tips->preferredHeight(), box->rect().height) << tips->text();
        // World height of the lowest line, taking the text as centred in its box: half of the
        // unused height lies below it. A text 160 high in a box of 200 ends 20 units above the
        // box's foot, scaled to world units because the corners are in world space.
        const float tipsFoot = box->GetWorldCorners()[0].y + (box->rect().height - tips->preferredHeight()) / 2 *
                                                                 box->transform()->lossyScale().y;
        const float nameTop = Child(root, "CompanyLogo/Text")->GetComponent<engine::RectTransform>()->GetWorldCorners()[1].y;
        EXPECT_GE(tipsFoot, nameTop) << tips->text();
        engine::Destroy(root);
        Frames(1);
    }
}

TEST_F(LogoControllerTest, TheBarHeadsForAThirdThenTheLoadsProgressThenFull) {
    LogoController* logo = ShowLogo();
    auto op = std::make_shared<engine::AsyncOperation>();
    logo->LoadSplash(op);
    engine::Slider* bar = Bar();
    ASSERT_NE(bar, nullptr);

    Settle();
    // The target here is 0.35. The bar nears it from below, ending about 0.000015 short, so the
    // upper bound also proves that it does not overshoot.
    EXPECT_GT(bar->value(), 0.34f);
    EXPECT_LE(bar->value(), 0.35f);
    // A progress below the target does not pull it back.
    op->SetProgress(0.2f);
    Settle();
    EXPECT_GT(bar->value(), 0.34f);
    op->SetProgress(0.8f);
    Settle();
    EXPECT_GT(bar->value(), 0.79f);
    EXPECT_LE(bar->value(), 0.8f);
    op->Complete();
    Settle();
    // An exact comparison, unlike those above: the bar must really reach its end and not just come
    // close.
    EXPECT_EQ(bar->value(), 1);
    EXPECT_TRUE(LogoController::instance) << "not allowed to go yet";
}

TEST_F(LogoControllerTest, EachFrameMovesTheBarByTheFramesShareOfTheGap) {
    ShowLogo()->LoadSplash(std::make_shared<engine::AsyncOperation>());
    Frames(1);
    // From 0 towards 0.35, the first frame adds 0.35 / 60 = 0.005833. The second adds 1/60 of the
    // remaining 0.344167, or 0.005736, and ends at 0.011569. A bar moving at constant speed would
    // fail the second check.
    EXPECT_NEAR(Bar()->value(), 0.35f * kFrame, 1e-6f);
    Frames(1);
    EXPECT_NEAR(Bar()->value(), 0.35f * kFrame + (0.35f - 0.35f * kFrame) * kFrame, 1e-6f);
}

TEST_F(LogoControllerTest, ASplashAlreadyFullGoesInTheFirstFrameAfterItIsAllowed) {
    LogoController* logo = ShowLogo();
    logo->LoadSplash(nullptr);
    Settle();
    // After n frames the bar stands at 1.5 * (1 - (59/60)^n), which passes 1 at the 66th frame,
    // about 1.1 s, well within Settle.
    EXPECT_EQ(Bar()->value(), 1) << "without a load the bar heads for 1.5 and stops at 1";
    EXPECT_TRUE(LogoController::instance);

    logo->SetCanDestory();
    Frames(1);
    EXPECT_FALSE(LogoController::instance);
    Frames(1);
    EXPECT_EQ(Copy("Splash"), nullptr);
    EXPECT_EQ(Copy("Logo"), nullptr);
}

// Without a bar to fill there is nothing to wait for: once allowed, the logo and the splash go.
TEST_F(LogoControllerTest, ASplashWithoutABarGoesOnceAllowed) {
    struct Case {
        const char* name;
        std::function<void(LogoController*)> showSplash;
    };
    const Case cases[] = {
        {"no splash",
         [](LogoController* logo) {
             engine::Ref<ResourceManager> resources = ResourceManager::instance;
             // With no resource manager the splash cannot be instantiated. The instance is put
             // back straight afterwards because the next ShowLogo needs it.
             ResourceManager::instance = nullptr;
             logo->LoadSplash(std::make_shared<engine::AsyncOperation>());
             ResourceManager::instance = resources;
         }},
        {"a splash that has no bar",
         [](LogoController* logo) {
             logo->LoadSplash(std::make_shared<engine::AsyncOperation>());
             // Takes away only the slider and leaves the splash itself, so the controller finds
             // its bar gone after a normal start.
             engine::Destroy(Bar());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogoController* logo = ShowLogo();
        ASSERT_NE(logo, nullptr);
        c.showSplash(logo);
        // The operation never completes in either case, so neither time nor progress may release
        // the logo; only the permission below does.
        Frames(5);
        EXPECT_TRUE(LogoController::instance) << "not allowed to go yet";
        logo->SetCanDestory();
        Frames(2);
        EXPECT_FALSE(LogoController::instance);
        EXPECT_EQ(Copy("Splash"), nullptr);
        EXPECT_EQ(Copy("Logo"), nullptr);
    }
}

TEST_F(LogoControllerTest, AllowedEarlyTheSplashWaitsForItsBarAndSurvivesTheSceneLoad) {
    LogoController* logo = ShowLogo();
    auto op = std::make_shared<engine::AsyncOperation>();
    logo->LoadSplash(op);
    logo->SetCanDestory();
    engine::Runtime::Get().ReplaceActiveScene("Home");
    // The operation has not moved, so the bar rests near 0.35 and the permission given earlier is
    // not enough by itself.
    Settle();
    EXPECT_TRUE(LogoController::instance);
    ASSERT_NE(Copy("Splash"), nullptr);

    op->Complete();
    int frames = 0;
    // The bar is read before each frame, so the frame that fills it must also end the logo;
    // otherwise the next round would find 0.99 or more. The limit of 600 keeps a logo that never
    // goes from hanging the test.
    while (LogoController::instance && frames < 600) {
        EXPECT_LT(Bar()->value(), 0.99f);
        Frames(1);
        ++frames;
    }
    EXPECT_FALSE(LogoController::instance);
}

TEST_F(LogoControllerTest, TheAgeTipsStartHiddenAndTheirButtonsShowAndHideThem) {
    ShowLogo()->LoadSplash(nullptr);
    engine::GameObject* splash = Copy("Splash");
    engine::GameObject* tips = Child(splash, "AgeTips");
    EXPECT_FALSE(tips->activeSelf());
    // Invokes the click handler directly, so neither pointer input nor the button's position plays
    // a part.
    Child(splash, "AgeTipsBtn")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(tips->activeSelf());
    Child(splash, "AgeTips/CloseBtn")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_FALSE(tips->activeSelf());
}

TEST_F(LogoControllerTest, DestorySplashFadesThePicturesOverWhatIsLeftOfOnePointTwoSeconds) {
    LogoController* logo = ShowLogo();
    logo->LoadSplash(nullptr);
    // 30 frames are 0.5 s of the 1.2 s, which leaves 0.7 s. Summed frame times may come out
    // slightly over 0.5, hence the second accepted message, 0.69.
    Frames(30);
    LogCapture log;
    logo->DestorySplash();
    EXPECT_TRUE(log.Contains("info: time is 0.7") || log.Contains("info: time is 0.69"));
    std::vector<engine::Image*> images;
    Copy("Splash")->GetComponentsInChildren(images);
    // Without pictures, front() below would be undefined and the final loop would check nothing.
    ASSERT_FALSE(images.empty());
    // 0.7 s is 42 frames: after 40 the fade is still running, and after 43 it has ended even if it
    // finished a frame late.
    Frames(40);
    EXPECT_GT(images.front()->color.a, 0);
    Frames(3);
    for (engine::Image* image : images) {
        EXPECT_EQ(image->color.a, 0) << image->gameObject()->name;
    }
}

} // namespace
} // namespace Framework
