#include "HomeHudFixture.h"
#include "tests/game/CanvasOrder.h"
#include "tests/game/PortraitScreen.h"

#include "data/archives/HomeArchives.h"
#include "data/archives/PlayerArchive.h"
#include "framework/screens/UIController.h"
#include "game/cameras/CameraMng.h"
#include "game/home/TopBarFlight.h"
#include "screens/ELanguageType.h"
#include "screens/LanguageHelper.h"
#include "screens/notices/UICircleTipsHandler.h"
#include "screens/top/UITaskHandler.h"

#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/CanvasSystem.h"
#include "engine/ui/core/Rect.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Zor {
namespace {

// The screens that stand over the home island where the player sees things: the filling ring over the
// fighter, the hint bubble it takes the place of, and the diamonds a placed piece gives.
class HomeScreenPlacesTest : public HomeHudFixture {
protected:

    // Where the player sees the point on the window: through the user's own camera.
    static glm::vec2 Seen(const glm::vec3& point) {
        return glm::vec2(CameraMng::SelfCamera()->WorldToScreenPoint(point));
    }
    // Where a widget of a screen-space canvas stands on the window: those canvases are laid out in pixels.
    static glm::vec2 OnWindow(const engine::Transform& widget) { return glm::vec2(widget.position()); }

