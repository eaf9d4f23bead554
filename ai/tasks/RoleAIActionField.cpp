/*
 * Maps the intention names written in tree assets to RoleAIAction values, in one table used by
 * both the task that sets an intention and the one that tests it. A new intention needs a row here
 * before a tree can name it, and renaming a string breaks the assets that use it.
 */
#include "ai/tasks/RoleAIActionField.h"

namespace Zor {

void RoleAIActionField(engine::behavior::TaskFieldVisitor& visit, const char* name, RoleAIAction& action) {
    visit.Enum(name, action,
               {{"None", RoleAIAction::None},
                {"Leafing", RoleAIAction::Leafing},
                {"LeaveEdge", RoleAIAction::LeaveEdge},
                {"Attack", RoleAIAction::Attack},
                {"Hide", RoleAIAction::Hide},
                {"Confusion", RoleAIAction::Confusion},
                {"PushCoin", RoleAIAction::PushCoin},
                {"HangOut", RoleAIAction::HangOut},
                {"Idle", RoleAIAction::Idle},
                {"Halo", RoleAIAction::Halo},
                {"InShrink", RoleAIAction::InShrink},
                {"EatItem", RoleAIAction::EatItem},
                {"LeaveWall", RoleAIAction::LeaveWall}});
}

} // namespace Zor
