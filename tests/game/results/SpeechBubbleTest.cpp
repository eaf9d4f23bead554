#include "ResultScreenFixture.h"
#include "tests/game/PortraitScreen.h"

#include "framework/screens/EUIType.h"
#include "game/cameras/CameraMng.h"
#include "game/rules/GameRuleMng.h"
#include "screens/ELanguageType.h"
#include "screens/LanguageHelper.h"

#include "engine/render/Screen.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Text.h"

namespace Zor {
namespace {

// The hint bubble after a win in an arena battle: shown 7 s after the win while the player has fought
// few battles, never later on.
class SpeechBubbleTest : public ResultScreenFixture {
protected:
    static bool BubbleShown() {
        const engine::GameObject* view = View(Framework::Desc);
        return view && view->activeInHierarchy();
    }
};

TEST_F(SpeechBubbleTest, AnEarlyWinShowsTheHintSevenSecondsLaterAndALaterWinNone) {
    struct Case {
        const char* name;
        int extraBattles;
        bool hint;
    };
    // The tutorial's fight is the first battle counted.
    const Case cases[] = {{"stored count 7", 6, true}, {"stored count 8", 7, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reinstall(7);
        Main* main = ToSecondFight([&c] {
            for (int i = 0; i < c.extraBattles; ++i) {
                PlayerArchive::AddBattleCnt();
            }
        });
        ASSERT_NE(main, nullptr);
        ASSERT_GE(FramesUntil(AllLanded, kRoundFrames), 0);
        ASSERT_GE(WinTheFight(), 0) << "the user never won";
        Frames(1);
        if (!c.hint) {
            EXPECT_EQ(View(Framework::Desc), nullptr);
            continue;
        }
        ASSERT_NE(View(Framework::Desc), nullptr);
        EXPECT_FALSE(BubbleShown());
        Frames(60 * 6);
        EXPECT_FALSE(BubbleShown()) << "still hidden 6 s after the win";
        EXPECT_EQ(TextOf(Framework::Desc, "Bg/Text"), "");
        Frames(60 * 2);
        EXPECT_TRUE(BubbleShown()) << "shown 7 s after the win";
        EXPECT_EQ(TextOf(Framework::Desc, "Bg/Text"), LanguageHelper::GetText("UITask_Home"));
    }
}

// In the desktop's portrait window the bubble beside the head after a win lies inside the window, and
// its text inside the bubble, in either language.
TEST_F(SpeechBubbleTest, TheBubbleAfterAWinFitsThePortraitWindowInBothLanguages) {
    PortraitScreen portrait;
    for (const ELanguageType language : {ELanguageType::Ch, ELanguageType::En}) {
        SCOPED_TRACE(static_cast<int>(language));
        Reinstall(7);
        bootLanguage = static_cast<int>(language);
        ASSERT_NE(ToSecondFight(), nullptr);
        ASSERT_GE(FramesUntil(AllLanded, kRoundFrames), 0);
        ASSERT_GE(WinTheFight(), 0) << "the user never won";
        ASSERT_GE(FramesUntil(BubbleShown, 60 * 10), 0) << "no bubble after the win";
        Frames(2);
        const auto window = View(Framework::Desc)->GetComponent<engine::RectTransform>()->GetWorldCorners();
        const auto bubble =
            Child(Framework::Desc, "Bg")->GetComponent<engine::RectTransform>()->GetWorldCorners();
        constexpr float kSlack = 0.5f;
        EXPECT_GE(bubble[0].x, window[0].x - kSlack);
        EXPECT_GE(bubble[0].y, window[0].y - kSlack);
        EXPECT_LE(bubble[2].x, window[2].x + kSlack);
        EXPECT_LE(bubble[2].y, window[2].y + kSlack);
        const engine::Text* text = Child(Framework::Desc, "Bg/Text")->GetComponent<engine::Text>();
        EXPECT_EQ(text->text(), LanguageHelper::GetText("UITask_Home"));
        EXPECT_LE(text->preferredHeight(), text->rectTransform()->rect().height) << "the text is cut off";
    }
}

// The bubble stands beside the head where the player sees the head, through the user's own camera: at
// its height, and over the point beside it, though slid in from the window's edge to stay whole.
TEST_F(SpeechBubbleTest, TheBubbleAfterAWinStandsBesideTheHeadAsThePlayerSeesIt) {
    PortraitScreen portrait;
    Reinstall(7);
    ASSERT_NE(ToSecondFight(), nullptr);
    ASSERT_GE(FramesUntil(AllLanded, kRoundFrames), 0);
    ASSERT_GE(WinTheFight(), 0) << "the user never won";
    ASSERT_GE(FramesUntil(BubbleShown, 60 * 10), 0) << "no bubble after the win";
    Frames(2);
    const engine::Camera* camera = CameraMng::SelfCamera();
    ASSERT_NE(camera, nullptr);
    const glm::vec2 beside(camera->WorldToScreenPoint(Self()->headUIPos() + glm::vec3(2, 0, 0)));
    const auto* bubble = Child(Framework::Desc, "Bg")->GetComponent<engine::RectTransform>();
    const auto corners = bubble->GetWorldCorners();
    EXPECT_NEAR(bubble->transform()->position().y, beside.y, 2.0f) << "the bubble at the height the head is seen at";
    EXPECT_GE(beside.x, corners[0].x) << "the point beside the head is seen at " << beside.x;
    EXPECT_LE(beside.x, corners[2].x) << "the point beside the head is seen at " << beside.x;
}

TEST_F(SpeechBubbleTest, WithoutADelayTheBubbleShowsAtOnce) {
    ASSERT_NE(AtHome(), nullptr);
    MainObject()->uiMgr->OpenUISync(Framework::Desc, {std::string("hello"), 0.0f});
    Frames(1);
    EXPECT_TRUE(BubbleShown());
    EXPECT_EQ(TextOf(Framework::Desc, "Bg/Text"), "hello");
}

} // namespace
} // namespace Zor
