#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/core/CanvasStructure.h"

namespace engine {

// Sizes its own rectangle to what its layout group or text asks for.
class ContentSizeFitter final : public Behaviour {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    void Fields(FieldVisitor& visitor) override;
    void SetLayout();

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

private:
    CanvasStructure::Member structureMember_;
};

} // namespace engine