    static bool BubbleUp() {
        const engine::GameObject* view = View(Framework::TaskUI);
        return view && view->activeInHierarchy();
    }
    static bool RingUp() {
        const Framework::UIController* ring = MainObject()->uiMgr->Find(Framework::CircleTipsUI);
        return ring && ring->isShown();
    }
    static int PlaceFromTop(int32_t id) { return CanvasPlaceFromTop(View(id)); }
    // Where the widget's rectangle lies on the window.
    static engine::Rect OnWindowRect(const engine::GameObject& widget) {
        return widget.GetComponent<engine::RectTransform>()->WorldRect();
    }
    // The home island with the hint bubble up beside the fighter, the fighter's camera settled behind it.
    static void AtHomeWithTheHint() {
        ASSERT_NE(AtHome(), nullptr);
        MainObject()->uiMgr->CloseUI(Framework::TaskUI);
        MainObject()->uiMgr->OpenUISync(Framework::TaskUI);
        Frames(120);
        ASSERT_TRUE(BubbleUp());
    }
};

TEST_F(HomeScreenPlacesTest, TheFillingRingTakesTheHintBubblesPlaceUntilItCloses) {
    AtHomeWithTheHint();
    Framework::UIMgr& screens = *MainObject()->uiMgr;
    // Stepping onto the closet pad and off again before the ring is full.
    screens.OpenUISync(Framework::CircleTipsUI, {ETriggerType::Closet, 1.5f});
    Frames(2);
    ASSERT_TRUE(RingUp());
    EXPECT_FALSE(BubbleUp()) << "the ring and the bubble never stand together over the fighter";
    screens.CloseUI(Framework::CircleTipsUI);
    Frames(1);
    EXPECT_TRUE(BubbleUp()) << "the hint comes back when the ring is abandoned";
    // Standing on the reset pad until the ring is full.
    screens.OpenUISync(Framework::CircleTipsUI, {ETriggerType::Reset, 0.5f});
    Frames(2);
    EXPECT_FALSE(BubbleUp());
    ASSERT_GE(FramesUntil([] { return !RingUp(); }, 60), 0) << "the ring fills and closes";
    Frames(1);
    EXPECT_TRUE(BubbleUp()) << "the hint comes back when the ring is full";
}

TEST_F(HomeScreenPlacesTest, TheRingStandsUnderTheHeadAsThePlayerSeesIt) {
    PortraitScreen portrait;
    AtHomeWithTheHint();
    MainObject()->uiMgr->OpenUISync(Framework::CircleTipsUI, {ETriggerType::Closet, 5.0f});
    Frames(2);
    engine::GameObject* ring = Child(Framework::CircleTipsUI, "Bg");
    ASSERT_NE(ring, nullptr);
    const glm::vec2 head = Seen(Self()->headUIPos() - glm::vec3(0, UICircleTipsHandler::kFollowDrop, 0));
    const glm::vec2 shown = OnWindow(*ring->transform());
    EXPECT_LT(glm::distance(shown, head), 2.0f)
        << "the ring at " << shown.x << ", " << shown.y << "; the fighter's head seen at " << head.x << ", "
        << head.y;
}

TEST_F(HomeScreenPlacesTest, APlacedPiecesDiamondsStartWhereThePlayerSeesThePiece) {
    PortraitScreen portrait;
    AtHomeWithTheHint();
    engine::GameObject* spotObject = engine::GameObject::Find("World/House/Spots/Spot_Table");
    HomeTrigger* spot = spotObject ? spotObject->GetComponent<HomeTrigger>() : nullptr;
    ASSERT_NE(spot, nullptr) << "the shipped table spot";
    // Bought through the pop-up: stored, then dropped onto the spot.
    HomeArchives::SetItem(spot->homePos, spot->defaultId);
    spot->RefreshItem(spot->defaultId);
    Frames(60);
    const int before = PlayerArchive::diamond();
    Home()->CollectDiamond(0);
    // The house's own diamond comes first, then the piece's.
    ASSERT_GE(FramesUntil([before] { return PlayerArchive::diamond() > before + 1; }, 60 * 3), 0)
        << "the piece gave no diamonds";
    const engine::RectTransform* start = TopBarFlight::Anchor();
    ASSERT_NE(start, nullptr);
    const glm::vec2 piece = Seen(spot->transform()->position());
    const glm::vec2 shown = OnWindow(*start->transform());
    EXPECT_LT(glm::distance(shown, piece), 4.0f) << "the diamonds start at " << shown.x << ", " << shown.y
                                                 << "; the piece is seen at " << piece.x << ", " << piece.y;
}

TEST_F(HomeScreenPlacesTest, TheAgeRatingNoticeAndTheTopBarAreNotCoveredByTheHintBubble) {
    PortraitScreen portrait;
    AtHomeWithTheHint();
    ASSERT_GE(PlaceFromTop(Framework::TopUI), 0);
    EXPECT_LT(PlaceFromTop(Framework::TopUI), PlaceFromTop(Framework::TaskUI))
        << "the top bar over the bubble";
    Tap(Child(kHud, "AgeTipsBtn"));
    Frames(2);
    ASSERT_TRUE(Shown("AgeTips"));
    EXPECT_TRUE(!BubbleUp() || PlaceFromTop(Framework::TaskUI) > PlaceFromTop(kHud))
        << "the bubble lies over the notice";
    Tap(Child(kHud, "AgeTips/CloseBtn"));
    Frames(2);
    EXPECT_FALSE(Shown("AgeTips"));
    EXPECT_TRUE(BubbleUp()) << "the hint is back once the notice is closed";
}

// A toast rises where the hint bubble beside the fighter is not, in either language.
TEST_F(HomeScreenPlacesTest, AToastRisesClearOfTheHintBubble) {
    PortraitScreen portrait;
    AtHomeWithTheHint();
    for (ELanguageType language : {ELanguageType::Ch, ELanguageType::En}) {
        SCOPED_TRACE(language == ELanguageType::Ch ? "Chinese" : "English");
        LanguageHelper::SetLaunguage(language);
        UITaskHandler::Get()->Refresh();
        MainObject()->ShowMsg(UICircleTipsHandler::kResetDoneMsg);
        engine::GameObject* start = Child(Framework::NoticeUI, "StartPoint");
        ASSERT_NE(start, nullptr);
        ASSERT_GE(FramesUntil([start] { return !start->transform()->children().empty(); }, 90), 0)
            << "no toast";
        int frames = 0;
        while (!start->transform()->children().empty() && frames++ < 60 * 3) {
            const engine::Rect toast = OnWindowRect(*start->transform()->children().front()->gameObject());
            const engine::Rect bubble = OnWindowRect(*Child(Framework::TaskUI, "Bg"));
            ASSERT_FALSE(toast.Overlaps(bubble))
                << "frame " << frames << ": the toast at y " << toast.y << " to " << toast.y + toast.height
                << " lies across the bubble at y " << bubble.y << " to " << bubble.y + bubble.height;
            Frames(1);
        }
    }
    LanguageHelper::SetLaunguage(ELanguageType::Ch);
}

} // namespace
} // namespace Zor
