/*
 * Checks what a player builds, furnishes and wears, through the home and dress archives. Changes
 * go through the static setters and are read back from memory, from the stored document, or after
 * Restart(), which reloads the archives from storage. Where memory and storage are meant to
 * differ, as with a dress that is only tried on, the test looks at both sides.
 */
#include "ArchiveFixture.h"

#include "data/archives/DressArchive.h"
#include "data/archives/HomeArchives.h"

namespace {

using namespace Zor;

using HomeArchivesTest = ArchiveTest;

TEST_F(HomeArchivesTest, BridgesGrowBySegment) {
    Start();
    EXPECT_EQ(HomeArchives::GetBridgeLength("Bridge1"), 0);
    // Each call adds one segment to the same bridge, so three calls give length 3, in memory and
    // in the file.
    for (int i = 0; i < 3; ++i) {
        HomeArchives::AddBridge("Bridge1");
    }
    EXPECT_EQ(HomeArchives::GetBridgeLength("Bridge1"), 3);
    EXPECT_EQ(Stored<HomeDoc>(File("HOME")).bridgeitem().at("Bridge1"), 3);
}

TEST_F(HomeArchivesTest, FurnitureReplacesTheSlotAndIsListedOnce) {
    Start();
    EXPECT_FALSE(HomeArchives::GetItem(EHomePlace::LivingRoomShafa));
    HomeArchives::SetItem(EHomePlace::LivingRoomShafa, "Sofa1");
    // The same furniture goes into a second place, which must not list it twice.
    HomeArchives::SetItem(EHomePlace::LivingRoomDeng, "Sofa1");
    HomeArchives::SetItem(EHomePlace::LivingRoomShafa, "Sofa2");

    EXPECT_EQ(HomeArchives::GetItem(EHomePlace::LivingRoomShafa), "Sofa2");
    // The places and the list of furniture are stored apart. Replacing Sofa1 in the first place
    // changes only that place; Sofa1 stays listed, and Sofa2 joins behind it.
    const HomeDoc stored = Stored<HomeDoc>(File("HOME"));
    EXPECT_EQ(stored.homepositem().at(static_cast<int>(EHomePlace::LivingRoomShafa)), "Sofa2");
    EXPECT_EQ(stored.homepositem().at(static_cast<int>(EHomePlace::LivingRoomDeng)), "Sofa1");
    EXPECT_EQ(std::vector<std::string>(stored.homeitemlist().begin(), stored.homeitemlist().end()),
              (std::vector<std::string>{"Sofa1", "Sofa2"}));

    Restart();
    // Two places are filled, although SetItem() was called three times.
    EXPECT_EQ(HomeArchives::homeItemDic().size(), 2u);
    EXPECT_EQ(HomeArchives::GetItem(EHomePlace::LivingRoomDeng), "Sofa1");
}

TEST_F(HomeArchivesTest, DiamondsAreCollectedWithABedroomOrALivingRoom) {
    Start();
    // A court alone does not allow collecting; this shows that not just any building counts.
    HomeArchives::AddBuilding("BasketballCourt");
    EXPECT_FALSE(HomeArchives::CheckCanCollectDiamond());
    HomeArchives::AddBuilding("Bedroom");
    EXPECT_TRUE(HomeArchives::CheckCanCollectDiamond());
    Restart();
    EXPECT_TRUE(HomeArchives::CheckBuilding("BasketballCourt"));
    EXPECT_TRUE(HomeArchives::CheckCanCollectDiamond());
}

using DressArchiveTest = ArchiveTest;

TEST_F(DressArchiveTest, InitialDressIsGivenAndSavedAtSetUp) {
    DressDoc dress;
    dress.add_dresslist("Dress_5");
    // Both documents have to be stored before Start(), because the launch is what reads them and
    // adds the initial dress.
    StoreReturningPlayer({});
    ASSERT_TRUE(Framework::LoadSaveSystem::SaveMessage(dress, "DRESS"));
    Start();
    EXPECT_TRUE(DressArchive::HasDress("Dress_0"));
    EXPECT_TRUE(DressArchive::HasDress("Dress_5"));
    // Dress_5 was stored and Dress_0 is added to it, which makes two. The next launch finds
    // Dress_0 present and has no reason to save.
    EXPECT_EQ(Stored<DressDoc>(File("DRESS")).dresslist_size(), 2);

    WatchSaves("DRESS");
    Restart();
    EXPECT_FALSE(Saved("DRESS"));
}

TEST_F(DressArchiveTest, TriedDressIsWornInMemoryOnly) {
    Start();
    DressArchive::AddDress("Hat1");
    DressArchive::SetDressUsed(1, "Hat1");
    WatchSaves("DRESS");
    // Hat2 was not added to the player's dresses, so trying on does not depend on owning.
    DressArchive::SetDressTry(1, "Hat2");
    EXPECT_FALSE(Saved("DRESS"));
    EXPECT_TRUE(DressArchive::CheckItemDressed(1, "Hat2"));
    // Memory now wears Hat2 while the document keeps Hat1. Any later save therefore writes Hat1,
    // and the relaunch below brings it back.
    EXPECT_EQ(docs().dressDoc()->curdress().at(1), "Hat1");

    Restart();
    EXPECT_TRUE(DressArchive::CheckItemDressed(1, "Hat1"));
}

TEST_F(DressArchiveTest, TakingOffStoresTheEmptyId) {
    Start();
    DressArchive::AddDress("Hat1");
    DressArchive::SetDressUsed(1, "Hat1");
    DressArchive::SetDressUsed(1, "");
    EXPECT_FALSE(DressArchive::CheckItemDressed(1, "Hat1"));
    // An empty place does not count as wearing the initial dress, and place 2, which was not set
    // at all, reads as not dressed.
    EXPECT_FALSE(DressArchive::CheckItemDressed(1, "Dress_0"));
    EXPECT_FALSE(DressArchive::CheckItemDressed(2, "Hat1"));
    // The entry for place 1 stays in the map with an empty id instead of being erased, so at()
    // finds it.
    EXPECT_EQ(Stored<DressDoc>(File("DRESS")).curdress().at(1), "");
}

} // namespace
