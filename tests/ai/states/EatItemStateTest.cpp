#include "StatesFixture.h"

#include "data/static/SDMapItemConst.h"
#include "fighters/items/MapItem.h"

namespace Zor {
namespace {

class EatItemStateTest : public StatesFixture {
protected:
    // A round whose one map-item point lies next to the fighter's drop point, items coming quickly.
    void StartWithItemAt(const glm::vec3& selfPoint, const glm::vec3& itemPoint) {
        for (StaticData::SDMapItemConst& row : StaticData::SDMapItemConst::dataList) {
            if (row.id == "ItemGenerateTime") {
                row.floatValues = {0.1f};
            }
        }
        engine::Transform* points = engine::GameObject::Create("MapItemPoints")->transform();
        engine::GameObject::Create("Point0", points)->transform()->SetPosition(itemPoint + glm::vec3(0, 0.5f, 0));
        StartDuel(selfPoint, {0, 0, 8},
                  [points](GameRuleMng&, GameResMng& spawning) { spawning.mapItemGenerParent = points; });
    }
    MapItem* FirstItem() {
        FramesUntil([this] { return !round->aliveMapItems.empty() && round->aliveMapItems.front(); });
        return round->aliveMapItems.empty() ? nullptr : round->aliveMapItems.front().get();
    }
};

// A fighter that wants an item walks to the nearest one in view; eating it forgets it and resets the
// eat-item condition's memory, and leaving the state drops the path.
TEST_F(EatItemStateTest, TheNearestItemIsWalkedToAndEatingItEndsTheWalk) {
    StartWithItemAt({0, 0, -6}, {2, 0, -4});
    MapItem* item = FirstItem();
    ASSERT_NE(item, nullptr) << "no map item came";
    ai->aiVariables.inViewItems[0] = item;
    ai->aiVariables.inViewItemsCount = 1;
    ai->aiVariables.lastInViewItemsCdtionalCount = 3;
    ai->SetTargetRole(threat);

    ai->SetAIAction(RoleAIAction::EatItem);
    ASSERT_EQ(ai->aiFSM->curStateId(), AIConst::AIEatItemState);
    RoleEatItemState* eat = State<RoleEatItemState>(AIConst::AIEatItemState);
    EXPECT_EQ(eat->initNearestItem.get(), item);
    EXPECT_EQ(ai->targetItem.get(), item);
    EXPECT_EQ(ai->targetRole.get(), nullptr);
    glm::vec3 walkingTo;
    ASSERT_TRUE(ai->GetTargetPoint(walkingTo));
    EXPECT_LT(FlatDistance(walkingTo, item->transform()->position()), 0.5f);
    Step();
    EXPECT_EQ(ai->targetItem.get(), item) << "a step renews the walk to the same item";

    self->EatItemAction.Invoke(item);
    EXPECT_EQ(ai->targetItem.get(), nullptr);
    EXPECT_EQ(ai->aiVariables.lastInViewItemsCdtionalCount, 0);

    ai->SetAIAction(RoleAIAction::Idle);
    EXPECT_FALSE(ai->HasTargetPoint());
    ai->aiVariables.lastInViewItemsCdtionalCount = 3;
    self->EatItemAction.Invoke(item);
    EXPECT_EQ(ai->aiVariables.lastInViewItemsCdtionalCount, 3) << "the state no longer listens";
}

// With no item in view, wanting one clears both targets and starts no walk.
TEST_F(EatItemStateTest, WithNoItemInViewBothTargetsAreClearedAndNoPathStarts) {
    StartDuel({0, 0, -6}, {0, 0, 8});
    ai->SetTargetRole(threat);
    ai->SetAIAction(RoleAIAction::EatItem);
    EXPECT_EQ(State<RoleEatItemState>(AIConst::AIEatItemState)->initNearestItem.get(), nullptr);
    EXPECT_EQ(ai->targetRole.get(), nullptr);
    EXPECT_EQ(ai->targetItem.get(), nullptr);
    EXPECT_FALSE(ai->HasTargetPoint());
}

// An item eaten by someone else ends the walk at the next step.
TEST_F(EatItemStateTest, AnItemEatenMeanwhileIsForgottenAtTheNextStep) {
    StartWithItemAt({0, 0, -6}, {2, 0, -4});
    MapItem* item = FirstItem();
    ASSERT_NE(item, nullptr);
    ai->aiVariables.inViewItems[0] = item;
    ai->aiVariables.inViewItemsCount = 1;
    ai->SetAIAction(RoleAIAction::EatItem);
    ASSERT_EQ(ai->targetItem.get(), item);
    item->Eaten = true;
    Step();
    EXPECT_EQ(ai->targetItem.get(), nullptr);
}

} // namespace
} // namespace Zor
