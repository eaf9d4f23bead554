#include "DocsFixture.h"

#include "data/docs/SaveJournal.h"

#include <functional>

namespace {

namespace fs = std::filesystem;
using Framework::LoadSaveSystem;
using Framework::SaveJournal;
using namespace Zor;

// The player had 100 gold and a sofa, then paid 40 for a lamp on a disk that could not take the save.
class PendingGroupTest : public DocsTest {
protected:
    // A launch in a fresh save folder, and the player's gold and sofa stored.
    void StartWithASofa() {
        fs::remove_all(LoadSaveSystem::savePath());
        Launch();
        ASSERT_TRUE(docs().LoadAllDocument(""));
        docs().AddCommonItem("Coin", 100, true);
        docs().homeDoc()->add_homeitemlist("Sofa");
        docs().SaveHomeDoc();
    }

    static void BuyTheLamp() {
        DocMgr::SaveGroup purchase;
        docs().AddCommonItem("Coin", -40, true);
        docs().homeDoc()->add_homeitemlist("Lamp");
        docs().SaveHomeDoc();
    }

    static int ItemsOnDisk() { return Stored<HomeDoc>(File("HOME")).homeitemlist_size(); }

    // The lamp is stored exactly when its payment is.
    static void ExpectWholeOrNone() {
        const bool paid = GoldOnDisk() <= 60;
        const bool bought = ItemsOnDisk() == 2;
        EXPECT_EQ(paid, bought) << "gold " << GoldOnDisk() << ", items " << ItemsOnDisk();
    }
};

// A full disk refuses the purchase at whichever of its files the space runs out; every later save is
// then tried while the disk is still full and again once space is back.
TEST_F(PendingGroupTest, APurchaseTheDiskRefusedIsStoredWholeByTheNextSaveOfAnyOfItsDocuments) {
    struct Later {
        const char* name;
        std::function<void()> save;
        // Whether the save shares a document with the purchase, and so stores it.
        bool storesThePurchase;
        // The gold the later save itself spends.
        int spends;
    };
    const Later laters[] = {
        {"the purse alone", [] { docs().AddCommonItem("Coin", -5, true); }, true, 5},
        {"the home alone", [] { docs().SaveHomeDoc(); }, true, 0},
        {"a group with the purse",
         [] {
             DocMgr::SaveGroup group;
             docs().AddCommonItem("Coin", -10, true);
             docs().weaponDoc()->add_weaponlist("Bow");
             docs().SaveWeaponDoc();
         },
         true, 10},
        {"a group of other documents",
         [] {
             DocMgr::SaveGroup group;
             docs().SaveWeaponDoc();
             docs().SaveDressItemDoc();
         },
         false, 0},
        {"another document alone", [] { docs().SaveAdsDoc(); }, false, 0},
    };
    const std::pair<const char*, std::function<fs::path()>> fulls[] = {
        {"at the purse", [] { return SaveJournal::StagedPath(File("COMMON_ITEM")); }},
        {"at the home", [] { return SaveJournal::StagedPath(File("HOME")); }},
        {"at the journal", [] { return SaveJournal::Path(LoadSaveSystem::savePath()); }},
    };
    for (const auto& [where, blocked] : fulls) {
        for (const Later& later : laters) {
            SCOPED_TRACE(std::string("full ") + where + ", then " + later.name);
            StartWithASofa();
            // A folder where the file goes fails its write as a full disk does, even for a privileged user.
            const fs::path full = blocked();
            fs::create_directories(full / "in the way");

            BuyTheLamp();
            EXPECT_EQ(GoldOnDisk(), 100);
            EXPECT_EQ(ItemsOnDisk(), 1);
            EXPECT_TRUE(docs().savePending());

            later.save();
            ExpectWholeOrNone();
            EXPECT_EQ(ItemsOnDisk(), 1) << "the disk is still full";

            fs::remove_all(full);
            later.save();
            ExpectWholeOrNone();
            const int spent = 2 * later.spends;
            EXPECT_EQ(GoldOnDisk(), later.storesThePurchase ? 60 - spent : 100);
            EXPECT_EQ(docs().savePending(), !later.storesThePurchase);

            // A purse-only save once space is back stores the lamp with it, never the payment alone.
            docs().AddCommonItem("Coin", 0, true);
            EXPECT_EQ(GoldOnDisk(), 60 - spent);
            EXPECT_EQ(ItemsOnDisk(), 2);
            EXPECT_FALSE(docs().savePending());
            DocMgr& next = Launch();
            ASSERT_TRUE(next.LoadAllDocument(""));
            EXPECT_EQ(next.homeDoc()->homeitemlist_size(), 2);
            EXPECT_EQ(next.commonItemDoc()->itemdic().at("Coin"), 60 - spent);
        }
    }
}

// The game is told once a run, at the first save that fails, even one before it listened.
TEST_F(PendingGroupTest, TheFirstFailedSaveOfTheRunIsToldOnce) {
    StartWithASofa();
    int told = 0;
    docs().SetSaveFailedCallback([&told] { ++told; });
    const fs::path full = SaveJournal::StagedPath(File("HOME"));
    fs::create_directories(full / "in the way");
    BuyTheLamp();
    EXPECT_EQ(told, 1);
    BuyTheLamp();
    docs().SaveHomeDoc();
    EXPECT_EQ(told, 1);

    Launch();
    ASSERT_TRUE(docs().LoadAllDocument(""));
    BuyTheLamp();
    docs().SetSaveFailedCallback([&told] { ++told; });
    EXPECT_EQ(told, 2) << "a failure before the game listened is told when it does";
    BuyTheLamp();
    EXPECT_EQ(told, 2);
}

} // namespace
