/*
 * Turns a weapon id and level into upgrade-row values and draws one of them as a bar. The static
 * lookups build a row id, fetch the row and format the number; the bar's own methods go through
 * the same lookups. Init binds the widgets and must come first. Refresh then stores the level,
 * weapon and property, which RefrehNextLvl reads to show the gain over them, so the preview has to
 * follow a Refresh.
 */
#include "screens/weapon/WeaponPropertyItem.h"

#include "screens/LanguageHelper.h"
#include "screens/common/UIChildLookup.h"

#include "data/archives/WeaponArchives.h"
#include "data/static/SDWeaponUpgrade.h"
#include "framework/util/StringHelper.h"
#include "game/Main.h"

#include "engine/core/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <charconv>
#include <cmath>

namespace Zor {

namespace {

// The front bar of a weapon still growing, and of one at the top level.
constexpr engine::Color kGrowingColor{0.09f, 0.63f, 0.236f, 1};
constexpr engine::Color kFullColor{0.87f, 0.647f, 0.15f, 1};

// A number in its shortest exact form ("720", "0.8"), as a float reads back.
std::string General(float value) {
    // to_chars writes no terminating zero, so the string is built from the range it reports. The
    // shortest form of a float fits well within 32 characters.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

} // namespace

// "Spear" at level 3 gives "Spear_3". This must match the ids of the upgrade rows, or the lookups
// find nothing.
std::string WeaponPropertyItem::GetWeaponLvlId(const std::string& weaponId, int lvl) {
    return weaponId + "_" + std::to_string(lvl);
}

// The enum's number is what selects the value in the row, so renumbering its members would change
// which value is read.
float WeaponPropertyItem::GetData(const StaticData::SDWeaponUpgrade* row, EWeaponProperty property, bool) {
    return StaticData::SDWeaponUpgrade::GetPropertyValue(row, static_cast<int>(property));
}

float WeaponPropertyItem::GetSelfPropertyData(const std::string& weaponId, EWeaponProperty property) {
    const Main* main = Main::Instance.get();
    // The trial test comes before the owned level is used, so an owned weapon on trial also counts
    // at the top level. Without a Main, no weapon is on trial.
    const bool onTrial = main && main->lastTryWeapon == weaponId;
    const int lvl = !WeaponArchives::HasWeapon(weaponId) || onTrial
                        ? kMaxLvl
                        : WeaponArchives::GetWeaponLvlWithTalent(weaponId);
    return GetAIPropertyData(weaponId, lvl, property);
}

float WeaponPropertyItem::GetAIPropertyData(const std::string& weaponId, int lv, EWeaponProperty property) {
    return GetData(StaticData::SDWeaponUpgrade::GetData(GetWeaponLvlId(weaponId, lv)), property, false);
}

std::string WeaponPropertyItem::FormatValue(EWeaponProperty property, float val, bool upgrade) {
    // The sign is dropped because an improvement can be a decrease: an attack interval going from
    // 0.80 to 0.75 is a gain of -0.05 and shows as "+0.05".
    const float v = std::fabs(val);
    std::string shown;
    switch (property) {
    case EWeaponProperty::addSpeed:
        // The cast cuts the fraction off instead of rounding: 0.256 shows as "25%".
        shown = std::to_string(static_cast<int>(v * 100)) + "%";
        break;
    case EWeaponProperty::atkInterval:
        shown = Framework::StringHelper::Format("{0:F2}", v);
        break;
    case EWeaponProperty::hitTime:
    case EWeaponProperty::continueTime:
        shown = Framework::StringHelper::Format("{0:F1}s", v);
        break;
    default:
        shown = General(v);
        break;
    }
    return upgrade ? "+" + shown : shown;
}

void WeaponPropertyItem::SetText(EWeaponProperty property, float val, engine::Text* text, bool upgrade) {
    if (text) {
        text->SetText(FormatValue(property, val, upgrade));
    }
}

std::string_view WeaponPropertyItem::PropertyName(EWeaponProperty property) {
    switch (property) {
    case EWeaponProperty::addSpeed:
        return "addSpeed";
    case EWeaponProperty::singleAtkBulletCnt:
        return "singleAtkBulletCnt";
    case EWeaponProperty::atkInterval:
        return "atkInterval";
    case EWeaponProperty::hitTime:
        return "hitTime";
    case EWeaponProperty::hitForce:
        return "hitForce";
    case EWeaponProperty::energyPlus:
        return "energyPlus";
    case EWeaponProperty::continueTime:
        return "continueTime";
    case EWeaponProperty::hitForceDecay:
        return "hitForceDecay";
    case EWeaponProperty::Cnt:
        return "Cnt";
    default:
        return "None";
    }
}

void WeaponPropertyItem::Init(engine::GameObject* go, int index) {
    _go = go;
    _index = index;
    _name = UIChildLookup::Find<engine::Text>(go, "Title");
    _fillImg = UIChildLookup::Find<engine::Image>(go, "Front");
    _curtext = UIChildLookup::Find<engine::Text>(go, "Front/Text");
    // "Next" is bound twice: as an object to show and hide the preview, and below as an image to
    // fill it.
    _next = UIChildLookup::Find(go, "Next");
    _upgradeImg = UIChildLookup::Find<engine::Image>(go, "Next");
    _nextText = UIChildLookup::Find<engine::Text>(go, "Next/Text");
}

void WeaponPropertyItem::Refresh(int lvl, const std::string& weaponId, EWeaponProperty property) {
    _lvl = lvl;
    _weaponId = weaponId;
    _weaponProperty = property;
    // The start depends only on the property's number and the length of the id. A sum of 12 leaves
    // 2, giving 0.2 + 0.2 = 0.4. It must be set before GetProgress is called below, which builds
    // on it.
    _firstProgress =
        static_cast<float>((static_cast<int>(property) + static_cast<int>(weaponId.size())) % 10) * 0.1f + 0.2f;
    if (engine::Text* name = _name.get()) {
        name->SetText(LanguageHelper::GetText(PropertyName(property)));
    }
    SetFillAmount(_fillImg.get(), _curtext.get(), GetProgress(lvl), false);
    SetText(property, ValueAt(lvl), _curtext.get(), false);
    if (engine::GameObject* next = _next.get()) {
        next->SetActive(false);
    }
    if (engine::Image* front = _fillImg.get()) {
        front->color = lvl >= kMaxLvl ? kFullColor : kGrowingColor;
    }
}

void WeaponPropertyItem::RefrehNextLvl() {
    if (engine::GameObject* next = _next.get()) {
        next->SetActive(true);
    }
    // The preview always reaches a fixed step past the current fill, whether or not the next level
    // moves this bar; the real gain is given by the text.
    SetFillAmount(_upgradeImg.get(), _nextText.get(), GetProgress(_lvl) + kPreviewStep, true);
    SetText(_weaponProperty, ValueAt(_lvl + 1) - ValueAt(_lvl), _nextText.get(), true);
}

void WeaponPropertyItem::PlayUpgradeEffect(engine::GameObject* effect) {
    engine::GameObject* bar = _go.get();
    engine::GameObject* next = _next.get();
    if (!effect) {
        return;
    }
    // An effect with no place on the bar would stay on the screen's root for good.
    if (!bar || !next) {
        engine::Destroy(effect);
        return;
    }
    // Parenting comes first because the position set next is relative to the parent. "Next" is a
    // child of the same bar, so its local position can be used directly.
    effect->transform()->SetParent(bar->transform(), false);
    if (auto* rect = effect->GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition(glm::vec2(next->transform()->localPosition()));
    } else {
        effect->transform()->SetLocalPosition(next->transform()->localPosition());
    }
    engine::Destroy(effect, kEffectTime);
}

void WeaponPropertyItem::SetFillAmount(engine::Image* image, engine::Text* text, float val, bool isUpgrade) {
    if (!image) {
        return;
    }
    // A nearly full bar is drawn as full: 0.92 becomes 1. The text position below uses this
    // adjusted fill, not the value passed in.
    image->fillAmount = val > 0.9f ? 1.0f : val;
    const engine::RectTransform* area = image->rectTransform();
    engine::RectTransform* place = text ? text->rectTransform() : nullptr;
    if (isUpgrade || !area || !place) {
        return;
    }
    const float width = area->rect().width;
    // The offset is the middle of the filled part measured from the middle of the bar. With a
    // width of 200 and a fill of 0.5 it is 50 - 100 = -50; a full bar gives 0.
    place->SetAnchoredPosition({width * image->fillAmount * 0.5f - width * 0.5f, 0});
}

float WeaponPropertyItem::GetProgress(int lvl) const {
    // Besides giving the start value, this keeps the remainder below from being taken of a
    // negative number.
    if (lvl <= 1) {
        return _firstProgress;
    }
    // Levels 2 to 5 raise bars 0 to 3 in turn, and the round then repeats. At level 6, steps is 2
    // and the remainder is 0, so bar 0 has k = 2 while bars 1 to 3 still have k = 1. From a start
    // of 0.4, each step adds 0.2, giving 0.8 and 0.6. At level 13 the remainder is 3, so all four
    // bars reach k = 3, which is full.
    const int steps = static_cast<int>(std::ceil((lvl - 1) * 0.25));
    const int k = (lvl - 2) % 4 < _index ? steps - 1 : steps;
    return _firstProgress + (1 - _firstProgress) / 3 * static_cast<float>(k);
}

float WeaponPropertyItem::ValueAt(int lvl) const {
    return GetAIPropertyData(_weaponId, lvl, _weaponProperty);
}

} // namespace Zor
