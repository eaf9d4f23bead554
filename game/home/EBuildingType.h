#pragma once

#include <string_view>

namespace Zor {

// The buildings a home plot can hold. Each member's name is its building-table row and the name the
// home archive stores once it is built.
enum class EBuildingType {
    LivingRoom = 0,
    Bedroom = 1,
    BasketballCourt = 2,
};

// The member's name; empty for a value outside the enumeration (a scene may hold any number).
constexpr std::string_view BuildingName(EBuildingType type) {
    switch (type) {
    case EBuildingType::LivingRoom:
        return "LivingRoom";
    case EBuildingType::Bedroom:
        return "Bedroom";
    case EBuildingType::BasketballCourt:
        return "BasketballCourt";
    }
    return {};
}

} // namespace Zor
