#pragma once

#include "engine/ui/core/CanvasStructure.h"

namespace engine {

class UIMesh;

// A component that changes the triangles of the graphic on its object (outlines, shadows).
class MeshModifier {
public:
    virtual ~MeshModifier() = default;

    virtual void ModifyMesh(UIMesh& mesh) const = 0;

private:
    CanvasStructure::Member structureMember_;
};

} // namespace engine
