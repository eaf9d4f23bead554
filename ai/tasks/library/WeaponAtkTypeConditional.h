#pragma once

#include "ai/tasks/NewRoleTask.h"
#include "fighters/weapons/WeaponAtkType.h"

#include "engine/behavior/tasks/Conditional.h"

namespace Zor {

struct WeaponData;

// Success when the weapon the character held as the task started attacks the way named; the weapon is
// read at start only, so a drop or a swap within the run does not change the answer.
class WeaponAtkTypeConditional : public NewRoleTask<engine::behavior::Conditional> {
public:
    void Fields(engine::behavior::TaskFieldVisitor& visit) override;
    void OnStart() override;
    engine::behavior::TaskStatus OnUpdate() override;

    // The way of attacking asked about. Asset data.
    WeaponAtkType matchType = WeaponAtkType::Null;
    // The joined rows of the weapon held at start; null without one.
    const WeaponData* data = nullptr;
};

} // namespace Zor
