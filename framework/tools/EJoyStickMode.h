#pragma once

namespace Framework {

// Fixed: the stick stays where the finger went down. Moved: it follows a finger that strays far.
enum class EJoyStickMode { Fixed = 0, Moved = 1 };

} // namespace Framework
