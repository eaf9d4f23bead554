/*
 * Gathers static helpers for UI pictures, materials, physics and animation switches, coordinate
 * conversion, tweens, byte scrambling, table lookup and file digests. The picture setters that
 * take a path load the asset synchronously through the resource manager and then hand it to the
 * component. PlayGoldEffect works out a curve for each icon and starts DoBezierMove on it as a
 * coroutine. The state kept between calls here is the scrambling table, fixed once made, and the
 * registry of table readers, which RegisterReflectionTable has to fill before Reflection can find
 * a name.
 */
#include "framework/util/Util.h"

#include "framework/resources/ContentKeys.h"
#include "framework/resources/ResourceInfo.h"
#include "framework/resources/ResourceManager.h"
#include "framework/tasks/CoroutineHelper.h"
#include "framework/util/LoaderFor.h"

#include "engine/animation/Animator.h"
#include "engine/core/Md5.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/assets/Material.h"
#include "engine/render/assets/RenderTexture.h"
#include "engine/render/assets/Sprite.h"
#include "engine/render/assets/Texture2D.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/task/Wait.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/RawImage.h"
#include "engine/ui/widgets/Slider.h"

#include <fstream>
#include <functional>
#include <glm/common.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

namespace Framework {

namespace {

// XOR with the same byte twice restores the original, which is why E2 and D2 can share this. The
// table position counts from the start of the span, so data handled in pieces comes out right only
// when each piece begins at a multiple of 128.
void Scramble(std::span<uint8_t> bytes) {
    const std::array<uint8_t, 128>& table = Util::unknow();
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] ^= table[i % table.size()];
    }
}

} // namespace

uint8_t Util::RandomEx(uint32_t& seed) {
    // Unsigned overflow wraps modulo 2^32 and is part of the sequence. The whole state carries
    // over to the next step, not just the byte returned.
    seed = seed * ContentKeys::kScrambleMultiplier + ContentKeys::kScrambleAddend;
    return static_cast<uint8_t>((seed >> 16) & 0xFF);
}

const std::array<uint8_t, 128>& Util::unknow() {
    // The initializer runs once, even when several threads ask first at the same time. The bytes
    // must be drawn in index order from the one state, since a different order gives a different
    // table and data scrambled earlier would no longer unscramble.
    static const std::array<uint8_t, 128> table = [] {
        std::array<uint8_t, 128> bytes{};
        uint32_t state = ContentKeys::kScrambleSeed;
        for (uint8_t& byte : bytes) {
            byte = RandomEx(state);
        }
        return bytes;
    }();
    return table;
}

void Util::E1(std::span<uint8_t> data, std::span<const uint8_t> key) {
    if (key.empty()) {
        return;
    }
    uint8_t sum = 0;
    for (size_t i = 0; i < data.size(); ++i) {
        // The key byte is applied before the sum, which wraps at 256. With the one-byte key 0F,
        // the data 01 01 becomes 0E, then 0E + 0E = 1C.
        sum = static_cast<uint8_t>(sum + (data[i] ^ key[i % key.size()]));
        data[i] = sum;
    }
}

void Util::D1(std::span<uint8_t> data, std::span<const uint8_t> key) {
    if (key.empty()) {
        return;
    }
    uint8_t previous = 0;
    for (size_t i = 0; i < data.size(); ++i) {
        // The scrambled byte is saved before it is overwritten, because the next step subtracts it
        // and not the restored one.
        uint8_t scrambled = data[i];
        // The cast brings the difference back into 0 to 255 before the XOR, undoing a sum that
        // wrapped: 05 after F0 gives 15. From 0E 1C with key 0F both differences are 0E, and 0E ^
        // 0F is 01 again.
        data[i] = static_cast<uint8_t>(scrambled - previous) ^ key[i % key.size()];
        previous = scrambled;
    }
}

