#include "FuzzSupport.h"

#include "data/static/StaticDataLoader.h"

// The first byte picks one of the start-up tables; the rest is its file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    if (size == 0) {
        return 0;
    }
    const std::vector<std::string>& names = Framework::StaticDataLoader::StartupTableNames();
    Framework::StaticDataLoader::LoadData(names[data[0] % names.size()], fuzz::Text(data + 1, size - 1));
    return 0;
}
