#pragma once

namespace Zor {

// A screen action reported as an analytics event, by its name.
enum class EGsUIEvent {
    OpenCloset = 0,
    ResetFurniture = 1,
};

} // namespace Zor
