#include "engine/platform/JavaMethodTable.h"

#include "engine/core/Log.h"

namespace engine {

JavaValue JavaMethodTable::Invoke(std::string_view method, const JavaArgs& args) {
    auto found = methods_.find(method);
    if (found == methods_.end()) {
        Log::Warning("JavaBridge: " + name_ + " has no method " + std::string(method));
        return {};
    }
    // A copy, so that a method may redefine itself while it runs.
    Method body = found->second;
    return body(args);
}

} // namespace engine
