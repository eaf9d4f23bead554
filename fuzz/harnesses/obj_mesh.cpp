/*
 * Feeds the input to the mesh decoder under a fixed .obj path.
 */
#include "FuzzSupport.h"

#include "engine/render/assets/Mesh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::DecodeAsset<engine::Mesh>("Assets/ABData/Models/Fuzz.obj", data, size);
}
