#pragma once

#include "engine/ui/widgets/Graphic.h"

namespace engine {

// A picture filling its rectangle, whole or partly filled (progress bars, cool-down rings).
class Image final : public Graphic {
public:
    enum class Type { Simple = 0, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };
    // Where the fill starts: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom,
    // 1 right, 2 top, 3 left.
    enum Origin { OriginLeftOrBottom = 0, OriginRightOrTop = 1 };

    void Fields(FieldVisitor& visitor) override;
    void PopulateMesh(UIMesh& mesh) const override;

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    // 0 to 1.
    float fillAmount = 1;
    bool fillClockwise = true;

private:
    void PopulateRadial(UIMesh& mesh, float amount) const;
};

} // namespace engine
