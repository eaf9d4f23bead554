#pragma once

#include "framework/events/Callback.h"
#include "framework/render/RenderingMode.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/task/Task.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Camera;
class GameObject;
class Image;
class Material;
class MeshRenderer;
class RawImage;
class RectTransform;
class RenderTexture;
class Slider;
} // namespace engine

namespace Framework {

// General utilities.
class Util {
public:
    // The index scrambler: byte i is XORed with table byte i mod 128, so one pass scrambles and the
    // next unscrambles. E2 is the writer's name for it, D2 the reader's; both work in place.
    static void E2(std::span<uint8_t> bytes);
    static void D2(std::span<uint8_t> bytes);
    // The save-file scrambler: a running byte sum of the data XORed with the key, so a changed byte
    // changes every byte after it. D1 undoes E1 with the same key; an empty key leaves the data alone.
    static void E1(std::span<uint8_t> data, std::span<const uint8_t> key);
    static void D1(std::span<uint8_t> data, std::span<const uint8_t> key);
    // The 128-byte table, made on first use from the build's scrambler seed.
    static const std::array<uint8_t, 128>& unknow();
    // One step of the table's generator: advances the state and returns bits 16 to 23 of it.
    static uint8_t RandomEx(uint32_t& seed);

    // Pictures load at once through the resource manager, the picture recorded as its bundle's user.
    // The sprite spriteName of the atlas at the asset path, none when the atlas has no such sprite, then
    // the callback. Nothing, and no callback, for an absent image, an empty text or an atlas that does
    // not load.
    static void SetSprite(const std::string& atlas, engine::Image* img, const std::string& spriteName,
                          Callback<> callback = {});
    // The same without a callback, then the image at the sprite's own size once the atlas loaded.
    static void SetSpriteNativeSize(const std::string& atlas, engine::Image* img,
                                    const std::string& spriteName);
    // Turns the raw image off, and on again showing the texture at the path once it loads.
    static void SetTexture(engine::RawImage* img, const std::string& path);
    // A sprite of the whole texture at the path: pivot in the middle, 100 pixels a unit. Nothing for an
    // absent image or an empty path.
    static void SetTexture(engine::Image* img, const std::string& path);
    // The texture at the path, then the raw image at the texture's own size.
    static void SetTextureNativeSize(engine::RawImage* img, const std::string& path);
    // The render texture as the picture's material's "_MainTex"; a picture on the canvas material gets
    // a material of its own first, so the shared one stays as it is.
    static void SetRawImage(engine::RawImage* img, std::shared_ptr<engine::RenderTexture> rt);
    static void SetImage(engine::Image* img, std::shared_ptr<engine::RenderTexture> rt);

    // The blend floats, keywords and render queue of the mode; any other value changes nothing.
    static void SetMaterialRenderingMode(engine::Material* material, RenderingMode mode);
    // Half see-through: the renderer's own material at alpha 0.5 in fade mode.
    static void SetMatTransparent(engine::MeshRenderer* renderer);
    // On: every rigid body of the object's tree falls freely; off: each one stays put, unmoved by
    // gravity or contacts.
    static void ToggleRigibody(engine::GameObject* go, bool on);
    // Switches the first navigation agent of the object's tree.
    static void SetNavmeshAgent(engine::GameObject* go, bool toggle);
    // The first animator of the object's tree keeps playing while the game's time scale is 0.
    static void SetAnimatorUnscale(engine::GameObject* go);

    // The local point of uiParent under the screen point where sceneCamera sees worldPos. A
    // screen-space canvas is laid out in screen pixels whatever camera draws it, so uiCamera is needed
    // only for a world-space canvas.
    static glm::vec2 WorldToUIPos(const glm::vec3& worldPos, const engine::Camera* sceneCamera,
                                  const engine::RectTransform* uiParent, const engine::Camera* uiCamera);
    // The anchored position that puts rect's pivot on the point local of area, rect's parent rectangle.
    static glm::vec2 LocalToAnchoredPos(const engine::RectTransform& rect, const engine::RectTransform& area,
                                        const glm::vec2& local);
    // The world point 10 units in front of the camera under the rectangle's screen point; zero when
    // either is absent.
    static glm::vec3 UIToWorldPos(const engine::RectTransform* rectTransform, const engine::Camera* camera);

    // Tween the object to the world position, or the slider to the value, then call back; nothing,
    // after an error line, without an object or slider.
    static void DOMoveHelper(engine::GameObject* go, const glm::vec3& targetPos, float duration,
                             Callback<> callback);
    static void DOSliderHelper(engine::Slider* slider, float targetValue, float duration,
                               Callback<> callback);

    // Flies cnt copies of the template from the start rectangle to the target, each along its own
    // curve on the host "Home_Coroutine"; the callback runs once per copy, as it arrives. Nothing, after
    // an error line, without both rectangles or a resource manager.
    static void PlayGoldEffect(const std::string& effectPath, int cnt, const engine::RectTransform* targetRT,
                               const engine::RectTransform* startRT, Callback<> callback);
    // Moves the object along the quadratic Bezier curve from start to end over time seconds, then
    // destroys it and calls the callback; an object destroyed by someone else ends the move silently.
    static engine::Task DoBezierMove(engine::GameObject* go, float time, glm::vec3 start, glm::vec3 end,
                                     glm::vec3 control, Callback<> callback);

    // Removes the element at index by moving the last one into its place, so order is not kept.
    template <class T> static void RemoveElementFromListWithExchangeAtIndex(std::vector<T>& list, int index) {
        if (index < 0 || index >= static_cast<int>(list.size())) {
            engine::Log::Error("can remove from list at " + std::to_string(index));
            return;
        }
        if (static_cast<size_t>(index) + 1 != list.size()) {
            list[static_cast<size_t>(index)] = std::move(list.back());
        }
        list.pop_back();
    }
    template <class T> static void RemoveElementFromListWithExchange(std::vector<T>& list, const T& value) {
        auto found = std::find(list.begin(), list.end(), value);
        RemoveElementFromListWithExchangeAtIndex(
            list, found == list.end() ? -1 : static_cast<int>(found - list.begin()));
    }
    // Removes random elements until cnt are left.
    template <class T> static void RandomList(std::vector<T>& list, int cnt) {
        while (static_cast<int>(list.size()) > cnt) {
            RemoveElementFromListWithExchangeAtIndex(list,
                                                     engine::Random::Range(0, static_cast<int>(list.size())));
        }
    }

    // The text form of column dataName of the row methodName of the static table clsName: the game's
    // content is read by name only through its tables, so those are the classes this can reach. Empty,
    // after an error line, when the table, row or column does not exist.
    static std::string Reflection(const std::string& clsName, const std::string& methodName,
                                  const std::string& dataName);
    // The text form of a column of a table's row; nothing when the table has no such row or column.
    using TableColumnReader = std::optional<std::string> (*)(std::string_view id, std::string_view column);
    // Makes a static table known to Reflection by its class name; false when that name is taken. The
    // tables register themselves as the program starts, so this layer needs no list of them.
    static bool RegisterReflectionTable(std::string_view clsName, TableColumnReader reader);
    // The MD5 digest of the file as 32 lower-case hexadecimal digits; empty, after an error line, when
    // the file cannot be read.
    static std::string GetMD5(const std::string& filePath);
};

} // namespace Framework
