#pragma once

#include "ai/tasks/query/RoleQueryAction.h"

namespace Zor {

// Lists the characters whose AI is attacking the character now; always success.
class GetBeAtkAction : public RoleQueryAction {
public:
    void Fields(engine::behavior::TaskFieldVisitor& visit) override;
    void OnStart() override;

    // Outputs: the attackers and how many.
    engine::behavior::SharedRef<engine::behavior::SharedObjectList> list;
    engine::behavior::SharedRef<engine::behavior::SharedInt> listCount;
};

} // namespace Zor
