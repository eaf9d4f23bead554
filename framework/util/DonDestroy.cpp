/*
 * On Awake, hands its own object to QuorvExpand so that it outlives scene loads.
 */
#include "framework/util/DonDestroy.h"

#include "framework/util/QuorvExpand.h"

#include "engine/scene/ComponentRegistry.h"

namespace Framework {

void DonDestroy::Awake() {
    QuorvExpand::DonDestoryOnLoad(gameObject());
}

} // namespace Framework

ENGINE_REGISTER_COMPONENT(Framework::DonDestroy)
