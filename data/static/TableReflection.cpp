// Registers every static table with Util::Reflection as the program starts, so the framework reads a
// table's column by name without knowing the tables.
#include "data/static/SDAICups.h"
#include "data/static/SDAIWeapon.h"
#include "data/static/SDAds.h"
#include "data/static/SDBattleCard.h"
#include "data/static/SDBonusGameGener.h"
#include "data/static/SDBuff.h"
#include "data/static/SDBuilding.h"
#include "data/static/SDBullet.h"
#include "data/static/SDConstant.h"
#include "data/static/SDDress.h"
#include "data/static/SDDropCoin.h"
#include "data/static/SDGameRule.h"
#include "data/static/SDGrade.h"
#include "data/static/SDGuide.h"
#include "data/static/SDHome.h"
#include "data/static/SDHomePlace.h"
#include "data/static/SDItem.h"
#include "data/static/SDLaguage.h"
#include "data/static/SDLitAnimal.h"
#include "data/static/SDMainRole.h"
#include "data/static/SDMapItem.h"
#include "data/static/SDMapItemConst.h"
#include "data/static/SDMatch.h"
#include "data/static/SDNormalFightAI.h"
#include "data/static/SDNormalFightGener.h"
#include "data/static/SDRandomBuff.h"
#include "data/static/SDRandomMapItem.h"
#include "data/static/SDRandomNameConfigEn.h"
#include "data/static/SDRandomNameConfigZh.h"
#include "data/static/SDRank.h"
#include "data/static/SDRole.h"
#include "data/static/SDRoosterAI.h"
#include "data/static/SDWeapon.h"
#include "data/static/SDWeaponBigMove.h"
#include "data/static/SDWeaponUpgrade.h"
#include "data/static/SDWildAnimal.h"
#include "data/static/SDWildAnimalAI.h"
#include "data/static/TableColumns.h"

#include "framework/util/Util.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace StaticData {

namespace {

// Picks the conversion at compile time from the column's type. The bool test has to come before
// the arithmetic one, because bool counts as arithmetic and std::to_chars does not accept it.
// Whatever is left is taken as a list whose elements go through TextOf again, so the ints 1, 2 and
// 3 become "1,2,3" and an empty list becomes an empty string.
template <class T> std::string TextOf(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_arithmetic_v<T>) {
        // The shortest text that reads back as the same number.
        char text[32];
        // std::to_chars writes no terminator, so the string is built from the start of the buffer
        // up to the returned end pointer.
        return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
    } else {
        std::string joined;
        for (const auto& element : value) {
            if (!joined.empty()) {
                joined += ',';
            }
            joined += TextOf(element);
        }
        return joined;
    }
}

// Gives nullopt both for an id without a row and for a column name the row does not have, so a
// caller cannot tell the two apart.
template <class Row> std::optional<std::string> ReadColumn(std::string_view id, std::string_view column) {
    const Row* found = Row::GetData(id);
    if (!found) {
        return std::nullopt;
    }
    std::optional<std::string> text;
    // The lambda is generic because the columns differ in type, and TextOf is instantiated for
    // each of those types.
    found->VisitColumns([&](std::string_view name, const auto& field) {
        if (name == column) {
            text = TextOf(field);
        }
    });
    return text;
}

bool RegisterTables() {
#define VUROVIR_REFLECTION_TABLE(name) Framework::Util::RegisterReflectionTable(#name, &ReadColumn<name>);
    VUROVIR_ALL_TABLES(VUROVIR_REFLECTION_TABLE)
#undef VUROVIR_REFLECTION_TABLE
    return true;
}

// Nothing reads this constant: its initialiser is what calls RegisterTables during static
// initialisation.
[[maybe_unused]] const bool registered = RegisterTables();

} // namespace

} // namespace StaticData
