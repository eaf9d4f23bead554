#pragma once

#include "engine/scene/Behaviour.h"

namespace Zor {

// One marker of a row that leads the player somewhere: it shows the guide arrow, whose light comes
// on a little after the marker before it, so that the row reads as running toward where to go.
class GuideEffect : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;
    // Puts the arrow on the marker and delays every particle system in it by _delay * index.
    void Awake() override;

    // The arrow shown on every marker.
    static constexpr const char* kArrowPath = "Assets/ABData/Effects/texiao/Vemt/jiantou";

    // The marker's place along its row, 0 for the first.
    int index = 0;
    // Seconds between neighbouring markers lighting up.
    float _delay = 0.1f;
};

} // namespace Zor
