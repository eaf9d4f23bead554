/*
 * Keeps a material's named properties in one map per kind and flattens them into a draw state when
 * a draw asks for it. Setters write the maps and mark the material dirty; drawState() rebuilds its
 * cached struct on the first call after that, so a run of setters costs one rebuild. Decode feeds
 * JSON fields through the same public setters, and ApplyMode turns a mode name into blend floats,
 * keywords and a queue, so presets and values set by hand end up in the same place and the later
 * write wins.
 */
#include "engine/render/assets/Material.h"

#include "engine/assets/AssetJson.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/assets/Texture2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Folds each alias onto one stored key, so a colour set as "_Color" is found as "_BaseColor".
// Colours, textures and tiling pass through here; floats and keywords are stored under the name
// given.
std::string_view Canonical(std::string_view name) {
    if (name == "_Color") {
        return "_BaseColor";
    }
    if (name == "_BaseMap") {
        return "_MainTex";
    }
    return name;
}

// The maps compare with std::less<>, so find takes the view directly and a string is built just
// for a name's first insertion.
template <class Map, class Value> void Store(Map& map, std::string_view name, const Value& value) {
    auto it = map.find(name);
    if (it == map.end()) {
        map.emplace(std::string(name), value);
    } else {
        it->second = value;
    }
}

// Returns a copy, because callers pass temporaries as the fallback and a reference to one would
// dangle.
template <class Map, class Value> Value Lookup(const Map& map, std::string_view name, const Value& fallback) {
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}

// A texture's scale (xy) and offset (zw); a texture never tiled shows once, unshifted.
constexpr glm::vec4 kUntiled(1, 1, 0, 0);

// A new entry starts untiled, so setting one half leaves the other neutral: an offset of (0.5, 0)
// on a fresh name stores (1, 1, 0.5, 0), not a scale of zero.
template <class Map> glm::vec4& TilingEntry(Map& map, std::string_view name) {
    auto it = map.find(name);
    if (it == map.end()) {
        it = map.emplace(std::string(name), kUntiled).first;
    }
    return it->second;
}

// Three numbers (opaque) or four.
bool ReadColor(const nlohmann::json& json, Color& out) {
    // The alpha preset to 1 is what makes a three-number colour opaque.
    float rgba[4] = {0, 0, 0, 1};
    if (!AssetJson::Floats(json, rgba, 3) && !AssetJson::Floats(json, rgba, 4)) {
        return false;
    }
    out = {rgba[0], rgba[1], rgba[2], rgba[3]};
    return true;
}

// The blend codes run from Zero to OneMinusSrcAlpha; a float naming none of them draws as the
// slot's default.
int BlendCodeOf(float value, int fallback) {
    // NaN fails both comparisons and takes the fallback, so the cast below sees just values from
    // Zero to OneMinusSrcAlpha.
    const bool named = value >= static_cast<float>(Material::Zero) &&
                       value <= static_cast<float>(Material::OneMinusSrcAlpha);
    return named ? static_cast<int>(value) : fallback;
}

struct ModeRow {
    std::string_view name;
    int srcBlend;
    int dstBlend;
    int zWrite;
    bool alphaTest;
    bool alphaBlend;
    bool alphaPremultiply;
    // A negative queue stands for the default one, as in Material::renderQueue().
    int queue;
};

// Fade scales the source colour by its alpha while blending; Transparent adds it as it is, for
// colours already multiplied by alpha. Both leave the depth unwritten and use a queue past
// kTransparentQueue, so they are sorted back to front.
constexpr std::array<ModeRow, 4> kModes = {{
    {"Opaque", Material::One, Material::Zero, 1, false, false, false, -1},
    {"Cutout", Material::One, Material::Zero, 1, true, false, false, 2450},
    {"Fade", Material::SrcAlpha, Material::OneMinusSrcAlpha, 0, false, true, false, 3000},
    {"Transparent", Material::One, Material::OneMinusSrcAlpha, 0, false, false, true, 3000},
}};

