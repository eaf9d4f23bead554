/*
 * Keeps one table of layer names, built on first use, and turns names into layer numbers and bit
 * masks. Lookups, renames and the reset share that table, so a rename affects later lookups but
 * not masks already computed.
 */
#include "engine/scene/LayerMask.h"

#include <array>

namespace engine {

namespace {

std::array<std::string, LayerMask::kLayerCount> DefaultNames() {
    std::array<std::string, LayerMask::kLayerCount> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = DefaultNames();
    return names;
}

} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // unnamed layer, 3 by default.
    if (name.empty()) {
        return -1;
    }
    const auto& names = Names();
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (names[static_cast<size_t>(layer)] == name) {
            return layer;
        }
    }
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < kLayerCount ? Names()[static_cast<size_t>(layer)] : none;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < kLayerCount) {
        Names()[static_cast<size_t>(layer)] = std::move(name);
    }
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer >= 0) {
            // "Water" and "UI" give 1 << 4 | 1 << 5 = 48; a repeated name sets the same bit again.
            mask |= 1 << layer;
        }
    }
    return mask;
}

void LayerMask::ResetNames() {
    Names() = DefaultNames();
}

} // namespace engine
