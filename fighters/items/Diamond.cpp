#include "fighters/items/Diamond.h"

#include "engine/scene/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(Zor::Diamond)
