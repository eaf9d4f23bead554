/*
 * Defines the virtual destructor out of line, in one translation unit.
 */
#include "engine/platform/JavaObject.h"

namespace engine {

JavaObject::~JavaObject() = default;

} // namespace engine
