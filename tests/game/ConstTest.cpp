/*
 * Checks that the layer names the game uses exist in the layer table the fixture provides, and
 * that the centre-of-mass list spans the expected bone indices. Only the first check needs the
 * fixture; the second compares constants alone.
 */
#include "tests/game/pools/PoolFixture.h"

#include "game/Const.h"

#include <set>

namespace Zor {
namespace {

// The shared constants against the shipped layer table.
using ConstTest = PoolFixture;

TEST_F(ConstTest, EveryLayerNameIsALayerOfTheShippedTable) {
    for (const char* name :
         {Const::RoleLayerMask, Const::BattleCoinMask, Const::GroundLayerMask, Const::WallLayerMask,
          Const::ItemLayerName, Const::WinLayerMask, Const::WallParentLayerMask, Const::WallSingleLayerMask,
          Const::RolePickMask, Const::BlockMask, Const::OnlyGroundMask, Const::RiderMask, Const::BallMask}) {
        EXPECT_GE(engine::LayerMask::NameToLayer(name), 0) << name;
    }
}

TEST(ConstCentreOfMass, TheBodyBonesCountAndHandsAndNecksDoNot) {
    // The set sorts and drops duplicates, so its size counts distinct parts and its ends are the
    // lowest and highest index.
    const std::set<int> parts(Const::CalMassPartIdx.begin(), Const::CalMassPartIdx.end());
    EXPECT_EQ(parts.size(), 13u);
    EXPECT_EQ(*parts.begin(), Const::RootIdx);
    EXPECT_EQ(*parts.rbegin(), Const::LeftFootIdx);
    for (const int left : {Const::RightHandIdx, Const::LeftHandIdx, Const::Neck1, Const::Neck2}) {
        EXPECT_EQ(parts.count(left), 0u) << left;
    }
}

} // namespace
} // namespace Zor
