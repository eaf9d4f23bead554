/*
 * Registers a component that passes one field, "First", to the field visitor and whose Update is
 * empty.
 */
#include "framework/tools/TestNav.h"

#include "ai/utility/NewAIUtility.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"

namespace Framework {

void TestNav::Fields(engine::FieldVisitor& visitor) {
    visitor("First", First);
}

void TestNav::Update() {}

} // namespace Framework

ENGINE_REGISTER_COMPONENT(Framework::TestNav)
