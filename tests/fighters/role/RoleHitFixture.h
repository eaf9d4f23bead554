#pragma once

#include "RoleFixture.h"

namespace Zor {

// A victim and an attacker standing apart, and the hit of a given time from one to the other.
class RoleHitTest : public RoleTest {
protected:
    void SetUp() override {
        RoleTest::SetUp();
        victim = MakeFighter({0, 2, 0});
        attacker = MakeFighter({3, 2, 0});
    }

    AttackInfo Hit(float hitTime) const {
        AttackInfo info;
        info.attacker = attacker;
        info.victim = victim;
        info.hitObjType = HitObjType::Weapon;
        info.hitPoint = {1, 2, 0};
        info.hitForce = 10;
        info.hitTime = hitTime;
        return info;
    }

    Role* victim = nullptr;
    Role* attacker = nullptr;
};

} // namespace Zor
