#pragma once

namespace engine {

// Area 0 is the walkable area every baked polygon belongs to; an area mask holds one bit per area.
inline constexpr int kWalkableArea = 0;

} // namespace engine