void Util::E2(std::span<uint8_t> bytes) {
    Scramble(bytes);
}
void Util::D2(std::span<uint8_t> bytes) {
    Scramble(bytes);
}

namespace {

// Indexed by the numeric value of RenderingMode, so the order here has to follow that enumeration.
constexpr std::array<std::string_view, 4> kRenderingModeNames = {"Opaque", "Cutout", "Fade", "Transparent"};
// The shader of a picture's own material: the canvas's plain one.
constexpr std::string_view kCanvasShader = "UI/Default";

// The tables Reflection reads, by class name.
std::map<std::string, Util::TableColumnReader, std::less<>>& Readers() {
    // Being local to the function, the map is constructed by the first call, so a table that
    // registers during static initialization finds it ready whatever the order of the source
    // files.
    static std::map<std::string, Util::TableColumnReader, std::less<>> readers;
    return readers;
}

// The asset at the path as a T, the user recorded on its bundle; null when it does not load.
template <class T> std::shared_ptr<T> RequireLoaded(const std::string& path, const engine::Object* user) {
    ResourceManager* loader = LoaderFor("Util", path);
    std::shared_ptr<ResourceInfo> record = loader ? loader->LoadAssetSync(path) : nullptr;
    return record ? record->RequireAsset<T>(user) : nullptr;
}

// Shows the texture at the path in the raw image; false when the path is empty or does not load.
bool ShowTexture(engine::RawImage* img, const std::string& path) {
    std::shared_ptr<engine::Texture2D> texture =
        path.empty() ? nullptr : RequireLoaded<engine::Texture2D>(path, img);
    if (!texture) {
        return false;
    }
    img->texture = std::move(texture);
    return true;
}

void SetMainTexture(engine::Graphic* picture, std::shared_ptr<engine::RenderTexture> rt) {
    if (!picture) {
        return;
    }
    // The material made here stays on the picture, so a later call reuses it and just swaps the
    // texture. A material that was already set is altered in place.
    if (!picture->material) {
        picture->material = std::make_shared<engine::Material>(std::string(kCanvasShader));
    }
    picture->material->SetMainTexture(std::move(rt));
}

} // namespace

void Util::SetSprite(const std::string& atlas, engine::Image* img, const std::string& spriteName,
                     Callback<> callback) {
    if (!img || atlas.empty() || spriteName.empty()) {
        return;
    }
    ResourceManager* loader = LoaderFor("SetSprite", atlas);
    std::shared_ptr<ResourceInfo> record = loader ? loader->LoadAssetSync(atlas) : nullptr;
    if (!record) {
        return;
    }
    // The sprite is in place before the callback runs, and both happen before SetSprite returns.
    // SetSpriteNativeSize relies on this order to measure the new sprite and not the old one.
    img->SetSprite(record->RequireAsset<engine::Sprite>(img, spriteName));
    callback();
}

void Util::SetSpriteNativeSize(const std::string& atlas, engine::Image* img, const std::string& spriteName) {
    SetSprite(atlas, img, spriteName, Callback<>(img, [img] { img->SetNativeSize(); }));
}

void Util::SetTexture(engine::RawImage* img, const std::string& path) {
    if (!img) {
        return;
    }
    // Hidden first, so that with an empty path or a failed load the image stays off instead of
    // showing its previous texture.
    img->SetEnabled(false);
    if (ShowTexture(img, path)) {
        img->SetEnabled(true);
    }
}

void Util::SetTexture(engine::Image* img, const std::string& path) {
    if (!img || path.empty()) {
        return;
    }
    // When the load fails the image keeps its present sprite and stays as visible as it was,
    // unlike the raw image overload.
    if (std::shared_ptr<engine::Texture2D> texture = RequireLoaded<engine::Texture2D>(path, img)) {
        std::shared_ptr<engine::Sprite> sprite = engine::Sprite::Create(std::move(texture));
        sprite->path = path;
        img->SetSprite(std::move(sprite));
    }
}

