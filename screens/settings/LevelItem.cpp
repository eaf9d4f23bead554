/*
 * Drives one cell of the grade ladder, from its pictures to the marks that tell whether it is the
 * player's grade. Init finds the cell's children, sets the sprites from the grade row and leaves
 * the cell marked as not current. The settings screen later calls Refresh to move the current
 * mark, and a cell reaching the centre reports its grade back to that screen.
 */
#include "screens/settings/LevelItem.h"

#include "screens/common/UIChildLookup.h"
#include "screens/common/UIWidgets.h"
#include "screens/settings/UISettingHandler.h"

#include "data/archives/PlayerArchive.h"
#include "data/static/SDGrade.h"
#include "framework/screens/scroll/ScrollViewCell.h"
#include "framework/util/Util.h"
#include "game/Const.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <string>

namespace Zor {

LevelItem::LevelItem(UISettingHandler& owner) : _owner(owner) {}

void LevelItem::Init(engine::GameObject* go, const StaticData::SDGrade* grade) {
    _go = go;
    // Kept as a bare pointer, so the grade row must outlive this item; it may be null, which
    // IsTopGrade and OnCenterEnter check for.
    _sdGrade = grade;
    if (!go || !grade) {
        engine::Log::Error("LevelItem: a ladder cell without its object or grade row shows nothing");
        return;
    }
    _icon = UIChildLookup::Find<engine::Image>(go, "Icon");
    _barBg = UIChildLookup::Find(go, "BarBg");
    _barBgImage = UIChildLookup::Find<engine::Image>(go, "BarBg");
    _bar = UIChildLookup::Find<engine::Image>(go, "BarBg/Bar");
    _topGo = UIChildLookup::Find(go, "Top");
    _topText = UIChildLookup::Find<engine::Text>(go, "Top/Text");
    _curLvlImg = UIChildLookup::Find(go, "CurLvlBg");
    _nextLvl = UIChildLookup::Find(go, "NextLvl");
    _name = UIChildLookup::Find<engine::Text>(go, "NextLvl/Text");

    Framework::Util::SetSpriteNativeSize(Const::ICON_GRADE_PATH, _icon.get(), grade->icon);
    Framework::Util::SetSpriteNativeSize(Const::ICON_GRADE_PATH, _bar.get(), grade->samllIcon);
    // Grade "23" has no plate, so its bar is switched off; the others get their plate sprite and
    // have the cup display hidden.
    if (IsTopGrade()) {
        UIWidgets::SetActive(_barBg, false);
    } else {
        UIWidgets::SetActive(_barBg, true);
        Framework::Util::SetSprite(Const::ICON_GRADE_PATH, _barBgImage.get(), grade->barBg);
        UIWidgets::SetActive(_topGo, false);
    }
    Refresh(false);
    if (auto* cell = go->GetComponent<Framework::ScrollViewCell>()) {
        // The lambda holds this, so the item must stay at one address; the settings screen keeps
        // each item behind a unique_ptr for that.
        cell->OnCenterEnter = Framework::Callback<Framework::ScrollViewCell*>(
            go, [this](Framework::ScrollViewCell* centred) { OnCenterEnter(centred); });
    }
}

void LevelItem::Refresh(bool isCurGrade) {
    // Clearing both marks first leaves exactly one of them on, whatever the cell showed before.
    ToggleAll();
    if (isCurGrade) {
        UIWidgets::SetActive(_curLvlImg, true);
        if (IsTopGrade()) {
            UIWidgets::SetActive(_topGo, true);
            UIWidgets::SetText(_topText, std::to_string(PlayerArchive::cups()));
        }
    } else {
        UIWidgets::SetActive(_nextLvl, true);
    }
    UIWidgets::SetText(_name, std::string());
}

void LevelItem::ToggleAll() {
    UIWidgets::SetActive(_nextLvl, false);
    UIWidgets::SetActive(_curLvlImg, false);
}

void LevelItem::OnCenterEnter(Framework::ScrollViewCell*) {
    if (_sdGrade) {
        _owner.OnCellCenter(*_sdGrade);
    }
}

bool LevelItem::IsTopGrade() const {
    return _sdGrade && _sdGrade->id == kTopGradeId;
}

} // namespace Zor
