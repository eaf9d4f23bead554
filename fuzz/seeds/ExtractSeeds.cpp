// Writes the seed corpora of the harnesses from a built content folder: each bundle of the combined
// files whole, each asset in it under the harness of its kind (a scene's navigation mesh among them), the
// index unscrambled, the word list, and a version file and a time-server reply made by the game's own
// writers.
#include "data/static/StaticDataLoader.h"
#include "framework/update/VersionFile.h"
#include "framework/util/Util.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/ByteReader.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <span>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& corpus, const std::string& harness, const std::string& name,
           std::string_view bytes) {
    fs::create_directories(corpus / harness);
    std::ofstream(corpus / harness / name, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string FileName(std::string name) {
    for (char& c : name) {
        if (c == '/') {
            c = '_';
        }
    }
    return name;
}

// The harness an asset of a bundle seeds, by its name and kind; empty for none.
std::string HarnessOf(const engine::BundleAsset& asset, bool fromScenes) {
    const std::string& name = asset.name;
    auto endsWith = [&name](std::string_view suffix) { return name.ends_with(suffix); };
    if (fromScenes) {
        return asset.type == "navmesh" ? "navmesh_tile" : "scene";
    }
    if (asset.type == "prefab") {
        return "prefab";
    }
    if (asset.type == "sprite") {
        return "sprite_sheet";
    }
    if (endsWith(".mat")) {
        return "material";
    }
    if (endsWith(".png")) {
        return "png";
    }
    if (endsWith(".ogg") || endsWith(".mp3") || endsWith(".wav")) {
        return "sound";
    }
    if (endsWith(".obj")) {
        return "obj_mesh";
    }
    if (endsWith(".anim")) {
        return "animation_clip";
    }
    if (endsWith(".controller")) {
        return "animator_controller";
    }
    if (name.find("/BehaviorTree/") != std::string::npos && endsWith(".asset")) {
        return "behavior_tree";
    }
    return {};
}

// A static table asset seeds the table harness behind the byte that picks its table.
void SeedTable(const fs::path& corpus, const engine::BundleAsset& asset) {
    const std::vector<std::string>& names = Framework::StaticDataLoader::StartupTableNames();
    std::string stem = fs::path(asset.name).stem().string();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == stem) {
            Write(corpus, "static_tables", stem,
                  std::string(1, static_cast<char>(i)) + std::string(asset.bytes));
        }
    }
}

// Every bundle of a combined file, seeding the bundle harness and the harnesses of its assets; the
// bundles that end within prefixLimit bytes are also returned, as the combined file the index seed
// carries.
std::string SeedCombined(const fs::path& corpus, const fs::path& file, bool scenes, size_t prefixLimit) {
    const std::string combined = ReadAll(file);
    std::string prefix;
    size_t offset = 0;
    while (offset + engine::AssetBundle::kHeaderSize <= combined.size()) {
        uint64_t length = 0;
        std::memcpy(&length, combined.data() + offset + 8, sizeof length);
        if (length < engine::AssetBundle::kHeaderSize || length > combined.size() - offset) {
            break;
        }
        std::string bytes = combined.substr(offset, length);
        if (offset + length <= prefixLimit) {
            prefix += bytes;
        }
        std::string error;
        if (auto bundle = engine::AssetBundle::Decode(bytes, error)) {
            const std::string& first = bundle->assets().front().name;
            if (bytes.size() <= 65536) {
                Write(corpus, "bundle", FileName(first), bytes);
            }
            for (const engine::BundleAsset& asset : bundle->assets()) {
                if (std::string harness = HarnessOf(asset, scenes); !harness.empty()) {
                    Write(corpus, harness, FileName(asset.name), asset.bytes);
                }
                if (asset.name.find("/StaticData/") != std::string::npos) {
                    SeedTable(corpus, asset);
                }
            }
        }
        offset += length;
    }
    return prefix;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: fuzz_seeds <built content folder> <corpus folder>\n";
        return 2;
    }
    const fs::path content = argv[1];
    const fs::path corpus = argv[2];
    std::string combined = SeedCombined(corpus, content / "main.d", false, 32768);
    SeedCombined(corpus, content / "scenes.d", true, 0);

    std::string rc = ReadAll(content / "Resources" / "rc");
    Framework::Util::D2(std::span(reinterpret_cast<uint8_t*>(rc.data()), rc.size()));
    Write(corpus, "rc_index", "shipped", rc + "\n--\n" + combined);

    Write(corpus, "word_list", "shipped",
          ReadAll(content / "Resources" / "dirtworlds") + "\n--\nAd Min 笨蛋");

    Framework::VersionFile versions;
    versions.SetResVersion("200922.1");
    versions.Set({123456u, "200922.1", 1.5f});
    versions.Set({654321u, "200923.1", 20.0f});
    Write(corpus, "version_file", "two-files", versions.Write());

    // Mode 4 (server), version 3, a transmit time of 2022-04-01.
    std::string reply(48, '\0');
    reply[0] = 0x1C;
    reply[40] = static_cast<char>(0xE5), reply[41] = static_cast<char>(0xF0),
    reply[42] = static_cast<char>(0xBF);
    Write(corpus, "sntp_reply", "server-reply", reply);
    return 0;
}
