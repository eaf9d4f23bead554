/*
 * Builds a temporary content folder on disk and points the application at it, so that a test can
 * ship bundles and have the resource loader read them back. Construction prepares the folders and
 * the content path, Ship() then writes the joined bundles and an index that agrees with them, and
 * destruction deletes the whole tree. The static helpers each make one piece of that, so a test
 * can also put together a single file by hand.
 */
#pragma once

#include "framework/util/FileHelper.h"
#include "framework/resources/ResourceItem.h"
#include "framework/resources/ResourcesLoader.h"
#include "framework/util/Util.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BuiltinResources.h"
#include "engine/assets/ByteWriter.h"
#include "engine/core/Application.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

// A shipped folder and a data folder of a test's own, written the way the content builder writes them:
// bundles in the combined file, the scrambled index among the built-in resources.
class ShippedContent {
public:
    struct Bundle {
        std::string path;
        std::string type;
        std::string bytes;
        std::vector<std::string> dependencies = {};
    };

    // The process id keeps test processes that run side by side apart. Two live objects of the
    // same name in one process would share a folder, and the second would wipe the first.
    explicit ShippedContent(const std::string& name)
        : root(std::filesystem::temp_directory_path() /
               ("vurovir-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(shipped() / engine::BuiltinResources::kFolder);
        engine::Application::Init({}, root / "data");
        engine::Application::SetContentPath(shipped());
    }
    ~ShippedContent() {
        // The overload with an error code does not throw on a failed removal, which matters in a
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    std::filesystem::path shipped() const { return root / "shipped"; }

    static std::string Scrambled(std::string bytes) {
        Framework::Util::E2(std::span(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()));
        return bytes;
    }
    // The item count goes first as 32 bits, and the scrambling covers the count as well as the
    // items.
    static std::string Index(const std::vector<Framework::ResourceItem>& items) {
        engine::ByteWriter writer;
        writer.WriteI32(static_cast<int32_t>(items.size()));
        for (const Framework::ResourceItem& item : items) {
            item.Write(writer);
        }
        return Scrambled(writer.Take());
    }
    static void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the bytes are written out
        // before a caller goes on to read the file.
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static Framework::ResourceItem Item(const Bundle& bundle, uint64_t offset) {
        Framework::ResourceItem item;
        item.assetHash = Framework::FileHelper::Path2Hash(bundle.path);
        item.offset = offset;
        for (const std::string& dependency : bundle.dependencies) {
            item.dependencis.push_back(Framework::FileHelper::Path2Hash(dependency));
        }
        return item;
    }
    static std::string Encode(const Bundle& bundle) {
        engine::BundleAsset asset(bundle.path, bundle.type, bundle.bytes);
        return engine::AssetBundle::Encode(std::span(&asset, 1));
    }

    // Ships the bundles in the combined file and the index, and makes the loader read them.
    void Ship(const std::vector<Bundle>& bundles) {
        std::string combined;
        std::vector<Framework::ResourceItem> items;
        for (const Bundle& bundle : bundles) {
            // The offset is the combined size before this bundle is appended: encoded bundles of
            // 120 and 80 bytes get offsets 0 and 120.
            items.push_back(Item(bundle, combined.size()));
            combined += Encode(bundle);
        }
        WriteFile(shipped() / Framework::ResourcesLoader::COMBINE_FILE, combined);
        WriteRc(Index(items));
    }
    void WriteRc(const std::string& bytes) {
        WriteFile(shipped() / engine::BuiltinResources::kFolder / "rc", bytes);
        // The reset has to follow the write, so that what the loader reads next is the new index.
        Framework::ResourcesLoader::Reset();
    }

    std::filesystem::path root;
};
