#include "ai/tasks/query/GetBeAtkAction.h"

#include "ai/utility/AIUtility.h"
#include "fighters/role/Role.h"

#include "engine/behavior/TaskRegistry.h"

namespace Zor {

ENGINE_REGISTER_TASK(GetBeAtkAction)

void GetBeAtkAction::Fields(engine::behavior::TaskFieldVisitor& visit) {
    RoleQueryAction::Fields(visit);
    visit("list", list);
    visit("listCount", listCount);
}

void GetBeAtkAction::OnStart() {
    RoleQueryAction::OnStart();
    // Without a character nobody can be attacking it (rather than everyone aiming at no one).
    Publish(selfValue ? AIUtility::FindAtkTargetRoles(selfValue.get(), AliveRoles())
                      : std::vector<engine::Ref<Role>>(),
            *list.get(), *listCount.get());
}

} // namespace Zor
