#include "FuzzSupport.h"

#include "framework/update/VersionFile.h"

// A version file; one that reads is written again and must read back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    std::optional<Framework::VersionFile> file = Framework::VersionFile::Read(fuzz::Text(data, size));
    if (file && !Framework::VersionFile::Read(file->Write())) {
        __builtin_trap();
    }
    return 0;
}
