#pragma once

namespace Zor {

// The opponent AI's fixed numbers: the state ids its handlers register and its view and threat limits.
class AIConst {
public:
    // Dropping into the arena: a random walk.
    static constexpr int AILeafingState = 0;
    // Getting off a wall: a random walk.
    static constexpr int AILeaveWallState = 1;
    // Chasing and attacking a target.
    static constexpr int AITraceState = 2;
    // Reserved; no state is registered under it.
    static constexpr int AIEscapeState = 3;
    // Hiding behind walls, leaving edges and attackers.
    static constexpr int AIHideState = 4;
    // Confusion: a random walk.
    static constexpr int AIRandomMoveState = 5;
    // Walking to an item to eat it.
    static constexpr int AIEatItemState = 6;
    // How far a fighter sees other characters.
    static constexpr float NormalViewDistance = 40.0f;
    // The bounds of a character's threat.
    static constexpr int maxThreaten = 100;
    static constexpr int minThreaten = 0;
};

} // namespace Zor
