/*
 * Follows the chain from Main to the current character's input and writes the flag there, doing
 * nothing when a link is null.
 */
#include "screens/results/SelfInput.h"

#include "fighters/input/RoleInput.h"
#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "game/Main.h"

namespace Zor {

void SelfInput::Set(bool on) {
    const Main* main = Main::Instance.get();
    const Role* self = main && main->selfBattlePlayer ? main->selfBattlePlayer->curRole.get() : nullptr;
    if (RoleInput* input = self ? self->rInput.get() : nullptr) {
        input->canInput = on;
    }
}

} // namespace Zor