void Util::SetTextureNativeSize(engine::RawImage* img, const std::string& path) {
    if (!img) {
        return;
    }
    // The result is not looked at: after a failed load the image is still resized, with whatever
    // texture it had. Whether it is enabled is left alone.
    ShowTexture(img, path);
    img->SetNativeSize();
}

void Util::SetRawImage(engine::RawImage* img, std::shared_ptr<engine::RenderTexture> rt) {
    SetMainTexture(img, std::move(rt));
}

void Util::SetImage(engine::Image* img, std::shared_ptr<engine::RenderTexture> rt) {
    SetMainTexture(img, std::move(rt));
}

void Util::SetMaterialRenderingMode(engine::Material* material, RenderingMode mode) {
    const auto index = static_cast<size_t>(mode);
    if (material && index < kRenderingModeNames.size()) {
        material->ApplyMode(kRenderingModeNames[index]);
    }
}

void Util::SetMatTransparent(engine::MeshRenderer* renderer) {
    engine::Material* material = renderer ? renderer->material() : nullptr;
    if (!material) {
        return;
    }
    // The colour is read first so that red, green and blue survive. Alpha is set and not
    // multiplied, so repeated calls stay at 0.5.
    engine::Color color = material->GetColor("_BaseColor");
    color.a = 0.5f;
    material->SetColor("_BaseColor", color);
    SetMaterialRenderingMode(material, RenderingMode::Fade);
}

void Util::ToggleRigibody(engine::GameObject* go, bool on) {
    if (!go) {
        return;
    }
    std::vector<engine::Rigidbody*> bodies;
    go->GetComponentsInChildren(bodies);
    for (engine::Rigidbody* body : bodies) {
        body->SetUseGravity(on);
        // Switching on clears every constraint, including axes that were frozen before the body
        // was switched off, because the earlier setting is not remembered.
        body->SetConstraints(on ? engine::RigidbodyConstraints::None
                                : engine::RigidbodyConstraints::FreezeAll);
    }
}

void Util::SetNavmeshAgent(engine::GameObject* go, bool toggle) {
    if (engine::NavigationAgent* agent =
            go ? go->GetComponentInChildren<engine::NavigationAgent>() : nullptr) {
        agent->SetEnabled(toggle);
    }
}

void Util::SetAnimatorUnscale(engine::GameObject* go) {
    if (engine::Animator* animator = go ? go->GetComponentInChildren<engine::Animator>() : nullptr) {
        animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    }
}

glm::vec2 Util::LocalToAnchoredPos(const engine::RectTransform& rect, const engine::RectTransform& area,
                                   const glm::vec2& local) {
    // The anchored position counts from the anchor point that the pivot picks between the anchors.
    const engine::Rect box = area.rect();
    // Each axis is mixed separately; with equal anchors the pivot makes no difference. For an area
    // from (-50, -50) with size (100, 100) and both anchors at (0, 0), the local point (10, 20)
    // becomes (60, 70).
    const glm::vec2 anchor = glm::mix(rect.anchorMin(), rect.anchorMax(), rect.pivot());
    return local - (box.min() + anchor * box.size());
}

