#pragma once

#include "data/static/StaticTable.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace StaticData {

// One named designer constant, with the lists its readers index.
class SDConstant : public StaticTable<SDConstant> {
public:
    VUROVIR_STATIC_ROW(SDConstant)

    // Item index of the named constant's list, or nothing when the key or the item is missing.
    static std::optional<int32_t> GetInt(std::string_view key, size_t index = 0);
    static std::optional<float> GetFloat(std::string_view key, size_t index = 0);
    static std::optional<std::string_view> GetString(std::string_view key, size_t index = 0);
    // The whole string list (music names); empty when the key is missing.
    static std::span<const std::string> GetStrings(std::string_view key);

    // "GoldSpeedUpTime": the hours one paid speed-up takes off an unlock, in seconds and in whole
    // minutes as the weapon screen shows it; 0 when the key is missing.
    static float GoldSpeedUpSeconds();
    static int GoldSpeedUpMinutes();
};

} // namespace StaticData

extern template class StaticData::StaticTable<StaticData::SDConstant>;
