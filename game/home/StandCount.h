#pragma once

namespace engine {
class Collider;
}

namespace Zor {

// How long the user's character has stood in a purchase plot: the count starts on an entry, and the
// plot's screen opens once, on the frame the count passes the plot's delay; staying longer opens
// nothing more until the character leaves and comes back.
class StandCount {
public:
    // The collider is the user's character and it has landed at home: only then does a plot count.
    static bool Admits(const engine::Collider* other);

    void Start();
    void Stop() { _inTrigger = false; }
    // Adds the frame's seconds; true on the one frame the count passes delay, which also stops it.
    bool Step(float seconds, float delay);

    bool inTrigger() const { return _inTrigger; }
    float time() const { return _time; }

private:
    // Counting, and the seconds counted since the entry.
    bool _inTrigger = false;
    float _time = 0;
};

} // namespace Zor
