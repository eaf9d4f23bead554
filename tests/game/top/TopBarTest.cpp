/*
 * Drives the home screen's top bar inside the running game: the tests change the player's archive,
 * tap widgets or call the bar's handler, let frames pass, and then read texts, images, active
 * flags and the log. Widgets are found by path under the bar's view, so the paths here must match
 * the template. Setup has to reach home and open the bar before a test may use the handler. Where
 * a tap opens another screen, a recording handler takes that screen's place if none is registered.
 */
#include "TopScreensFixture.h"

#include "data/archives/PlayerArchive.h"
#include "data/static/SDGrade.h"
#include "game/debug/GM.h"
#include "screens/top/UITopHandler.h"
#include "services/sdk/SDKMgr.h"

#include "engine/render/assets/Sprite.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Image.h"

#include <any>
#include <memory>

namespace Zor {
namespace {

// A screen the top bar opens that a later part of the game makes: a plain stand-in that keeps what it
// was opened with.
class OpenedWith : public Framework::IUIHandler {
public:
    // The data is copied, so a test can still inspect it after the call that opened the screen has
    // returned.
    void OnShow(const Data& data) override {
        ++shows;
        last = data;
    }
    int shows = 0;
    Data last;
};

class TopBarTest : public TopScreensFixture {
protected:
    // A failed assertion here ends setup and gtest then skips the test body, so the tests use top
    // without checking it for null. Reopening also runs 20 frames for the opening animation.
    void SetUp() override {
        TopScreensFixture::SetUp();
        ASSERT_NE(AtHome(), nullptr);
        Reopen(Framework::TopUI);
        top = UITopHandler::Get();
        ASSERT_NE(top, nullptr);
        ASSERT_NE(View(Framework::TopUI), nullptr);
    }
    // The registered screen, or a stand-in registered under its id when the game has none yet; the
    // stand-in is returned so the test can see what it was opened with.
    static OpenedWith* ScreenOrStandIn(int32_t id) {
        Framework::UIMgr* screens = MainObject()->uiMgr.get();
        if (screens->Find(id)) {
            return nullptr;
        }
        screens->RegisterUI(id, 60, 1, "Assets/ABData/Prefabs/UI/UITestScreen", std::make_unique<OpenedWith>());
        return screens->GetUIHandler<OpenedWith>(id);
    }
    static void SetDeveloperGrant(bool on) { MainObject()->gm->showMoreGold = on; }

