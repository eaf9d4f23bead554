/*
 * Looks up a child by path and logs a miss here, so the component overload adds no second line for
 * it.
 */
#include "screens/names/NamesChildLookup.h"

namespace Zor {

engine::Transform* FindUIChild(engine::GameObject* root, std::string_view path, std::string_view templateName) {
    engine::Transform* child = root ? root->transform()->Find(path) : nullptr;
    if (!child) {
        engine::Log::Error(std::string(templateName) + ": no child " + std::string(path));
    }
    return child;
}

} // namespace Zor
