/*
 * Spawns diamonds around a resting fighter whose user owns the magnet card and follows them frame
 * by frame. A diamond in range sets _isFly, then covers a share of the remaining distance each
 * frame, and is eaten once its planar distance is below one, provided the fighter may take items.
 * The fixture's setup loads the documents before it adds the card, and the teardown takes the card
 * back while the documents are still there.
 */
#include "tests/fighters/items/ItemFixture.h"

#include "data/archives/BattleCardArchive.h"
#include "data/docs/DocMgr.h"
#include "data/docs/userInfo.pb.h"

namespace Zor {
namespace {

// The user owns the magnet battle card; its fighter stands with its Root bone at the origin.
class DiamondMagnetTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        main->docMgr = main->gameObject()->AddComponent<DocMgr>();
        ASSERT_TRUE(main->docMgr->LoadAllDocument(""));
        BattleCardArchive::Init();
        BattleCardArchive::AddMagnet();
        self = MakeUserSlot();
        user = MakePicker({0, 0, 0}, self);
        // The user's own pick-up trigger is moved out of the way: only the magnet collects here.
        user->rCurPosRoot->Find("PickTrigger")->gameObject()->SetActive(false);
    }
    void TearDown() override {
        // The card belongs to this run's documents only.
        main->docMgr->battleCardDoc()->set_magnet(false);
        // Run again after the flag is cleared, so the archive starts over from the document
        // without the card.
        BattleCardArchive::Init();
        ItemTest::TearDown();
    }

    static float PlanarDistance(const glm::vec3& a, const glm::vec3& b) {
        // Height is left out, as in the collecting rule these tests check.
        return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
    }

    Player* self = nullptr;
    Role* user = nullptr;
};

struct RadiusCase {
    float distance;
    bool flies;
};

TEST_F(DiamondMagnetTest, ADiamondWithinAboutTwentySixUnitsFliesToTheUsersFighter) {
    // The two distances enclose the radius from either side, so the test does not depend on its
    // exact value.
    const RadiusCase cases[] = {{26, true}, {27, false}};
    for (const RadiusCase& c : cases) {
        SCOPED_TRACE(c.distance);
        Diamond* diamond = SpawnDiamond({0, 0, c.distance});
        ASSERT_NE(diamond, nullptr);
        Frames(1);
        EXPECT_EQ(diamond->_isFly, c.flies);
        const float after = PlanarDistance(diamond->transform()->position(), {0, 0, 0});
        if (c.flies) {
            // The diamond is noticed and moved in the same frame. It covers the share kFrame ×
            // kMagnetSpeed of its distance, so the flight slows as it comes closer.
            EXPECT_NEAR(after, c.distance * (1 - kFrame * Diamond::kMagnetSpeed), 1e-3f);
        } else {
            EXPECT_FLOAT_EQ(after, c.distance);
        }
        // Put away so that it cannot fly on while the next case runs.
        diamond->gameObject()->SetActive(false);
    }
}

TEST_F(DiamondMagnetTest, AFlyingDiamondIsCollectedBelowAPlanarDistanceOfOneAtAnyHeight) {
    // The straight distance would be about 12, so being eaten here shows that height does not
    // count.
    Diamond* near = SpawnDiamond({0.9f, 12, 0});
    ASSERT_NE(near, nullptr);
    Frames(1);
    EXPECT_TRUE(near->Eaten) << "0.9 away, 12 above";
    EXPECT_EQ(self->diamondCount, 1);

    Diamond* outside = SpawnDiamond({0, 12, 1.1f});
    ASSERT_NE(outside, nullptr);
    Frames(1);
    EXPECT_FALSE(outside->Eaten) << "the distance before the frame's move counts";
    EXPECT_TRUE(outside->_isFly);
    // The first frame's move has shortened the distance, and these frames check it again.
    Frames(2);
    EXPECT_TRUE(outside->Eaten);
    EXPECT_EQ(self->diamondCount, 2);
}

TEST_F(DiamondMagnetTest, AFlyingDiamondFollowsTheFighterOutOfTheRadius) {
    Diamond* diamond = SpawnDiamond({20, 0, 0});
    ASSERT_NE(diamond, nullptr);
    Frames(1);
    ASSERT_TRUE(diamond->_isFly);
    // The fighter is now far more than 26 units from the diamond, so only the flag set earlier can
    // keep it flying.
    user->rCurPosRoot->SetPosition({-40, 0, 0});
    const float before = PlanarDistance(diamond->transform()->position(), {-40, 0, 0});
    Frames(1);
    EXPECT_LT(PlanarDistance(diamond->transform()->position(), {-40, 0, 0}), before);
}

struct UnfitUser {
    const char* name;
    bool dead;
    bool absorped;
};

TEST_F(DiamondMagnetTest, AUserThatMayNotTakeItemsDrawsDiamondsButNeverCollectsThem) {
    // Each case sets just one of the two flags, so either alone has to prevent collecting.
    const UnfitUser cases[] = {{"dead", true, false}, {"sucked in", false, true}};
    for (const UnfitUser& c : cases) {
        SCOPED_TRACE(c.name);
        user->IsDead = c.dead;
        user->absorped = c.absorped;
        Diamond* diamond = SpawnDiamond({5, 0, 0});
        ASSERT_NE(diamond, nullptr);
        // In three seconds the diamond comes from 5 units to under 0.1, so it spends many frames
        // within collecting distance without being eaten.
        Run(3);
        EXPECT_TRUE(diamond->_isFly);
        EXPECT_LT(PlanarDistance(diamond->transform()->position(), {0, 0, 0}), 0.1f);
        EXPECT_FALSE(diamond->Eaten);
        EXPECT_EQ(self->diamondCount, 0);
        diamond->gameObject()->SetActive(false);
    }
}

} // namespace
} // namespace Zor
