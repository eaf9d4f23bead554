/*
 * Feeds the input to the animator controller decoder under a fixed .controller path, through the
 * shared DecodeAsset helper.
 */
#include "FuzzSupport.h"

#include "engine/animation/AnimatorController.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::DecodeAsset<engine::AnimatorController>("Assets/ABData/Animations/Fuzz.controller", data,
                                                         size);
}
