/*
 * Runs the settings screen: renaming, the sound switches, the grade ladder and the agreement
 * pages. OnCreate finds the widgets, loads the word filter and builds one LevelItem per ladder
 * cell; OnShow then fills in the stored values, marks the player's grade and glides the ladder to
 * it. The player's choices are written to PlayerArchive first, and the widgets are redrawn from
 * there. OnClose gives input back and drops the items and the filter, so OnCreate has to run again
 * before the next OnShow.
 */
#include "screens/settings/UISettingHandler.h"

#include "screens/ELanguageType.h"
#include "screens/LanguageHelper.h"
#include "screens/common/UIChildLookup.h"
#include "screens/common/UIWidgets.h"
#include "screens/notices/MainScreens.h"
#include "screens/results/SelfInput.h"
#include "screens/settings/LevelItem.h"
#include "screens/top/UITopHandler.h"

#include "data/archives/PlayerArchive.h"
#include "data/static/SDGrade.h"
#include "framework/audio/AudioMgr.h"
#include "framework/net/OpenHyperlinks.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "framework/screens/scroll/ScrollViewCell.h"
#include "framework/screens/scroll/ScrollViewHelper.h"
#include "framework/util/Util.h"
#include "framework/wordfilter/WordFilter.h"
#include "game/Const.h"
#include "game/Main.h"
#include "game/startup/PrivacyController.h"
#include "services/ads/AdsMgr.h"

#include "engine/assets/BuiltinResources.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Text.h"

#include <functional>

namespace Zor {

namespace {

constexpr const char* kBannerPlacement = "banner";

// Wires a button by its path; where no button is found the action is dropped without a message.
void OnClick(engine::GameObject* ui, const char* path, std::function<void()> action) {
    if (auto* button = UIChildLookup::Find<engine::Button>(ui, path)) {
        button->onClick.AddListener(std::move(action));
    }
}

void Toast(const char* key) {
    if (Main* main = Main::Instance.get()) {
        main->ShowMsg(LanguageHelper::GetText(key));
    }
}

} // namespace

UISettingHandler::UISettingHandler() = default;

UISettingHandler::~UISettingHandler() = default;

int UISettingHandler::GetCurGradeIndex() {
    return StaticData::SDGrade::GetCurGradeIndex(PlayerArchive::cups());
}

UISettingHandler* UISettingHandler::Get() {
    const Main* main = Main::Instance.get();
    return main && main->uiMgr ? main->uiMgr->GetUIHandler<UISettingHandler>(Framework::UISetting) : nullptr;
}

const char* UISettingHandler::TitleAtlas() {
    // Any language other than English takes its titles from the badge atlas.
    return LanguageHelper::MainLanguage() == ELanguageType::En ? Const::ICON_LANGUAGE_PATH : Const::ICON_GRADE_PATH;
}

size_t UISettingHandler::Utf16Length(std::string_view utf8) {
    size_t units = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes of the form 10xxxxxx continue a character and count nothing. For example C3 A9 is
        // one character and adds 1 for C3 alone, while F0 9F 98 80 adds 2 for F0 and nothing for
        // the rest. The input is taken to be valid UTF-8.
        if ((byte & 0xC0) != 0x80) {
            // A lead byte starts a character; four-byte ones lie beyond the basic plane and take a pair.
            units += byte >= 0xF0 ? 2 : 1;
        }
    }
    return units;
}

