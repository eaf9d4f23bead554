/*
 * Builds a rectangular outline from copies of two dash templates and fits a floor plate to it.
 * Init lays the dashes and works out the width, height and centre, InitBottom applies those to the
 * plate, and ToggleBottom then shows or hides it.
 */
#include "game/home/QuadGroup.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"
#include "engine/serial/Instantiate.h"

#include <cmath>

namespace Zor {

void QuadGroup::Fields(engine::FieldVisitor& visitor) {
    visitor("interval", interval);
    visitor("_lineVertical", _lineVertical);
    visitor("_lineHorizontal", _lineHorizontal);
    visitor("_bottom", _bottom);
}

int QuadGroup::Steps(float size, float spacing) {
    // A spacing of zero or less would lay dashes without end; such an outline gets its corners only.
    if (!(spacing > 0)) {
        return 0;
    }
    // Rounds down to whole steps, so 3.6 at a spacing of 1 gives 3.
    return static_cast<int>(std::trunc(size / spacing));
}

// Both loops include their end value, so n steps lay n + 1 dashes per edge. For 3.6 by 2.7 at
// spacing 1, nx is 3 and nz is 2: width is 3.4, height is 2.5, and 8 horizontal plus 6 vertical
// dashes are laid. Calling it again would add dashes on top of the old ones.
void QuadGroup::Init(float sizeX, float sizeZ) {
    if (!(interval > 0)) {
        engine::Log::Warning("QuadGroup on " + gameObject()->name + " has a dash spacing of " +
                             std::to_string(interval) + "; it shows its corners only");
    }
    const int nx = Steps(sizeX, interval);
    const int nz = Steps(sizeZ, interval);
    const glm::vec3 start(-sizeX / 2, kLift, sizeZ / 2);
    width = interval * static_cast<float>(nx) + kAcross;
    height = interval * static_cast<float>(nz) + kDown;
    const glm::vec3 right = start + glm::vec3(width, 0, 0);
    const glm::vec3 bottom = start - glm::vec3(0, 0, height);
    for (int i = 0; i <= nx; ++i) {
        const glm::vec3 along(interval * static_cast<float>(i), 0, 0);
        PlaceDash(_lineHorizontal.get(), start + along);
        PlaceDash(_lineHorizontal.get(), bottom + along);
    }
    for (int i = 0; i <= nz; ++i) {
        const glm::vec3 down(0, 0, -interval * static_cast<float>(i));
        PlaceDash(_lineVertical.get(), start + down);
        PlaceDash(_lineVertical.get(), right + down);
    }
    // Uses the laid width and height, not the requested size, so the centre can sit off the
    // origin: in the example above it is (-0.1, 0.05, 0.1).
    _center = start + glm::vec3(width / 2, -kLift / 2, -height / 2);
}

void QuadGroup::PlaceDash(engine::GameObject* dash, const glm::vec3& localPos) {
    if (!dash) {
        engine::Log::Error("QuadGroup on " + gameObject()->name + " lacks a dash template; its outline has gaps");
        return;
    }
    engine::GameObject* copy = engine::Instantiate(dash, transform());
    copy->transform()->SetLocalPosition(localPos);
    // A copy shows even if its template is kept inactive.
    copy->SetActive(true);
    ++_dashCount;
}

void QuadGroup::InitBottom() {
    engine::GameObject* plate = _bottom.get();
    if (!plate) {
        engine::Log::Error("QuadGroup on " + gameObject()->name + " lacks its floor plate");
        return;
    }
    // The outline's depth goes on the plate's y and the thickness on its z, which suits a plate
    // template turned to lie flat.
    plate->transform()->SetLocalScale(glm::vec3(width, height, kPlateThickness));
    plate->transform()->SetLocalPosition(_center);
}

void QuadGroup::ToggleBottom(bool val) {
    if (engine::GameObject* plate = _bottom.get()) {
        plate->SetActive(val);
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::QuadGroup)
