#pragma once

#include "engine/ui/layout/LinearLayoutGroup.h"

namespace engine {

// A column, top to bottom.
class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

} // namespace engine
