/*
 * Makes the test tasks and the program's own shared type known to the engine's registries by name,
 * so that the JSON of the test trees can use them.
 */
#include "TreeFixture.h"

#include "engine/behavior/SharedVariableRegistry.h"
#include "engine/behavior/TaskRegistry.h"

using behavior_test::FieldsAction;
using behavior_test::ScriptedAction;
using behavior_test::SwapTreeAction;

ENGINE_REGISTER_TASK(ScriptedAction)
ENGINE_REGISTER_TASK(FieldsAction)
ENGINE_REGISTER_TASK(SwapTreeAction)

namespace {

const engine::behavior::SharedVariableRegistry::Registrar<behavior_test::SharedTestObject> registerTestObject{
    "SharedTestObject"};

} // namespace
