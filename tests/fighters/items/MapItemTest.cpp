/*
 * Checks that map item rows lead to pick-ups a fighter's touch can reach, and what touching one
 * does. The tests spawn an item by row id, move a fighter's rCurPosRoot onto it and step frames,
 * so the pick-up runs through the trigger relay rather than a direct call. Fighters start ten
 * units away and are moved only after the item exists. An eaten map item is destroyed, so its end
 * is watched through a Ref, while a diamond is checked only for its template values.
 */
#include "tests/fighters/items/ItemFixture.h"

#include "data/static/SDItem.h"
#include "data/static/SDMapItem.h"
#include "data/static/SDRandomMapItem.h"
#include "fighters/items/ItemCollisionHolder.h"
#include "fighters/items/MapItem.h"

#include "engine/assets/Prefab.h"
#include "engine/physics/Collider.h"
#include "engine/serial/Instantiate.h"

#include <string>

namespace Zor {
namespace {

constexpr const char* kMapItemFolder = "Assets/ABData/Prefabs/MapItems/";

class MapItemTest : public ItemTest {
protected:
    // The map item of that id made from its row's template at point, as the spawner makes it.
    MapItem* SpawnMapItem(const std::string& id, const glm::vec3& point) {
        // A missing row or template records a failure and gives null. A template without a MapItem
        // component gives null too, but records nothing here, so each caller asserts on the result
        // before using it.
        const StaticData::SDRandomMapItem* row = StaticData::SDRandomMapItem::GetData(id);
        if (!row) {
            ADD_FAILURE() << "no row " << id;
            return nullptr;
        }
        auto prefab = engine::Assets::LoadPrefab(kMapItemFolder + row->prefabPath);
        if (!prefab) {
            ADD_FAILURE() << "no template " << row->prefabPath;
            return nullptr;
        }
        engine::GameObject* object = engine::Instantiate(*prefab, point, glm::quat(1, 0, 0, 0));
        MapItem* item = object->GetComponent<MapItem>();
        if (item) {
            item->Init(id, point);
        }
        return item;
    }
};

// Every pick-up a character can touch is on the item layer and relays its trigger to its item.
void ExpectTouchable(const BaseItem* item) {
    // The fatal checks below leave only this helper, not the test that called it, so a caller's
    // later lines still run after one fails.
    EXPECT_EQ(item->gameObject()->layer(), engine::LayerMask::NameToLayer("Item"));
    ASSERT_FALSE(item->collisionHolders.empty());
    for (const engine::Ref<ItemCollisionHolder>& relay : item->collisionHolders) {
        ASSERT_TRUE(relay);
        ASSERT_NE(relay->col(), nullptr);
        EXPECT_TRUE(relay->col()->isTrigger());
    }
}

TEST_F(MapItemTest, EveryMapItemRowHasATouchableTemplateOfItsKind) {
    ASSERT_FALSE(StaticData::SDRandomMapItem::dataList.empty());
    for (const StaticData::SDRandomMapItem& row : StaticData::SDRandomMapItem::dataList) {
        SCOPED_TRACE(row.id);
        MapItem* item = SpawnMapItem(row.id, {0, 0, 0});
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->type, ItemType::MapItem);
        EXPECT_EQ(item->mapItemName, row.id);
        // Compares addresses: the item must point at the table's own row, not at an equal copy.
        EXPECT_EQ(item->sdRandomItem(), &row);
        ExpectTouchable(item);
        // Destroys the item at once, because the next row's item is spawned at the same point.
        engine::Runtime::Get().DestroyNow(item->gameObject());
    }
    for (const StaticData::SDMapItem& level : StaticData::SDMapItem::dataList) {
        // Cuts the level suffix at the last underscore, so an id such as Speed_2 would look up
        // Speed. An id without an underscore is kept whole, since rfind then gives npos.
        const std::string id = level.id.substr(0, level.id.rfind('_'));
        EXPECT_NE(StaticData::SDRandomMapItem::GetData(id), nullptr)
            << level.id << " has no map item to spawn";
    }
}

TEST_F(MapItemTest, TheDiamondTemplateIsACommonItemWithAnItemRow) {
    Diamond* diamond = SpawnDiamond({0, 0, 0});
    ASSERT_NE(diamond, nullptr);
    EXPECT_EQ(diamond->type, ItemType::Common);
    EXPECT_NE(StaticData::SDItem::GetData(diamond->itemID), nullptr) << diamond->itemID;
    EXPECT_EQ(diamond->count, 1);
    ExpectTouchable(diamond);
}

TEST_F(MapItemTest, AFighterTouchingAMapItemEatsItAndTheItemIsGone) {
    Player* slot = MakeSlot(1);
    Role* picker = MakePicker({0, 1, 10}, slot);
    std::vector<BaseItem*> eaten;
    picker->EatItemAction.Add([&eaten](BaseItem* item) { eaten.push_back(item); });
    MapItem* item = SpawnMapItem("Speed", {0, 0, 0});
    ASSERT_NE(item, nullptr);
    // The Ref turns false when the item is destroyed, which the raw pointer could not show.
    const engine::Ref<MapItem> ref = item;
    // With the fighter still ten units off, these frames show that the item does not vanish by
    // itself.
    Frames(2);
    EXPECT_TRUE(ref);
    picker->rCurPosRoot->SetPosition({0, 1, 0});
    Frames(3);
    EXPECT_FALSE(ref) << "eaten map items are destroyed";
    // The stored pointer is only counted, because the item it names is already destroyed.
    EXPECT_EQ(eaten.size(), 1u);
}

TEST_F(MapItemTest, TwoFightersReachingAMapItemInOneStepEatItOnceBetweenThem) {
    Role* a = MakePicker({10, 1, 0}, MakeSlot(1));
    Role* b = MakePicker({-10, 1, 0}, MakeSlot(2));
    int eaten = 0;
    // Both fighters add to one counter, so a second eating by either of them would make it 2.
    for (Role* role : {a, b}) {
        role->EatItemAction.Add([&eaten](BaseItem*) { ++eaten; });
    }
    MapItem* item = SpawnMapItem("Energy", {0, 0, 0});
    ASSERT_NE(item, nullptr);
    Frames(2);
    // The item stays until the end of the frame it is eaten in, so both touches reach it.
    a->rCurPosRoot->SetPosition({0.3f, 1, 0});
    b->rCurPosRoot->SetPosition({-0.3f, 1, 0});
    Frames(3);
    EXPECT_EQ(eaten, 1);
}

TEST_F(MapItemTest, ADeadFighterWalksOverAMapItemWithoutTakingIt) {
    Role* picker = MakePicker({0, 1, 10}, MakeSlot(1));
    picker->IsDead = true;
    MapItem* item = SpawnMapItem("Power", {0, 0, 0});
    ASSERT_NE(item, nullptr);
    Frames(2);
    picker->rCurPosRoot->SetPosition({0, 1, 0});
    Frames(3);
    // The raw pointer can still be read here because a refused item is not destroyed.
    EXPECT_FALSE(item->Eaten);
    EXPECT_FALSE(item->pickedRole);
}

} // namespace
} // namespace Zor
