#pragma once

#include "fighters/role/handlers/BaseRoleHandler.h"

namespace StaticData {
class SDLitAnimal;
}

namespace Zor {

// The roosters: every hit knocks them with their own numbers, a rooster that falls comes back at a
// random spot of the arena and sets every rooster on its last attacker, and while its AI attacks, a
// rooster pecks the player-held characters it touches.
class LitAnimalHandler : public BaseRoleHandler {
public:
    explicit LitAnimalHandler(Role* role);

    void BeforeStartBeHit(AttackInfo& info, bool addForce) override;
    void OnEndBeHit(const std::any& obj) override;
    void AfterDie() override;
    void OnTouchOtherRole(const engine::Collision& contact, Role* other) override;

    // The peck this rooster deals to the victim at the point.
    AttackInfo PeckInfo(Role* victim, const glm::vec3& point) const;

    // The rooster's row of hit numbers; null when the table lacks it (hits then keep their own).
    const StaticData::SDLitAnimal* sdAnimal = nullptr;
};

} // namespace Zor
