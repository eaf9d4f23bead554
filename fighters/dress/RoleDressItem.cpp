/*
 * Empties a costume slot by clearing its id and destroying the worn instance; the bone reference
 * stays as it was.
 */
#include "fighters/dress/RoleDressItem.h"

#include "engine/scene/Runtime.h"

namespace Zor {

void RoleDressItem::TakeOff() {
    itemId.clear();
    if (engine::GameObject* worn = gameObject.get()) {
        engine::Destroy(worn);
    }
    gameObject = nullptr;
}

} // namespace Zor
