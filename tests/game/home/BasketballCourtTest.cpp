#include "tests/game/home/BasketballFixture.h"

#include "framework/util/StringHelper.h"
#include "screens/LanguageHelper.h"
#include "screens/building/UIBaksetballHandler.h"

#include "data/docs/DocMgr.h"
#include "data/docs/userInfo.pb.h"

#include "engine/ui/widgets/Text.h"

namespace Zor {

namespace {

class BasketballCourtTest : public BasketballFixture {
protected:
    std::string Board(const std::string& path) const {
        engine::Transform* at = court->transform()->Find(path);
        const engine::Text* text = at ? at->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    std::string Digits() const {
        return Board("Court/UIScore/Th") + Board("Court/UIScore/Hu") + Board("Court/UIScore/Ten") +
               Board("Court/UIScore/Num");
    }
    // The stored score, as a returning player's documents hold it.
    static void StoreScore(int score) {
        (*MainObject()->docMgr->commonItemDoc()->mutable_itemdic())["BallScore"] = score;
        // Init follows the write to the document, so that the archive's score, asserted next, is
        // the stored one.
        PlayerArchive::Init();
        ASSERT_EQ(PlayerArchive::ballScore(), score);
    }
    bool NetShown() const {
        engine::Transform* net = ball->basket->transform()->Find("lanwang");
        return net && net->gameObject()->activeSelf();
    }
};

TEST_F(BasketballCourtTest, TheShippedCourtFindsItsPartsAndShowsTheStoredBallsAndScore) {
    HomeWithCourt(7);
    EXPECT_EQ(Errors(), "") << "the template lacks a part the court asks for";
    ASSERT_NE(ball->basket.get(), nullptr);
    EXPECT_EQ(BasketballCourt::instance.get(), court.get());
    EXPECT_EQ(Board("Court/UIBasetballLeft/Text"),
              Framework::StringHelper::Format(LanguageHelper::GetText("LeftBasketBall"), 7));
    EXPECT_EQ(Digits(), "0000");
    EXPECT_FALSE(NetShown()) << "the net comes a moment after the court";
    // The cast drops any fraction of a frame, which the two extra frames make up for.
    Frames(static_cast<int>(60 * BasketballCourt::kNetDelay) + 2);
    EXPECT_TRUE(NetShown());
}

TEST_F(BasketballCourtTest, TheScoreBoardShowsFourDigitsUpTo9999) {
    HomeWithCourt(1);
    // The last case does not fit in four digits: 12345 is held at 9999 and not cut to 2345.
    const struct {
        int score;
        const char* shown;
    } cases[] = {{1, "0001"}, {42, "0042"}, {907, "0907"}, {9999, "9999"}, {12345, "9999"}};
    for (const auto& c : cases) {
        StoreScore(c.score);
        court->RefreshScore();
        EXPECT_EQ(Digits(), c.shown) << c.score;
    }
}

TEST_F(BasketballCourtTest, ThePurchaseScreenFindsEveryChildItsHandlerAsksFor) {
    HomeWithCourt(0);
    MainObject()->uiMgr->OpenUISync(kScreen, {});
    Frames(2);
    DismissAds();
    ASSERT_NE(View(kScreen), nullptr);
    EXPECT_NE(UIBaksetballHandler::Get(), nullptr);
    EXPECT_EQ(Errors(), "") << "the template lacks a child the screen asks for";
    EXPECT_EQ(TextOf(kScreen, "Bottom/Finish/Confirm/Text"), "20");
    EXPECT_EQ(TextOf(kScreen, "Bottom/Finish/Text"),
              Framework::StringHelper::Format(LanguageHelper::GetText("UIBaksetballPanel_Text"), 20));
}

} // namespace

} // namespace Zor
