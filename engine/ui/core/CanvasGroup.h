#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/core/CanvasStructure.h"

namespace engine {

// Fades and gates a whole branch of a canvas: its alpha multiplies every graphic under it, and the
// branch can stop taking input or stop catching the pointer.
class CanvasGroup final : public Component {
public:
    void Fields(FieldVisitor& visitor) override;

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // The branch ignores the groups above it.
    bool ignoreParentGroups = false;

private:
    CanvasStructure::Member structureMember_;
};

} // namespace engine
