#include "tests/game/talent/TalentFixture.h"

#include "data/archives/PlayerArchive.h"
#include "data/archives/WeaponArchives.h"
#include "data/docs/DocMgr.h"
#include "data/docs/userInfo.pb.h"
#include "screens/notices/MainScreens.h"

#include <gtest/gtest.h>

namespace Zor {
namespace {

// The slot machine's spin is paid at the tap and picks its talent seconds later: the two are one save.
class TalentSpinSaveTest : public TalentFixture {
protected:
    // The diamonds in the saved documents, as the next launch reads them; -1 without a record.
    static int DiamondsOnDisk() {
        engine::GameObject* object = engine::GameObject::Create("DiskDocs");
        DocMgr* docs = object->AddComponent<DocMgr>();
        EXPECT_TRUE(docs->LoadAllDocument(""));
        const auto& counters = docs->commonItemDoc()->itemdic();
        const auto found = counters.find("Diamond");
        const int diamonds = found != counters.end() ? found->second : -1;
        engine::Runtime::Get().DestroyNow(object);
        return diamonds;
    }
};

TEST_F(TalentSpinSaveTest, TheDiamondsOfASpinAreStoredWithTheTalentItPicks) {
    ASSERT_NE(AtHome(), nullptr);
    OpenMachine("Spear", 50);
    ASSERT_EQ(DiamondsOnDisk(), 50);
    TapIn(kMachine, kTry);
    EXPECT_EQ(PlayerArchive::diamond(), 20);
    EXPECT_EQ(DiamondsOnDisk(), 50) << "a quit during the spin keeps the diamonds, as nothing was picked";

    ASSERT_GE(SpinToPick(), 0);
    EXPECT_EQ(DiamondsOnDisk(), 20);
    EXPECT_EQ(TalentOnDisk("Spear"), WeaponArchives::GetWeaponTalentId("Spear"));
    EXPECT_FALSE(DocMgr::Get().saveGrouped()) << "later saves are stored at once again";
}

// However the machine goes away mid-spin, the saves do not wait for a pick that never comes.
TEST_F(TalentSpinSaveTest, AMachineClosedUnderItsSpinLetsTheSavesThrough) {
    ASSERT_NE(AtHome(), nullptr);
    OpenMachine("Spear", 50);
    TapIn(kMachine, kTry);
    ASSERT_TRUE(DocMgr::Get().saveGrouped());
    MainScreens::Close(kMachine);
    Frames(2);
    EXPECT_FALSE(DocMgr::Get().saveGrouped());
    EXPECT_EQ(DiamondsOnDisk(), 20);
    PlayerArchive::AddDiamonds(5);
    EXPECT_EQ(DiamondsOnDisk(), 25);
}

} // namespace
} // namespace Zor
