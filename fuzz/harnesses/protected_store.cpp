#include "FuzzSupport.h"

#include "engine/core/ProtectedStore.h"

// The store's file as found on disk, beside a key made on the first input and kept after it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const std::filesystem::path folder = fuzz::Folder() / "protected";
    engine::ProtectedStore::Open(folder);
    fuzz::WriteFile(folder / "protected.bin", fuzz::Text(data, size));
    engine::ProtectedStore::Open(folder);
    engine::ProtectedStore::GetString("key");
    engine::ProtectedStore::HasKey("key");
    return 0;
}
