/*
 * Checks the popup that announces a grade: its pictures, texts, glow, language and closing. The
 * tests pick a row of the static grade table, open the popup with a pointer to that row, and
 * compare the sprites and texts on screen with the row's fields. Tapping the popup's button closes
 * it, which the loops do before they open the next one. Opened without a row, the popup is
 * expected to log an error.
 */
#include "SettingsFixture.h"

#include "data/static/SDGrade.h"
#include "framework/screens/UIController.h"
#include "screens/notices/MainScreens.h"
#include "screens/settings/LevelItem.h"
#include "screens/settings/UIGetGradeHandler.h"

#include "engine/render/assets/Texture2D.h"

#include <set>
#include <string>
#include <vector>

namespace Zor {
namespace {

class GetGradeScreenTest : public SettingsAtHomeFixture {
protected:
    // An unknown id fails the test but still returns the first row, so callers get a reference
    // into the static table either way.
    static const StaticData::SDGrade& Grade(const std::string& id) {
        for (const StaticData::SDGrade& row : StaticData::SDGrade::dataList) {
            if (row.id == id) {
                return row;
            }
        }
        ADD_FAILURE() << "no grade " << id;
        return StaticData::SDGrade::dataList.front();
    }
    // The popup is handed the row's address, not a copy, so callers pass rows that live in
    // dataList. Two frames then run before a test reads the screen.
    static void OpenPopup(const StaticData::SDGrade& grade) {
        MainScreens::Open(Framework::GetGrade, {&grade});
        Frames(2);
    }
    // Goes by the Image being enabled, not by the object being active; a missing object or Image
    // counts as not drawn.
    static bool TitleDrawn() {
        engine::GameObject* title = Child(Framework::GetGrade, "Title");
        const auto* picture = title ? title->GetComponent<engine::Image>() : nullptr;
        return picture && picture->enabled();
    }
};

TEST_F(GetGradeScreenTest, AGradeWithABannerShowsItsBadgesTitlesAndGlow) {
    const StaticData::SDGrade& grade = Grade("4");
    // Guards the data: the checks below fit a grade that has a banner picture, so a changed table
    // stops the test here.
    ASSERT_FALSE(grade.getTitle.empty());
    OpenPopup(grade);
    ASSERT_NE(UIGetGradeHandler::Get(), nullptr);
    EXPECT_EQ(SpriteName(Framework::GetGrade, "Icon"), grade.icon);
    EXPECT_TRUE(Active(Framework::GetGrade, "Icon/BarBg"));
    EXPECT_EQ(SpriteName(Framework::GetGrade, "Icon/BarBg"), grade.barBg);
    EXPECT_EQ(SpriteName(Framework::GetGrade, "Icon/BarBg/Image"), grade.samllIcon);
    EXPECT_TRUE(TitleDrawn());
    EXPECT_EQ(SpriteName(Framework::GetGrade, "Title"), grade.getTitle);
    EXPECT_EQ(SpriteName(Framework::GetGrade, "BaseTitle"), grade.title);
    EXPECT_TRUE(log.Contains(std::string("interstitial ads:") + UIGetGradeHandler::kInterstitialPlacement));
    EXPECT_TRUE(Active(Framework::GetGrade, grade.effect)) << "the grade's glow is on";
    EXPECT_FALSE(Active(Framework::GetGrade, "eft_grade_1")) << "and no other";
    const engine::Sprite* icon = SpriteOf(Framework::GetGrade, "Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(Child(Framework::GetGrade, "Icon")->GetComponent<engine::RectTransform>()->sizeDelta(),
              glm::vec2(icon->rect().width, icon->rect().height))
        << "at the sprite's own size";
}

TEST_F(GetGradeScreenTest, AGradeWithoutABannerSaysGradeUp) {
    const StaticData::SDGrade& grade = Grade("5");
    ASSERT_TRUE(grade.getTitle.empty());
    OpenPopup(grade);
    EXPECT_FALSE(TitleDrawn());
    EXPECT_EQ(TextOf(Framework::GetGrade, "Text"), LanguageHelper::GetText("upgrade_grade"));
    EXPECT_EQ(SpriteName(Framework::GetGrade, "BaseTitle"), grade.title);
}

TEST_F(GetGradeScreenTest, TheTopGradeHasNoPlate) {
    OpenPopup(Grade(LevelItem::kTopGradeId));
    EXPECT_FALSE(Active(Framework::GetGrade, "Icon/BarBg"));
    EXPECT_EQ(SpriteName(Framework::GetGrade, "Icon"), Grade(LevelItem::kTopGradeId).icon);
}

TEST_F(GetGradeScreenTest, TheTitlesAreInTheLanguageShown) {
    for (const ELanguageType language : {ELanguageType::Ch, ELanguageType::En}) {
        SetLanguage(language);
        OpenPopup(Grade("1"));
        // One comparison covers both languages: true is expected for En, false for Ch.
        EXPECT_EQ(FromEnglishAtlas(Framework::GetGrade, "BaseTitle"), language == ELanguageType::En);
        EXPECT_EQ(FromEnglishAtlas(Framework::GetGrade, "Title"), language == ELanguageType::En);
        Tap(Child(Framework::GetGrade, "Button"));
    }
}

// A player already at a grade of a tier sees the popup name the grade reached, not only its tier: no
// two grades share the lettering of their title, in either language.
TEST_F(GetGradeScreenTest, EachGradesTitlePictureIsItsOwnInBothLanguages) {
    const auto& grades = StaticData::SDGrade::dataList;
    for (const ELanguageType language : {ELanguageType::Ch, ELanguageType::En}) {
        SetLanguage(language);
        // Starts empty for each language, so a picture is compared with those of the same language
        // only.
        std::set<std::string> letterings;
        for (const StaticData::SDGrade& grade : grades) {
            OpenPopup(grade);
            const engine::Sprite* title = SpriteOf(Framework::GetGrade, "BaseTitle");
            ASSERT_NE(title, nullptr) << grade.id;
            EXPECT_EQ(FromEnglishAtlas(Framework::GetGrade, "BaseTitle"), language == ELanguageType::En) << grade.id;
            // The pixels are read through Texture2D, so a title on another kind of texture stops
            // the test.
            const auto* atlas = dynamic_cast<const engine::Texture2D*>(title->texture().get());
            ASSERT_NE(atlas, nullptr) << grade.id;
            // Holds the picture's raw bytes; comparing these also catches two sprites that differ
            // in name but show the same lettering.
            std::string lettering;
            const engine::Rect& box = title->rect();
            for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y) {
                // Four bytes a pixel, so a row starts at (y * width + x) * 4. In an atlas 256
                // wide, a box at x 10, y 2 starts at (512 + 10) * 4 = 2088.
                const auto row = atlas->pixels().begin() + (static_cast<std::ptrdiff_t>(y) * atlas->width() +
                                                            static_cast<std::ptrdiff_t>(box.x)) * 4;
                lettering.insert(lettering.end(), row, row + static_cast<std::ptrdiff_t>(box.width) * 4);
            }
            // The second value of insert is false when the same bytes are already in the set, so
            // the message names the later grade of a pair.
            EXPECT_TRUE(letterings.insert(lettering).second)
                << "grade " << grade.id << " shares its title picture with a grade before it";
            Tap(Child(Framework::GetGrade, "Button"));
        }
    }
}

TEST_F(GetGradeScreenTest, CloseRefreshesTheTopBarBadgeAndClosesThePopup) {
    const auto& grades = StaticData::SDGrade::dataList;
    OpenPopup(grades[4]);
    // The player's grade changes while the popup is open, before the tap that closes it, and the
    // top bar is compared with the same row afterwards.
    MainObject()->SetGrade(4);
    Tap(Child(Framework::GetGrade, "Button"));
    EXPECT_EQ(View(Framework::GetGrade), nullptr);
    EXPECT_EQ(SpriteName(Framework::TopUI, "Container/Setting/Icon"), grades[4].icon);
    MainObject()->SetGrade(0);
}

TEST_F(GetGradeScreenTest, OpenedWithoutAGradeShowsAnErrorAndNoCrash) {
    // No arguments are passed, so there is no row to show; the log line proves that the handler
    // noticed.
    MainScreens::Open(Framework::GetGrade);
    Frames(2);
    EXPECT_TRUE(log.Contains("UIGetGrade: opened without a grade row"));
}

} // namespace
} // namespace Zor
