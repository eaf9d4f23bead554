#pragma once

#include "ai/tasks/query/RoleTargetQueryAction.h"

namespace Zor {

// Writes what an attack decision weighs about the character and its target: where they stand, how far
// apart, how far each one's weapon reaches, how soon each may strike again and whether either is in a
// super skill. Fails when either character is missing.
class GetAtkInfoAction : public RoleTargetQueryAction {
public:
    GetAtkInfoAction() : RoleTargetQueryAction("targetRole") {}

    void Fields(engine::behavior::TaskFieldVisitor& visit) override;
    engine::behavior::TaskStatus OnUpdate() override;

    // Outputs.
    engine::behavior::SharedRef<engine::behavior::SharedVector3> selfPosition;
    engine::behavior::SharedRef<engine::behavior::SharedVector3> resultDir;
    engine::behavior::SharedRef<engine::behavior::SharedFloat> resultDis;
    engine::behavior::SharedRef<engine::behavior::SharedVector3> targetPos;
    engine::behavior::SharedRef<engine::behavior::SharedBool> targetLongStanding;
    // Written only for a character holding a weapon.
    engine::behavior::SharedRef<engine::behavior::SharedFloat> selfAtkRadius;
    engine::behavior::SharedRef<engine::behavior::SharedFloat> selfResumeAtkTime;
    engine::behavior::SharedRef<engine::behavior::SharedBool> selfBigMove;
    engine::behavior::SharedRef<engine::behavior::SharedFloat> targetAtkRadius;
    engine::behavior::SharedRef<engine::behavior::SharedFloat> targetResumeAtkTime;
    engine::behavior::SharedRef<engine::behavior::SharedBool> targetBigMove;

private:
    // The held weapon's reach (0 for a weapon the AI table lacks), cooldown and super-skill flag; nothing
    // is written without a weapon.
    static void WriteWeapon(Role& role, engine::behavior::SharedFloat& atkRadius,
                            engine::behavior::SharedFloat& resumeAtkTime,
                            engine::behavior::SharedBool& bigMove);
};

} // namespace Zor