glm::vec2 Util::WorldToUIPos(const glm::vec3& worldPos, const engine::Camera* sceneCamera,
                             const engine::RectTransform* uiParent, const engine::Camera* uiCamera) {
    if (!sceneCamera || !uiParent) {
        return glm::vec2(0.0f);
    }
    const glm::vec2 screen(sceneCamera->WorldToScreenPoint(worldPos));
    const engine::Canvas* canvas = uiParent->gameObject()->GetComponentInParent<engine::Canvas>();
    glm::vec2 local(0.0f);
    // A rectangle with no canvas above it, or a world-space one without a UI camera, also takes
    // the screen-space branch.
    if (uiCamera && canvas && !canvas->isScreenSpace()) {
        // The ray of the UI camera through the screen point, met with the rectangle's plane.
        const glm::vec3 near = uiParent->transform()->InverseTransformPoint(
            uiCamera->ScreenToWorldPoint(glm::vec3(screen, uiCamera->nearClipPlane)));
        const glm::vec3 far = uiParent->transform()->InverseTransformPoint(
            uiCamera->ScreenToWorldPoint(glm::vec3(screen, uiCamera->farClipPlane)));
        // A ray that runs parallel to the rectangle's plane never meets it, and the division below
        // would blow up; the result then stays at zero.
        if (std::abs(far.z - near.z) > 1e-6f) {
            // In the rectangle's own space its plane is z = 0, so the fraction along the ray is
            // where z reaches 0: near.z = -2 and far.z = 8 give 0.2.
            local = glm::vec2(near + (far - near) * (-near.z / (far.z - near.z)));
        }
    } else {
        uiParent->ScreenPointToLocalPoint(screen, local);
    }
    return local;
}

glm::vec3 Util::UIToWorldPos(const engine::RectTransform* rectTransform, const engine::Camera* camera) {
    if (!rectTransform || !camera) {
        return glm::vec3(0.0f);
    }
    // A screen-space rectangle's world position is its screen point.
    const glm::vec3 screen = rectTransform->transform()->position();
    return camera->ScreenToWorldPoint(glm::vec3(screen.x, screen.y, 10.0f));
}

void Util::DOMoveHelper(engine::GameObject* go, const glm::vec3& targetPos, float duration,
                        Callback<> callback) {
    if (!go) {
        engine::Log::Error("DOMoveHelper: no object to move");
        return;
    }
    engine::Tweens::Move(go->transform(), targetPos, duration)->OnComplete(std::move(callback));
}

void Util::DOSliderHelper(engine::Slider* slider, float targetValue, float duration, Callback<> callback) {
    if (!slider) {
        engine::Log::Error("DOSliderHelper: no slider to move");
        return;
    }
    engine::Tweens::Value(slider, targetValue, duration)->OnComplete(std::move(callback));
}

void Util::PlayGoldEffect(const std::string& effectPath, int cnt, const engine::RectTransform* targetRT,
                          const engine::RectTransform* startRT, Callback<> callback) {
    if (cnt <= 0) {
        return;
    }
    if (!targetRT || !startRT) {
        engine::Log::Error("PlayGoldEffect: no start or target rectangle for " + effectPath);
        return;
    }
    ResourceManager* loader = LoaderFor("PlayGoldEffect", effectPath);
    if (!loader) {
        return;
    }
    const glm::vec3 start = startRT->transform()->position();
    const glm::vec3 target = targetRT->transform()->position();
    const glm::vec3 d = target - start;
    const float len = glm::length(d);
    // A start on the target has no direction; the zero vector avoids dividing by zero and puts NaN
    // in no later position.
    const glm::vec3 u = len > 0 ? d / len : glm::vec3(0.0f);
    const glm::vec3 forward(0, 0, 1);
    // The two sides are opposite perpendiculars in the screen plane. For a flight to the right,
    // sideA points down and sideB points up.
    const glm::vec3 sideA = glm::cross(u, forward);
    const glm::vec3 sideB = glm::cross(forward, u);
    for (int i = 0; i < cnt; ++i) {
        engine::GameObject* icon = loader->InstantiatePrefab(effectPath);
        // A failure here ends the whole call, but icons launched in earlier rounds keep flying and
        // still run their callbacks.
        if (!icon) {
            engine::Log::Error("PlayGoldEffect: no template " + effectPath);
            return;
        }
        // The icon joins the start rectangle's parent first, so that the local position copied
        // from that rectangle means the same place for both.
        icon->transform()->SetParent(startRT->transform()->parent(), false);
        glm::vec3 local = startRT->transform()->localPosition();
        // A single icon starts exactly on the rectangle; several are scattered around it in the
        // parent's units.
        if (cnt != 1) {
            local += glm::vec3(engine::Random::Range(-150, 150), engine::Random::Range(-150, 150), 0);
        }
        icon->transform()->SetLocalPosition(local);
        const glm::vec3 p = icon->transform()->position();
        // Measured from start and not from p, so the icons share two control points, one on each
        // side. From (0, 0) to (100, 0) they are (20, -50) for icons right of the start and (20,
        // 50) for the others.
        const glm::vec3 control = start + 0.2f * d + (p.x > start.x ? sideA : sideB) * len * 0.5f;
        // Icons nearer the target arrive sooner; a start on the target arrives at once.
        const float time = len > 0 ? 0.8f * glm::length(target - p) / len : 0.0f;
        CoroutineHelper::instance().DoFunc("Home_Coroutine",
                                           DoBezierMove(icon, time, p, target, control, callback));
    }
}

