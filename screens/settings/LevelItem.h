#pragma once

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace Framework {
class ScrollViewCell;
}

namespace StaticData {
class SDGrade;
}

namespace Zor {

class UISettingHandler;

// One cell of the settings screen's grade ladder: the grade's badge, its small badge on a plate (the
// top grade has none: it shows the player's cups instead while it is the current grade) and the marks
// of the current grade and of those still to come.
class LevelItem {
public:
    // The id of the grade at the top of the ladder.
    static constexpr const char* kTopGradeId = "23";

    // owner hears when this cell snaps to the list's centre; it outlives the cell (the screen's cells
    // go with its object, before the handler).
    explicit LevelItem(UISettingHandler& owner);

    void Init(engine::GameObject* go, const StaticData::SDGrade* grade);
    void Refresh(bool isCurGrade);
    void ToggleAll();
    void OnCenterEnter(Framework::ScrollViewCell* cell);

    const StaticData::SDGrade* grade() const { return _sdGrade; }
    engine::GameObject* gameObject() const { return _go.get(); }

private:
    bool IsTopGrade() const;

    UISettingHandler& _owner;
    const StaticData::SDGrade* _sdGrade = nullptr;
    engine::Ref<engine::GameObject> _go;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::GameObject> _curLvlImg;
    engine::Ref<engine::GameObject> _nextLvl;
    engine::Ref<engine::Text> _name;
    engine::Ref<engine::GameObject> _barBg;
    engine::Ref<engine::Image> _barBgImage;
    engine::Ref<engine::Image> _bar;
    engine::Ref<engine::GameObject> _topGo;
    engine::Ref<engine::Text> _topText;
};

} // namespace Zor
