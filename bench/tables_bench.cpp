// Static tables: the start-up load of every shipped table, and the reader's throughput against memcpy.
#include "data/static/SDWeaponUpgrade.h"
#include "data/static/StaticDataLoader.h"

#include "framework/resources/ResourceManager.h"
#include "framework/resources/ResourcesLoader.h"

#include "engine/assets/ByteWriter.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace {

// The start-up load of all 33 tables from the shipped bundles, each bundle opened afresh (goal: 5 ms).
void BM_LoadShippedTables(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    // The process id in the path gives every benchmark process a directory of its own, so two runs
    // at the same time do not share one.
    engine::Application::Init({}, std::filesystem::temp_directory_path() /
                                      ("vurovir-bench-" + std::to_string(getpid())));
    // The content directory is found beside the executable through the /proc/self/exe link, so the
    // working directory does not matter.
    engine::Application::SetContentPath(std::filesystem::read_symlink("/proc/self/exe").parent_path() /
                                        "content");
    engine::Runtime::Reset();
    engine::GameObject::Create("Main")->AddComponent<Framework::ResourceManager>()->Init();
    const std::vector<std::string>& names = Framework::StaticDataLoader::StartupTableNames();
    for (auto _ : state) {
        // The reset runs with the timer stopped, so the measured time covers InitStaticData alone.
        state.PauseTiming();
        Framework::ResourcesLoader::Reset();
        state.ResumeTiming();
        if (!Framework::StaticDataLoader::InitStaticData(names, "Assets/ABData/StaticData/")) {
            // SkipWithError marks the run as failed but does not leave the loop, so the break has
            // to follow.
            state.SkipWithError("the shipped tables did not load");
            break;
        }
    }
    engine::Runtime::Reset();
}
BENCHMARK(BM_LoadShippedTables)->Unit(benchmark::kMillisecond);

// A table of upgrade rows as large as a big designer sheet would be, many times over.
std::string SyntheticUpgradeTable(int rows) {
    // The table is a 32-bit row count and then the rows, each a one-byte id length, the id's bytes
    // and eleven 32-bit columns.
    engine::ByteWriter writer;
    writer.WriteI32(rows);
    for (int i = 0; i < rows; ++i) {
        // Sixteen rows in a row share a weapon number while the second number runs from 1 to 16:
        // row 0 is Weapon0_1, row 15 is Weapon0_16 and row 35 is Weapon2_4.
        const std::string id = "Weapon" + std::to_string(i / 16) + "_" + std::to_string(i % 16 + 1);
        // The length must fit in one byte; at 100000 rows the last id, Weapon6249_16, has 13
        // characters.
        writer.WriteU8(static_cast<uint8_t>(id.size()));
        writer.WriteBytes(id);
        for (int column = 0; column < 11; ++column) {
            // Odd columns carry the bits of a float, 1.5 in column 3, and even columns carry the
            // row number.
            writer.WriteU32(column % 2 ? std::bit_cast<uint32_t>(0.5f * column) : static_cast<uint32_t>(i));
        }
    }
    return writer.Take();
}

void BM_ReadLargeTable(benchmark::State& state) {
    const std::string bytes = SyntheticUpgradeTable(static_cast<int>(state.range(0)));
    StaticData::TableError error;
    for (auto _ : state) {
        benchmark::DoNotOptimize(StaticData::SDWeaponUpgrade::LoadData(bytes, error));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadLargeTable)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_MemcpyLargeTable(benchmark::State& state) {
    const std::string bytes = SyntheticUpgradeTable(static_cast<int>(state.range(0)));
    // The target is allocated before the loop, so only the copy is timed.
    std::string copy(bytes.size(), '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        // Nothing reads the copy, so without this barrier the compiler could drop the memcpy.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_MemcpyLargeTable)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
