/*
 * Scrolls the rows of a background upward without end. Start gathers the transforms of the layout
 * groups under the object, and Update moves them by speed times frame time, so the pace doesn't
 * depend on the frame rate. A row added after Start stays still, because the list is built there
 * alone.
 */
#include "screens/settings/UIStarBg.h"

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"

#include <vector>

namespace Zor {

namespace {

// A rectangle's local x and y are its anchored position (the rectangle sets them); other objects move
// by their local position.
glm::vec2 LocalXY(engine::Transform* row) {
    if (auto* rect = row->gameObject()->GetComponent<engine::RectTransform>()) {
        return rect->anchoredPosition();
    }
    return glm::vec2(row->localPosition());
}

void SetLocalXY(engine::Transform* row, glm::vec2 position) {
    if (auto* rect = row->gameObject()->GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition(position);
    } else {
        row->SetLocalPosition(glm::vec3(position, row->localPosition().z));
    }
}

} // namespace

void UIStarBg::Start() {
    _starContainer.clear();
    std::vector<engine::HorizontalLayoutGroup*> rows;
    gameObject()->GetComponentsInChildren(rows, true);
    for (engine::HorizontalLayoutGroup* row : rows) {
        _starContainer.emplace_back(row->transform());
    }
}

void UIStarBg::Update() {
    const float rise = kSpeed * engine::Time::deltaTime();
    for (const engine::Ref<engine::Transform>& ref : _starContainer) {
        engine::Transform* row = ref.get();
        if (!row) {
            continue;
        }
        glm::vec2 position = LocalXY(row) + glm::vec2(0, rise);
        // Subtracting the span instead of setting a fixed bottom keeps the overshoot, and with it
        // the spacing between rows: a row at 100.5 goes to -1499.5, one at exactly 100 stays.
        if (position.y > kTop) {
            position.y -= kWrap;
        }
        SetLocalXY(row, position);
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::UIStarBg)
