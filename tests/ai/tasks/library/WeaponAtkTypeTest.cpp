#include "tests/ai/controller/ControllerFixture.h"
#include "tests/ai/tasks/library/LibraryFixture.h"

#include "ai/tasks/library/WeaponAtkTypeConditional.h"
#include "fighters/weapons/RoleWeapon.h"

namespace Zor {
namespace {

using engine::behavior::SharedObject;
using engine::behavior::TaskStatus;

class WeaponAtkTypeTest : public ControllerFixture {
protected:
    // The fighter, held by a computer slot as in a round, takes the weapon in hand.
    static void Arm(Role* fighter, const std::string& weapon) {
        fighter->controlledByPlayer = true;
        fighter->GenerWeapon(weapon);
        ASSERT_NE(fighter->rWeapon->GetCurWeapon(), nullptr);
    }
    static OneTask Asking(Role* fighter, const char* matchType) {
        OneTask task("WeaponAtkTypeConditional", {{"self", "SharedObject"}}, {{"matchType", matchType}});
        task.var<SharedObject>("self").Value = fighter;
        return task;
    }
};

struct WeaponCase {
    const char* weapon;
    const char* matchType;
    TaskStatus answer;
};

// The held weapon's way of attacking is matched against the asset's; an unarmed fighter matches none.
TEST_F(WeaponAtkTypeTest, TheHeldWeaponsWayOfAttackingIsMatched) {
    using enum TaskStatus;
    const WeaponCase cases[] = {
        {"Spear", "Self", Success},   {"Spear", "Bullet", Failure}, {"Bazooka", "Bullet", Success},
        {"Bazooka", "Self", Failure}, {"", "Null", Failure},
    };
    for (const WeaponCase& c : cases) {
        SCOPED_TRACE(std::string(c.weapon) + " " + c.matchType);
        Role* fighter = Fighter(kWest);
        ASSERT_NE(fighter, nullptr);
        if (*c.weapon) {
            Arm(fighter, c.weapon);
        }
        EXPECT_EQ(Asking(fighter, c.matchType).Tick(), c.answer);
    }
    EXPECT_EQ(Asking(nullptr, "Self").Tick(), Failure) << "no character";
}

// A run answers for the weapon held when it started: dropping it or taking another does not change the
// answer until the next run.
TEST_F(WeaponAtkTypeTest, TheAnswerKeepsTheWeaponHeldAtStart) {
    Role* fighter = Fighter(kWest);
    ASSERT_NE(fighter, nullptr);
    Arm(fighter, "Spear");
    OneTask melee = Asking(fighter, "Self");
    auto& task = melee.task<WeaponAtkTypeConditional>();
    task.OnAwake();
    task.OnStart();
    fighter->rWeapon->DropWeapon(false);
    ASSERT_EQ(fighter->rWeapon->GetCurWeapon(), nullptr);
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Success) << "still the spear's answer after the drop";
    Arm(fighter, "Bazooka");
    EXPECT_EQ(task.OnUpdate(), TaskStatus::Success) << "still the spear's answer after the swap";
    task.OnEnd();
    EXPECT_EQ(melee.Tick(), TaskStatus::Failure) << "a new run reads the gun";
}

} // namespace
} // namespace Zor
