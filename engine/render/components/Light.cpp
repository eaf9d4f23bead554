/*
 * Keeps the enabled lights in a list in the order they were switched on; the front one lights the
 * scene, and when it is disabled the next takes over.
 */
#include "engine/render/components/Light.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER_COMPONENT(Light)

namespace {

std::vector<Light*>& Registry() {
    static std::vector<Light*> lights;
    return lights;
}

} // namespace

Light::~Light() {
    // Takes the raw pointer off the list; does nothing if the light is already disabled.
    OnDisable();
}

void Light::Fields(FieldVisitor& v) {
    v("color", color);
    v("intensity", intensity);
}

void Light::OnEnable() {
    if (!registered_) {
        Registry().push_back(this);
        registered_ = true;
    }
}

void Light::OnDisable() {
    if (registered_) {
        std::erase(Registry(), this);
        registered_ = false;
    }
}

Light* Light::active() {
    return Registry().empty() ? nullptr : Registry().front();
}

} // namespace engine
