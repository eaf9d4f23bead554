/*
 * Checks the two award islands of the home scene, the cup statue and the closet, and the closet's
 * mannequins. A test records an award in BattleCardArchive, calls Show on the island, and steps
 * frames to follow the camera visit that Show starts. During a visit the character's input is off
 * and the rig is held at the island's camera point; both must come back when the visit ends, in
 * time or early. The archive has to be written before Show, which takes no argument.
 */
#include "CupFixture.h"

#include "data/archives/BattleCardArchive.h"
#include "fighters/dress/EDressType.h"
#include "fighters/dress/RoleDress.h"
#include "fighters/dress/RoleDressItem.h"
#include "fighters/input/RoleInput.h"
#include "framework/resources/ResourceInfo.h"
#include "game/cameras/MainCamera.h"
#include "game/home/Closet.h"
#include "game/home/ClosetIsland.h"
#include "game/home/CupIsland.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/render/assets/Material.h"
#include "engine/render/components/Renderer.h"

#include <memory>
#include <string>
#include <vector>

namespace Zor {
namespace {

class CupIslandTest : public CupFixture {
protected:
    void SetUp() override {
        CupFixture::SetUp();
        StartHomeWithSelf();
        ASSERT_NE(self->mainCamera.get(), nullptr) << "the user's camera rig";
    }
    bool InputOn() const { return self->rInput->canInput; }
    MainCamera& Rig() const { return *self->mainCamera; }
    // StatueIn compares pointers, so this counts on the loader giving the same shared material for
    // a path each time. A path without asset info gives null.
    static std::shared_ptr<engine::Material> Loaded(const char* path) {
        auto info = Main::Instance->resMng->LoadAssetSync(path);
        return info ? info->RequireAsset<engine::Material>(nullptr) : nullptr;
    }
    // Every piece of the statue is drawn with the material.
    static bool StatueIn(const CupIsland& island, const std::shared_ptr<engine::Material>& material) {
        std::vector<engine::Renderer*> pieces;
        island.gameObject()->FindInChildren("zhanliyang")->GetComponentsInChildren(pieces, true);
        for (const engine::Renderer* piece : pieces) {
            if (piece->sharedMaterial() != material) {
                return false;
            }
        }
        // A null material or a statue with no renderers counts as a mismatch; without this an
        // empty list would pass the loop unchecked.
        return material && !pieces.empty();
    }
    static bool Playing(const engine::Animator& animator, const char* state) {
        return animator.GetCurrentAnimatorStateInfo(0).IsName(state);
    }
    // The visit has the camera out at the island's camera point, and the input off.
    void ExpectVisiting(const HomeIsland& island) const {
        // Input, rig and island flag are checked together, since a visit changes all three.
        EXPECT_FALSE(InputOn());
        EXPECT_TRUE(Rig().outParent);
        EXPECT_EQ(Rig().targetPosition, island.cameraPos->position());
        EXPECT_TRUE(island.visiting());
    }
    void ExpectVisitOver(const HomeIsland& island) const {
        EXPECT_TRUE(InputOn());
        EXPECT_FALSE(Rig().outParent) << "the camera is back on the character";
        EXPECT_FALSE(island.visiting());
    }
};

TEST_F(CupIslandTest, TheStatueFollowsTheBestCupOfTheTrack) {
    LogCapture log;
    ASSERT_EQ(BattleCardArchive::cup(), EAwardType::None);
    CupIsland* island = Piece<CupIsland>("CupIsland");
    ASSERT_NE(island, nullptr);
    ASSERT_NE(island->yangMat(), nullptr);
    EXPECT_EQ(CupIsland::instance.get(), island);
    EXPECT_FALSE(island->gameObject()->activeSelf()) << "no statue cup yet";
    struct Case {
        EAwardType cup;
        const char* material;
    };
    // Silver comes after gold, so RefreshCup must take the cup it is given and not hold on to an
    // earlier one.
    const Case cases[] = {
        {EAwardType::StoneCup, CupIsland::kStoneMat},
        {EAwardType::GoldedCup, CupIsland::kGoldMat},
        {EAwardType::SilverCup, CupIsland::kSilverMat},
    };
    for (const Case& c : cases) {
        island->RefreshCup(c.cup);
        EXPECT_TRUE(island->gameObject()->activeSelf()) << c.material;
        EXPECT_EQ(island->cup, c.cup);
        EXPECT_TRUE(StatueIn(*island, Loaded(c.material))) << c.material;
    }
    // Diamond is an award without a statue, so the silver from the last case stays; None, by
    // contrast, hides the island.
    island->RefreshCup(EAwardType::Diamond);
    EXPECT_EQ(island->cup, EAwardType::SilverCup) << "not a statue: nothing changes";
    EXPECT_TRUE(StatueIn(*island, Loaded(CupIsland::kSilverMat)));
    island->RefreshCup(EAwardType::None);
    EXPECT_FALSE(island->gameObject()->activeSelf());
    ExpectNoErrorFrom(log, "CupIsland");
    ExpectNoErrorFrom(log, "HomeIsland");
}

TEST_F(CupIslandTest, AClaimedStatueCupIsRevealedWithACameraVisitOfTwoAndAHalfSeconds) {
    CupIsland* island = Piece<CupIsland>("CupIsland");
    ASSERT_NE(island, nullptr);
    BattleCardArchive::GetCup(EAwardType::GoldedCup);
    island->Show();
    Frames(1);
    EXPECT_TRUE(island->gameObject()->activeSelf());
    EXPECT_TRUE(StatueIn(*island, Loaded(CupIsland::kGoldMat))) << "the claimed cup is shown";
    engine::GameObject* statueRoot = island->gameObject();
    EXPECT_TRUE(Playing(*statueRoot->GetComponentInChildren<engine::Animator>(true), "Animation_yangdiaoxiangfangda"));
    ExpectVisiting(*island);
    // The visit lasts 2.5 s, 150 frames at 60 a second. With the first frame, 146 have run after
    // this step and it is still on; after 10 more, 156, it is over.
    Frames(145);
    ExpectVisiting(*island);
    Frames(10);
    ExpectVisitOver(*island);
}

TEST_F(CupIslandTest, AVisitCutShortGivesTheCameraAndInputBack) {
    CupIsland* island = Piece<CupIsland>("CupIsland");
    ASSERT_NE(island, nullptr);
    BattleCardArchive::GetCup(EAwardType::StoneCup);
    island->Show();
    Frames(30);
    ExpectVisiting(*island);
    // Hiding the island 30 frames into the visit must end it within this call, as no frame runs
    // before the check.
    island->gameObject()->SetActive(false);
    ExpectVisitOver(*island);
    // Runs past the point where the visit would have ended by itself, to show that nothing left
    // over turns the input off again.
    Frames(150);
    EXPECT_TRUE(InputOn());
}

TEST_F(CupIslandTest, TheClosetIslandWaitsForTheClosetAwardAndIsRevealedWithAThreeSecondVisit) {
    LogCapture log;
    ASSERT_FALSE(BattleCardArchive::closet());
    ClosetIsland* hidden = Piece<ClosetIsland>("ClosetIsland");
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(ClosetIsland::instance.get(), hidden);
    EXPECT_FALSE(hidden->gameObject()->activeSelf());
    BattleCardArchive::GetCloset();
    hidden->Show();
    Frames(1);
    EXPECT_TRUE(hidden->gameObject()->activeSelf());
    EXPECT_TRUE(Playing(*hidden->gameObject()->GetComponent<engine::Animator>(), "Animation_yiguichuxiandonghua"));
    ExpectVisiting(*hidden);
    // Three seconds are 180 frames: 176 have run after this step and 186 after the next, one on
    // each side of the end.
    Frames(175);
    ExpectVisiting(*hidden);
    Frames(10);
    ExpectVisitOver(*hidden);
    // A second island, made while the award is held, stays visible from its start without Show
    // being called.
    ClosetIsland* shown = Make<ClosetIsland>("ClosetIsland");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->gameObject()->activeSelf()) << "the closet is held";
    ExpectNoErrorFrom(log, "ClosetIsland");
    ExpectNoErrorFrom(log, "HomeIsland");
}

TEST_F(CupIslandTest, TheClosetDisplayDressesTwoMannequinsInTheirOutfits) {
    LogCapture log;
    BattleCardArchive::GetCloset();
    ClosetIsland* island = Make<ClosetIsland>("ClosetIsland");
    ASSERT_NE(island, nullptr);
    const Closet* closet = island->gameObject()->GetComponentInChildren<Closet>(true);
    ASSERT_NE(closet, nullptr);
    // The loop indexes modelDresses up to kModelCount, so the size is asserted first. The position
    // objects count from 1, so outfit 0 belongs to ModelPos_1.
    ASSERT_EQ(closet->modelDresses.size(), 2u);
    for (int i = 0; i < Closet::kModelCount; ++i) {
        const engine::GameObject* pos = closet->gameObject()->FindInChildren("ModelPos_" + std::to_string(i + 1));
        ASSERT_NE(pos, nullptr);
        ASSERT_EQ(pos->transform()->childCount(), 1);
        const engine::Transform* model = pos->transform()->GetChild(0);
        EXPECT_EQ(model->localPosition(), glm::vec3(0));
        EXPECT_EQ(model->localScale(), glm::vec3(1));
        const RoleDress* dress = model->gameObject()->GetComponent<RoleDress>();
        ASSERT_NE(dress, nullptr);
        const ModelDress& outfit = closet->modelDresses[i];
        // The Body slot is compared with backId; the other two ids share their slot's name.
        const std::pair<int, std::string> slots[] = {{static_cast<int>(EDressType::Head), outfit.headId},
                                                     {static_cast<int>(EDressType::Neck), outfit.neckId},
                                                     {static_cast<int>(EDressType::Body), outfit.backId}};
        for (const auto& [slot, id] : slots) {
            const RoleDressItem* worn = dress->WornItem(slot);
            ASSERT_NE(worn, nullptr);
            EXPECT_EQ(worn->itemId, id) << "mannequin " << i + 1 << " slot " << slot;
        }
    }
    ExpectNoErrorFrom(log, "Closet");
    ExpectNoErrorFrom(log, "RoleDress");
}

TEST_F(CupIslandTest, IslandsWithoutTheirPartsSayWhatIsMissingAndLeaveTheInputAlone) {
    LogCapture log;
    // With a cup held the statue island has reason to stay shown, so the active check below tests
    // the missing parts alone.
    BattleCardArchive::GetCup(EAwardType::StoneCup);
    engine::GameObject* bareStatue = engine::GameObject::Create("BareCupIsland");
    CupIsland* statue = bareStatue->AddComponent<CupIsland>();
    engine::GameObject* bareCloset = engine::GameObject::Create("BareCloset");
    bareCloset->AddComponent<Closet>();
    // One frame lets both components start and report. Show then has to cope without a camera
    // point, where a visit would have switched the input off.
    Frames(1);
    statue->Show();
    Frames(1);
    for (const char* missing : {"zhanliyang", "animator", "cameraPos", "ModelPos_1", "ModelPos_2"}) {
        EXPECT_TRUE(log.Contains(missing)) << missing;
    }
    EXPECT_TRUE(bareStatue->activeSelf());
    EXPECT_FALSE(statue->visiting()) << "no camera point: no visit";
    EXPECT_TRUE(InputOn());
}

} // namespace
} // namespace Zor
