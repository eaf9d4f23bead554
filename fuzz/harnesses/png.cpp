/*
 * Decodes the input directly as a PNG, ignoring the image and error.
 */
#include "FuzzSupport.h"

#include "engine/render/assets/Png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    std::string error;
    engine::Png::Decode(fuzz::Text(data, size), error);
    return 0;
}