engine::Task Util::DoBezierMove(engine::GameObject* go, float time, glm::vec3 start, glm::vec3 end,
                                glm::vec3 control, Callback<> callback) {
    // The parameters are taken by value because the coroutine outlives the call that started it.
    // The object is held by a Ref and tested again after each wait, since it can be destroyed
    // between frames.
    const engine::Ref<engine::GameObject> object(go);
    float t = 0;
    // With a time of 0 the loop is skipped, so t / time does not divide by zero and the object
    // goes straight to its arrival.
    while (t < time) {
        if (!object) {
            co_return;
        }
        const float s = t / time;
        // The weights add up to 1. Halfway they are 0.25, 0.5 and 0.25, so start (0, 0), control
        // (20, -50) and end (100, 0) give (35, -25).
        object->transform()->SetPosition((1 - s) * (1 - s) * start + 2 * s * (1 - s) * control + s * s * end);
        t += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    if (!object) {
        co_return;
    }
    // s stays below 1 in the loop, so the object is removed without being placed exactly on end.
    engine::Destroy(object.get());
    callback();
}

bool Util::RegisterReflectionTable(std::string_view clsName, TableColumnReader reader) {
    // emplace leaves an existing entry untouched, so the first reader registered under a name
    // stays in use.
    return Readers().emplace(std::string(clsName), reader).second;
}

std::string Util::Reflection(const std::string& clsName, const std::string& methodName,
                             const std::string& dataName) {
    const auto reader = Readers().find(clsName);
    // An unknown table and a reader that finds no such row or column both end up as an absent text
    // and share one error line. A column that exists but is empty counts as found.
    std::optional<std::string> text =
        reader == Readers().end() ? std::nullopt : reader->second(methodName, dataName);
    if (!text) {
        engine::Log::Error("Reflection: no " + clsName + "." + dataName + " of " + methodName);
        return "";
    }
    return *text;
}

std::string Util::GetMD5(const std::string& filePath) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        engine::Log::Error("GetMD5HashFromFile() fail,error:" + filePath + " cannot be opened");
        return "";
    }
    engine::Md5 digest;
    std::array<char, 64 * 1024> buffer;
    while (in) {
        in.read(buffer.data(), buffer.size());
        // The last read usually comes up short and puts the stream in a failed state, yet gcount
        // still tells how many bytes arrived, so they are added before the loop tests the stream.
        // A file of 102400 bytes comes in as 65536 and then 36864.
        digest.Update(buffer.data(), static_cast<size_t>(in.gcount()));
    }
    // The loop also ends on a read error; only reaching the end of the file shows that the digest
    // covers the whole content. The empty string marks the failure for the check below and for the
    // caller.
    std::string hex = in.eof() ? digest.HexDigest() : std::string();
    if (hex.empty()) {
        engine::Log::Error("GetMD5HashFromFile() fail,error:" + filePath + " cannot be read");
    }
    return hex;
}

} // namespace Framework
