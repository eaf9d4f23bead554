#pragma once

#include "engine/behavior/SharedTypes.h"
#include "engine/behavior/TaskFieldVisitor.h"
#include "engine/behavior/tasks/Conditional.h"

namespace Zor {

// Success when a ray meets anything on the given layers within the distance; a ray without a direction
// meets nothing.
class RayCastObsConditional : public engine::behavior::Conditional {
public:
    void Fields(engine::behavior::TaskFieldVisitor& visit) override;
    engine::behavior::TaskStatus OnUpdate() override;

    // Inputs: where the ray starts, its direction, its length and the layers it meets.
    engine::behavior::SharedRef<engine::behavior::SharedVector3> startPoint;
    engine::behavior::SharedRef<engine::behavior::SharedVector3> dir;
    engine::behavior::SharedRef<engine::behavior::SharedFloat> distance;
    engine::behavior::SharedRef<engine::behavior::SharedLayerMask> layerMask;
};

} // namespace Zor
