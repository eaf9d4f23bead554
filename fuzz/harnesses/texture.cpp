/*
 * Feeds the input to the texture decoder under a .png path.
 */
#include "FuzzSupport.h"

#include "engine/render/assets/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::DecodeAsset<engine::Texture2D>("Assets/ABData/Textures/Fuzz.png", data, size);
}
