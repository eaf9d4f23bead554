#include "ai/tasks/query/GetAllRoleByRaidusAction.h"

#include "ai/controller/RoleAI.h"
#include "ai/utility/AIUtility.h"
#include "fighters/role/Role.h"

#include "engine/behavior/TaskRegistry.h"

namespace Zor {

ENGINE_REGISTER_TASK(GetAllRoleByRaidusAction)

void GetAllRoleByRaidusAction::Fields(engine::behavior::TaskFieldVisitor& visit) {
    RoleQueryAction::Fields(visit);
    visit("radius", radius);
    visit("objList", objList);
    visit("listCount", listCount);
}

void GetAllRoleByRaidusAction::OnStart() {
    RoleQueryAction::OnStart();
    listed_ = selfValue != nullptr;
    // The others' radius is counted as the character's own, so one touching the circle is in.
    Publish(listed_ ? AIUtility::FindAllRoleByRadius(selfValue.get(), AliveRoles(),
                                                     radius->Value + RoleAI::kRoleRadius)
                    : std::vector<engine::Ref<Role>>(),
            *objList.get(), *listCount.get());
}

} // namespace Zor
