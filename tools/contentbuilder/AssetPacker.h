#pragma once

#include "SourceAsset.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Tools {

// Turns content source files into bundle entries. The kind of an asset follows its extension: .prefab
// prefab, .mat material, .png/.jpg/.jpeg/.tga texture, .wav/.ogg/.mp3 audio, .ttf/.otf font, .mesh
// mesh, anything else text. Prefabs, materials, animation clips (.anim), animator controllers
// (.controller), .json and .asset files are JSON: they must parse, and every string in them that begins
// with "Assets/" is a reference to another asset. Materials, clips and controllers must also be what
// the game's own readers load: what they refuse fails with their error line. An image with a
// sibling sprite sheet "<image>.sprites.json" (engine::SpriteAtlas) is an atlas: after the texture,
// named by its asset path, come its sprites, named by their own names.
class AssetPacker {
public:
    // The asset of one source file, or nothing after error lines naming the file.
    static std::optional<SourceAsset> Pack(const std::filesystem::path& file, const std::string& assetPath);
    // A scene's text after checking it parses; its references are collected into `references`.
    static std::optional<std::string> PackScene(const std::filesystem::path& file,
                                                std::vector<std::string>& references);

    // The image a sprite sheet belongs to, or nothing when the file is no sprite sheet.
    static std::optional<std::filesystem::path> SheetImage(const std::filesystem::path& file);
    static bool IsImage(const std::filesystem::path& file);
};

} // namespace Tools
