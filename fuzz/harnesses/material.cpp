/*
 * Feeds the input to the material decoder under a fixed .mat path.
 */
#include "FuzzSupport.h"

#include "engine/render/assets/Material.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::DecodeAsset<engine::Material>("Assets/ABData/Materials/Fuzz.mat", data, size);
}
