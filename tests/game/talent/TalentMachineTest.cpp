/*
 * Plays the talent slot machine from the detail screen's talent button to the stored talent, and
 * checks the price, the moving cells, the pick and the won screen. OpenMachine stores a weapon at
 * the top level with a given number of diamonds; the test then taps the spin button and lets
 * SpinToPick run frames until the machine stops. The picked row is read from the won screen and
 * compared with the archive, with the documents on disk and with the texts drawn. Some tests skip
 * the spin and open the won screen with a chosen row, since a spin's result is drawn at random.
 */
#include "TalentFixture.h"

#include "screens/LanguageHelper.h"
#include "screens/talent/UIGetPropertyHandler.h"
#include "screens/weapon/WeaponPropertyItem.h"

#include "data/static/SDWeaponUpgrade.h"
#include "engine/render/assets/Sprite.h"
#include "engine/render/assets/Texture2D.h"
#include "engine/ui/widgets/Button.h"

#include <algorithm>
#include <cmath>

namespace Zor {
namespace {

class TalentMachineTest : public TalentFixture {
protected:
    // Gives a readable placeholder when the won screen has no handler or row, so that a comparison
    // fails with a message rather than on a null pointer.
    static std::string PickedRow() {
        const UIGetPropertyHandler* won = UIGetPropertyHandler::Get();
        return won && won->row() ? won->row()->id : std::string("<none>");
    }
    // The relative luminance of a colour given in sRGB channels of 0 to 1.
    static float Luminance(float r, float g, float b) {
        // The channels are gamma-coded and have to be made linear before they are weighted. The
        // weights add up to 1, so white gives 1 and black 0.
        const auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * linear(r) + 0.7152f * linear(g) + 0.0722f * linear(b);
    }
    // The lowest contrast ratio of a value cell's text against its plate, over the band of the plate
    // the digits stand on (the middle of its height, left of the rating badge).
    static float GainContrast(engine::GameObject* cell) {
        const engine::Color ink = cell->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>()->color;
        const auto* plate = cell->transform()->Find("Icon")->gameObject()->GetComponent<engine::Image>();
        const engine::Sprite* sprite = plate->sprite().get();
        const auto* atlas = sprite ? dynamic_cast<const engine::Texture2D*>(sprite->texture().get()) : nullptr;
        // Zero is below any contrast a caller asks for, so a plate without a readable texture
        // fails there as well as here.
        if (!atlas) {
            ADD_FAILURE() << "the plate shows no picture";
            return 0;
        }
        const float inkLight = Luminance(ink.r, ink.g, ink.b);
        // Starts at the highest ratio there can be, white on black: 1.05 / 0.05 = 21.
        float lowest = 21;
        const engine::Rect& box = sprite->rect();
        for (float v = 0.3f; v <= 0.7f; v += 0.05f) {
            for (float u = 0.1f; u <= 0.7f; u += 0.05f) {
                // The sprite is a part of a larger texture, so the sample starts from its own
                // rectangle: with x 100 and width 200, u = 0.1 reads column 120.
                const engine::Color texel = atlas->GetPixel(static_cast<int>(box.x + u * box.width),
                                                            static_cast<int>(box.y + v * box.height));
                if (texel.a < 0.5f) {
                    continue;
                }
                // The plate's tint multiplies the texel, as it does on screen. The lighter value
                // goes over the darker one, so dark ink on a light plate is measured the same way:
                // luminances 1 and 0.18 give 1.05 / 0.23, about 4.57.
                const float ground =
                    Luminance(texel.r * plate->color.r, texel.g * plate->color.g, texel.b * plate->color.b);
                lowest = std::min(lowest, (std::max(inkLight, ground) + 0.05f) / (std::min(inkLight, ground) + 0.05f));
            }
        }
        return lowest;
    }
    // A missing cell answers -1000, far from the positions the tests expect, so the comparison
    // fails instead of dereferencing null.
    static float CellY(const std::string& column, int number) {
        engine::GameObject* cell =
            Child(kMachine, "Content/Bottom/ItemList/" + column + "/" + std::to_string(number));
        return cell ? cell->GetComponent<engine::RectTransform>()->anchoredPosition().y : -1000;
    }
};

TEST_F(TalentMachineTest, ASpinCostsThirtyDiamondsAndIsRefusedBelowThem) {
    ASSERT_NE(AtHome(), nullptr);
    for (int diamonds : {29, 30}) {
        SCOPED_TRACE(diamonds);
        OpenMachine("Spear", diamonds);
        ASSERT_TRUE(IsOpen(kMachine));
        TapIn(kMachine, kTry);
        const bool paid = diamonds >= UIRandomPropertyHandler::kPrice;
        EXPECT_EQ(Machine()->startRandom(), paid);
        EXPECT_EQ(PlayerArchive::diamond(), paid ? 0 : 29);
        // On the paid round this waits two full seconds for a toast that must not come, so the
        // button checks below see the machine well into its spin.
        EXPECT_EQ(ToastComes(LanguageHelper::GetText("UINotice_Baoshibuzu")), !paid);
        EXPECT_EQ(Child(kMachine, kTry)->GetComponent<engine::Button>()->interactable(), !paid);
        EXPECT_EQ(Child(kMachine, "Content/Try/Diamond")->activeSelf(), !paid);
        const auto* image = Child(kMachine, kTry)->GetComponent<engine::Image>();
        EXPECT_EQ(image->sprite() ? image->sprite()->name() : "<none>", paid ? "lhj-btn2" : "lhj-btn1");
        TapIn(kMachine, kTry);
        EXPECT_EQ(PlayerArchive::diamond(), paid ? 0 : 29) << "a second tap charges nothing more";
        if (paid) {
            // A paid spin cannot be closed, so this round has to run to its pick and close the won
            // screen before the next one starts.
            ASSERT_GE(SpinToPick(), 0);
            Frames(2);
            MainObject()->uiMgr->CloseUI(kWon);
        } else {
            MainObject()->uiMgr->CloseUI(kMachine);
            // The refusal's toast has to be gone first. Left on screen, it would be found in the
            // paid round, which expects none.
            FramesUntil([] { return !Toasted(LanguageHelper::GetText("UINotice_Baoshibuzu")); }, 60 * 10);
        }
        Close();
    }
}

TEST_F(TalentMachineTest, TheMachineClosesBeforeTheSpinForFreeAndNotAfterPaying) {
    ASSERT_NE(AtHome(), nullptr);
    OpenMachine("Hammer", 100);
    TapIn(kMachine, "Close");
    EXPECT_FALSE(IsOpen(kMachine));
    EXPECT_EQ(PlayerArchive::diamond(), 100);
    // The detail screen is still open under the closed machine, so its talent button works again
    // without another Open. The 100 diamonds are untouched until the spin takes 30.
    TapAt(std::string(kTalentBtns) + "/Upgrade");
    DismissAds();
    TapIn(kMachine, kTry);
    TapIn(kMachine, "Close");
    EXPECT_TRUE(IsOpen(kMachine)) << "the paid spin runs to its pick";
    EXPECT_EQ(PlayerArchive::diamond(), 70);
}

TEST_F(TalentMachineTest, BeforeTheSpinTheCellsDriftAndWrapToTheTopOfTheirColumn) {
    ASSERT_NE(AtHome(), nullptr);
    OpenMachine("Spear", 0);
    ASSERT_NE(Machine(), nullptr);
    PlaceRow(0, 100);
    // One frame at 50 units a second moves a cell about 0.83 down. From -169.5 that crosses the
    // lower limit, and the cell is lifted by 441 to about 270.67, while the row at 100 just drifts
    // to about 99.17.
    PlaceRow(1, -169.5f);
    Frames(1);
    EXPECT_NEAR(CellY("Left", 1), 100 - 50 * kFrame, 1e-3);
    EXPECT_NEAR(CellY("Right", 1), 100 - 50 * kFrame, 1e-3);
    EXPECT_NEAR(CellY("Left", 2), -169.5f - 50 * kFrame + 441, 1e-3);
    EXPECT_NEAR(CellY("Right", 2), -169.5f - 50 * kFrame + 441, 1e-3);
    const std::string& after = Machine()->propNameList()[1]->weaponId();
    EXPECT_EQ(after, Machine()->propValList()[1]->weaponId()) << "a wrapped row draws one talent for both cells";
    EXPECT_EQ(UIRandomPropertyItem::WeaponOf(after), "Spear");
    EXPECT_GE(NumberOf(after), 14);
    EXPECT_LE(NumberOf(after), 25);
}

TEST_F(TalentMachineTest, APickedTalentIsKeptAtOnceAndSurvivesAQuitBeforeTheWonScreenCloses) {
    ASSERT_NE(AtHome(), nullptr);
    OpenMachine("Spear", 30);
    TapIn(kMachine, kTry);
    ASSERT_GE(SpinToPick(), 0);
    Frames(2);
    EXPECT_FALSE(IsOpen(kMachine));
    ASSERT_TRUE(IsOpen(kWon));
    const std::string row = PickedRow();
    ASSERT_EQ(UIRandomPropertyItem::WeaponOf(row), "Spear");
    EXPECT_EQ(WeaponArchives::GetWeaponTalentId("Spear"), NumberOf(row));
    // TalentOnDisk loads the documents into a DocMgr of its own, so this compares the stored file
    // and not the archive in memory. It must hold before the won screen's button is tapped.
    EXPECT_EQ(TalentOnDisk("Spear"), NumberOf(row)) << "a quit now keeps the paid talent";
    const StaticData::SDWeaponUpgrade* won = StaticData::SDWeaponUpgrade::GetData(row);
    EXPECT_EQ(TextOf(kWon, "Bottom/ItemList/Left/2/Text"), UIRandomPropertyItem::NameText(won));
    EXPECT_EQ(TextOf(kWon, "Bottom/ItemList/Right/2/Text"), UIRandomPropertyItem::GainText(won));
    TapIn(kWon, "Button");
    EXPECT_FALSE(IsOpen(kWon));
    EXPECT_EQ(TalentOnDisk("Spear"), NumberOf(row));
    EXPECT_EQ(TextOf(kId, "Bottom/Upgrade/Talent/Title"), UIRandomPropertyItem::NameText(won))
        << "the detail screen shows the new talent";
    EXPECT_TRUE(log.Contains("talent id is " + std::to_string(NumberOf(row))));
    EXPECT_TRUE(log.Contains("origin Id is Spear"));
    EXPECT_FALSE(log.Contains("UI template") || log.Contains("UIRandomProperty") || log.Contains("UIGetProperty"))
        << "both templates hold every child their screens ask for:\n"
        << testing::PrintToString(log.lines);
}

TEST_F(TalentMachineTest, WhenNoCellStopsOnTheLineBySevenSecondsCellOnePicksItsRow) {
    ASSERT_NE(AtHome(), nullptr);
    OpenMachine("Bat", 30);
    TapIn(kMachine, kTry);
    // The cells start faster than their normal speed. The rows are set after the first cell has
    // slowed down, because the distances below are worked out for 50 units a second.
    const int slowing = FramesUntil(
        [] { return Machine()->propNameList()[0]->superSpeed() <= UIRandomPropertyItem::kNormalSpeed; }, 60 * 7);
    ASSERT_GE(slowing, 0);
    ASSERT_FALSE(Machine()->stopRandom());
    // Over the 1.4 s left at 50 units a second none of these comes within 5 units of the line.
    PlaceRow(0, 100);
    // In 1.4 s a cell falls 70 units: 100 goes to 30, -47 to -117 and 247 to 177. None gets as far
    // down as -170, so no row wraps and draws another talent after the first one's id is noted.
    PlaceRow(1, -47);
    PlaceRow(2, 247);
    const std::string first = Machine()->propNameList()[0]->weaponId();
    const int picked = SpinToPick();
    ASSERT_GE(picked, 0);
    // The tap's last frame and the two after it spun too; seven seconds are 420 frames.
    EXPECT_GE(slowing + picked + 3, 420);
    Frames(2);
    EXPECT_EQ(PickedRow(), first);
    EXPECT_EQ(WeaponArchives::GetWeaponTalentId("Bat"), NumberOf(first));
}

TEST_F(TalentMachineTest, AStoredTalentReplacesTheEarlierOneAndTheCharacterFightsWithIt) {
    ASSERT_NE(AtHome(), nullptr);
    Own("Spear", UIWeaponDetailHandler::MaxLvl, 0);
    WeaponArchives::SetWeaponTanlentId("Spear", 15);
    // The won screen is opened directly with row 20 while 15 is stored. The gain shown is still
    // counted from row 13, not from the earlier talent, and the fighter's value becomes the 3196
    // of row 20 itself.
    MainObject()->uiMgr->OpenUISync(kWon, {std::string("Spear_20")});
    Frames(2);
    EXPECT_EQ(TextOf(kWon, "Bottom/ItemList/Left/2/Text"), LanguageHelper::GetText("hitForce"));
    EXPECT_EQ(TextOf(kWon, "Bottom/ItemList/Right/2/Text"), "+532") << "Spear_20 knocks back 3196, Spear_13 2664";
    TapIn(kWon, "Button");
    EXPECT_EQ(WeaponArchives::GetWeaponTalentId("Spear"), 20);
    EXPECT_FLOAT_EQ(WeaponPropertyItem::GetSelfPropertyData("Spear", EWeaponProperty::hitForce), 3196);
}

TEST_F(TalentMachineTest, TheWonScreenShowsTheRatingsPictures) {
    struct RatingCase {
        const char* row;
        const char* icon;
        const char* rank;
    };
    // Three neighbouring rows of one weapon cover the three ratings. The plate and the badge are
    // checked separately, as they are two images with names of their own.
    const RatingCase cases[] = {{"Hammer_14", "lhj-2-b", "bji"}, {"Hammer_15", "lhj-2-a", "aji"},
                                {"Hammer_16", "lhj-2-s", "sji"}};
    ASSERT_NE(AtHome(), nullptr);
    for (const RatingCase& c : cases) {
        SCOPED_TRACE(c.row);
        MainObject()->uiMgr->OpenUISync(kWon, {std::string(c.row)});
        Frames(2);
        for (auto [path, expected] : {std::pair{"Bottom/ItemList/Right/2/Icon", c.icon},
                                      std::pair{"Bottom/ItemList/Right/2/Rank", c.rank}}) {
            const auto* image = Child(kWon, path)->GetComponent<engine::Image>();
            EXPECT_EQ(image->sprite() ? image->sprite()->name() : "<none>", expected);
        }
        MainObject()->uiMgr->CloseUI(kWon);
        Frames(2);
    }
}

// The gain reads on the plate of every rating, on the won screen and on the machine's cells.
TEST_F(TalentMachineTest, EveryRatingsGainReadsOnItsPlate) {
    // The ratio is the WCAG contrast, which asks for at least 4.5 to 1 for text of normal size.
    constexpr float kReadable = 4.5f;
    ASSERT_NE(AtHome(), nullptr);
    for (const char* row : {"Hammer_14", "Hammer_15", "Hammer_16"}) {
        MainObject()->uiMgr->OpenUISync(kWon, {std::string(row)});
        Frames(2);
        EXPECT_GE(GainContrast(Child(kWon, "Bottom/ItemList/Right/2")), kReadable) << row;
        MainObject()->uiMgr->CloseUI(kWon);
        Frames(2);
    }
    OpenMachine("Hammer", 0);
    ASSERT_NE(Machine(), nullptr);
    // The machine's cells hold talents drawn at random, so the won screen above covers the three
    // ratings and this loop covers the plates in the machine's own template.
    for (int number = 1; number <= 3; ++number) {
        EXPECT_GE(GainContrast(Child(kMachine, "Content/Bottom/ItemList/Right/" + std::to_string(number))), kReadable)
            << "cell " << number;
    }
}

TEST_F(TalentMachineTest, AMissingTalentRowLeavesItsCellEmptyWithAnErrorLine) {
    ASSERT_NE(AtHome(), nullptr);
    OpenMachine("Spear", 0);
    ASSERT_NE(Machine(), nullptr);
    UIRandomPropertyItem& cell = *Machine()->propValList()[0];
    // The talents a spin draws have numbers 14 to 25, so 99 has no row. No frame runs before the
    // checks, so the drifting column cannot wrap and fill the cell again.
    cell.RefreshData("Spear_99");
    EXPECT_EQ(cell.row(), nullptr);
    EXPECT_EQ(TextOf(kMachine, "Content/Bottom/ItemList/Right/1/Text"), "");
    EXPECT_TRUE(log.Contains("no talent row \"Spear_99\""));
}

} // namespace
} // namespace Zor