void UISettingHandler::OnCreate(engine::GameObject* ui) {
    _ui = ui;
    const std::optional<std::string> words = engine::BuiltinResources::Load(kWordList);
    if (!words) {
        engine::Log::Error(std::string("UISetting: no built-in word list \"") + kWordList +
                           "\"; names are checked for length only");
    }
    // A filter is made even when the word list failed to load, so hasWordFilter tells that the
    // screen has been set up, not that there are words to check.
    wordFilter = std::make_unique<Framework::WordFilter>(words.value_or(std::string()));

    _bgPanel = UIChildLookup::Find(ui, "Bg");
    _userName = UIChildLookup::Find<engine::Text>(ui, "Bg/Item_1/InputField/Text");
    _musicOn = UIChildLookup::Find(ui, "Bg/Item_2/MusicBtn/Select");
    _audioOn = UIChildLookup::Find(ui, "Bg/Item_3/AudioBtn/Select");
    _renamePanel = UIChildLookup::Find(ui, "Panel");
    _inputField = UIChildLookup::Find<engine::InputField>(ui, "Panel/InputField");
    _svHelper = UIChildLookup::Find<Framework::ScrollViewHelper>(ui, "Bg/Level/SV");
    _cellParent = UIChildLookup::Find(ui, "Bg/Level/SV/Viewport/Content");
    _cellTemplate = UIChildLookup::Find(ui, "Bg/Level/SV/CellTemplate");
    _cupStext = UIChildLookup::Find<engine::Text>(ui, "Bg/Level/Cups/Text");
    _levelTitle = UIChildLookup::Find<engine::Image>(ui, "Bg/Level/Title");
    _urlContent = UIChildLookup::Find(ui, "URLContent");
    _urlTitle = UIChildLookup::Find<engine::Text>(ui, "URLContent/Title");
    localUserPolicy = UIChildLookup::Find(ui, "UserPolicyObj");
    localPrivacy = UIChildLookup::Find(ui, "PrivacyObj");

    OnClick(ui, "Bg/Close", [this] { OnCloseClick(); });
    OnClick(ui, "Bg/Item_1/InputField", [this] { ShowRename(); });
    OnClick(ui, "Bg/Item_2/MusicBtn", [this] { OnMusicClick(); });
    OnClick(ui, "Bg/Item_3/AudioBtn", [this] { OnAudioClick(); });
    OnClick(ui, "Panel/Confirm", [this] { OnConfirmClick(); });
    OnClick(ui, "Panel/Cancel", [this] { OnCancelClick(); });
    OnClick(ui, "URLContent/Back", [this] { OnBackClick(); });
    // Each local page closes itself: nothing else is on top of it.
    OnClick(ui, "UserPolicyObj/Back", [this] { UIWidgets::SetActive(localUserPolicy, false); });
    OnClick(ui, "PrivacyObj/Back", [this] { UIWidgets::SetActive(localPrivacy, false); });

    UIWidgets::SetActive(_renamePanel, false);
    UIWidgets::SetActive(_cellTemplate, false);
    // Needs _svHelper, so it must come after the lookups above.
    BuildLadder();

    engine::GameObject* privacy = UIChildLookup::Find(ui, "Bg/Privacy");
    _urlLink = privacy ? privacy->GetComponentInChildren<Framework::OpenHyperlinks>(true) : nullptr;
    if (Framework::OpenHyperlinks* links = _urlLink.get()) {
        // The links component reports a clicked address here, and LoadPrivacy decides which local
        // page to open.
        links->OnPrivacyClick =
            Framework::Callback<const std::string&>(ui, [this](const std::string& url) { LoadPrivacy(url); });
    } else if (privacy) {
        engine::Log::Error("UISetting: \"Bg/Privacy\" has no links; the agreement pages cannot open");
    }
    UIWidgets::SetActive(_urlContent, false);
    UIWidgets::SetActive(localUserPolicy, false);
    UIWidgets::SetActive(localPrivacy, false);
}

void UISettingHandler::BuildLadder() {
    // _curLevelItem points into this list, so both are reset together before any early return
    // below.
    _levelItemList.clear();
    _curLevelItem = nullptr;
    Framework::ScrollViewHelper* helper = _svHelper.get();
    if (!helper) {
        return;
    }
    const auto& grades = StaticData::SDGrade::dataList;
    // One cell is asked for per grade row; an empty optional means the list could not be made, and
    // the ladder then stays without items.
    const std::optional<std::vector<Framework::ScrollViewCell*>> cells =
        helper->InitContent(static_cast<int>(grades.size()));
    if (!cells) {
        engine::Log::Error("UISetting: the grade ladder could not be built");
        return;
    }
    for (Framework::ScrollViewCell* cell : *cells) {
        const auto index = static_cast<size_t>(cell->idx);
        auto item = std::make_unique<LevelItem>(*this);
        // cell->idx picks the grade row. An index outside the table, including a negative one
        // turned huge by the cast, passes null, which Init logs.
        item->Init(cell->gameObject(), index < grades.size() ? &grades[index] : nullptr);
        // RefreshCurItem finds items by grade index, so this relies on the cells arriving in the
        // order of their idx.
        _levelItemList.push_back(std::move(item));
    }
}

