/*
 * Names each column type in words by a plain switch.
 */
#include "data/static/ColumnType.h"

namespace StaticData {

std::string_view ToString(ColumnType type) {
    switch (type) {
    case ColumnType::Int:
        return "int";
    case ColumnType::Float:
        return "float";
    case ColumnType::Bool:
        return "bool";
    case ColumnType::String:
        return "string";
    case ColumnType::IntList:
        return "list of int";
    case ColumnType::FloatList:
        return "list of float";
    case ColumnType::StringList:
        return "list of string";
    }
    // Reached only by a value outside the enumeration, such as one cast from a raw number.
    return "unknown";
}

} // namespace StaticData
