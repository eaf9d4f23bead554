/*
 * Drives the home closet by taps and checks what follows on the screen's own objects, on the
 * preview fighter, in the worn-costume data in memory and on disk, and on the user's fighter at
 * home. Ownership and the worn slot are set through DressArchive before the screen opens, so that
 * the entries come up in a known state. A tap on an entry only selects it, while its Dress and
 * TakeOff buttons change what is stored. The later tests follow the preview's lifetime through
 * three ways out: the close click, a direct CloseUI and a scene change.
 */
#include "ClosetFixture.h"

#include "fighters/input/RoleInput.h"
#include "fighters/role/Role.h"
#include "game/spawning/GameResMng.h"
#include "screens/LanguageHelper.h"

#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <algorithm>
#include <vector>

namespace Zor {
namespace {

// Tab numbers and costume slots are the same numbers: these are compared with curDisPlayType and
// also index Items, WornItem and curDressedItem.
constexpr int kSkin = 0;
constexpr int kHead = 1;

class ClosetScreenTest : public ClosetFixture {
protected:
    // The head tab with the cap owned and nothing worn on the head.
    void OnHeadTabOwningTheCap() {
        ASSERT_NE(AtHome(), nullptr);
        Own("Head_Cap");
        // Emptied before the screen opens, so the cap's entry offers its Dress button, which TapAt
        // can only press while it is shown.
        DressArchive::SetDressUsed(kHead, "");
        Open();
        TapAt("Bottom/HeadBtn");
    }
    // A slot can hold an item with an empty id, so a non-null item alone does not mean something
    // is worn. A missing preview also gives false, so an expected false does not show that a
    // preview exists.
    static bool PreviewWears(int slot) {
        const RoleDress* dress = Preview();
        return dress && dress->WornItem(slot) && !dress->WornItem(slot)->itemId.empty();
    }
    // The costume entries shown under the list content, in their order on the screen.
    static std::vector<std::string> ShownOrder() {
        std::vector<std::string> names;
        if (const engine::GameObject* content = Child(kId, kContent)) {
            for (const engine::Transform* child : content->transform()->children()) {
                // Tests the entry's own active flag, so entries that are switched off stay out of
                // the list while the rest keep their child order.
                if (child->gameObject()->activeSelf()) {
                    names.push_back(child->gameObject()->name);
                }
            }
        }
        return names;
    }
};

TEST_F(ClosetScreenTest, EveryChildTheScreenAsksForIsInItsTemplate) {
    ASSERT_NE(AtHome(), nullptr);
    Open();
    // The skin tab is not tapped because opening already shows it. The four others are visited
    // before the log is read, so that anything logged while they are filled is caught too.
    for (const char* tab : {"Bottom/HeadBtn", "Bottom/BackBtn", "Bottom/FootBtn", "Bottom/NeckBtn"}) {
        TapAt(tab);
    }
    for (const std::string& line : log.lines) {
        EXPECT_EQ(line.find("UICloset"), std::string::npos) << line;
    }
    ASSERT_NE(Handler(), nullptr);
    // Compares each slot with the static data, so a costume row that gets no list item fails here
    // even if nothing was logged.
    for (int slot = 0; slot < UIClosetHandler::kSlotCount; ++slot) {
        EXPECT_EQ(Handler()->Items(slot).size(), StaticData::SDDress::GetByType(slot).size()) << "slot " << slot;
    }
}

TEST_F(ClosetScreenTest, OwnedPiecesComeFirstEachGroupByRisingPrice) {
    ASSERT_NE(AtHome(), nullptr);
    struct Case {
        const char* id;
        int gold;
        bool owned;
    };
    // The input is ordered neither by ownership nor by price. Price alone would give 50, 100, 200,
    // 300; with owned pieces first the result is 100, 300, then 50, 200.
    const std::vector<Case> cases = {{"SortOwned300", 300, true}, {"SortFree50", 50, false},
                                     {"SortOwned100", 100, true}, {"SortFree200", 200, false}};
    std::vector<StaticData::SDDress> rows(cases.size());
    std::vector<DressItem> items;
    for (size_t i = 0; i < cases.size(); ++i) {
        rows[i].id = cases[i].id;
        rows[i].gold = cases[i].gold;
        if (cases[i].owned) {
            Own(cases[i].id);
        }
    }
    // Each item is built on the address of its row. The rows vector has its full size from the
    // start and must not grow after this, or those pointers would dangle.
    for (const StaticData::SDDress& row : rows) {
        items.emplace_back(&row, nullptr);
    }
    // CompareTo is a three-way comparison; a negative result means a goes before b, which gives
    // std::sort the strict order it needs.
    std::sort(items.begin(), items.end(), [](const DressItem& a, const DressItem& b) { return a.CompareTo(b) < 0; });
    std::vector<int> prices;
    for (const DressItem& item : items) {
        prices.push_back(item.sdDress->gold);
    }
    EXPECT_EQ(prices, (std::vector<int>{100, 300, 50, 200}));
}

TEST_F(ClosetScreenTest, TheListShowsTheOwnedSkinAheadOfTheOneNotOwned) {
    ASSERT_NE(AtHome(), nullptr);
    // The expected order depends on this starting wardrobe, so a change to the default costumes
    // stops the test here instead of failing as a sorting error.
    ASSERT_TRUE(DressArchive::HasDress("Skin_Cream"));
    ASSERT_FALSE(DressArchive::HasDress("Skin_Pink"));
    Open();
    EXPECT_EQ(ShownOrder(), (std::vector<std::string>{"Skin_Cream", "Skin_Pink"}));
    EXPECT_TRUE(Shown(Entry("Skin_Pink") + "/NotOwn"));
    EXPECT_FALSE(Shown(Entry("Skin_Pink") + "/Dress"));
    EXPECT_TRUE(Shown(Entry("Skin_Cream") + "/Dress"));
    for (const char* hidden : {"/Buy", "/Try", "/SelectBorder"}) {
        EXPECT_FALSE(Shown(Entry("Skin_Cream") + hidden)) << hidden;
    }
    EXPECT_EQ(TextOf(kId, Entry("Skin_Cream") + "/Name"), LanguageHelper::GetText("Dress_Skin_Cream"));
}

TEST_F(ClosetScreenTest, OpeningAlwaysStartsOnTheSkinTab) {
    OnHeadTabOwningTheCap();
    EXPECT_EQ(Handler()->curDisPlayType(), kHead);
    // Closed while on the head tab, so the reopened screen has a different tab to come back from.
    CloseClick();
    EXPECT_FALSE(Shown("Bottom"));
    Open();
    EXPECT_EQ(Handler()->curDisPlayType(), kSkin);
    EXPECT_TRUE(Shown("Bottom/SkinBtn/Selected"));
    EXPECT_FALSE(Shown("Bottom/SkinBtn/UnSelect"));
    EXPECT_TRUE(Shown("Bottom/HeadBtn/UnSelect"));
    EXPECT_FALSE(Shown("Bottom/HeadBtn/Selected"));
    EXPECT_TRUE(Shown(Entry("Skin_Cream")));
    EXPECT_FALSE(Shown(Entry("Head_Cap")));
}

TEST_F(ClosetScreenTest, AWornCostumeIsSavedAndShowsOnTheHomeFighterOnceTheScreenHides) {
    OnHeadTabOwningTheCap();
    TapAt(Entry("Head_Cap") + "/Dress");
    EXPECT_EQ(DressArchive::curDressedItem().at(kHead), "Head_Cap");
    // Read before the close click: the tap on Dress must itself save, without waiting for the
    // screen to close.
    EXPECT_EQ(WornOnDisk(kHead), "Head_Cap");
    EXPECT_TRUE(PreviewWears(kHead));
    EXPECT_TRUE(Shown(Entry("Head_Cap") + "/Dressed"));
    EXPECT_TRUE(Shown(Entry("Head_Cap") + "/TakeOff"));
    EXPECT_FALSE(Shown(Entry("Head_Cap") + "/Dress"));
    CloseClick();
    ASSERT_NE(Self(), nullptr);
    ASSERT_NE(Self()->rDress, nullptr);
    const RoleDressItem* cap = Self()->rDress->WornItem(kHead);
    ASSERT_NE(cap, nullptr);
    EXPECT_EQ(cap->itemId, "Head_Cap") << "the home fighter does not wear the cap";
    EXPECT_TRUE(cap->gameObject);
}

TEST_F(ClosetScreenTest, TakingOffTheWornHeadPieceStoresAnEmptySlot) {
    OnHeadTabOwningTheCap();
    TapAt(Entry("Head_Cap") + "/Dress");
    TapAt(Entry("Head_Cap") + "/TakeOff");
    EXPECT_EQ(DressArchive::curDressedItem().at(kHead), "");
    EXPECT_EQ(WornOnDisk(kHead), "");
    EXPECT_FALSE(PreviewWears(kHead));
    EXPECT_TRUE(Shown(Entry("Head_Cap") + "/Dress"));
    EXPECT_FALSE(Shown(Entry("Head_Cap") + "/Dressed"));
}

TEST_F(ClosetScreenTest, SwitchingTabsUndoesPiecesOnlySelectedOnThePreview) {
    OnHeadTabOwningTheCap();
    // Taps the entry itself and not its Dress button, so the cap goes on the preview without being
    // stored as worn.
    TapAt(Entry("Head_Cap"));
    EXPECT_TRUE(Shown(Entry("Head_Cap") + "/SelectBorder"));
    EXPECT_TRUE(PreviewWears(kHead)) << "a selected owned piece dresses the preview";
    TapAt("Bottom/BackBtn");
    EXPECT_FALSE(PreviewWears(kHead));
    EXPECT_EQ(Handler()->SelectedItem(kHead), nullptr);
    // A slot missing from the map and a slot holding an empty id both count as nothing worn;
    // count() keeps at() from being called on a missing key.
    EXPECT_EQ(DressArchive::curDressedItem().count(kHead) ? DressArchive::curDressedItem().at(kHead) : "", "");
    CloseClick();
    const RoleDressItem* worn = Self()->rDress->WornItem(kHead);
    EXPECT_TRUE(!worn || worn->itemId.empty()) << "the home fighter wears a piece only selected";
}

TEST_F(ClosetScreenTest, APieceNotOwnedIsOnlyFramedAndTheToastSaysWhereToWinIt) {
    ASSERT_NE(AtHome(), nullptr);
    ASSERT_FALSE(DressArchive::HasDress("Skin_Pink"));
    // The notice screen is opened first so that its view exists when its texts are searched below.
    MainObject()->uiMgr->OpenUISync(Framework::NoticeUI);
    Open();
    const engine::Material* before = Preview() ? Preview()->bodyMaterial() : nullptr;
    ASSERT_NE(before, nullptr);
    // Keeps the texture and not the material for comparison, because the skin is judged by the
    // texture the body shows.
    const auto* skinBefore = before->mainTexture().get();
    TapAt(Entry("Skin_Pink"));
    EXPECT_TRUE(Shown(Entry("Skin_Pink") + "/SelectBorder"));
    EXPECT_FALSE(Shown(Entry("Skin_Pink") + "/Dress"));
    EXPECT_EQ(Preview()->bodyMaterial()->mainTexture().get(), skinBefore) << "the preview put on a piece not owned";
    EXPECT_EQ(DressArchive::curDressedItem().count(kSkin) ? DressArchive::curDressedItem().at(kSkin) : "", "");
    Frames(90);
    bool told = false;
    std::vector<engine::Text*> texts;
    View(Framework::NoticeUI)->GetComponentsInChildren(texts, true);
    for (const engine::Text* text : texts) {
        told = told || text->text() == LanguageHelper::GetText(UIClosetHandler::kNotOwnedTip);
    }
    EXPECT_TRUE(told);
}

TEST_F(ClosetScreenTest, ThePreviewFighterJoinsNoGameListAndGoesWithTheCloseClick) {
    ASSERT_NE(AtHome(), nullptr);
    const size_t slots = MainObject()->playersDic.size();
    Open();
    Framework::RenderObject* rig = Handler()->mainRender();
    ASSERT_NE(rig, nullptr);
    // A Ref turns false once its object is destroyed, which is what the check after the close
    // click relies on; a raw pointer could not show that.
    engine::Ref<Role> preview(rig->targetGo ? rig->targetGo->GetComponent<Role>() : nullptr);
    ASSERT_TRUE(preview);
    EXPECT_TRUE(preview->realControll);
    EXPECT_EQ(preview->playerIdx, UIClosetHandler::kPreviewPlayerIdx);
    EXPECT_EQ(preview->GetPlayer(), nullptr);
    EXPECT_EQ(MainObject()->playersDic.size(), slots);
    const auto& alive = Spawning()->aliveRoles;
    EXPECT_EQ(std::count(alive.begin(), alive.end(), preview), 0);
    const auto& fighters = Spawning()->mainRoles;
    EXPECT_EQ(std::count(fighters.begin(), fighters.end(), preview), 0);
    // Outside the persistent scene, the preview does not outlive the scene it was made in.
    EXPECT_NE(preview->gameObject()->scene(), &engine::Runtime::Get().persistentScene());
    EXPECT_EQ(Self(), MainObject()->selfBattlePlayer->curRole.get()) << "the user's slot changed hands";
    EXPECT_TRUE(Self()->realControll);

    CloseClick();
    EXPECT_FALSE(preview) << "the preview fighter outlived its rig";
    EXPECT_EQ(Handler()->mainRender(), nullptr);
    EXPECT_EQ(Handler()->previewDress(), nullptr);
    // The next showing builds a new preview.
    Open();
    EXPECT_NE(Handler()->mainRender(), nullptr);
    EXPECT_NE(Handler()->previewDress(), nullptr);
}

TEST_F(ClosetScreenTest, ClosingTheScreenWhileOpenTakesThePreviewAndTheListsWithIt) {
    OnHeadTabOwningTheCap();
    engine::Ref<Framework::RenderObject> rig(Handler()->mainRender());
    ASSERT_TRUE(rig);
    // Closes through the UI manager instead of the close button. The handler is still used
    // afterwards, so it must have dropped its lists and preview itself and be able to fill them
    // again on the next Open.
    MainObject()->uiMgr->CloseUI(kId);
    Frames(2);
    EXPECT_FALSE(rig);
    EXPECT_TRUE(Handler()->Items(kHead).empty());
    EXPECT_TRUE(Handler()->tryedItemList.empty());
    Open();
    EXPECT_EQ(Handler()->curDisPlayType(), kSkin);
    EXPECT_TRUE(Shown(Entry("Skin_Cream")));
}

TEST_F(ClosetScreenTest, LeavingHomeWithTheClosetOpenTakesThePreviewAlongWithTheScene) {
    ASSERT_NE(AtHome(), nullptr);
    Open();
    engine::Ref<Framework::RenderObject> rig(Handler()->mainRender());
    ASSERT_TRUE(rig);
    MainObject()->StartLoadScene(GameType::NormalFight, true);
    ASSERT_GE(UntilStarted(GameType::NormalFight), 0);
    EXPECT_FALSE(rig);
    EXPECT_EQ(Handler()->mainRender(), nullptr);
    // A null view means the screen was closed, not merely hidden, when home was left.
    EXPECT_EQ(View(kId), nullptr) << "the home island left its closet open";
    EXPECT_TRUE(Handler()->Items(kSkin).empty());
}

TEST_F(ClosetScreenTest, TheUsersFighterStandsStillWhileTheClosetIsOpen) {
    ASSERT_NE(AtHome(), nullptr);
    Open();
    ASSERT_NE(Self()->rInput, nullptr);
    // Input is blocked on the user's own fighter, not the preview, and the close click must give
    // it back.
    EXPECT_FALSE(Self()->rInput->canInput);
    CloseClick();
    EXPECT_TRUE(Self()->rInput->canInput);
}

} // namespace
} // namespace Zor
