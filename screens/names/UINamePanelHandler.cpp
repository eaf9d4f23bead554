/*
 * Keeps one text label per fighter and moves it each late update to where the camera sees the
 * fighter's name point. InitName clones the label from the template that OnCreate found and
 * records it in two lists keyed by fighter, one for labels and one for rings; before OnCreate it
 * adds nothing. Visibility has two independent layers: the object's active flag, driven by
 * ActiveAll, HideName and ActiveName, and the canvas group's alpha, driven by overlap with the
 * HUD's counters.
 */
#include "screens/names/UINamePanelHandler.h"

#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIController.h"
#include "framework/screens/UIMgr.h"
#include "framework/util/Util.h"
#include "game/Main.h"
#include "game/cameras/CameraMng.h"
#include "screens/common/UIChildLookup.h"

#include "engine/render/components/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Instantiate.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <algorithm>
#include <iterator>
#include <glm/common.hpp>

namespace Zor {

namespace {

// Room for every fighter of the largest battle.
constexpr size_t kRoleCapacity = 12;

// The HUD's counters that a name never covers: the fight's fighter count, and the coin round's coin and
// diamond tallies and its clock. Names are drawn over the HUDs, so a name standing there would hide them.
struct Counter {
    int32_t screen;
    // Relative to the screen's view object, where CollectCountersShown starts its search.
    const char* path;
};
constexpr Counter kCounters[] = {
    {Framework::BattleUI, "TopLeftBg"},
    {Framework::BattleCoinUI, "CoinHolder"},
    {Framework::BattleCoinUI, "DiamondHolder"},
    {Framework::BattleCoinUI, "CountdownHolder"},
};

// The part of the label its name takes on the window: the text is centred in the label's rectangle.
engine::Rect NameOnWindow(const engine::RectTransform& rect) {
    const engine::Rect box = rect.WorldRect();
    const auto* text = rect.gameObject()->GetComponent<engine::Text>();
    const engine::Rect local = rect.rect();
    // Without a text the whole box counts as the name. An empty rectangle does the same, since the
    // scale below divides by its size.
    if (!text || local.width <= 0 || local.height <= 0) {
        return box;
    }
    // Turns label units into window units: a label 200 wide locally and 100 wide on the window
    // gives 0.5, so a preferred text width of 120 becomes 60.
    const glm::vec2 scale = box.size() / local.size();
    // The minimum keeps a text that is longer than its label from reaching past the label's box.
    const glm::vec2 size =
        glm::min(box.size(), glm::vec2(text->preferredWidth(), text->preferredHeight()) * scale);
    return engine::Rect::MinMax(box.center() - size * 0.5f, box.center() + size * 0.5f);
}

} // namespace

UINamePanelHandler::UINamePanelHandler() {
    // Reserved up front so that registering fighters up to this number does not reallocate the
    // lists.
    _roleNameDic.reserve(kRoleCapacity);
    _roleDefenseFillDic.reserve(kRoleCapacity);
    _hideRole.reserve(2);
    _countersShown.reserve(std::size(kCounters));
}

UINamePanelHandler* UINamePanelHandler::Get() {
    const Main* main = Main::Instance.get();
    return main && main->uiMgr ? main->uiMgr->GetUIHandler<UINamePanelHandler>(Framework::UINamePanel) : nullptr;
}

void UINamePanelHandler::OnCreate(engine::GameObject* view) {
    engine::GameObject* panel = UIChildLookup::Find(view, kPanelPath);
    _namePanel = panel ? panel->transform() : nullptr;
    _name = panel ? UIChildLookup::Find(view, std::string(kPanelPath) + "/" + kNamePath) : nullptr;
    _rt = _namePanel ? _namePanel->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

void UINamePanelHandler::InitName(Role* role, const std::string& name) {
    engine::GameObject* original = _name.get();
    engine::Transform* parent = _namePanel.get();
    // Without a fighter, a template or a panel nothing is registered, and later calls for that
    // fighter find no entry and do nothing.
    if (!role || !original || !parent) {
        return;
    }
    engine::GameObject* clone = engine::Instantiate(original);
    if (!clone) {
        return;
    }
    clone->name = kNamePath;
    clone->transform()->SetParent(parent, false);
    if (auto* text = clone->GetComponent<engine::Text>()) {
        text->SetText(name);
    }
    auto* rect = clone->GetComponent<engine::RectTransform>();
    auto* ring = UIChildLookup::Find<engine::Image>(clone, kRingPath);
    // Each clone gets its own group, so fading one label leaves the alpha of the others alone.
    auto* group = clone->AddComponent<engine::CanvasGroup>();
    // The finders return the first match, so older entries of this fighter must go or they would
    // be found in place of the new ones.
    std::erase_if(_roleNameDic, [role](const NameEntry& entry) { return entry.role == role; });
    std::erase_if(_roleDefenseFillDic, [role](const RingEntry& entry) { return entry.role == role; });
    _roleNameDic.push_back({role, rect, group});
    _roleDefenseFillDic.push_back({role, ring});
    // Must follow the push, because it reaches the new ring through the list.
    HideDefenseFileImage(role);
}

void UINamePanelHandler::HideDefenseFileImage(Role* role) {
    const RingEntry* entry = FindRing(role);
    engine::Image* ring = entry ? entry->image.get() : nullptr;
    if (!ring) {
        return;
    }
    // The ring's parent is its background; switching that off hides both together.
    if (engine::Transform* back = ring->transform()->parent()) {
        back->gameObject()->SetActive(false);
    }
    ring->fillAmount = 0;
}

void UINamePanelHandler::UpdateDefenseFillImage(Role* role, float ratio) {
    const RingEntry* entry = FindRing(role);
    engine::Image* ring = entry ? entry->image.get() : nullptr;
    if (!ring) {
        return;
    }
    if (engine::Transform* back = ring->transform()->parent()) {
        back->gameObject()->SetActive(true);
    }
    // A ratio of 1.2 fills the ring just as 1 does, and -0.1 leaves it empty.
    ring->fillAmount = glm::clamp(ratio, 0.0f, 1.0f);
}

void UINamePanelHandler::ActiveAll() {
    for (const NameEntry& entry : _roleNameDic) {
        const Role* role = entry.role.get();
        engine::RectTransform* rect = entry.rect.get();
        // An entry whose fighter or label reference is null is passed over here and stays in the
        // list.
        if (!role || !rect) {
            continue;
        }
        // A slot the battle never coloured (a coin round's) keeps the template's colour: its own colour
        // would be fully transparent.
        const Player* slot = role->GetPlayer();
        auto* text = rect->gameObject()->GetComponent<engine::Text>();
        if (slot && text && slot->playerColor.a > 0) {
            text->color = slot->playerColor;
        }
        // A held fighter's label is actively switched off here, not merely left as it was.
        ShowLabel(entry, !IsHidden(role));
    }
}

void UINamePanelHandler::HideName(Role* role) {
    if (!role) {
        return;
    }
    // The hold is recorded even if the fighter has no label yet, so one made later stays hidden
    // through ActiveAll. Holds are not counted: two calls add one entry, and a single ActiveName
    // releases it.
    if (!IsHidden(role)) {
        _hideRole.emplace_back(role);
    }
    if (const NameEntry* entry = FindName(role)) {
        ShowLabel(*entry, false);
    }
}

void UINamePanelHandler::ActiveName(Role* role) {
    // The hold goes as well as the label being shown; otherwise the next ActiveAll would hide it
    // again.
    std::erase_if(_hideRole, [role](const engine::Ref<Role>& held) { return held == role; });
    if (const NameEntry* entry = FindName(role)) {
        ShowLabel(*entry, true);
    }
}

void UINamePanelHandler::RmeoveName(Role* role) {
    const NameEntry* entry = FindName(role);
    if (!entry) {
        return;
    }
    // The label object is reached through the entry, so it has to be destroyed before the entry is
    // erased; the entry pointer must not be used after that.
    if (engine::RectTransform* rect = entry->rect.get()) {
        engine::Destroy(rect->gameObject());
    }
    std::erase_if(_roleNameDic, [role](const NameEntry& e) { return e.role == role; });
}

void UINamePanelHandler::OnLateUpdate(float) {
    // Gathered once before the loop, since every label of this frame is tested against the same
    // boxes.
    CollectCountersShown();
    for (const NameEntry& entry : _roleNameDic) {
        if (entry.role && entry.rect) {
            PlaceLabel(entry);
        }
    }
}

void UINamePanelHandler::OnClose() {
    _roleNameDic.clear();
    _hideRole.clear();
}

engine::Text* UINamePanelHandler::LabelOf(const Role* role) const {
    const NameEntry* entry = FindName(role);
    engine::RectTransform* rect = entry ? entry->rect.get() : nullptr;
    return rect ? rect->gameObject()->GetComponent<engine::Text>() : nullptr;
}

engine::Image* UINamePanelHandler::RingOf(const Role* role) const {
    const RingEntry* entry = FindRing(role);
    return entry ? entry->image.get() : nullptr;
}

void UINamePanelHandler::ShowLabel(const NameEntry& entry, bool shown) {
    if (engine::RectTransform* rect = entry.rect.get()) {
        rect->gameObject()->SetActive(shown);
    }
}

bool UINamePanelHandler::IsHidden(const Role* role) const {
    return std::any_of(_hideRole.begin(), _hideRole.end(),
                       [role](const engine::Ref<Role>& held) { return held == role; });
}

const UINamePanelHandler::NameEntry* UINamePanelHandler::FindName(const Role* role) const {
    // A null fighter is turned away first, so it cannot match an entry whose own reference is
    // null.
    if (!role) {
        return nullptr;
    }
    const auto found = std::find_if(_roleNameDic.begin(), _roleNameDic.end(),
                                    [role](const NameEntry& entry) { return entry.role == role; });
    // Points into the vector, so it holds only until the next entry is added or erased.
    return found == _roleNameDic.end() ? nullptr : &*found;
}

// The same lookup over the ring list, with the same limit on how long the returned pointer may be
// kept.
const UINamePanelHandler::RingEntry* UINamePanelHandler::FindRing(const Role* role) const {
    if (!role) {
        return nullptr;
    }
    const auto found = std::find_if(_roleDefenseFillDic.begin(), _roleDefenseFillDic.end(),
                                    [role](const RingEntry& entry) { return entry.role == role; });
    return found == _roleDefenseFillDic.end() ? nullptr : &*found;
}

void UINamePanelHandler::CollectCountersShown() {
    // Cleared before the early return, so a missing screen manager leaves no old boxes behind to
    // hide names. Clearing also keeps the reserved capacity.
    _countersShown.clear();
    const Main* main = Main::Instance.get();
    if (!main || !main->uiMgr) {
        return;
    }
    for (const Counter& counter : kCounters) {
        const Framework::UIController* screen = main->uiMgr->Find(counter.screen);
        // A screen that is not registered, not shown or without a view contributes no box.
        engine::GameObject* view = screen && screen->isShown() ? screen->view() : nullptr;
        engine::Transform* widget = view ? view->transform()->Find(counter.path) : nullptr;
        const auto* rect = widget ? widget->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
        // The whole parent chain must be active: a counter under a switched-off parent is not on
        // screen and must not hide a name.
        if (rect && rect->gameObject()->activeInHierarchy()) {
            _countersShown.push_back(rect->WorldRect());
        }
    }
}

void UINamePanelHandler::PlaceLabel(const NameEntry& entry) const {
    const engine::RectTransform* area = _rt.get();
    const engine::Camera* camera = CameraMng::SelfCamera();
    engine::RectTransform* rect = entry.rect.get();
    if (!area || !camera || !rect) {
        return;
    }
    // The projected point is local to the panel's rectangle; the next call converts it to the
    // label's anchored position, for which it needs both rectangles.
    const glm::vec2 local = Framework::Util::WorldToUIPos(entry.role->nameUIPos(), camera, area, nullptr);
    rect->SetAnchoredPosition(Framework::Util::LocalToAnchoredPos(*rect, *area, local));
    engine::CanvasGroup* group = entry.group.get();
    // Tested after the move, so the overlap is judged at this frame's place. An inactive label is
    // still moved but not tested.
    if (group && rect->gameObject()->activeInHierarchy()) {
        const engine::Rect name = NameOnWindow(*rect);
        const bool overCounter = std::any_of(_countersShown.begin(), _countersShown.end(),
                                             [&name](const engine::Rect& box) { return box.Overlaps(name); });
        // Only the alpha changes, so the label reappears by itself once clear of the counters, and
        // a label held by HideName is not switched on by this.
        group->alpha = overCounter ? 0.0f : 1.0f;
    }
}

} // namespace Zor
