/*
 * Drives the settings screen by taps and typed names in the running game and checks the view, the
 * player archive and, for names and sound switches, the user document loaded afresh from disk. The
 * open screen's handler is the shared point: its ladder cells, name filter and current cell are
 * gone once the screen is closed, so the cell helpers need it open. Tests that vary the language
 * or the cups and then look at the screen set them before opening it. The fixture puts the
 * language back to Chinese afterwards, while cups and names are set by each test that depends on
 * them.
 */
#include "SettingsFixture.h"

#include "data/static/SDGrade.h"
#include "fighters/input/RoleInput.h"
#include "fighters/role/Role.h"
#include "framework/audio/AudioMgr.h"
#include "game/startup/PrivacyController.h"
#include "screens/notices/MainScreens.h"
#include "screens/settings/LevelItem.h"

#include "engine/input/Input.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/InputField.h"

#include <string>
#include <vector>

namespace Zor {
namespace {

class SettingsScreenTest : public SettingsAtHomeFixture {
protected:
    // The ladder cell of a grade index, found through its handler (cells are copies of one template).
    static engine::GameObject* Cell(size_t index) {
        // The bounds-checked lookup throws when the index is past the ladder, which includes any
        // index while the settings are closed and the list is empty.
        return UISettingHandler::Get()->levelItems().at(index)->gameObject();
    }
    // A child that does not exist counts as not shown, so a false result covers both a hidden
    // child and an absent one.
    static bool CellShows(size_t index, const std::string& child) {
        engine::Transform* found = Cell(index)->transform()->Find(child);
        return found && found->gameObject()->activeSelf();
    }
    // A finger on the link of that address in the screen's privacy text, found by sweeping the text.
    static void TapLink(const std::string& url) {
        // One frame runs before the text is measured, so the corners and links are read after the
        // screen has had another update.
        Frames(1);
        const auto* text = Child(Framework::UISetting, "Bg/Privacy/Text")->GetComponent<engine::Text>();
        // Corners 0 and 2 are opposite ones and serve as the lower and upper limits of the sweep
        // in both directions.
        const auto corners = text->rectTransform()->GetWorldCorners();
        // The sweep goes row by row in steps of 2 units, so a link must be at least about that
        // wide and high to be sure of being hit.
        for (float y = corners[0].y; y < corners[2].y; y += 2) {
            for (float x = corners[0].x; x < corners[2].x; x += 2) {
                if (text->LinkAt({x, y}) == url) {
                    // Press and release are injected at the same point with a frame after each, so
                    // the game handles them in separate frames as it would a real tap.
                    for (auto action : {engine::Input::TouchAction::Down, engine::Input::TouchAction::Up}) {
                        engine::Input::InjectTouch(0, action, glm::vec2(x, y));
                        Frames(1);
                    }
                    // The first matching point ends the search. Going on would tap the same link
                    // again at its other points, with its page perhaps already open.
                    return;
                }
            }
        }
        // Reached only when no swept point carries the address. The failure is recorded without a
        // touch being sent, and the calling test carries on.
        ADD_FAILURE() << "no link to " << url;
    }
    static std::string CellText(size_t index, const std::string& child) {
        engine::Transform* found = Cell(index)->transform()->Find(child);
        const auto* shown = found ? found->gameObject()->GetComponent<engine::Text>() : nullptr;
        return shown ? shown->text() : "<none>";
    }
};

TEST_F(SettingsScreenTest, TheShippedTemplatesHaveEveryChildAndStartClosedUp) {
    UISettingHandler* settings = OpenSettings();
    ASSERT_NE(settings, nullptr) << "the settings screen is registered";
    ASSERT_NE(View(Framework::UISetting), nullptr);
    const StaticData::SDGrade* first = &StaticData::SDGrade::dataList.front();
    // The popup is handed a pointer to a row inside the grade table, not a copy, so the table must
    // stay unchanged while the popup uses it.
    MainScreens::Open(Framework::GetGrade, {first});
    Frames(2);
    ASSERT_NE(View(Framework::GetGrade), nullptr);
    // Both screens are open by now, so the log holds whatever was reported while they were built.
    // A single line that mentions one of these names fails the test and is printed with it.
    for (const std::string& line : log.lines) {
        for (const char* name : {"UISetting", "GetGrade", "LevelItem", "word list"}) {
            EXPECT_EQ(line.find(name), std::string::npos) << line;
        }
    }
    EXPECT_EQ(settings->levelItems().size(), StaticData::SDGrade::dataList.size()) << "one cell per grade";
    EXPECT_TRUE(settings->hasWordFilter());
    for (const char* closedUp : {"Panel", "URLContent", "UserPolicyObj", "PrivacyObj", "Bg/Level/SV/CellTemplate"}) {
        EXPECT_FALSE(Active(Framework::UISetting, closedUp)) << closedUp;
    }
    EXPECT_TRUE(Active(Framework::UISetting, "Bg"));
}

TEST_F(SettingsScreenTest, TheGradeIndexIsTheLastRowTheCupsReached) {
    const auto& grades = StaticData::SDGrade::dataList;
    // The cases read the rows 0 to 2 directly, so a shorter table has to stop the test before they
    // are built.
    ASSERT_GE(grades.size(), 3u);
    // With the first threshold at 0, a player without cups already stands in row 0 and the first
    // case has a defined answer.
    ASSERT_EQ(grades[0].cup, 0);
    // Thresholds are tried from both sides: one cup less than grades[1].cup still gives index 0,
    // exactly that many gives 1. Past the last threshold the index stays at size - 1, however many
    // cups there are.
    const struct {
        int cups;
        int index;
    } cases[] = {
        {0, 0},
        {grades[1].cup - 1, 0},
        {grades[1].cup, 1},
        {grades[2].cup, 2},
        {grades.back().cup - 1, static_cast<int>(grades.size()) - 2},
        {grades.back().cup, static_cast<int>(grades.size()) - 1},
        {100000, static_cast<int>(grades.size()) - 1},
    };
    for (const auto& c : cases) {
        // The count is reached by adding the difference to the present one, so the cases do not
        // depend on their order.
        SetCups(c.cups);
        EXPECT_EQ(UISettingHandler::GetCurGradeIndex(), c.index) << c.cups << " cups";
    }
}

TEST_F(SettingsScreenTest, NamesAreCountedInUtf16Units) {
    // The four escaped bytes are one character beyond the basic plane, which takes two UTF-16
    // units, so with "a" and "b" around it the count is 1 + 2 + 1 = 4. The "b" stands in a literal
    // of its own because it is a hex digit and would otherwise be read as part of the escape
    // before it.
    const struct {
        const char* text;
        size_t units;
    } cases[] = {{"", 0}, {"Lana", 4}, {"羊驼", 2}, {"\xF0\x9F\x90\x91", 2}, {"a\xF0\x9F\x90\x91" "b", 4}, {"é", 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(UISettingHandler::Utf16Length(c.text), c.units) << c.text;
    }
}

// Each refused name toasts its reason and leaves the name and the open rename panel as they were.
TEST_F(SettingsScreenTest, ARenameIsRefusedWhenEmptyTooLongOrRude) {
    PlayerArchive::SetUserName("Lana");
    // The rude names are short enough to pass the length rule, 9 units in English and 5 in
    // Chinese, so only the word filter can refuse them. Their blanks and signs show that splitting
    // a word does not hide it.
    const struct {
        ELanguageType language;
        std::string name;
        const char* reason;
    } cases[] = {
        {ELanguageType::Ch, "", "RenameIsNull"},
        {ELanguageType::En, "", "RenameIsNull"},
        {ELanguageType::Ch, "一二三四五六七八", "RenameLengthError"},
        {ELanguageType::En, "Abcdefghijklm", "RenameLengthError"},
        // Twelve characters, thirteen UTF-16 units: the last one lies beyond the basic plane.
        {ELanguageType::En, "Abcdefghijk\xF0\x9F\x90\x91", "RenameLengthError"},
        {ELanguageType::En, "Big Sh it", "RenameInvalid"},
        {ELanguageType::Ch, "大&管理员", "RenameInvalid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The language comes first because it decides the length limit and also the text in which
        // the toast is looked up below.
        SetLanguage(c.language);
        OpenSettings();
        Rename(c.name);
        EXPECT_TRUE(ToastComes(LanguageHelper::GetText(c.reason)));
        EXPECT_EQ(PlayerArchive::userName(), "Lana");
        EXPECT_TRUE(Active(Framework::UISetting, "Panel")) << "the rename panel stays open";
        EXPECT_FALSE(Active(Framework::UISetting, "Bg"));
        // The panel has to be cancelled before closing, since the close button lies under "Bg",
        // which is hidden while the panel is open.
        Tap(Child(Framework::UISetting, "Panel/Cancel"));
        CloseSettings();
    }
}

TEST_F(SettingsScreenTest, ANameOfTheLongestLengthIsTakenSavedAndShownOnTheTopBar) {
    // Seven units in Chinese and twelve in English are the longest names taken; the refusal test
    // uses eight and thirteen, one more in each language.
    const struct {
        ELanguageType language;
        std::string name;
    } cases[] = {{ELanguageType::Ch, "一二三四五六七"}, {ELanguageType::En, "Abcdefghijkl"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetLanguage(c.language);
        OpenSettings();
        // On the second round this is the Chinese name saved by the first, so a name also survives
        // closing the screen and changing the language.
        EXPECT_EQ(TextOf(Framework::UISetting, "Bg/Item_1/InputField/Text"), PlayerArchive::userName());
        Rename(c.name);
        EXPECT_TRUE(ToastComes(LanguageHelper::GetText("RenameSucceed")));
        EXPECT_EQ(PlayerArchive::userName(), c.name);
        // A second document manager loads the file here, so a name changed only in memory would
        // not pass.
        WithUserInfoOnDisk([&](const UserInfoDoc& doc) { EXPECT_EQ(doc.username(), c.name); });
        EXPECT_EQ(TextOf(Framework::UISetting, "Bg/Item_1/InputField/Text"), c.name);
        EXPECT_EQ(TextOf(Framework::TopUI, "Container/Setting/Text"), c.name);
        EXPECT_FALSE(Active(Framework::UISetting, "Panel"));
        EXPECT_TRUE(Active(Framework::UISetting, "Bg"));
        CloseSettings();
    }
}

TEST_F(SettingsScreenTest, CancelClosesTheRenamePanelAndKeepsTheName) {
    PlayerArchive::SetUserName("Lana");
    OpenSettings();
    Tap(Child(Framework::UISetting, "Bg/Item_1/InputField"));
    EXPECT_TRUE(Active(Framework::UISetting, "Panel"));
    // The panel's own field starts with the current name rather than empty.
    EXPECT_EQ(Child(Framework::UISetting, "Panel/InputField")->GetComponent<engine::InputField>()->text(), "Lana");
    Tap(Child(Framework::UISetting, "Panel/Cancel"));
    EXPECT_FALSE(Active(Framework::UISetting, "Panel"));
    EXPECT_TRUE(Active(Framework::UISetting, "Bg"));
    EXPECT_EQ(PlayerArchive::userName(), "Lana");
}

TEST_F(SettingsScreenTest, TheSoundSwitchSilencesEffectsAndLeavesTheMusicPlaying) {
    // The taps below toggle, so both switches must be on at the start for the first tap to mean
    // off.
    ASSERT_TRUE(PlayerArchive::musicSetting());
    ASSERT_TRUE(PlayerArchive::audioSetting());
    OpenSettings();
    EXPECT_TRUE(Active(Framework::UISetting, "Bg/Item_2/MusicBtn/Select"));
    EXPECT_TRUE(Active(Framework::UISetting, "Bg/Item_3/AudioBtn/Select"));

    Tap(Child(Framework::UISetting, "Bg/Item_3/AudioBtn"));
    EXPECT_FALSE(PlayerArchive::audioSetting());
    EXPECT_FALSE(Active(Framework::UISetting, "Bg/Item_3/AudioBtn/Select"));
    EXPECT_FALSE(Framework::AudioMgr::canPlayAudio());
    // A played sound would return a handle other than 0; the muted manager returns 0.
    EXPECT_EQ(Framework::AudioMgr::PlayAudioSync("Assets/ABData/Audios/sfx_weapon_unlock.ogg", glm::vec3(0)), 0u)
        << "no effect plays";
    EXPECT_TRUE(PlayerArchive::musicSetting());
    EXPECT_TRUE(Framework::AudioMgr::canPlayMusic);
    WithUserInfoOnDisk([](const UserInfoDoc& doc) {
        EXPECT_FALSE(doc.audio());
        EXPECT_TRUE(doc.music());
    });

    // The second tap proves that the switch works both ways, and it leaves effects enabled in the
    // audio manager's static state.
    Tap(Child(Framework::UISetting, "Bg/Item_3/AudioBtn"));
    EXPECT_TRUE(PlayerArchive::audioSetting());
    EXPECT_TRUE(Framework::AudioMgr::canPlayAudio());
    EXPECT_TRUE(Active(Framework::UISetting, "Bg/Item_3/AudioBtn/Select"));
}

TEST_F(SettingsScreenTest, TheMusicSwitchStopsAndResumesTheMusic) {
    OpenSettings();
    Tap(Child(Framework::UISetting, "Bg/Item_2/MusicBtn"));
    EXPECT_FALSE(PlayerArchive::musicSetting());
    EXPECT_FALSE(Framework::AudioMgr::canPlayMusic);
    EXPECT_FALSE(Active(Framework::UISetting, "Bg/Item_2/MusicBtn/Select"));
    EXPECT_TRUE(Framework::AudioMgr::canPlayAudio()) << "effects are left on";
    // The switch is read back from disk as well, so the choice must be saved at the tap, before
    // the screen is closed.
    WithUserInfoOnDisk([](const UserInfoDoc& doc) { EXPECT_FALSE(doc.music()); });

    Tap(Child(Framework::UISetting, "Bg/Item_2/MusicBtn"));
    EXPECT_TRUE(PlayerArchive::musicSetting());
    EXPECT_TRUE(Framework::AudioMgr::canPlayMusic);
    EXPECT_TRUE(Active(Framework::UISetting, "Bg/Item_2/MusicBtn/Select"));
}

TEST_F(SettingsScreenTest, TheTopGradeWhenCurrentShowsTheCupsAndNoPlate) {
    const auto& grades = StaticData::SDGrade::dataList;
    const size_t last = grades.size() - 1;
    // The rest of the test takes the last row for the top grade, so it stops here if the table
    // ends with another id.
    ASSERT_EQ(grades[last].id, LevelItem::kTopGradeId);
    // The extra 33 cups tell the player's own count apart from the grade's threshold, which a
    // wrong cell text could show instead.
    SetCups(grades[last].cup + 33);
    UISettingHandler* settings = OpenSettings();
    ASSERT_EQ(settings->curLevelItem(), settings->levelItems()[last].get());
    EXPECT_TRUE(CellShows(last, "Top"));
    EXPECT_EQ(CellText(last, "Top/Text"), std::to_string(grades[last].cup + 33));
    EXPECT_FALSE(CellShows(last, "BarBg"));
    EXPECT_TRUE(CellShows(last, "CurLvlBg"));
    EXPECT_FALSE(CellShows(last, "NextLvl"));
    // Every lower cell must show the opposite state: a bar, no cup count and no mark of the
    // current grade.
    for (size_t i = 0; i < last; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(CellShows(i, "BarBg"));
        EXPECT_FALSE(CellShows(i, "Top"));
        EXPECT_FALSE(CellShows(i, "CurLvlBg"));
        EXPECT_TRUE(CellShows(i, "NextLvl"));
        EXPECT_EQ(CellText(i, "NextLvl/Text"), "") << "the cells carry no name";
    }
}

// The ladder glides for a second to the player's own grade, whose cups and title show under it.
TEST_F(SettingsScreenTest, TheLadderGlidesToThePlayersGrade) {
    const auto& grades = StaticData::SDGrade::dataList;
    // The first, a middle and the last grade cover both ends of the ladder and a glide between
    // them. Index 7 needs a table of at least eight rows.
    for (const size_t index : {size_t{0}, size_t{7}, grades.size() - 1}) {
        SCOPED_TRACE(index);
        SetCups(grades[index].cup);
        OpenSettings();
        // The 120 frames let the glide come to rest, so the cups and title are read at its end and
        // not on the way.
        Frames(60 * 2);
        EXPECT_EQ(TextOf(Framework::UISetting, "Bg/Level/Cups/Text"), std::to_string(grades[index].cup));
        EXPECT_EQ(SpriteName(Framework::UISetting, "Bg/Level/Title"), grades[index].title);
        CloseSettings();
    }
}

TEST_F(SettingsScreenTest, TheLadderTitlesComeFromTheAtlasOfTheLanguage) {
    for (const ELanguageType language : {ELanguageType::Ch, ELanguageType::En}) {
        SetLanguage(language);
        OpenSettings();
        Frames(60 * 2);
        // The comparison checks both directions: the title must come from the English atlas in
        // English and must not in Chinese.
        EXPECT_EQ(FromEnglishAtlas(Framework::UISetting, "Bg/Level/Title"), language == ELanguageType::En);
        CloseSettings();
    }
}

TEST_F(SettingsScreenTest, ClosingGivesBackTheInputAndFreesTheFilterAndReopeningBuildsAgain) {
    // The handler outlives its view, so this pointer is used again after closing and after
    // reopening.
    UISettingHandler* settings = OpenSettings();
    ASSERT_NE(Self(), nullptr);
    EXPECT_FALSE(Self()->rInput->canInput) << "the character stands still under the settings";
    CloseSettings();
    EXPECT_EQ(View(Framework::UISetting), nullptr) << "closed, not hidden";
    EXPECT_TRUE(Self()->rInput->canInput);
    EXPECT_FALSE(settings->hasWordFilter());
    EXPECT_EQ(settings->curLevelItem(), nullptr);
    EXPECT_TRUE(settings->levelItems().empty());

    OpenSettings();
    EXPECT_TRUE(settings->hasWordFilter());
    EXPECT_EQ(settings->levelItems().size(), StaticData::SDGrade::dataList.size());
    // The name has six units, within even the Chinese limit of seven, so the refusal must come
    // from the words loaded into the new filter.
    Rename("S h&it");
    EXPECT_TRUE(ToastComes(LanguageHelper::GetText("RenameInvalid"))) << "the rebuilt filter still refuses";
}

TEST_F(SettingsScreenTest, TheAgreementLinkOpensTheLocalAgreementAndTheOtherThePrivacyPage) {
    OpenSettings();
    TapLink(Framework::PrivacyController::UserPolicyUrl());
    EXPECT_TRUE(Active(Framework::UISetting, "UserPolicyObj"));
    EXPECT_FALSE(Active(Framework::UISetting, "PrivacyObj"));
    // The agreement is closed before the next link is touched, so the later checks can tell which
    // page that link opened.
    Tap(Child(Framework::UISetting, "UserPolicyObj/Back"));
    EXPECT_FALSE(Active(Framework::UISetting, "UserPolicyObj")) << "the page closes itself";
    TapLink("https://www.vurovir.com/privacy");
    EXPECT_FALSE(Active(Framework::UISetting, "UserPolicyObj"));
    EXPECT_TRUE(Active(Framework::UISetting, "PrivacyObj"));
    Tap(Child(Framework::UISetting, "PrivacyObj/Back"));
    EXPECT_FALSE(Active(Framework::UISetting, "PrivacyObj"));
}

} // namespace
} // namespace Zor