// Reads what `Decode` describes. A field that is unknown or malformed is an error line and is left
// out; a value of the wrong type fails the whole material through `reader`.
std::shared_ptr<Material> FromJson(const nlohmann::json& json, AssetJson& reader) {
    auto material = std::make_shared<Material>(reader.String(json, "shader", "Lit"));
    auto loadTexture = [&reader](const std::string& field, const nlohmann::json& value) {
        if (!value.is_string()) {
            reader.Report(field, "must be an asset path");
            return std::shared_ptr<Texture>();
        }
        return std::shared_ptr<Texture>(Assets::Load<Texture2D>(value.get<std::string>()));
    };
    // nlohmann::json walks an object's keys in sorted order, not file order, and later setters
    // win. So "mode" overwrites blend values from "floats" and "keywords", "renderQueue" then
    // overrides the mode's queue, and a "_BaseColor" in "colors" replaces "color". Renaming a
    // field can change which one wins.
    for (const auto& [key, value] : json.items()) {
        if (key == "shader") {
            continue;
        }
        if (key == "color") {
            Color color;
            if (ReadColor(value, color)) {
                material->SetColor(color);
            } else {
                reader.Report(key, "must be 3 or 4 numbers");
            }
        } else if (key == "mainTexture") {
            material->SetMainTexture(loadTexture(key, value));
        } else if (key == "mainTextureScale" || key == "mainTextureOffset") {
            glm::vec2 v;
            if (!AssetJson::Floats(value, &v[0], 2)) {
                reader.Report(key, "must be 2 numbers");
            } else if (key == "mainTextureScale") {
                material->SetMainTextureScale(v);
            } else {
                material->SetMainTextureOffset(v);
            }
        } else if (key == "floats" && value.is_object()) {
            for (const auto& [name, number] : value.items()) {
                if (std::optional<float> read = AssetJson::Float(number)) {
                    material->SetFloat(name, *read);
                } else {
                    reader.Report(key + "." + name, "is not a number a float holds");
                }
            }
        } else if (key == "colors" && value.is_object()) {
            for (const auto& [name, entry] : value.items()) {
                Color color;
                if (ReadColor(entry, color)) {
                    material->SetColor(name, color);
                } else {
                    reader.Report(key + "." + name, "must be 3 or 4 numbers");
                }
            }
        } else if (key == "textures" && value.is_object()) {
            for (const auto& [name, entry] : value.items()) {
                material->SetTexture(name, loadTexture(key + "." + name, entry));
            }
        } else if (key == "keywords" && value.is_array()) {
            for (const auto& keyword : value) {
                if (keyword.is_string()) {
                    material->EnableKeyword(keyword.get<std::string>());
                }
            }
        } else if (key == "renderQueue" && value.is_number_integer()) {
            material->SetRenderQueue(reader.Int(json, key, Material::kDefaultQueue));
        } else if (key == "mode" && value.is_string()) {
            if (!material->ApplyMode(value.get<std::string>())) {
                reader.Report(key, "names no mode: " + value.dump());
            }
        } else {
            reader.Report(key, "is unknown or malformed");
        }
    }
    return material;
}

} // namespace

Material::Material(std::string shaderName) : shader_(std::move(shaderName)) {}

// The cached draw state is left out on purpose of the copy: dirty_ starts true, so the copy
// resolves its own on first use. Property maps are duplicated, while the textures in them are
// shared with the source.
Material::Material(const Material& other)
    : Asset(other), shader_(other.shader_), colors_(other.colors_), floats_(other.floats_),
      textures_(other.textures_), textureST_(other.textureST_), keywords_(other.keywords_),
      renderQueue_(other.renderQueue_) {}

// The shader name decides the lit and grayscale flags, so the draw state has to be rebuilt.
void Material::SetShader(std::string name) {
    shader_ = std::move(name);
    Changed();
}

// An unset colour reads as white, which leaves a texture multiplied by it unchanged.
Color Material::GetColor(std::string_view name) const {
    return Lookup(colors_, Canonical(name), Color::White());
}

void Material::SetColor(std::string_view name, const Color& color) {
    Store(colors_, Canonical(name), color);
    Changed();
}

float Material::GetFloat(std::string_view name) const {
    return Lookup(floats_, name, 0.0f);
}

