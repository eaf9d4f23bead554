/*
 * Looks up the SDK's Java objects afresh on each call, going from the hub's instance to its
 * bridge, so a missing hub, bridge or Java object comes back as null.
 */
#include "services/sdk/DorvikWrapper.h"

#include "services/sdk/DorvikMgr.h"
#include "services/sdk/SDKMgr.h"

#include "engine/platform/JavaObject.h"

namespace Zor {

namespace {

DorvikMgr* Dorvik() {
    const SDKMgr* hub = SDKMgr::instance.get();
    return hub ? hub->dorvikMgr.get() : nullptr;
}

} // namespace

engine::JavaObject* DorvikWrapper::Activity() {
    DorvikMgr* dorvik = Dorvik();
    return dorvik ? dorvik->Activity.get() : nullptr;
}

engine::JavaObject* DorvikWrapper::Bridge() {
    DorvikMgr* dorvik = Dorvik();
    return dorvik ? dorvik->Bridge.get() : nullptr;
}

} // namespace Zor
