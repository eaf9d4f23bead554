#pragma once

#include <vector>

namespace engine {

class Behaviour;
class System;

// The platform taking the screen from the game and giving it back, as a phone pauses the application
// under a full-screen advertisement. While the steps are held, a frame reads input, starts and steps
// only the behaviours and systems that run while held (the platform's own overlays, the event system
// through which they are clicked, input, canvas layout and drawing), while scaled time, fixed steps,
// the other behaviours and systems, tasks and messages wait. The runtime's frame applies it.
class StepHold {
public:
    // Holding sends the application pause at the end of this frame and holds the frames after it. A
    // release takes effect at the start of the next frame, which delivers its messages, sends the
    // resume and steps as usual. Holding again before then keeps the steps held under the one pause.
    static void Hold(bool held);
    // The steps are held, or will be from the next frame on.
    static bool held() { return held_; }

    // A behaviour or system runs while held from this call until the same call with false (a
    // behaviour's at the latest in its OnDisable, a system's before it goes).
    static void RunWhileHeld(const Behaviour* behaviour, bool runs);
    static void RunWhileHeld(const System* system, bool runs);

    // A held frame is under way and the behaviour or system waits it out.
    static bool Waits(const Behaviour* behaviour);
    static bool Waits(const System* system);

private:
    friend class Runtime;

    // The next frame's kind: held, or the first one after a release (true), or neither.
    static bool BeginFrame(bool& resuming);
    static void EndFrame() { inHeldFrame_ = false; }
    // The runtime's reset: nothing held, no behaviour marked; the systems, which outlive it, stay.
    static void Reset();

    // The steps are held from the next frame on, until a frame that releases them.
    static inline bool held_ = false;
    // The next frame releases the held steps.
    static inline bool releaseNext_ = false;
    // A held frame is under way.
    static inline bool inHeldFrame_ = false;
    static inline std::vector<const Behaviour*> behaviours_;
    static inline std::vector<const System*> systems_;
};

} // namespace engine