    UITopHandler* top = nullptr;
};

TEST_F(TopBarTest, TheShippedTemplateHasEveryWidgetAndAnchor) {
    // Any logged line containing this word fails the test, even a harmless message.
    for (const std::string& line : log.lines) {
        EXPECT_EQ(line.find("UITop"), std::string::npos) << line;
    }
    EXPECT_NE(top->goldCoin(), nullptr);
    EXPECT_NE(top->diamond(), nullptr);
    EXPECT_EQ(top->rectTransform(), View(Framework::TopUI)->GetComponent<engine::RectTransform>());
    EXPECT_NE(top->effectRT(), nullptr);
    EXPECT_FALSE(Active(Framework::TopUI, "Gold")) << "the pop-ups wait hidden";
    EXPECT_FALSE(Active(Framework::TopUI, "Diamond"));
}

// The island shows behind the bar (a stand's clock stands right under it): the panels behind the
// counts and the name are solid, so no digit of the island reads beside the counts.
TEST_F(TopBarTest, ThePanelsBehindTheCountsAreSolid) {
    for (const char* panel : {"Container/Bottom", "Container/Diamond", "Container/Setting"}) {
        const auto* image = Child(Framework::TopUI, panel)->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr) << panel;
        EXPECT_EQ(image->color.a, 1.0f) << panel;
    }
}

// Expected texts come from the archive's own totals, so the starting balance does not matter:
// diamonds gain 7 and lose 3, ending 4 higher. Spending the whole gold balance covers zero, which
// must read as 0 and not as an empty text.
TEST_F(TopBarTest, CountsFollowEveryChangeOfTheDocuments) {
    PlayerArchive::AddGold(120);
    PlayerArchive::AddDiamonds(7);
    EXPECT_EQ(TextOf(Framework::TopUI, "Container/Bottom/Text"), std::to_string(PlayerArchive::gold()));
    EXPECT_EQ(TextOf(Framework::TopUI, "Container/Diamond/Text"), std::to_string(PlayerArchive::diamond()));
    PlayerArchive::CostGold(PlayerArchive::gold());
    PlayerArchive::CostDiamond(3);
    EXPECT_EQ(TextOf(Framework::TopUI, "Container/Bottom/Text"), "0");
    EXPECT_EQ(TextOf(Framework::TopUI, "Container/Diamond/Text"), std::to_string(PlayerArchive::diamond()));
}

TEST_F(TopBarTest, TheBadgeAndNicknameShowTheLastGrade) {
    PlayerArchive::SetUserName("Lana");
    const auto& grades = StaticData::SDGrade::dataList;
    // Index 4 is used below, so the table needs at least five rows.
    ASSERT_GT(grades.size(), 4u);
    for (int index : {0, 4}) {
        SCOPED_TRACE(index);
        MainObject()->SetGrade(index);
        top->RefreshGrade();
        EXPECT_EQ(TextOf(Framework::TopUI, "Container/Setting/Text"), "Lana");
        const auto* badge = Child(Framework::TopUI, "Container/Setting/Icon")->GetComponent<engine::Image>();
        ASSERT_NE(badge->sprite(), nullptr) << "the badge atlas has the grade's icon";
        EXPECT_EQ(badge->sprite()->name(), grades[static_cast<size_t>(index)].icon);
    }
    // The row count is one past the last valid index: with 10 rows, index 10 has no row.
    MainObject()->SetGrade(static_cast<int>(grades.size()));
    top->RefreshGrade();
    EXPECT_TRUE(log.Contains("no grade row at index")) << "a grade past the table keeps the last badge";
    MainObject()->SetGrade(0);
}

TEST_F(TopBarTest, TheSettingBadgeOpensTheSettings) {
    OpenedWith* standIn = ScreenOrStandIn(Framework::UISetting);
    Tap(Child(Framework::TopUI, "Container/Setting"));
    Frames(2);
    EXPECT_NE(View(Framework::UISetting), nullptr);
    // Null means the id was already registered, and then the check on the view has to be enough.
    if (standIn) {
        EXPECT_EQ(standIn->shows, 1);
        EXPECT_TRUE(standIn->last.empty()) << "opened with no data";
    }
}

// Each toast check waits up to 3 seconds, counted as 180 frames, and then for the toasts to go.
// Without that second wait the toast of the tenth tap could be taken for that of the eleventh.
TEST_F(TopBarTest, FromTheTenthTapOnTheGoldBarShowsTheDeviceIdUntilTheBarCloses) {
    ASSERT_NE(SDKMgr::instance.get(), nullptr);
    SDKMgr::instance->SetDeviceId("dev-42");
    const std::string toast = "did:dev-42";
    // The notices screen shows the toasts; nothing at home opens it yet.
    if (!View(Framework::NoticeUI)) {
        MainObject()->uiMgr->OpenUISync(Framework::NoticeUI);
    }
    engine::GameObject* bar = Child(Framework::TopUI, "Container/Bottom");
    for (int tap = 1; tap <= 9; ++tap) {
        Tap(bar);
    }
    EXPECT_FALSE(ToastComes(toast)) << "nine taps show nothing";
    Tap(bar);
    EXPECT_TRUE(ToastComes(toast)) << "the tenth does";
    Tap(bar);
    EXPECT_TRUE(ToastComes(toast)) << "and every one after it";

    Reopen(Framework::TopUI);
    // The bar is looked up again because the earlier pointer came from the view that was closed.
    // Eleven taps were made before, so a count that survived the closing would show the toast on
    // the first of these nine.
    bar = Child(Framework::TopUI, "Container/Bottom");
    for (int tap = 1; tap <= 9; ++tap) {
        Tap(bar);
    }
    EXPECT_FALSE(ToastComes(toast)) << "closing the bar restarts the count";
}

TEST_F(TopBarTest, TheShippedBarGrantsNothingWithoutTheDeveloperSwitch) {
    EXPECT_FALSE(Active(Framework::TopUI, "Container/MoreGold")) << "hidden in the shipped game";
    // Even shown by a broken template, a tap gives nothing while the switch is off.
    Child(Framework::TopUI, "Container/MoreGold")->SetActive(true);
    Frames(1);
    const int gold = PlayerArchive::gold(), cups = PlayerArchive::cups(), diamonds = PlayerArchive::diamond();
    Tap(Child(Framework::TopUI, "Container/MoreGold"));
    Frames(2);
    EXPECT_EQ(PlayerArchive::gold(), gold);
    EXPECT_EQ(PlayerArchive::cups(), cups);
    EXPECT_EQ(PlayerArchive::diamond(), diamonds);
    // Unchanged balances alone could also come from a tap that missed the button; the log line
    // shows that the tap reached the grant and was refused.
    EXPECT_TRUE(log.Contains("the test grant is off"));
}

TEST_F(TopBarTest, TheDeveloperSwitchShowsTheGrantAndEachTapPaysOnce) {
    OpenedWith* standIn = ScreenOrStandIn(Framework::GetGrade);
    SetDeveloperGrant(true);
    Reopen(Framework::TopUI);
    ASSERT_TRUE(Active(Framework::TopUI, "Container/MoreGold"));
    const int gold = PlayerArchive::gold(), cups = PlayerArchive::cups(), diamonds = PlayerArchive::diamond();
    Tap(Child(Framework::TopUI, "Container/MoreGold"));
    Frames(2);
    EXPECT_EQ(PlayerArchive::gold(), gold + 1000);
    EXPECT_EQ(PlayerArchive::cups(), cups + 50);
    EXPECT_EQ(PlayerArchive::diamond(), diamonds + 20);
    // Reads the saved gold too, so a grant that changes the balance in memory without storing it
    // fails.
    EXPECT_EQ(GoldOnDisk(), gold + 1000);
    EXPECT_EQ(TextOf(Framework::TopUI, "Container/Bottom/Text"), std::to_string(gold + 1000));
    EXPECT_EQ(TextOf(Framework::TopUI, "Container/Diamond/Text"), std::to_string(diamonds + 20));
    EXPECT_NE(View(Framework::GetGrade), nullptr) << "the new-grade screen opens";
    if (standIn) {
        ASSERT_EQ(standIn->last.size(), 1u);
        // The cast needs the exact stored type, pointer to const included, and throws
        // std::bad_any_cast for another. Comparing addresses requires the first table row itself,
        // not a copy of it.
        const auto* row = std::any_cast<const StaticData::SDGrade*>(standIn->last[0]);
        EXPECT_EQ(row, &StaticData::SDGrade::dataList.front());
    }
    SetDeveloperGrant(false);
}

TEST_F(TopBarTest, PopUpsShowTheAmountAndTheirAnimationHidesThem) {
    for (const std::string popup : {"Gold", "Diamond"}) {
        SCOPED_TRACE(popup);
        const auto show = [this, &popup](int amount) {
            popup == "Gold" ? top->ShowGold(amount) : top->ShowDiamond(amount);
        };
        const auto shown = [&popup] { return TextOf(Framework::TopUI, popup + "/Text"); };
        show(35);
        Frames(1);
        EXPECT_TRUE(Active(Framework::TopUI, popup));
        EXPECT_EQ(shown(), "+35");
        Frames(30);
        // This call comes 31 frames after the first. At the next check 71 frames have passed since
        // the first and 40 since the second, so the pop-up must still be up on the second one's
        // time.
        show(36);
        Frames(40);
        EXPECT_TRUE(Active(Framework::TopUI, popup)) << "a second pop-up starts its animation again";
        EXPECT_EQ(shown(), "+36");
        Frames(60 * 2);
        EXPECT_FALSE(Active(Framework::TopUI, popup));
    }
}

TEST_F(TopBarTest, BurstsPlayAtTheirIconAndAreGoneASecondLater) {
    engine::Transform* layer = top->effectRT()->transform();
    for (const bool gold : {true, false}) {
        const std::string name = gold ? "UI-jinbi-baodian" : "UI-zuanshi-baodian";
        SCOPED_TRACE(name);
        gold ? top->PlayGoldEffect() : top->PlayDiamondEffect();
        // In the second pass this also depends on the gold burst being gone from the layer.
        ASSERT_EQ(layer->children().size(), 1u);
        engine::Transform* burst = layer->children().front();
        // Matches a prefix, so the spawned object may carry a suffix after the effect's name.
        EXPECT_EQ(burst->gameObject()->name.rfind(name, 0), 0u);
        const glm::vec3 at = (gold ? top->goldCoin() : top->diamond())->transform()->position();
        EXPECT_NEAR(burst->position().x, at.x, 0.01f);
        EXPECT_NEAR(burst->position().y, at.y, 0.01f);
        // At 60 frames a second this is one second plus two frames of slack.
        Frames(62);
        EXPECT_TRUE(layer->children().empty());
    }
    EXPECT_FALSE(log.Contains("no effect"));
}

TEST_F(TopBarTest, FadingOutFoldsTheBarAwayAndFadingInBringsItBack) {
    top->FadeOut();
    Frames(30);
    EXPECT_FALSE(Active(Framework::TopUI, "Container"));
    top->FadeIn();
    Frames(30);
    EXPECT_TRUE(Active(Framework::TopUI, "Container"));
    EXPECT_FLOAT_EQ(Child(Framework::TopUI, "Container")->transform()->localScale().y, 1.0f);
}

// The handler outlives its view, so the pointer from setup is still used here. The calls after the
// anchor checks have no expectations of their own: they pass by returning without a crash. Adding
// gold covers an archive change while the bar is closed, and two more frames let delayed work run.
TEST_F(TopBarTest, ClosedTheBarHasNoAnchorsAndIgnoresItsCalls) {
    MainObject()->uiMgr->CloseUI(Framework::TopUI);
    Frames(1);
    EXPECT_EQ(top->goldCoin(), nullptr);
    EXPECT_EQ(top->effectRT(), nullptr);
    top->ShowGold(5);
    top->PlayGoldEffect();
    top->FadeOut();
    top->RefreshGrade();
    PlayerArchive::AddGold(1);
    Frames(2);
}

} // namespace
} // namespace Zor
