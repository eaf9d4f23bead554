#pragma once

namespace Zor {

// What kind of thing an item on the arena is; a character's GetItem sorts pick-ups by it.
enum class ItemType { Null = 0, Common = 1, Weapon = 2, BodyPart = 3, MapItem = 4 };

} // namespace Zor
