#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 named object layers; physics and cameras filter by masks of them.
class LayerMask {
public:
    static constexpr int kLayerCount = 32;

    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    static void SetLayerName(int layer, std::string name);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static void ResetNames();
};

} // namespace engine
