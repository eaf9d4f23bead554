/*
 * Instantiates the constants table and reads single items or whole lists by key, turning a missing
 * row or item into an empty result so callers choose their own fallback.
 */
#include "data/static/SDConstant.h"

template class StaticData::StaticTable<StaticData::SDConstant>;

namespace StaticData {

namespace {

// The member pointer picks the list, so one bounds check serves both number types.
template <class Item>
std::optional<Item> ItemAt(const SDConstant* row, std::vector<Item> SDConstant::*list, size_t index) {
    if (row == nullptr || index >= (row->*list).size()) {
        return std::nullopt;
    }
    return (row->*list)[index];
}

constexpr std::string_view kGoldSpeedUpTime = "GoldSpeedUpTime";
constexpr float kSecondsPerHour = 3600;
constexpr float kMinutesPerHour = 60;

} // namespace

std::optional<int32_t> SDConstant::GetInt(std::string_view key, size_t index) {
    return ItemAt(GetData(key), &SDConstant::intValues, index);
}

std::optional<float> SDConstant::GetFloat(std::string_view key, size_t index) {
    return ItemAt(GetData(key), &SDConstant::floatValues, index);
}

// Does not use ItemAt, which would return a copy of the string; the view points into the table's
// row and must not outlive it.
std::optional<std::string_view> SDConstant::GetString(std::string_view key, size_t index) {
    const SDConstant* row = GetData(key);
    if (row == nullptr || index >= row->stringValues.size()) {
        return std::nullopt;
    }
    return row->stringValues[index];
}

std::span<const std::string> SDConstant::GetStrings(std::string_view key) {
    const SDConstant* row = GetData(key);
    return row == nullptr ? std::span<const std::string>() : std::span<const std::string>(row->stringValues);
}

float SDConstant::GoldSpeedUpSeconds() {
    return GetFloat(kGoldSpeedUpTime).value_or(0) * kSecondsPerHour;
}

// The cast drops the fraction: 1.5 hours give 90 minutes, 0.33 hours give 19.
int SDConstant::GoldSpeedUpMinutes() {
    return static_cast<int>(GetFloat(kGoldSpeedUpTime).value_or(0) * kMinutesPerHour);
}

} // namespace StaticData