void UISettingHandler::OnShow(const Data&) {
    // Holds the user's character still while the settings are open; OnClose releases it.
    SelfInput::Set(false);
    const std::string& name = PlayerArchive::userName();
    UIWidgets::SetText(_userName, name);
    if (engine::InputField* input = _inputField.get()) {
        // The rename field starts with the stored name, so the player edits it instead of typing
        // from nothing.
        input->SetText(name);
    }
    RefreshSwitches();
    RefreshCurItem();

    engine::ScrollRect* scroll = _svHelper ? _svHelper->scrollRect.get() : nullptr;
    const size_t rows = _levelItemList.size();
    // Only the glide is skipped here; the name, switches and current mark are already set.
    if (!scroll || rows == 0) {
        return;
    }
    // The glide ends with the player's grade in the middle: normalised 0 centres the first cell, 1 the
    // last.
    const float target =
        rows > 1 ? static_cast<float>(GetCurGradeIndex()) / static_cast<float>(rows - 1) : 0.0f;
    // The tween's callbacks run later, when the screen may have closed. They hold this Ref and
    // check it on each use, reading 0 and writing nothing once the list is gone.
    engine::Ref<engine::ScrollRect> kept(scroll);
    engine::Tweens::To(
        scroll, [kept] { return kept ? kept->horizontalNormalizedPosition() : 0.0f; },
        [kept](float position) {
            if (engine::ScrollRect* list = kept.get()) {
                list->SetHorizontalNormalizedPosition(position);
            }
        },
        target, kLadderGlide);
}

void UISettingHandler::OnClose() {
    SelfInput::Set(true);
    // Cleared before the list that owns the item, so no dangling pointer is left for
    // RefreshCurItem.
    _curLevelItem = nullptr;
    _levelItemList.clear();
    if (wordFilter) {
        wordFilter->Destroy();
        wordFilter.reset();
    }
}

void UISettingHandler::RefreshSwitches() {
    // Both marks are read from the archive, so a changed setting has to be saved before this is
    // called.
    UIWidgets::SetActive(_musicOn, PlayerArchive::musicSetting());
    UIWidgets::SetActive(_audioOn, PlayerArchive::audioSetting());
}

void UISettingHandler::RefreshCurItem() {
    // The old mark is taken off before the index is read again, as the cups may now belong to
    // another grade.
    if (_curLevelItem) {
        _curLevelItem->Refresh(false);
    }
    _curLevelItem = nullptr;
    const auto index = static_cast<size_t>(GetCurGradeIndex());
    // The cast turns a negative index into a huge one, so this single test covers both ends; out
    // of range, no cell is current.
    if (index < _levelItemList.size()) {
        _curLevelItem = _levelItemList[index].get();
        _curLevelItem->Refresh(true);
    }
}

void UISettingHandler::OnCellCenter(const StaticData::SDGrade& grade) {
    // These are the cups of the centred grade's row, not the player's own;
    // LevelItem::OnCenterEnter calls this as the ladder moves.
    UIWidgets::SetText(_cupStext, std::to_string(grade.cup));
    Framework::Util::SetSpriteNativeSize(TitleAtlas(), _levelTitle.get(), grade.title);
}

void UISettingHandler::OnCloseClick() {
    MainScreens::Close(Framework::UISetting);
}

