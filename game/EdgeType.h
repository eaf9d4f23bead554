#pragma once

namespace Zor {

// The shape of an arena's edge: a circle, or a closed polygon of edge points.
enum class EdgeType { Sphere = 0, Cube = 1 };

} // namespace Zor
