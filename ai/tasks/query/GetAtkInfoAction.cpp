/*
 * Gathers in a single update the positions, distance and weapon state of the character and its
 * target, and writes them into tree variables for later tasks to weigh. Nothing is written unless
 * both characters exist. The weapon half goes through one helper, called once for each side with
 * that side's variables.
 */
#include "ai/tasks/query/GetAtkInfoAction.h"

#include "ai/utility/AIUtility.h"
#include "data/static/SDAIWeapon.h"
#include "fighters/role/Role.h"
#include "fighters/weapons/RoleWeapon.h"
#include "fighters/weapons/Weapon.h"
#include "framework/util/MathUtil.h"

#include "engine/behavior/TaskRegistry.h"

namespace Zor {

ENGINE_REGISTER_TASK(GetAtkInfoAction)

void GetAtkInfoAction::Fields(engine::behavior::TaskFieldVisitor& visit) {
    RoleTargetQueryAction::Fields(visit);
    visit("selfPosition", selfPosition);
    visit("resultDir", resultDir);
    visit("resultDis", resultDis);
    visit("targetPos", targetPos);
    visit("targetLongStanding", targetLongStanding);
    visit("selfAtkRadius", selfAtkRadius);
    visit("selfResumeAtkTime", selfResumeAtkTime);
    visit("selfBigMove", selfBigMove);
    visit("targetAtkRadius", targetAtkRadius);
    visit("targetResumeAtkTime", targetResumeAtkTime);
    visit("targetBigMove", targetBigMove);
}

engine::behavior::TaskStatus GetAtkInfoAction::OnUpdate() {
    Role* own = selfValue.get();
    Role* other = targetValue.get();
    if (!own || !other) {
        return engine::behavior::TaskStatus::Failure;
    }
    // Written without flattening; the direction, distance and target position below are all worked
    // out from the flattened copy.
    selfPosition->Value = PositionOf(*own);
    const glm::vec3 flatSelf = Framework::MathUtil::ClearY(selfPosition->Value);
    const glm::vec3 offset = FlatPositionOf(*other) - flatSelf;
    resultDir->Value = Framework::MathUtil::Normalize(offset);
    resultDis->Value = glm::length(offset);
    // Rebuilds the target's flat position from direction and distance: from (1, 0, 1) to (4, 0, 5)
    // the offset is (3, 0, 4), the distance 5, the direction (0.6, 0, 0.8), and the sum is (4, 0,
    // 5) again.
    targetPos->Value = flatSelf + resultDir->Value * resultDis->Value;
    targetLongStanding->Value = other->longStanding;
    WriteWeapon(*own, *selfAtkRadius.get(), *selfResumeAtkTime.get(), *selfBigMove.get());
    WriteWeapon(*other, *targetAtkRadius.get(), *targetResumeAtkTime.get(), *targetBigMove.get());
    return engine::behavior::TaskStatus::Success;
}

void GetAtkInfoAction::WriteWeapon(Role& role, engine::behavior::SharedFloat& atkRadius,
                                   engine::behavior::SharedFloat& resumeAtkTime,
                                   engine::behavior::SharedBool& bigMove) {
    const RoleWeapon* holder = role.rWeapon.get();
    const Weapon* weapon = holder ? holder->GetCurWeapon() : nullptr;
    // The three variables keep what they held before, so a reader cannot tell from them alone that
    // the character is unarmed.
    if (!weapon) {
        return;
    }
    const StaticData::SDAIWeapon* row = AIUtility::GetAIWeapon(&role);
    // Only the reach depends on the AI row; the cooldown and the big-move flag come from the
    // holder and are written even without one.
    atkRadius.Value = row ? static_cast<float>(row->atkRadius) : 0.0f;
    resumeAtkTime.Value = holder->GetResumeAtkTime();
    bigMove.Value = holder->IsInBigMove;
}

} // namespace Zor
