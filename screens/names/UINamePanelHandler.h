#pragma once

#include "framework/screens/IUIHandler.h"

#include "engine/core/Ref.h"
#include "engine/ui/core/Rect.h"

#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace engine

namespace Zor {

class Role;

// The name panel: a floating name label over every fighter of a battle or coin round, in its player
// slot's colour, with a ring under the user's label that shows the defence cooldown. Guides of other
// screens hold a label hidden while they stand over a character's head.
class UINamePanelHandler : public Framework::IUIHandler {
public:
    static constexpr const char* kPanelPath = "NamePanel";
    static constexpr const char* kNamePath = "Name";
    static constexpr const char* kRingBackPath = "DefenseCDBG";
    static constexpr const char* kRingPath = "DefenseCDBG/DefenseCD";

    UINamePanelHandler();

    // The registered name panel's handler, whether the screen is open or not; null without one.
    static UINamePanelHandler* Get();

    void OnCreate(engine::GameObject* view) override;
    void OnLateUpdate(float dt) override;
    void OnClose() override;

    // Makes the fighter's label from the template, hidden as the template is, with its ring hidden.
    void InitName(Role* role, const std::string& name);
    // Colours every label with its slot's colour and shows it, unless a guide holds it hidden.
    void ActiveAll();
    // Releases a held label and shows it.
    void ActiveName(Role* role);
    // Holds the label hidden until ActiveName, through any ActiveAll.
    void HideName(Role* role);
    // The fighter's label goes.
    void RmeoveName(Role* role);
    // Shows the fighter's defence ring filled to ratio (0 to 1; 1 means the shield is ready).
    void UpdateDefenseFillImage(Role* role, float ratio);
    // Hides the fighter's defence ring, emptied.
    void HideDefenseFileImage(Role* role);

    // The label of a fighter, or null; for the screen's own tests and tools.
    engine::Text* LabelOf(const Role* role) const;
    // The ring of a fighter, or null.
    engine::Image* RingOf(const Role* role) const;

private:
    struct NameEntry {
        engine::Ref<Role> role;
        engine::Ref<engine::RectTransform> rect;
        // Fades the label out while it would cover one of the HUD's counters.
        engine::Ref<engine::CanvasGroup> group;
    };
    struct RingEntry {
        engine::Ref<Role> role;
        engine::Ref<engine::Image> image;
    };
    static void ShowLabel(const NameEntry& entry, bool shown);
    bool IsHidden(const Role* role) const;
    const NameEntry* FindName(const Role* role) const;
    const RingEntry* FindRing(const Role* role) const;
    // Places the label over its fighter as the user's camera sees it; one whose name would lie over a
    // counter on screen is not drawn while it does.
    void PlaceLabel(const NameEntry& entry) const;
    // Where the HUD's counters that are on screen now lie on the window, into _countersShown.
    void CollectCountersShown();

    // The label of each registered fighter.
    std::vector<NameEntry> _roleNameDic;
    // Each label's defence ring.
    std::vector<RingEntry> _roleDefenseFillDic;
    // The fighters whose label a guide holds hidden.
    std::vector<engine::Ref<Role>> _hideRole;
    // The labels' parent; its rectangle is the one the labels are placed in.
    engine::Ref<engine::Transform> _namePanel;
    // The label every fighter's label is cloned from.
    engine::Ref<engine::GameObject> _name;
    engine::Ref<engine::RectTransform> _rt;
    // This frame's counters on screen, kept between frames so that placing the labels allocates nothing.
    std::vector<engine::Rect> _countersShown;
};

} // namespace Zor
