/*
 * Compares a table of task type names and field names with what the task registry builds. Each
 * row's task is created by name and passes its fields to a FieldBench, which records their names.
 * No task is woken or run, so the test needs no scene, tables or characters.
 */
#include "tests/ai/tasks/query/QueryFixture.h"

#include "engine/behavior/TaskRegistry.h"

#include <algorithm>

namespace Zor {
namespace {

struct Declared {
    const char* type;
    // Shared and plain fields are listed alike, in any order; odd spellings such as maxRaidus must
    // match the task's own.
    std::vector<std::string> fields;
};

// Tree assets name the query tasks by type and bind their fields by name: every type is made from its
// name and declares exactly the fields the assets use, spelling included.
TEST(QueryRegistryTest, EveryQueryTaskIsMadeByNameWithTheFieldsAssetsBind) {
    const Declared declared[] = {
        {"GetNearestRoleAction", {"self", "target", "nearestDistance", "maxDistance", "targetCompare"}},
        {"GetAllRoleByRaidusAction", {"self", "radius", "objList", "listCount"}},
        {"GetAtkInfoAction",
         {"self", "targetRole", "selfPosition", "resultDir", "resultDis", "targetPos", "targetLongStanding",
          "selfAtkRadius", "selfResumeAtkTime", "selfBigMove", "targetAtkRadius", "targetResumeAtkTime",
          "targetBigMove"}},
        {"GetBeAtkAction", {"self", "list", "listCount"}},
        {"GetEdgeAtkRoleAction", {"self", "targetRoles", "targetRole", "targetPosition"}},
        {"GetHidePosAction", {"self", "target", "findRadius", "resultPos"}},
        {"GetListIdxAction", {"list", "index", "result"}},
        {"GetRangeAtkPosAction",
         {"self", "target", "minRadius", "maxRaidus", "originTargetPos", "resultTargetPos"}},
        {"GetRangeDisAction", {"distance", "minRadius", "maxRadius", "resultDis"}},
        {"GetResumePlayerCountAction", {"count"}},
        {"GetRoleNearPosAction", {"self", "targetRole", "originDir", "resultPos"}},
        {"GetRoleRotateTargetPointAction",
         {"self", "originTargetPosition", "totalAngle", "splitCount", "resultPoint"}},
        {"GetRoundItemAction", {"self", "radius", "targetItem"}},
    };
    for (const Declared& d : declared) {
        SCOPED_TRACE(d.type);
        auto task = engine::behavior::TaskRegistry::Create(d.type);
        // A null task ends the whole test here, because the next step dereferences it; later rows
        // then go unchecked.
        ASSERT_NE(task, nullptr);
        // A new bench for each row keeps names from piling up across tasks.
        FieldBench fields;
        task->Fields(fields);
        std::vector<std::string> names = fields.Names();
        std::vector<std::string> expected = d.fields;
        // Names() puts plain fields before shared ones, so GetRoundItemAction gives radius, self,
        // targetItem against the row's self, radius, targetItem; sorting both leaves only real
        // differences.
        std::sort(names.begin(), names.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected);
    }
}

} // namespace
} // namespace Zor
