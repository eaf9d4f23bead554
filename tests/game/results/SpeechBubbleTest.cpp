#include "ResultScreenFixture.h"

#include "framework/screens/EUIType.h"
#include "game/rules/GameRuleMng.h"
#include "screens/LanguageHelper.h"

#include "tests/support/KnockOff.h"

namespace Zor {
namespace {

// The hint bubble after a win in an arena battle: shown 7 s after the win while the player has fought
// few battles, never later on.
class SpeechBubbleTest : public ResultScreenFixture {
protected:
    // Knocks every opponent off until the user has won; the frames it took, or -1.
    static int WinTheFight() {
        Role* self = Self();
        if (!self) {
            return -1;
        }
        return FramesUntil([] { return Rules()->isSelfWin; }, kRoundFrames, [self](int frame) {
            if (frame % 60 != 0) {
                return;
            }
            for (const auto& role : Spawning()->mainRoles) {
                if (role && role.get() != self && InPlay(*role) && tests::KnockOff(*role, self, ArenaCentre())) {
                    return;
                }
            }
        });
    }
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

TEST_F(SpeechBubbleTest, WithoutADelayTheBubbleShowsAtOnce) {
    ASSERT_NE(AtHome(), nullptr);
    MainObject()->uiMgr->OpenUISync(Framework::Desc, {std::string("hello"), 0.0f});
    Frames(1);
    EXPECT_TRUE(BubbleShown());
    EXPECT_EQ(TextOf(Framework::Desc, "Bg/Text"), "hello");
}

} // namespace
} // namespace Zor
