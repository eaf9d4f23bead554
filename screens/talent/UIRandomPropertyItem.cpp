/*
 * Fills one slot-machine cell and moves it down its column. Init binds the widgets and hands over
 * to RefreshData, which looks up the row and writes either its name or its gain and rating. The
 * caller then moves the cell with NormalMove or SuperMove, and both report through Wrap when the
 * cell jumped back up. BeginSuperMove must come before each new spin, since the speed and the
 * timer keep the values the last spin ended with.
 */
#include "screens/talent/UIRandomPropertyItem.h"

#include "screens/LanguageHelper.h"
#include "screens/common/UIChildLookup.h"
#include "screens/common/UIWidgets.h"
#include "screens/talent/UIRandomPropertyHandler.h"
#include "screens/weapon/WeaponPropertyItem.h"

#include "data/static/SDWeaponUpgrade.h"
#include "framework/util/Util.h"

#include "engine/core/Log.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Zor {

namespace {

constexpr const char* kAtlas = "Assets/ABData/Textures/UI/Weapon.png";

struct RatingLook {
    const char* icon;
    const char* rank;
};
// Ratings 1 to 3: B, A and S.
constexpr std::array<RatingLook, 3> kRatings{{{"lhj-2-b", "bji"}, {"lhj-2-a", "aji"}, {"lhj-2-s", "sji"}}};

} // namespace

UIRandomPropertyItem::UIRandomPropertyItem() = default;

void UIRandomPropertyItem::Init(engine::GameObject* go, bool isName, const std::string& weaponId) {
    _go = go;
    _isName = isName;
    _rt = go ? go->GetComponent<engine::RectTransform>() : nullptr;
    _text = UIChildLookup::Find<engine::Text>(go, "Text");
    _icon = UIChildLookup::Find<engine::Image>(go, "Icon");
    if (!isName) {
        _rank = UIChildLookup::Find<engine::Image>(go, "Rank");
    }
    RefreshData(weaponId);
}

// The id is stored before the lookup, so weaponId() names the requested row even when row() is
// null.
void UIRandomPropertyItem::RefreshData(const std::string& weaponId) {
    _weaponId = weaponId;
    _sdWeaponUpgrade = StaticData::SDWeaponUpgrade::GetData(weaponId);
    if (!_sdWeaponUpgrade) {
        engine::Log::Error("UIRandomProperty: no talent row \"" + weaponId + "\"; its cell stays empty");
        UIWidgets::SetText(_text, std::string());
        return;
    }
    if (_isName) {
        UIWidgets::SetText(_text, NameText(_sdWeaponUpgrade));
        return;
    }
    UIWidgets::SetText(_text, GainText(_sdWeaponUpgrade));
    SetRating(_sdWeaponUpgrade->rating, _icon.get(), _rank.get());
}

bool UIRandomPropertyItem::NormalMove(float dt) {
    MoveDown(kNormalSpeed * dt);
    return Wrap();
}

// The speed falls from 2000 to 50 at 350 per second, which takes about 5.6 seconds. The 7-second
// limit then leaves about 1.4 seconds of drift, or some 71 units, for a cell to reach the line
// before the timer forces a pick.
bool UIRandomPropertyItem::SuperMove(float dt) {
    MoveDown(_superSpeed * dt);
    _beginSpeed += dt;
    if (_superSpeed > kNormalSpeed) {
        // The clamp makes the speed end at exactly kNormalSpeed, which opens the branch that can
        // pick.
        _superSpeed = std::max(kNormalSpeed, _superSpeed - kSlowDown * dt);
    } else if (std::fabs(y()) < kSelectDistance || _beginSpeed > kMaxSpinTime) {
        if (UIRandomPropertyHandler* machine = UIRandomPropertyHandler::Get()) {
            // Crossing the 10 units around the line at 50 per second takes 0.2 seconds, so one
            // cell can call this in several frames of the same spin.
            machine->SelectProperty(this);
        }
    }
    return Wrap();
}

void UIRandomPropertyItem::BeginSuperMove() {
    _superSpeed = kSuperSpeed;
    _beginSpeed = 0;
}

float UIRandomPropertyItem::y() const {
    const engine::RectTransform* rt = _rt.get();
    return rt ? rt->anchoredPosition().y : 0;
}

void UIRandomPropertyItem::MoveDown(float distance) {
    if (engine::RectTransform* rt = _rt.get()) {
        rt->SetAnchoredPosition(rt->anchoredPosition() - glm::vec2(0, distance));
    }
}

// The jump is added to the position instead of setting a fixed top, so the overshoot is kept and
// the cells stay evenly spaced: a cell at -175 goes to 266.
bool UIRandomPropertyItem::Wrap() {
    engine::RectTransform* rt = _rt.get();
    if (!rt || rt->anchoredPosition().y >= kWrapBottom) {
        return false;
    }
    rt->SetAnchoredPosition(rt->anchoredPosition() + glm::vec2(0, kWrapDistance));
    return true;
}

std::string UIRandomPropertyItem::NameText(const StaticData::SDWeaponUpgrade* row) {
    if (!row) {
        return {};
    }
    return LanguageHelper::GetText(WeaponPropertyItem::PropertyName(static_cast<EWeaponProperty>(row->proptyName)));
}

std::string UIRandomPropertyItem::GainText(const StaticData::SDWeaponUpgrade* row) {
    if (!row) {
        return {};
    }
    // The gain is the row's value minus the top level's value of the same property.
    const auto property = static_cast<EWeaponProperty>(row->proptyName);
    const StaticData::SDWeaponUpgrade* top =
        StaticData::SDWeaponUpgrade::GetData(WeaponOf(row->id), WeaponPropertyItem::kMaxLvl);
    return WeaponPropertyItem::FormatValue(
        property, WeaponPropertyItem::GetData(row, property, true) - WeaponPropertyItem::GetData(top, property, true),
        true);
}

void UIRandomPropertyItem::SetRating(int rating, engine::Image* icon, engine::Image* rank) {
    if (rating < 1 || rating > static_cast<int>(kRatings.size())) {
        return;
    }
    const RatingLook& look = kRatings[static_cast<size_t>(rating - 1)];
    if (icon) {
        Framework::Util::SetSprite(kAtlas, icon, look.icon);
    }
    if (rank) {
        Framework::Util::SetSprite(kAtlas, rank, look.rank);
    }
}

// "Spear_14" gives "Spear"; an id without "_" comes back whole, because substr then takes
// everything.
std::string UIRandomPropertyItem::WeaponOf(const std::string& rowId) {
    return rowId.substr(0, rowId.find('_'));
}

} // namespace Zor
