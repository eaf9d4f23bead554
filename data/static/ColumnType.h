#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace StaticData {

// The seven column types of a static table. Enumerations the designers keep in a table are Int columns.
enum class ColumnType : uint8_t { Int, Float, Bool, String, IntList, FloatList, StringList };

// The field type a row class holds for a column of each type.
template <ColumnType> struct ColumnValue;
template <> struct ColumnValue<ColumnType::Int> { using type = int32_t; };
template <> struct ColumnValue<ColumnType::Float> { using type = float; };
template <> struct ColumnValue<ColumnType::Bool> { using type = bool; };
template <> struct ColumnValue<ColumnType::String> { using type = std::string; };
template <> struct ColumnValue<ColumnType::IntList> { using type = std::vector<int32_t>; };
template <> struct ColumnValue<ColumnType::FloatList> { using type = std::vector<float>; };
template <> struct ColumnValue<ColumnType::StringList> { using type = std::vector<std::string>; };

template <ColumnType type> using ColumnValueType = typename ColumnValue<type>::type;

// The fewest bytes a column of the type takes in a table file (an empty string, an empty list), so a
// row count can be checked against the bytes left before any row is allocated.
constexpr size_t MinEncodedSize(ColumnType type) {
    switch (type) {
    case ColumnType::Bool:
    case ColumnType::String:
        return 1;
    default:
        return 4;
    }
}

constexpr bool IsList(ColumnType type) {
    return type == ColumnType::IntList || type == ColumnType::FloatList || type == ColumnType::StringList;
}

std::string_view ToString(ColumnType type);

} // namespace StaticData
