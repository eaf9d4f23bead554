/*
 * Times opening asset bundles over the shipped content and over a generated folder: through
 * AssetBundle alone, through a bare read of the same bytes for comparison, and through the game's
 * loader. A further benchmark times hashing paths. main generates the folder and registers the
 * benchmarks; each bundle benchmark then calls Use to switch folders before it reads the loader's
 * index. The content path and the loader's state are shared, so the benchmarks rely on running one
 * after another.
 */
#include "framework/util/FileHelper.h"
#include "framework/resources/ResourceInfo.h"
#include "framework/resources/ResourceItem.h"
#include "framework/resources/ResourcesLoader.h"
#include "framework/util/Util.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/ByteWriter.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>
#include <vector>

namespace {

struct Located {
    std::filesystem::path file;
    uint64_t offset;
    uint64_t size;
};

// Every bundle of the index with where it lies and how long it is.
std::vector<Located> IndexedBundles() {
    std::vector<Located> bundles;
    for (const auto& [hash, item] : Framework::ResourcesLoader::rcDic()) {
        std::filesystem::path file = Framework::ResourcesLoader::GetBundlePath(hash, true);
        // A bundle that does not open is left out, which lets OpenEveryBundle use its result
        // unchecked.
        if (auto bundle = engine::AssetBundle::LoadFromFile(file, item.offset)) {
            // The length is rebuilt from the decoded assets: a single asset with a 40-character
            // name, a 6-character type and 1024 bytes adds 12 + 40 + 6 + 1024 = 1082, so with the
            // closing 4 its bundle spans kHeaderSize + 1086.
            size_t size = engine::AssetBundle::kHeaderSize;
            for (const engine::BundleAsset& asset : bundle->assets()) {
                size += 12 + asset.name.size() + asset.type.size() + asset.bytes.size();
            }
            bundles.push_back({file, item.offset, size + 4});
        }
    }
    return bundles;
}

// A shipped folder of 300 bundles from 1 KB to 64 KB, in case the shipped content is still small.
std::filesystem::path WriteSyntheticContent() {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("vurovir-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "Resources");
    // The fixed seed and plain remainder give the same sizes on each run: 1024 plus 0 to 64511
    // bytes.
    std::mt19937 random(1);
    std::string combined;
    engine::ByteWriter index;
    index.WriteI32(300);
    for (int i = 0; i < 300; ++i) {
        std::string path = "Assets/ABData/Prefabs/Bench/Item" + std::to_string(i) + ".prefab";
        std::string bytes(1024 + random() % (63 * 1024), 'x');
        engine::BundleAsset asset(path, "prefab", bytes);
        Framework::ResourceItem item;
        item.assetHash = Framework::FileHelper::Path2Hash(path);
        // Taken before the bundle is appended, so it is where the bundle starts in main.d: 0 for
        // the first, the first one's encoded length for the second.
        item.offset = combined.size();
        item.Write(index);
        combined += engine::AssetBundle::Encode(std::span(&asset, 1));
    }
    std::string rc = index.Take();
    Framework::Util::E2(std::span(reinterpret_cast<uint8_t*>(rc.data()), rc.size()));
    // Both streams are temporaries that close at the end of their statements, so the files are
    // written out before the folder is used.
    std::ofstream(root / "main.d", std::ios::binary) << combined;
    std::ofstream(root / "Resources" / "rc", std::ios::binary) << rc;
    return root;
}

// Has to come before rcDic is read: the reset follows the change of path so that a benchmark does
// not go on with the former folder's index.
void Use(const std::filesystem::path& content) {
    engine::Application::SetContentPath(content);
    Framework::ResourcesLoader::Reset();
}

// IndexedBundles has opened each bundle once before the timed loop, so the timed passes usually
// find the files in the system's cache.
void OpenEveryBundle(benchmark::State& state, const std::filesystem::path& content) {
    Use(content);
    std::vector<Located> bundles = IndexedBundles();
    size_t bytes = 0;
    for (auto _ : state) {
        for (const Located& bundle : bundles) {
            auto opened = engine::AssetBundle::LoadFromFile(bundle.file, bundle.offset);
            benchmark::DoNotOptimize(opened->assets().front().bytes.data());
            bytes += bundle.size;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.counters["bundles"] = static_cast<double>(bundles.size());
}

// The baseline for OpenEveryBundle: the same places and lengths, with a file opened and a buffer
// allocated anew for each bundle, but nothing decoded.
void ReadSameBytes(benchmark::State& state, const std::filesystem::path& content) {
    Use(content);
    std::vector<Located> bundles = IndexedBundles();
    size_t bytes = 0;
    for (auto _ : state) {
        for (const Located& bundle : bundles) {
            std::ifstream in(bundle.file, std::ios::binary);
            in.seekg(static_cast<std::streamoff>(bundle.offset));
            std::string data(bundle.size, '\0');
            in.read(data.data(), static_cast<std::streamsize>(data.size()));
            benchmark::DoNotOptimize(data.data());
            bytes += bundle.size;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

// Through the game's loader: open, record and list the assets of every bundle, then unload them all.
void LoadEveryBundle(benchmark::State& state, const std::filesystem::path& content) {
    Use(content);
    std::vector<uint32_t> hashes;
    for (const auto& [hash, item] : Framework::ResourcesLoader::rcDic()) {
        hashes.push_back(hash);
    }
    for (auto _ : state) {
        for (uint32_t hash : hashes) {
            auto record = Framework::ResourcesLoader::LoadOneABSync(hash, true);
            record->LoadMainAssetSync();
            benchmark::DoNotOptimize(record->mainAsset);
        }
        // Unloading is kept out of the measured time, but has to happen between passes, or the
        // next would start with records already loaded.
        state.PauseTiming();
        Framework::ResourcesLoader::Reset();
        state.ResumeTiming();
    }
    state.counters["bundles"] = static_cast<double>(hashes.size());
}

void Path2Hash(benchmark::State& state) {
    const std::vector<std::string> paths = {
        "Assets/ABData/Prefabs/UI/Logo.prefab",
        "Assets/ABData/StaticData/SDWeapon.bytes",
        "Assets/ABData/Textures/UI/BattleCard.png",
        "Assets/ABData/BehaviorTree/NormalFightAI.asset",
    };
    size_t bytes = 0;
    for (auto _ : state) {
        for (const std::string& path : paths) {
            benchmark::DoNotOptimize(Framework::FileHelper::Path2Hash(path));
            bytes += path.size();
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * paths.size()));
}

} // namespace

int main(int argc, char** argv) {
    engine::Log::SetQuiet(true);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "vurovir-bench-data";
    engine::Application::Init({}, data);
    // Read before any benchmark calls Use, which replaces the content path.
    const std::filesystem::path shipped = engine::Application::contentPath();
    const std::filesystem::path synthetic = WriteSyntheticContent();
    for (const auto& [name, content] : {std::pair{"Shipped", shipped}, std::pair{"Synthetic", synthetic}}) {
        // Registering only stores the function with its own copy of the path; it runs inside
        // RunSpecifiedBenchmarks, so the generated folder has to stay until that returns.
        benchmark::RegisterBenchmark((std::string("OpenEveryBundle/") + name).c_str(), OpenEveryBundle,
                                     content);
        benchmark::RegisterBenchmark((std::string("ReadSameBytes/") + name).c_str(), ReadSameBytes, content);
        benchmark::RegisterBenchmark((std::string("LoadEveryBundle/") + name).c_str(), LoadEveryBundle,
                                     content);
    }
    benchmark::RegisterBenchmark("Path2Hash", Path2Hash);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(synthetic);
    std::filesystem::remove_all(data);
    return 0;
}
