#pragma once

#include "engine/serial/Fields.h"

#include <string>

namespace Zor {

// One mannequin's outfit in the closet display: costume ids of the costume table, empty for none.
struct ModelDress {
    std::string skinId;
    std::string headId;
    std::string backId;
    std::string neckId;

    void Fields(engine::FieldVisitor& visitor) {
        visitor("skinId", skinId);
        visitor("headId", headId);
        visitor("backId", backId);
        visitor("neckId", neckId);
    }
};

} // namespace Zor
