#pragma once

#include "engine/serial/Fields.h"

namespace Zor {

// One stage of the shrinking circle, set on the scene: a wait, then a stage that ends on a smaller
// circle whose centre has moved by a random distance.
struct ShrinkCricleData {
    void Fields(engine::FieldVisitor& visitor) {
        visitor("interval", interval);
        visitor("shrinkTime", shrinkTime);
        visitor("finalRadius", finalRadius);
        visitor("circleMinOffset", circleMinOffset);
        visitor("circleMaxOffset", circleMaxOffset);
    }

    // Seconds of waiting before the stage starts; 0 or less ends the sequence.
    float interval = 0;
    // Seconds the stage lasts.
    float shrinkTime = 0;
    // The circle's radius at the end of the stage.
    float finalRadius = 0;
    // The range of distances by which the stage moves the centre.
    float circleMinOffset = 0;
    float circleMaxOffset = 20;
};

} // namespace Zor
