#include "fighters/role/Player.h"

#include "fighters/role/Role.h"

namespace Zor {

Player::Player(int idx, bool realControll) : playerIdx(idx), realControll(realControll) {}

Player::~Player() = default;

} // namespace Zor
