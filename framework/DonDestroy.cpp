/*
 * Awake hands the component's own object to QuorvExpand, so attaching the component is enough.
 */
#include "framework/DonDestroy.h"

#include "framework/QuorvExpand.h"

#include "engine/scene/ComponentRegistry.h"

namespace Framework {

void DonDestroy::Awake() {
    QuorvExpand::DonDestoryOnLoad(gameObject());
}

} // namespace Framework

ENGINE_REGISTER_COMPONENT(Framework::DonDestroy)
