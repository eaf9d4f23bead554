#pragma once

#include "ai/tasks/query/RoleQueryAction.h"

namespace Zor {

// Lists the enabled characters within a radius of the character, widened by its own AI radius.
class GetAllRoleByRaidusAction : public RoleQueryAction {
public:
    void Fields(engine::behavior::TaskFieldVisitor& visit) override;
    void OnStart() override;
    engine::behavior::TaskStatus OnUpdate() override { return Answer(listed_); }

    engine::behavior::SharedRef<engine::behavior::SharedFloat> radius;
    // Outputs: the characters found and how many.
    engine::behavior::SharedRef<engine::behavior::SharedObjectList> objList;
    engine::behavior::SharedRef<engine::behavior::SharedInt> listCount;

private:
    // A list was made this run: the character was there to ask about.
    bool listed_ = false;
};

} // namespace Zor
