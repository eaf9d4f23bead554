#include "FuzzSupport.h"

#include "framework/resources/ResourcesLoader.h"
#include "framework/util/Util.h"

#include "engine/assets/BuiltinResources.h"
#include "engine/core/Application.h"

#include <span>

// The bundle index, unscrambled (the harness scrambles it as shipped), then after the separator line
// the combined bundle file; every bundle the index lists is loaded with its dependencies.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    fuzz::Split input = fuzz::SplitAt(fuzz::Text(data, size));
    std::string rc(input.first);
    Framework::Util::E2(std::span(reinterpret_cast<uint8_t*>(rc.data()), rc.size()));
    const std::filesystem::path shipped = engine::Application::contentPath();
    fuzz::WriteFile(shipped / engine::BuiltinResources::kFolder / "rc", rc);
    fuzz::WriteFile(shipped / Framework::ResourcesLoader::COMBINE_FILE, input.second);
    Framework::ResourcesLoader::Reset();
    std::vector<uint32_t> hashes;
    for (const auto& [hash, item] : Framework::ResourcesLoader::rcDic()) {
        hashes.push_back(hash);
    }
    for (uint32_t hash : hashes) {
        Framework::ResourcesLoader::GetDirectlyDependencies(hash);
        Framework::ResourcesLoader::LoadABSyncByDenpendcies(hash, true);
    }
    Framework::ResourcesLoader::CheckAssetBundle();
    return 0;
}
