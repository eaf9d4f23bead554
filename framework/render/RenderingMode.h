#pragma once

namespace Framework {

// How a material blends with what is behind it.
enum class RenderingMode { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };

} // namespace Framework
