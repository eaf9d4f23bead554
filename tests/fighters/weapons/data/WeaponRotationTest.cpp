/*
 * Checks that a spinning weapon turns about the world's vertical through its own position, even
 * when it lies tipped over.
 */
#include "tests/fighters/FighterFixture.h"

#include "fighters/weapons/WeaponRotation.h"

#include <glm/gtc/quaternion.hpp>

namespace {

using WeaponRotationTest = FighterFixture;

TEST_F(WeaponRotationTest, AWeaponLyingOnItsSideSpinsAboutTheWorldUpAxisInPlace) {
    engine::GameObject* weapon = engine::GameObject::Create("Weapon");
    const glm::vec3 where{2, 1, 3};
    const glm::quat lying = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    weapon->transform()->SetPositionAndRotation(where, lying);
    weapon->AddComponent<Zor::WeaponRotation>()->speed = 90;
    // One second in whole steps, rounded because 1 / kStep need not come out exact; at speed 90
    // that makes a quarter turn.
    Step(static_cast<int>(std::lround(1 / kStep)));
    ExpectNear(weapon->transform()->position(), where, "it turns on the spot");
    ExpectSameRotation(weapon->transform()->rotation(),
                       glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)) * lying,
                       "a quarter turn about the world's up axis, not its own");
}

} // namespace