void UISettingHandler::ShowMainPanel(bool show) {
    // The main and rename panels are switched in opposition, so just one of them is visible.
    UIWidgets::SetActive(_bgPanel, show);
    UIWidgets::SetActive(_renamePanel, !show);
}

void UISettingHandler::ShowRename() {
    ShowMainPanel(false);
}

void UISettingHandler::OnCancelClick() {
    ShowMainPanel(true);
}

void UISettingHandler::OnConfirmClick() {
    engine::InputField* input = _inputField.get();
    const std::string text = input ? input->text() : std::string();
    // A refused name returns before anything is stored and leaves the rename panel open with the
    // typed text; CheckName has already told the player why.
    if (!CheckName(text)) {
        return;
    }
    Toast("RenameSucceed");
    PlayerArchive::SetUserName(text);
    UIWidgets::SetText(_userName, text);
    // The top bar refreshes after the archive holds the new name, so whatever it reads from there
    // is current.
    if (UITopHandler* top = UITopHandler::Get()) {
        top->RefreshGrade();
    }
    ShowMainPanel(true);
}

bool UISettingHandler::CheckName(const std::string& text) {
    if (text.empty()) {
        Toast("RenameIsNull");
        return false;
    }
    // English allows 12 units, any other language 7. Since UTF-16 units are counted, a character
    // beyond the basic plane uses up two of them.
    const size_t limit = LanguageHelper::MainLanguage() == ELanguageType::En ? kMaxNameEn : kMaxNameCh;
    if (Utf16Length(text) > limit) {
        Toast("RenameLengthError");
        return false;
    }
    // The word check comes last, after the cheaper tests, and is passed over when there is no
    // filter.
    if (wordFilter && wordFilter->HasSensitiveWords(text)) {
        Toast("RenameInvalid");
        return false;
    }
    return true;
}

void UISettingHandler::OnMusicClick() {
    const bool on = !PlayerArchive::musicSetting();
    // Saved before RefreshSwitches, which reads the archive; the other way round the switch would
    // show the old state.
    PlayerArchive::SaveMusic(on);
    RefreshSwitches();
    Framework::AudioMgr::SetCanPlayMusic(on);
    // Besides allowing or forbidding music, the switch acts on the track at once: on resumes it,
    // off pauses it.
    if (on) {
        Framework::AudioMgr::ResumeMusic();
    } else {
        Framework::AudioMgr::PauseMusic();
    }
}

void UISettingHandler::OnAudioClick() {
    const bool on = !PlayerArchive::audioSetting();
    PlayerArchive::SaveAudio(on);
    RefreshSwitches();
    // Sound effects need only the permission changed; there is no track to pause or resume as with
    // music.
    Framework::AudioMgr::SetCanPlayAudio(on);
}

void UISettingHandler::OnBackClick() {
    UIWidgets::SetActive(_urlContent, false);
    if (AdsMgr* ads = AdsMgr::Get()) {
        ads->StartBannerAds(true, kBannerPlacement);
    }
}

void UISettingHandler::LoadPrivacy(const std::string& url) {
    LoadUrl(url);
}

void UISettingHandler::LoadUrl(const std::string& url) {
    _lastUrl = url;
    // Both pages are hidden first, so opening one after the other does not leave two on screen.
    UIWidgets::SetActive(localUserPolicy, false);
    UIWidgets::SetActive(localPrivacy, false);
    // Only an exact match with the user policy address opens that page; every other address leads
    // to the privacy page.
    if (url == Framework::PrivacyController::UserPolicyUrl()) {
        OpenLocalUserPolicy();
    } else {
        OpneLocalPrivacy();
    }
    if (AdsMgr* ads = AdsMgr::Get()) {
        // The banner is hidden while an agreement page is opened; OnBackClick is where this screen
        // starts it again.
        ads->HideBannerAds();
    }
}

void UISettingHandler::OpenLocalUserPolicy() {
    UIWidgets::SetActive(localUserPolicy, true);
}

void UISettingHandler::OpneLocalPrivacy() {
    UIWidgets::SetActive(localPrivacy, true);
}

} // namespace Zor
