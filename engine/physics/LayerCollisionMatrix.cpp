/*
 * Writes each pair into both rows, so the matrix stays symmetric and one row answers for a layer.
 */
#include "engine/physics/LayerCollisionMatrix.h"

namespace engine {

void LayerCollisionMatrix::SetCollides(int a, int b, bool collide) {
    uint32_t bitA = 1u << Index(a);
    uint32_t bitB = 1u << Index(b);
    if (collide) {
        rows_[Index(a)] |= bitB;
        rows_[Index(b)] |= bitA;
    } else {
        rows_[Index(a)] &= ~bitB;
        rows_[Index(b)] &= ~bitA;
    }
}

} // namespace engine
