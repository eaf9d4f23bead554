#pragma once

namespace engine {

// How AddForce and AddTorque read their vector, as in the common component-engine model.
enum class ForceMode {
    Force = 0,          // continuous, in newtons: applied over the next step, scaled by mass
    Acceleration = 5,   // continuous, in m/s²: applied over the next step, mass ignored
    Impulse = 1,        // instant, in N·s: scaled by mass
    VelocityChange = 2, // instant, in m/s: mass ignored
};

} // namespace engine
