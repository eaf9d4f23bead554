#pragma once

#include "engine/scene/GameObject.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/CanvasSystem.h"

#include <algorithm>

namespace Zor {

// A screen's place among the canvases on screen, the topmost 0; -1 when its view shows none.
inline int CanvasPlaceFromTop(engine::GameObject* view) {
    const engine::Canvas* canvas = view ? view->GetComponent<engine::Canvas>() : nullptr;
    const auto& order = engine::CanvasSystem::Get().CanvasesTopFirst();
    const auto found = std::find(order.begin(), order.end(), canvas);
    return canvas && found != order.end() ? static_cast<int>(found - order.begin()) : -1;
}

} // namespace Zor
