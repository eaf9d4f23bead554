#pragma once

#include "framework/screens/IUIHandler.h"

#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Image;
class InputField;
class Text;
} // namespace engine

namespace Framework {
class OpenHyperlinks;
class ScrollViewHelper;
class WordFilter;
} // namespace Framework

namespace StaticData {
class SDGrade;
}

namespace Zor {

class LevelItem;

// Screen 1022, the settings: the nickname and its renaming through the forbidden-word list, the music
// and sound switches, the grade ladder as a snapping list, and the user agreement and privacy pages.
// It is closed, never hidden: each opening builds the ladder and the word filter again.
class UISettingHandler final : public Framework::IUIHandler {
public:
    // The built-in resource holding the forbidden words, each followed by a comma.
    static constexpr const char* kWordList = "dirtworlds";
    // Seconds the ladder takes to glide to the player's grade.
    static constexpr float kLadderGlide = 1;
    // A name is at most this many UTF-16 units long, in English and in Chinese.
    static constexpr size_t kMaxNameEn = 12;
    static constexpr size_t kMaxNameCh = 7;

    UISettingHandler();
    ~UISettingHandler() override;

    // The player's grade: the index of the grade row the stored cups have reached.
    static int GetCurGradeIndex();
    // The registered handler, open or not; null before start-up registered it.
    static UISettingHandler* Get();
    // The atlas of the grade titles in the language shown: English ones have their own atlas, Chinese
    // ones sit with the badges.
    static const char* TitleAtlas();
    // The text's length in UTF-16 code units (a character beyond the basic plane counts two).
    static size_t Utf16Length(std::string_view utf8);

    void OnCreate(engine::GameObject* ui) override;
    void OnShow(const Data& data) override;
    void OnClose() override;

    void OnCloseClick();
    void ShowRename();
    void OnConfirmClick();
    void OnCancelClick();
    void OnMusicClick();
    void OnAudioClick();
    void OnBackClick();
    // Whether the name may be taken; a refusal toasts its reason.
    bool CheckName(const std::string& text);
    // Marks the cell of the player's grade as current, and the one marked before as not.
    void RefreshCurItem();
    // A ladder cell snapped to the middle: its cups and title show under the ladder.
    void OnCellCenter(const StaticData::SDGrade& grade);
    void LoadPrivacy(const std::string& url);
    void LoadUrl(const std::string& url);
    void OpenLocalUserPolicy();
    void OpneLocalPrivacy();

    const std::vector<std::unique_ptr<LevelItem>>& levelItems() const { return _levelItemList; }
    const LevelItem* curLevelItem() const { return _curLevelItem; }
    bool hasWordFilter() const { return wordFilter != nullptr; }

private:
    void ShowMainPanel(bool show);
    void BuildLadder();
    void RefreshSwitches();

    std::unique_ptr<Framework::WordFilter> wordFilter;
    engine::Ref<engine::GameObject> _ui;
    engine::Ref<engine::GameObject> _renamePanel;
    engine::Ref<engine::InputField> _inputField;
    engine::Ref<engine::Text> _userName;
    engine::Ref<engine::GameObject> _musicOn;
    engine::Ref<engine::GameObject> _audioOn;
    engine::Ref<engine::GameObject> _bgPanel;
    engine::Ref<engine::Image> _levelTitle;
    engine::Ref<engine::GameObject> _cellTemplate;
    engine::Ref<engine::GameObject> _cellParent;
    engine::Ref<engine::Text> _cupStext;
    std::vector<std::unique_ptr<LevelItem>> _levelItemList;
    engine::Ref<Framework::ScrollViewHelper> _svHelper;
    LevelItem* _curLevelItem = nullptr;
    engine::Ref<engine::GameObject> _urlContent;
    engine::Ref<engine::Text> _urlTitle;
    engine::Ref<Framework::OpenHyperlinks> _urlLink;
    std::string _lastUrl;
    engine::Ref<engine::GameObject> localUserPolicy;
    engine::Ref<engine::GameObject> localPrivacy;
};

} // namespace Zor
