#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Color.h"

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class Texture;

// A shader name with named colour, float and texture properties, keywords and a render queue. Content
// materials are JSON; a renderer's own material is a copy of its shared one.
class Material : public Asset {
public:
    // The blend codes the "_SrcBlend" and "_DstBlend" floats hold, as in the common component engine.
    enum BlendCode { Zero = 0, One = 1, SrcAlpha = 5, OneMinusSrcAlpha = 10 };
    static constexpr int kDefaultQueue = 2000;
    // Queues from here on draw after the opaque ones, farthest first.
    static constexpr int kTransparentQueue = 2501;
    // The canvas shader that draws its graphic in shades of grey (a disabled look).
    static constexpr const char* kGrayscaleShader = "UI/Grayscale";

    // What the draw needs, resolved once per change of the material.
    struct DrawState {
        Color baseColor;
        Color rimColor = Color::Clear();
        float rimPower = 3;
        const Texture* mainTexture = nullptr;
        // Scale in xy, offset in zw.
        glm::vec4 mainTextureST{1, 1, 0, 0};
        int srcBlend = One;
        int dstBlend = Zero;
        bool zWrite = true;
        bool alphaTest = false;
        float cutoff = 0.5f;
        int renderQueue = kDefaultQueue;
        bool lit = true;
        // The colour drawn is replaced by its luminance.
        bool grayscale = false;
    };

    explicit Material(std::string shaderName = "Lit");
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    const std::string& shader() const { return shader_; }
    void SetShader(std::string name);

    // "_Color" and "_BaseColor" name the same main colour, "_MainTex" and "_BaseMap" the same texture.
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, const Color& color);
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    // The float truncated, held at the ends of an int's range; NaN reads as 0.
    int GetInt(std::string_view name) const;
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    glm::vec2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, const glm::vec2& offset);
    glm::vec2 GetTextureScale(std::string_view name) const;
    void SetTextureScale(std::string_view name, const glm::vec2& scale);
    bool HasProperty(std::string_view name) const;

    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& value) { SetColor("_Color", value); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }
    glm::vec2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(const glm::vec2& offset) { SetTextureOffset("_MainTex", offset); }
    glm::vec2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(const glm::vec2& scale) { SetTextureScale("_MainTex", scale); }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::set<std::string, std::less<>>& shaderKeywords() const { return keywords_; }

    // −1 means the shader's own queue.
    int renderQueue() const;
    void SetRenderQueue(int queue);

    const DrawState& drawState() const;

    // JSON: shader, color, mainTexture, mainTextureScale, mainTextureOffset, floats, colors, textures,
    // keywords, renderQueue and mode ("Opaque", "Cutout", "Fade", "Transparent").
    static std::shared_ptr<Material> Decode(const std::string& path, std::string_view bytes);
    // Sets the blend floats, keywords and queue of a rendering mode by its name; false for an unknown one.
    bool ApplyMode(std::string_view mode);

private:
    void Changed() { dirty_ = true; }

    std::string shader_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
    std::map<std::string, glm::vec4, std::less<>> textureST_;
    std::set<std::string, std::less<>> keywords_;
    int renderQueue_ = -1;
    mutable DrawState drawState_;
    mutable bool dirty_ = true;
};

} // namespace engine
