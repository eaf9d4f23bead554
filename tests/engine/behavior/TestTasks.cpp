#include "TreeFixture.h"

#include "engine/behavior/TaskRegistry.h"

using behavior_test::FieldsAction;
using behavior_test::ScriptedAction;

ENGINE_REGISTER_TASK(ScriptedAction)
ENGINE_REGISTER_TASK(FieldsAction)
