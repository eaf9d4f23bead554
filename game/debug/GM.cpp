#include "game/debug/GM.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"

namespace Zor {

void GM::Fields(engine::FieldVisitor& visitor) {
    visitor("selfCantAtk", selfCantAtk);
    visitor("energyPercentUp", energyPercentUp);
    visitor("homeEatCoinHrzSpeed", homeEatCoinHrzSpeed);
    visitor("homeEatCoinVtcSpeed", homeEatCoinVtcSpeed);
    visitor("aprConiVal", aprConiVal);
    visitor("recordBigMove", recordBigMove);
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::GM)