int Material::GetInt(std::string_view name) const {
    const float value = GetFloat(name);
    if (std::isnan(value)) {
        return 0;
    }
    // The clamp runs in double because a float cannot hold 2147483647: it would round up to
    // 2147483648, and casting that to int is undefined. Infinities end at the int limits.
    return static_cast<int>(
        std::clamp<double>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void Material::SetFloat(std::string_view name, float value) {
    Store(floats_, name, value);
    Changed();
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    return Lookup(textures_, Canonical(name), std::shared_ptr<Texture>());
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    Store(textures_, Canonical(name), std::move(texture));
    Changed();
}

glm::vec2 Material::GetTextureOffset(std::string_view name) const {
    glm::vec4 st = Lookup(textureST_, Canonical(name), kUntiled);
    return {st.z, st.w};
}

void Material::SetTextureOffset(std::string_view name, const glm::vec2& offset) {
    glm::vec4& st = TilingEntry(textureST_, Canonical(name));
    st.z = offset.x;
    st.w = offset.y;
    Changed();
}

glm::vec2 Material::GetTextureScale(std::string_view name) const {
    glm::vec4 st = Lookup(textureST_, Canonical(name), kUntiled);
    return {st.x, st.y};
}

void Material::SetTextureScale(std::string_view name, const glm::vec2& scale) {
    glm::vec4& st = TilingEntry(textureST_, Canonical(name));
    st.x = scale.x;
    st.y = scale.y;
    Changed();
}

// Tells whether a name has been stored, not whether its value is useful: a texture set to null
// still counts, while a tiling alone does not.
bool Material::HasProperty(std::string_view name) const {
    std::string_view key = Canonical(name);
    return colors_.contains(key) || floats_.contains(key) || textures_.contains(key);
}

// Enabling a keyword that is already on changes nothing and keeps the cached draw state.
void Material::EnableKeyword(std::string_view keyword) {
    if (keywords_.emplace(keyword).second) {
        Changed();
    }
}

void Material::DisableKeyword(std::string_view keyword) {
    if (auto it = keywords_.find(keyword); it != keywords_.end()) {
        keywords_.erase(it);
        Changed();
    }
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return keywords_.contains(keyword);
}

int Material::renderQueue() const {
    return renderQueue_ < 0 ? kDefaultQueue : renderQueue_;
}

void Material::SetRenderQueue(int queue) {
    renderQueue_ = queue;
    Changed();
}

// The reference points at the cache, so its contents change when this is called again after a
// setter. The cache is mutable to let a const material resolve itself.
const Material::DrawState& Material::drawState() const {
    if (dirty_) {
        DrawState& state = drawState_;
        state.baseColor = GetColor("_BaseColor");
        // Read through Lookup rather than GetColor, whose white default would give a rim to
        // materials that never set one.
        state.rimColor = Lookup(colors_, std::string_view("_RimColor"), Color::Clear());
        state.rimPower = Lookup(floats_, std::string_view("_RimPower"), 3.0f);
        // A borrowed pointer: textures_ holds the owning reference, and replacing the entry marks
        // the state dirty so the next call picks up the new texture.
        state.mainTexture = GetTexture("_MainTex").get();
        state.mainTextureST = Lookup(textureST_, std::string_view("_MainTex"), kUntiled);
        // Unset blend floats mean opaque drawing. GetFloat would return 0 for them, which is Zero
        // as a source factor and would also switch off the depth write below.
        state.srcBlend = BlendCodeOf(Lookup(floats_, std::string_view("_SrcBlend"), float(One)), One);
        state.dstBlend = BlendCodeOf(Lookup(floats_, std::string_view("_DstBlend"), float(Zero)), Zero);
        state.zWrite = Lookup(floats_, std::string_view("_ZWrite"), 1.0f) != 0;
        state.alphaTest = IsKeywordEnabled("_ALPHATEST_ON");
        state.cutoff = Lookup(floats_, std::string_view("_Cutoff"), 0.5f);
        state.renderQueue = renderQueue();
        state.lit = shader_ != "Unlit" && shader_ != "Particles";
        state.grayscale = shader_ == kGrayscaleShader;
        dirty_ = false;
    }
    return drawState_;
}

// Unknown names return false before anything is touched. A known mode writes every one of its
// settings, including keywords that are off, so going from "Cutout" to "Fade" also removes the
// alpha test.
bool Material::ApplyMode(std::string_view mode) {
    for (const ModeRow& row : kModes) {
        if (row.name != mode) {
            continue;
        }
        SetFloat("_SrcBlend", static_cast<float>(row.srcBlend));
        SetFloat("_DstBlend", static_cast<float>(row.dstBlend));
        SetFloat("_ZWrite", static_cast<float>(row.zWrite));
        const std::array<std::pair<std::string_view, bool>, 3> keywords = {
            {{"_ALPHATEST_ON", row.alphaTest},
             {"_ALPHABLEND_ON", row.alphaBlend},
             {"_ALPHAPREMULTIPLY_ON", row.alphaPremultiply}}};
        for (const auto& [keyword, on] : keywords) {
            if (on) {
                EnableKeyword(keyword);
            } else {
                DisableKeyword(keyword);
            }
        }
        // This replaces a queue set earlier, so a custom queue has to be set after the mode. For
        // "Opaque" the −1 brings back kDefaultQueue.
        SetRenderQueue(row.queue);
        return true;
    }
    return false;
}

// Input that does not parse to an object gives null before any material is made.
std::shared_ptr<Material> Material::Decode(const std::string& path, std::string_view bytes) {
    AssetJson reader("Material " + path);
    std::optional<nlohmann::json> json = reader.ParseObject(bytes);
    if (!json) {
        return nullptr;
    }
    return reader.Guard([&] { return FromJson(*json, reader); });
}

} // namespace engine
