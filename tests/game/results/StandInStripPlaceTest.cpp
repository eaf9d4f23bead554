#include "ResultScreenFixture.h"
#include "tests/game/PortraitScreen.h"

#include "framework/screens/EUIType.h"
#include "game/rules/GameRuleMng.h"
#include "screens/ELanguageType.h"
#include "services/desktop/DesktopAdStrip.h"
#include "services/desktop/DesktopAdStripKeeper.h"

#include "engine/render/Screen.h"
#include "engine/ui/core/Rect.h"
#include "engine/ui/core/RectTransform.h"

#include <vector>

namespace Zor {
namespace {

// The stand-in's strips in the shipped fight, in the desktop's portrait window: the button
// advertisement at the right edge keeps off the arrows that point at the rivals out of sight and off
// the hint bubble's text after a win, in either language.
class StandInStripPlaceTest : public ResultScreenFixture {
protected:

    // The button advertisement's place, when it shows.
    static const engine::RectTransform* ButtonStrip() {
        const engine::GameObject* canvas = engine::GameObject::Find(DesktopAdStrip::kButtonName);
        const auto* keeper = canvas ? canvas->GetComponent<DesktopAdStripKeeper>() : nullptr;
        const engine::RectTransform* strip = keeper ? keeper->strip() : nullptr;
        return strip && strip->gameObject()->activeInHierarchy() ? strip : nullptr;
    }
    // The enemy arrows shown now.
    static std::vector<engine::Rect> Arrows() {
        std::vector<engine::Rect> arrows;
        const engine::GameObject* holder = Child(Framework::BattleUI, "EnemyArrowHolder");
        if (!holder) {
            return arrows;
        }
        for (const engine::Transform* arrow : holder->transform()->children()) {
            const auto* rect = arrow->gameObject()->GetComponent<engine::RectTransform>();
            if (rect && arrow->gameObject()->activeInHierarchy()) {
                arrows.push_back(rect->WorldRect());
            }
        }
        return arrows;
    }
    static bool SameColumn(const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width;
    }
    static bool BubbleShown() {
        const engine::GameObject* view = View(Framework::Desc);
        return view && view->activeInHierarchy();
    }
};

TEST_F(StandInStripPlaceTest, TheButtonAdvertisementKeepsOffTheEnemyArrowsAndTheBubbleAfterAWin) {
    PortraitScreen portrait;
    for (const ELanguageType language : {ELanguageType::Ch, ELanguageType::En}) {
        SCOPED_TRACE(static_cast<int>(language));
        // A fresh install takes the stand-in away with the rest: it comes back with the run.
        Reinstall(2);
        DesktopPublisherSdk::Install(std::make_shared<RewardedOnScreen>());
        bootLanguage = static_cast<int>(language);
        // The advertisements on: the bridge bound to the stand-in.
        ASSERT_NE(ToHome(true), nullptr);
        Rules()->OnSelfDead();
        ASSERT_GE(UntilStarted(GameType::NormalFight), 0) << "no fight started from home";
        ASSERT_GE(FramesUntil(AllLanded, kRoundFrames), 0);
        ASSERT_GE(FramesUntil([] { return ButtonStrip() != nullptr; }, 60 * 5), 0) << "no button advertisement";

        // The rivals stand all round the user: walking the arena brings arrows to the right edge.
        int besideTheStrip = 0;
        int overTheStrip = 0;
        FramesUntil([] { return false; }, 60 * 12, [&](int frame) {
            // A small square, a second each way, that keeps the user on the arena.
            constexpr float kWays[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
            HoldKeys(kWays[frame / 60 % 4][0], kWays[frame / 60 % 4][1]);
            const engine::RectTransform* strip = ButtonStrip();
            if (!strip) {
                return;
            }
            const engine::Rect at = strip->WorldRect();
            for (const engine::Rect& arrow : Arrows()) {
                besideTheStrip += SameColumn(arrow, at);
                overTheStrip += arrow.Overlaps(at);
            }
        });
        HoldKeys(0, 0);
        EXPECT_GT(besideTheStrip, 0) << "no arrow came to the right edge";
        EXPECT_EQ(overTheStrip, 0) << "frames with the strip over an arrow";

        ASSERT_GE(WinTheFight(), 0) << "the user never won";
        ASSERT_GE(FramesUntil(BubbleShown, 60 * 10), 0) << "no bubble after the win";
        Frames(2);
        const engine::Rect text = Child(Framework::Desc, "Bg/Text")->GetComponent<engine::RectTransform>()->WorldRect();
        const engine::RectTransform* strip = ButtonStrip();
        ASSERT_NE(strip, nullptr) << "the bubble leaves the strip a free place";
        EXPECT_FALSE(strip->WorldRect().Overlaps(text));
    }
}

} // namespace
} // namespace Zor
