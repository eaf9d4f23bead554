/*
 * Turns what is typed into the panel's fields into values on the GM object that Main holds. The
 * buttons are wired once in OnCreate; each apply method then looks up GM afresh, parses its own
 * field and writes one value, or leaves GM as it was when either is absent. OnShow folds the panel
 * away, and BtnGM, which sits outside it, opens and folds it again.
 */
#include "screens/notices/UIGMHandler.h"

#include "screens/common/UIChildLookup.h"

#include "fighters/ragdoll/APRController.h"
#include "fighters/role/Role.h"
#include "game/Main.h"
#include "game/cameras/CameraMng.h"
#include "game/debug/GM.h"

#include "engine/scene/Runtime.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

namespace Zor {

namespace {

// The whole text as a number of type T, or none.
template <class T> std::optional<T> Parse(const engine::InputField* field) {
    if (!field) {
        return std::nullopt;
    }
    const std::string& text = field->text();
    T value{};
    // from_chars skips no leading space and stops at the first character it cannot use, so the end
    // is checked too: for an int, "12" gives 12, while "12a" and "1.5" stop early and give none. A
    // number too large for T comes back as an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Null while there is no Main, so callers test the result before they write.
GM* Switches() {
    const Main* main = Main::Instance.get();
    return main ? main->gm : nullptr;
}

} // namespace

void UIGMHandler::OnCreate(engine::GameObject* ui) {
    engine::DontDestroyOnLoad(ui);
    _panel = UIChildLookup::Find(ui, "Panel");
    _btnGM = UIChildLookup::Find<engine::Button>(ui, "BtnGM");
    _btnChangeHrzSpeed = UIChildLookup::Find<engine::Button>(ui, "Panel/BtnEatHrzSpeed");
    _btnChangeVtcSpeed = UIChildLookup::Find<engine::Button>(ui, "Panel/BtnEatVtcSpeed");
    _iptChangeHrzSpeed = UIChildLookup::Find<engine::InputField>(ui, "Panel/IptEatHrzSpeed");
    _iptChangeVtcSpeed = UIChildLookup::Find<engine::InputField>(ui, "Panel/IptEatVtcSpeed");
    _arpVal = UIChildLookup::Find<engine::InputField>(ui, "Panel/APRVal");
    if (auto* button = _btnGM.get()) {
        button->onClick.AddListener([this] { TogglePanel(); });
    }
    if (auto* button = _btnChangeHrzSpeed.get()) {
        button->onClick.AddListener([this] { ApplyHrzSpeed(); });
    }
    if (auto* button = _btnChangeVtcSpeed.get()) {
        button->onClick.AddListener([this] { ApplyVtcSpeed(); });
    }
    if (auto* button = UIChildLookup::Find<engine::Button>(ui, "Panel/APRMove")) {
        button->onClick.AddListener([this] { OnAPRChanged(); });
    }
    Role* self = CameraMng::SelfRole();
    // The hint is filled once, at creation, and needs the character to exist by then; otherwise
    // the placeholder keeps its template text.
    const APRController* apr = self ? self->apr.get() : nullptr;
    engine::InputField* field = _arpVal.get();
    if (auto* hint = field ? dynamic_cast<engine::Text*>(field->placeholder.get()) : nullptr; hint && apr) {
        char shown[32];
        std::snprintf(shown, sizeof shown, "%.2f", apr->GetAprMoveVal(true));
        hint->SetText(shown);
    }
}

void UIGMHandler::OnShow(const Data&) {
    if (engine::GameObject* panel = _panel.get()) {
        panel->SetActive(false);
    }
}

void UIGMHandler::TogglePanel() {
    if (engine::GameObject* panel = _panel.get()) {
        panel->SetActive(!panel->activeSelf());
    }
}

void UIGMHandler::ApplyHrzSpeed() {
    GM* gm = Switches();
    // A whole number is stored as it stands, zero and negative ones included.
    if (const std::optional<int> speed = Parse<int>(_iptChangeHrzSpeed.get()); gm && speed) {
        gm->homeEatCoinHrzSpeed = *speed;
    }
}

void UIGMHandler::ApplyVtcSpeed() {
    GM* gm = Switches();
    if (const std::optional<int> speed = Parse<int>(_iptChangeVtcSpeed.get()); gm && speed) {
        gm->homeEatCoinVtcSpeed = *speed;
    }
}

void UIGMHandler::OnAPRChanged() {
    GM* gm = Switches();
    // from_chars also reads "inf" and "nan" as floats, and a NaN would pass through clamp
    // unchanged, so values that are not finite are turned away first. The rest is held between 0
    // and 1: 1.5 is stored as 1.
    if (const std::optional<float> value = Parse<float>(_arpVal.get()); gm && value && std::isfinite(*value)) {
        gm->aprConiVal = std::clamp(*value, 0.0f, 1.0f);
    }
}

} // namespace Zor
