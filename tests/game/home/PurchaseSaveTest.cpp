#include "tests/game/home/BuildingPlotFixture.h"
#include "tests/screens/common/ErrorLines.h"

#include "data/archives/HomeArchives.h"
#include "data/docs/LoadSaveSystem.h"
#include "data/docs/SaveJournal.h"
#include "data/docs/userInfo.pb.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

namespace Zor {
namespace {

namespace fs = std::filesystem;
using Framework::LoadSaveSystem;
using Framework::SaveJournal;

// The bridge plank bought on the shipped home island: its gold and the plank are one save.
class PurchaseSaveTest : public BuildingPlotFixture {
protected:
    // The gold and the bridge's planks as stored, read as the next launch reads them.
    static std::pair<int, int> Stored() {
        CommonItemDoc items;
        HomeDoc home;
        EXPECT_TRUE(LoadSaveSystem::LoadMessage(items, "COMMON_ITEM"));
        EXPECT_TRUE(LoadSaveSystem::LoadMessage(home, "HOME"));
        const auto gold = items.itemdic().find("Coin");
        const auto planks = home.bridgeitem().find("Bridge_1");
        return {gold == items.itemdic().end() ? 0 : gold->second,
                planks == home.bridgeitem().end() ? 0 : planks->second};
    }
};

// A save that cannot be finished shows whether the two were one: two saves would still store the
// payment without the plank, one stores neither.
TEST_F(PurchaseSaveTest, APlankAndItsGoldAreStoredInOneSaveThatLandsWholeOrNotAtAll) {
    ASSERT_NE(AtHome(), nullptr);
    ASSERT_NE(Bridge(), nullptr);
    const int price = BridgeTrigger::PlankPrice();
    SetGold(3 * price);
    ASSERT_EQ(Stored(), std::make_pair(3 * price, 0));
    OpenFrom(*Bridge(), Framework::BridgeUI, BridgeTrigger::kOpenDelay);

    // A folder where the save's journal goes makes storing it fail.
    const fs::path journal = SaveJournal::Path(LoadSaveSystem::savePath());
    fs::create_directories(journal / "in the way");
    {
        ErrorLines errors;
        TapConfirm(Framework::BridgeUI);
        ASSERT_EQ(errors.lines.size(), 1u);
        EXPECT_NE(errors.lines[0].find("cannot save the documents COMMON_ITEM and HOME"), std::string::npos)
            << errors.lines[0];
    }
    EXPECT_EQ(HomeArchives::GetBridgeLength("Bridge_1"), 1);
    EXPECT_EQ(Stored(), std::make_pair(3 * price, 0)) << "neither the payment nor the plank is stored";

    fs::remove_all(journal);
    TapConfirm(Framework::BridgeUI);
    EXPECT_EQ(HomeArchives::GetBridgeLength("Bridge_1"), 2);
    EXPECT_EQ(Stored(), std::make_pair(price, 2));
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_TRUE(SaveJournal::StagedFiles(LoadSaveSystem::savePath()).empty());
}

} // namespace
} // namespace Zor
