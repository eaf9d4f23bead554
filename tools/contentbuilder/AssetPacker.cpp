#include "AssetPacker.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/render/assets/Material.h"
#include "engine/render/assets/Sprite.h"
#include "engine/render/assets/Texture2D.h"

#include <nlohmann/json.hpp>
#include <string_view>

namespace Tools {

namespace {

struct Kind {
    std::string_view extension;
    std::string_view type;
};

constexpr Kind kKinds[] = {
    {".prefab", "prefab"}, {".mat", "material"}, {".png", "texture"}, {".jpg", "texture"},
    {".jpeg", "texture"},  {".tga", "texture"},  {".wav", "audio"},   {".ogg", "audio"},
    {".mp3", "audio"},     {".ttf", "font"},     {".otf", "font"},    {".mesh", "mesh"},
};
constexpr std::string_view kJsonExtensions[] = {".prefab", ".mat", ".json", ".asset", ".anim", ".controller"};

// The game's own reader of a kind of asset, which logs why it refuses what it refuses.
template <class T> bool GameReads(const std::string& assetPath, std::string_view bytes) {
    return T::Decode(assetPath, bytes) != nullptr;
}

struct Reader {
    std::string_view extension;
    bool (*reads)(const std::string& assetPath, std::string_view bytes);
};

// Kinds the game reads whole when it loads them, so the builder refuses exactly what the game would.
constexpr Reader kReaders[] = {
    {".mat", &GameReads<engine::Material>},
    {".anim", &GameReads<engine::AnimationClip>},
    {".controller", &GameReads<engine::AnimatorController>},
    {".png", &GameReads<engine::Texture2D>},
    {".jpg", &GameReads<engine::Texture2D>},
    {".jpeg", &GameReads<engine::Texture2D>},
    {".tga", &GameReads<engine::Texture2D>},
};
constexpr std::string_view kReferencePrefix = "Assets/";
// Far deeper than any prefab or scene nests, and shallow enough that walking the tree for references
// can never run out of stack.
constexpr int kMaxJsonDepth = 256;

std::string_view TypeOf(const std::string& extension) {
    for (const Kind& kind : kKinds) {
        if (kind.extension == extension) {
            return kind.type;
        }
    }
    return "text";
}

bool IsJson(const std::string& extension) {
    for (std::string_view json : kJsonExtensions) {
        if (json == extension) {
            return true;
        }
    }
    return false;
}

void Fail(const std::filesystem::path& file, const std::string& message) {
    engine::Log::Error("content: " + file.string() + ": " + message);
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::optional<std::string> bytes = engine::ReadWholeFile(file);
    if (!bytes) {
        Fail(file, "cannot be read");
    }
    return bytes;
}

// Follows how deep a text nests without building anything, and stops once it nests past the limit.
class DepthCheck final : public nlohmann::json::json_sax_t {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool key(string_t&) override { return true; }
    bool start_object(std::size_t) override { return Open(); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(); }
    bool end_array() override { return Close(); }
    // The parse itself then says what is wrong.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

    bool tooDeep() const { return tooDeep_; }

private:
    bool Open() {
        tooDeep_ = ++depth_ > kMaxJsonDepth;
        return !tooDeep_;
    }
    bool Close() {
        --depth_;
        return true;
    }

    int depth_ = 0;
    bool tooDeep_ = false;
};

// Checked for depth first, so a deep file is read through without building it, and then parsed plainly:
// a parse that may drop values looks through a list for dropped ones each time a value in it ends, which
// makes a list of thousands of objects take minutes.
std::optional<nlohmann::json> ParseJson(const std::filesystem::path& file, const std::string& text) {
    DepthCheck depth;
    nlohmann::json::sax_parse(text, &depth);
    if (depth.tooDeep()) {
        Fail(file, "nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        Fail(file, std::string("is not valid JSON: ") + error.what());
        return std::nullopt;
    }
}

void CollectReferences(const nlohmann::json& json, std::vector<std::string>& references) {
    if (json.is_string()) {
        const std::string& text = json.get_ref<const std::string&>();
        if (text.starts_with(kReferencePrefix)) {
            references.push_back(text);
        }
    } else if (json.is_structured()) {
        for (const nlohmann::json& child : json) {
            CollectReferences(child, references);
        }
    }
}

// False, after the game reader's own error line and one naming the file, when the game would refuse
// the asset.
bool CheckGameReads(const std::filesystem::path& file, const std::string& extension,
                    const std::string& assetPath, std::string_view bytes) {
    for (const Reader& reader : kReaders) {
        if (reader.extension == extension && !reader.reads(assetPath, bytes)) {
            Fail(file, "the game cannot load it (the line above says why)");
            return false;
        }
    }
    return true;
}

bool AddSprites(const std::filesystem::path& sheet, SourceAsset& asset) {
    std::optional<std::string> text = ReadFile(sheet);
    if (!text) {
        return false;
    }
    std::string error;
    std::optional<std::vector<engine::SpriteAtlas::Entry>> sprites =
        engine::SpriteAtlas::ReadSheet(*text, asset.assetPath, error);
    if (!sprites) {
        Fail(sheet, error);
        return false;
    }
    for (engine::SpriteAtlas::Entry& sprite : *sprites) {
        asset.entries.push_back(
            {std::move(sprite.name), std::string(engine::Sprite::kBundleType), std::move(sprite.bytes)});
    }
    return true;
}

} // namespace

std::optional<std::filesystem::path> AssetPacker::SheetImage(const std::filesystem::path& file) {
    std::string name = file.filename().string();
    if (!name.ends_with(engine::SpriteAtlas::kSheetSuffix)) {
        return std::nullopt;
    }
    return file.parent_path() / name.substr(0, name.size() - engine::SpriteAtlas::kSheetSuffix.size());
}

bool AssetPacker::IsImage(const std::filesystem::path& file) {
    return TypeOf(file.extension().string()) == "texture";
}

std::optional<SourceAsset> AssetPacker::Pack(const std::filesystem::path& file,
                                             const std::string& assetPath) {
    std::optional<std::string> bytes = ReadFile(file);
    if (!bytes) {
        return std::nullopt;
    }
    const std::string extension = file.extension().string();
    SourceAsset asset;
    asset.assetPath = assetPath;
    asset.sourceFile = file;
    if (IsJson(extension)) {
        std::optional<nlohmann::json> json = ParseJson(file, *bytes);
        if (!json) {
            return std::nullopt;
        }
        CollectReferences(*json, asset.references);
    }
    if (!CheckGameReads(file, extension, assetPath, *bytes)) {
        return std::nullopt;
    }
    const std::string_view type = TypeOf(extension);
    asset.entries.push_back({assetPath, std::string(type), std::move(*bytes)});
    std::filesystem::path sheet = file;
    sheet += engine::SpriteAtlas::kSheetSuffix;
    std::error_code error;
    if (type == "texture" && std::filesystem::exists(sheet, error) && !AddSprites(sheet, asset)) {
        return std::nullopt;
    }
    return asset;
}

std::optional<std::string> AssetPacker::PackScene(const std::filesystem::path& file,
                                                  std::vector<std::string>& references) {
    std::optional<std::string> text = ReadFile(file);
    std::optional<nlohmann::json> json = text ? ParseJson(file, *text) : std::nullopt;
    if (!json) {
        return std::nullopt;
    }
    CollectReferences(*json, references);
    return text;
}

} // namespace Tools
