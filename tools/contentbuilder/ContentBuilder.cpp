/*
 * Builds the shipped game content from a content folder: asset bundles with their index, one
 * bundle of all scenes, and built-in resources. Build first gathers every asset into one list and
 * runs the checks on it: path hashes, references, cycles, prefabs. Output starts only when these
 * pass, through a single ShippedFolder that the three Ship functions share, with scenes first,
 * then resources, then bundles. The steps report problems to the log and hand back a bool, and
 * most loops carry on after a bad file so that one run shows many errors.
 */
#include "ContentBuilder.h"

#include "AssetPacker.h"
#include "ContentTreeSource.h"
#include "DependencyGraph.h"
#include "PrefabFanOut.h"
#include "SceneNavMesh.h"
#include "ShippedFolder.h"
#include "TableBuild.h"

#include "framework/resources/ResourceItem.h"
#include "framework/resources/ResourcesLoader.h"
#include "framework/util/FileHelper.h"
#include "framework/util/Util.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BuiltinResources.h"
#include "engine/assets/ByteWriter.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace Tools {

namespace {

constexpr std::string_view kAssetsFolder = "Assets";
constexpr std::string_view kScenesFolder = "Scenes";

// The bundle index's name among the built-in resources.
std::string IndexName() {
    // The stem drops folder and extension, as it does for the built-in resources in ShipResources,
    // so the two kinds of name can be compared directly.
    return std::filesystem::path(Framework::ResourcesLoader::RC_FILE).stem().string();
}

// The regular files under a folder, sorted, so every build visits them in the same order. Nothing,
// after an error line, when an entry cannot be looked at (a symbolic link that loops back on itself,
// a folder that cannot be read); a link to nothing is passed over like any other non-file.
std::optional<std::vector<std::filesystem::path>> FilesUnder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // A missing folder counts as empty, not as an error. ShipScenes later refuses an empty scene
    // list, while assets and built-in resources may be absent.
    if (!std::filesystem::is_directory(folder, error)) {
        return files;
    }
    // With the default options the walk does not enter folders reached through a symbolic link. A
    // link to a file is still listed, because status() looks at the link's target.
    std::filesystem::recursive_directory_iterator entry(folder, error);
    for (; !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
        const std::filesystem::file_status status = entry->status(error);
        // Tested before the error, since status() may also set one for a link whose target is
        // gone, and that case must not stop the build.
        if (status.type() == std::filesystem::file_type::not_found) {
            error.clear();
        } else if (error) {
            engine::Log::Error("content: cannot look at " + entry->path().string() + ": " + error.message());
            return std::nullopt;
        } else if (std::filesystem::is_regular_file(status)) {
            files.push_back(entry->path());
        }
    }
    // A failed open or increment ends the loop just as reaching the end does. This test tells them
    // apart, so a partial list is never returned.
    if (error) {
        engine::Log::Error("content: cannot read the folder " + folder.string() + ": " + error.message());
        return std::nullopt;
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Entries keep their order, so an image's texture stays ahead of the sprites cut from it.
std::string Encode(const SourceAsset& asset) {
    std::vector<engine::BundleAsset> entries;
    for (const SourceAsset::Entry& entry : asset.entries) {
        entries.push_back({entry.name, entry.type, entry.bytes});
    }
    return engine::AssetBundle::Encode(entries);
}

// Fills `assets` with one entry per source file that packs, and returns false if any file failed.
// The good ones are still added, so the later checks can report on them in the same run.
bool CollectAssets(const std::filesystem::path& contentRoot, std::vector<SourceAsset>& assets) {
    std::optional<std::vector<std::filesystem::path>> files = FilesUnder(contentRoot / kAssetsFolder);
    if (!files) {
        return false;
    }
    bool ok = true;
    TableBuild tables;
    for (const std::filesystem::path& file : *files) {
        // A sheet such as hero.png.sprites.json is no asset of its own: Pack reads it along with
        // hero.png. It is only checked here for having that image, then skipped, or it would be
        // bundled a second time as text.
        if (std::optional<std::filesystem::path> image = AssetPacker::SheetImage(file)) {
            std::error_code error;
            if (!std::filesystem::exists(*image, error) || !AssetPacker::IsImage(*image)) {
                engine::Log::Error("content: " + file.string() + ": a sprite sheet without its image");
                ok = false;
            }
            continue;
        }
        // Relative to the content root and with forward slashes on every platform, for example
        // Assets/ui/a.png, which is the form references in JSON files take.
        std::string assetPath = file.lexically_relative(contentRoot).generic_string();
        std::optional<SourceAsset> asset = AssetPacker::Pack(file, assetPath);
        if (asset && TableBuild::IsSheet(file)) {
            // The table is made from the packed bytes before they are replaced below. A sheet that
            // fails keeps its place with empty text, so references to it still find an asset, and
            // `ok` makes the build fail.
            std::optional<std::string> table = tables.AddSheet(file, asset->entries.front().bytes);
            asset->assetPath = TableBuild::AssetPath(assetPath);
            asset->entries.front() = {asset->assetPath, "text", table.value_or("")};
            ok = table.has_value() && ok;
        }
        if (asset) {
            assets.push_back(std::move(*asset));
        } else {
            ok = false;
        }
    }
    // Finish comes first in the expression so that it runs even when a file has already failed.
    return tables.Finish() && ok;
}

// Bundles are found by path hash alone, so two assets may not share one. The map points into
// `assets`, which must not change meanwhile. Emplace keeps the first holder of a hash, and each
// later one is reported against it.
bool CheckHashes(const std::vector<SourceAsset>& assets) {
    std::map<uint32_t, const SourceAsset*> byHash;
    bool ok = true;
    for (const SourceAsset& asset : assets) {
        auto [it, added] = byHash.emplace(Framework::FileHelper::Path2Hash(asset.assetPath), &asset);
        if (!added) {
            engine::Log::Error("content: " + asset.assetPath + " and " + it->second->assetPath +
                               " have the same path hash " + std::to_string(it->first) + "; rename one");
            ok = false;
        }
    }
    return ok;
}

// The combined file, or single bundle files each opened at offset 0, and the scrambled index of them.
bool ShipBundles(const std::vector<SourceAsset>& assets, const DependencyGraph& graph, bool singleBundles,
                 ShippedFolder& out) {
    std::string combined;
    engine::ByteWriter index;
    // The index is the asset count followed by one item per asset, in the same order as the
    // bundles are appended to `combined`.
    index.WriteI32(static_cast<int32_t>(assets.size()));
    bool ok = true;
    for (const SourceAsset& asset : assets) {
        Framework::ResourceItem item;
        item.assetHash = Framework::FileHelper::Path2Hash(asset.assetPath);
        // Taken before this bundle is appended, so it is where the bundle begins: bundles of 100
        // and 40 bytes get offsets 0 and 100, and a third gets 140.
        item.offset = singleBundles ? 0 : combined.size();
        for (const std::string& dependency : graph.DependenciesOf(asset.assetPath)) {
            item.dependencis.push_back(Framework::FileHelper::Path2Hash(dependency));
        }
        item.Write(index);
        if (singleBundles) {
            // The write stands before `&& ok` so that it is tried even after an earlier one
            // failed. The file is named by the hash in decimal.
            ok = out.Write(std::to_string(item.assetHash), Encode(asset)) && ok;
        } else {
            combined += Encode(asset);
        }
    }
    std::string rc = index.Take();
    // Scrambles the finished index in place, so it has to come after the last item and before the
    // write.
    Framework::Util::E2(std::span(reinterpret_cast<uint8_t*>(rc.data()), rc.size()));
    const std::string rcName = IndexName();
    if (!singleBundles) {
        ok = out.Write(std::string(Framework::ResourcesLoader::COMBINE_FILE), combined) && ok;
    }
    return out.Write(std::string(engine::BuiltinResources::kFolder) + "/" + rcName, rc) && ok;
}

bool ShipScenes(const std::filesystem::path& contentRoot, const DependencyGraph& graph, PrefabFanOut& fanOut,
                ShippedFolder& out) {
    std::vector<std::string> texts;
    std::vector<std::string> meshes;
    std::vector<engine::BundleAsset> scenes;
    bool ok = true;
    const std::optional<std::vector<std::filesystem::path>> files = FilesUnder(contentRoot / kScenesFolder);
    if (!files) {
        return false;
    }
    // One slot per file is enough, since a file adds at most one text and one mesh. The vectors
    // then never reallocate, and the strings that `scenes` is filled from stay where they are
    // until Encode.
    texts.reserve(files->size());
    meshes.reserve(files->size());
    for (const std::filesystem::path& file : *files) {
        if (file.extension() != ".json") {
            engine::Log::Error("content: " + file.string() + ": scenes are JSON files");
            ok = false;
            continue;
        }
        std::vector<std::string> references;
        std::optional<std::string> text = AssetPacker::PackScene(file, references);
        if (!text) {
            ok = false;
            continue;
        }
        // Scene references are checked here because ResolveAll is given only the assets.
        for (const std::string& reference : references) {
            if (!graph.Resolve(reference)) {
                engine::Log::Error("content: " + file.string() + ": references " + reference +
                                   ", which is no asset of the content (or names several)");
                ok = false;
            }
        }
        ok = fanOut.CheckScene(file, *text) && ok;
        texts.push_back(std::move(*text));
        scenes.push_back({file.stem().string(), "scene", texts.back()});
        std::optional<std::string> mesh;
        ok = SceneNavMesh::Bake(file.stem().string(), texts.back(), mesh) && ok;
        // Baking may succeed without yielding a mesh. When there is one, it becomes an entry of
        // its own right after its scene.
        if (mesh) {
            meshes.push_back(std::move(*mesh));
            scenes.push_back(
                {engine::NavMesh::MeshAssetName(file.stem().string()), "navmesh", meshes.back()});
        }
    }
    // Waits until all scenes have been looked at, so every faulty one is logged and no scene file
    // is written.
    if (!ok) {
        return false;
    }
    if (scenes.empty()) {
        engine::Log::Error("content: no scenes in " + (contentRoot / kScenesFolder).string());
        return false;
    }
    return out.Write(std::string(Framework::ResourcesLoader::SCENES_FILE),
                     engine::AssetBundle::Encode(scenes));
}

bool ShipResources(const std::filesystem::path& contentRoot, ShippedFolder& out) {
    const std::string folder(engine::BuiltinResources::kFolder);
    const std::string rcName = IndexName();
    const std::optional<std::vector<std::filesystem::path>> files = FilesUnder(contentRoot / folder);
    if (!files) {
        return false;
    }
    std::map<std::string, std::filesystem::path> byName;
    bool ok = true;
    for (const std::filesystem::path& file : *files) {
        std::string name = file.stem().string();
        if (file.parent_path() != contentRoot / folder) {
            engine::Log::Error("content: " + file.string() + ": built-in resources sit directly in " +
                               folder);
            ok = false;
            continue;
        }
        if (name == rcName) {
            engine::Log::Error("content: " + file.string() + ": \"" + rcName +
                               "\" is the bundle index's name");
            ok = false;
            continue;
        }
        // Resources are keyed by stem, so logo.png and logo.json clash as "logo". The first in
        // sorted order stays in the map.
        auto [it, added] = byName.emplace(name, file);
        if (!added) {
            engine::Log::Error("content: " + file.string() + " and " + it->second.string() +
                               " would both be the built-in resource " + name);
            ok = false;
        }
    }
    for (const auto& [name, file] : byName) {
        // Packed under its bare name instead of an Assets/ path, and written as the raw bytes of
        // the first entry, without a bundle around them.
        std::optional<SourceAsset> resource = AssetPacker::Pack(file, name);
        ok = resource && out.Write(folder + "/" + name, resource->entries.front().bytes) && ok;
    }
    return ok;
}

} // namespace

bool ContentBuilder::Build(const Options& options) {
    // Being a named local, this lives until Build returns and so spans all the checks and shipping
    // below.
    const ContentTreeSource::Serving serving(options.contentRoot);
    std::vector<SourceAsset> assets;
    bool ok = CollectAssets(options.contentRoot, assets);
    // Hashes and references are both checked even if collecting failed, to log more in one run.
    // From CheckAcyclic on, a step runs only if everything before it passed.
    ok = CheckHashes(assets) && ok;
    DependencyGraph graph(assets);
    ok = graph.ResolveAll(assets) && ok;
    ok = ok && graph.CheckAcyclic();
    PrefabFanOut fanOut(assets, graph);
    ok = ok && fanOut.CheckPrefabs();
    if (!ok) {
        engine::Log::Error("content: the build failed; nothing was shipped");
        return false;
    }
    // Created only after the checks, which is why the message above can say that nothing was
    // shipped. The later failure message does not say so, as some files may have been written by
    // then.
    ShippedFolder out(options.outputRoot);
    // Each step runs only if the one before succeeded, so Finish is reached only when everything
    // has been written.
    ok = ShipScenes(options.contentRoot, graph, fanOut, out) && ShipResources(options.contentRoot, out) &&
         ShipBundles(assets, graph, options.singleBundles, out) && out.Finish();
    if (!ok) {
        engine::Log::Error("content: the build failed");
        return false;
    }
    engine::Log::Info("content: " + std::to_string(assets.size()) + " bundles shipped to " +
                      options.outputRoot.string() + ", " + std::to_string(out.writtenCount()) +
                      " files written");
    return true;
}

} // namespace Tools
