#include "FuzzSupport.h"

#include "engine/render/assets/Png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    engine::Png::Decode(fuzz::Text(data, size));
    return 0;
}
