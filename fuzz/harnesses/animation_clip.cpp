/*
 * Feeds the input to the animation clip decoder under a fixed .anim path.
 */
#include "FuzzSupport.h"

#include "engine/animation/AnimationClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::DecodeAsset<engine::AnimationClip>("Assets/ABData/Animations/Fuzz.anim", data, size);
}
