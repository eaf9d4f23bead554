#pragma once

#include "engine/serial/Fields.h"

namespace engine {

// The bound of one limited joint axis: metres for linear axes, degrees for angular ones.
struct SoftJointLimit {
    float limit = 0;

    void Fields(FieldVisitor& v) { v("limit", limit); }
};

} // namespace engine
