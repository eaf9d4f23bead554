#pragma once

#include "engine/ui/layout/LinearLayoutGroup.h"

namespace engine {

// A row, left to right.
class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

} // namespace engine
