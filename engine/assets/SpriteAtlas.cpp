/*
 * Checks sprite descriptions and turns a sheet into separate entries. FrameOf holds the rules for
 * one sprite, and both ReadSheet and ReadFrame go through it, so an entry written from a sheet is
 * held to the same rules when it is read back. The first problem found ends the work with its
 * reason in the error string, and a sheet with one bad sprite yields no entries at all.
 */
#include "engine/assets/SpriteAtlas.h"

#include "engine/assets/AssetJson.h"

#include <nlohmann/json.hpp>
#include <set>

namespace engine {

namespace {

// Reads count numbers from the optional list key into out; false, with the reason, when the list is
// there but is not count numbers a float holds.
bool ReadNumbers(const nlohmann::json& sprite, const char* key, size_t count, float* out,
                 std::string& error) {
    // A missing key succeeds and leaves out as it was, which is how pivot and border keep the
    // defaults of Frame.
    if (sprite.contains(key) && !AssetJson::Floats(sprite[key], out, count)) {
        error = "\"" + std::string(key) + "\" needs " + std::to_string(count) + " numbers";
        return false;
    }
    return true;
}

std::optional<SpriteAtlas::Frame> FrameOf(const nlohmann::json& sprite, std::string& error) {
    const bool named = sprite.is_object() && sprite.contains("name") && sprite["name"].is_string();
    // The rectangle's presence is tested here because ReadNumbers would accept its absence and
    // leave a zero size.
    if (!named || !sprite.contains("rect")) {
        error = "every sprite needs a \"name\" and a \"rect\" of x, y, width and height";
        return std::nullopt;
    }
    SpriteAtlas::Frame frame;
    frame.name = sprite["name"].get<std::string>();
    const std::string where = "sprite " + frame.name + ": ";
    // The chain stops at the first failure, so the error names that list, and the sprite's name is
    // then put in front.
    if (!ReadNumbers(sprite, "rect", 4, &frame.rect[0], error) ||
        !ReadNumbers(sprite, "pivot", 2, &frame.pivot[0], error) ||
        !ReadNumbers(sprite, "border", 4, &frame.border[0], error)) {
        error = where + error;
        return std::nullopt;
    }
    // A rectangle of 0, 0, 16, 16 passes; 0, 0, 0, 16 has no width and fails. The image's size is
    // not known here, so the far edges are not compared with it.
    if (frame.rect.x < 0 || frame.rect.y < 0 || frame.rect.z <= 0 || frame.rect.w <= 0) {
        error = where + "\"rect\" needs a corner at or right of and below the image's top-left and a "
                        "positive width and height";
        return std::nullopt;
    }
    if (sprite.contains("pixelsPerUnit")) {
        std::optional<float> ppu = AssetJson::Float(sprite["pixelsPerUnit"]);
        if (!ppu || *ppu <= 0) {
            error = where + "\"pixelsPerUnit\" needs a positive number";
            return std::nullopt;
        }
        frame.pixelsPerUnit = *ppu;
    }
    if (sprite.contains("texture")) {
        if (!sprite["texture"].is_string()) {
            error = where + "\"texture\" needs an asset path";
            return std::nullopt;
        }
        frame.texture = sprite["texture"].get<std::string>();
    }
    return frame;
}

} // namespace

std::optional<std::vector<SpriteAtlas::Entry>>
SpriteAtlas::ReadSheet(std::string_view sheet, const std::string& texturePath, std::string& error) {
    std::optional<nlohmann::json> parsed = AssetJson::Parse(sheet, error);
    if (!parsed) {
        return std::nullopt;
    }
    nlohmann::json& json = *parsed;
    if (!json.is_object() || !json.contains("sprites") || !json["sprites"].is_array()) {
        error = "needs a \"sprites\" list";
        return std::nullopt;
    }
    std::vector<Entry> entries;
    std::set<std::string> names;
    for (nlohmann::json& sprite : json["sprites"]) {
        std::optional<Frame> frame = FrameOf(sprite, error);
        if (!frame) {
            return std::nullopt;
        }
        // The insert reports false when the name is already in the set.
        if (!names.insert(frame->name).second) {
            error = "two sprites are named " + frame->name;
            return std::nullopt;
        }
        // Replaces any texture the sheet gave, so the entry always points at the image passed in.
        sprite["texture"] = texturePath;
        // The sprite's whole JSON is written out, so keys that FrameOf does not read are carried
        // along too.
        entries.push_back({frame->name, sprite.dump()});
    }
    return entries;
}

std::optional<SpriteAtlas::Frame> SpriteAtlas::ReadFrame(std::string_view entry, std::string& error) {
    std::optional<nlohmann::json> json = AssetJson::Parse(entry, error);
    return json ? FrameOf(*json, error) : std::nullopt;
}

} // namespace engine
