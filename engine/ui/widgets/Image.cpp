/*
 * Builds the mesh of a picture from its rectangle, its sprite's part of the texture and the fill
 * settings. PopulateMesh chooses the shape: nine quads for a sliced sprite with a border, a
 * triangle fan for a radial fill, otherwise one quad, whole or cut. Templates hold only
 * spriteRef_, which Awake turns into sprite_; SetSprite keeps the two in step. Without a sprite,
 * the texture coordinates run from 0 to 1 and the material's texture is used.
 */
#include "engine/ui/widgets/Image.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/assets/Sprite.h"
#include "engine/render/assets/Texture2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Fields.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/draw/UIMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// The point where a ray from the rectangle's centre at the angle (radians) leaves it.
glm::vec2 BoundaryPoint(const Rect& r, float angle) {
    // The ray stops at whichever side it meets first. With half sizes 100 by 50 at 45 degrees, tx
    // is about 141 and ty about 71, so the point lies 50 right of and 50 above the centre. A ray
    // parallel to a side gets infinity for it, which avoids dividing by zero.
    glm::vec2 d(std::cos(angle), std::sin(angle));
    glm::vec2 half = r.size() * 0.5f;
    float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : INFINITY;
    float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : INFINITY;
    return r.center() + d * std::min(tx, ty);
}

// The texture coordinates of point p of the rectangle r, spread over the sprite's part uv.
glm::vec2 UvAt(const Rect& r, glm::vec2 p, const Rect& uv) {
    // The lower bound on the size keeps an empty rectangle from dividing by zero.
    return uv.min() + (p - r.min()) / glm::max(r.size(), glm::vec2(1e-6f)) * uv.size();
}

} // namespace

void Image::SpriteRef::Fields(FieldVisitor& visitor) {
    visitor("atlas", atlas);
    visitor("name", name);
}

void Image::Fields(FieldVisitor& visitor) {
    Graphic::Fields(visitor);
    visitor("sprite", spriteRef_);
    visitor("imageType", type);
    visitor("fillMethod", fillMethod);
    visitor("fillOrigin", fillOrigin);
    visitor("fillAmount", fillAmount);
    visitor("fillClockwise", fillClockwise);
}

void Image::Awake() {
    Graphic::Awake();
    // A sprite set before Awake wins over the reference, and an empty atlas path is no error: the
    // image is then meant to be without a sprite.
    if (sprite_ || spriteRef_.atlas.empty()) {
        return;
    }
    const std::string& atlas = spriteRef_.atlas.path;
    sprite_ = spriteRef_.name.empty() ? Sprite::Create(Assets::Load<Texture2D>(atlas))
                                      : Assets::Load<Sprite>(atlas, spriteRef_.name);
    if (!sprite_) {
        Log::Warning("Image " + gameObject()->name + ": no sprite '" + spriteRef_.name + "' in " + atlas +
                     "; it shows without one");
    }
}

const Texture* Image::mainTexture() const {
    if (sprite_) {
        return sprite_->texture().get();
    }
    return Graphic::mainTexture();
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    // The reference is read from sprite_, as the parameter has been moved from. A null sprite
    // clears the reference too.
    spriteRef_ = sprite_ ? SpriteRef{{sprite_->path}, sprite_->name()} : SpriteRef{};
}

void Image::SetNativeSize() {
    if (!sprite_) {
        return;
    }
    const float scale = sprite_->pixelsPerUnit() / Sprite::kReferencePixelsPerUnit;
    RectTransform* rect = rectTransform();
    // Both anchors go to one point so that the size no longer stretches with the parent and the
    // size delta alone sets it.
    rect->SetAnchors(rect->anchorMin(), rect->anchorMin());
    rect->SetSizeDelta(sprite_->rect().size() / scale);
}

void Image::PopulateMesh(UIMesh& mesh) const {
    const Rect r = rectTransform()->rect();
    const Rect outer = sprite_ ? sprite_->uv() : Rect{0, 0, 1, 1};
    if (type == Type::Sliced && sprite_ && sprite_->border() != glm::vec4(0)) {
        PopulateSliced(mesh, outer);
        return;
    }
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    // A full straight fill is the same as the whole quad, while a full radial one still goes
    // through the fan. Sliced images without a sprite or a border also end here.
    if (type != Type::Filled || (amount >= 1 && fillMethod != FillMethod::Radial360)) {
        mesh.AddQuad(r, outer, drawColor());
        return;
    }
    if (amount <= 0) {
        return;
    }
    if (fillMethod == FillMethod::Radial360) {
        PopulateRadial(mesh, amount, outer);
        return;
    }
    const bool horizontal = fillMethod == FillMethod::Horizontal;
    Rect area = r;
    float* areaStart = horizontal ? &area.x : &area.y;
    float* areaLength = horizontal ? &area.width : &area.height;
    // A fill from the right or top moves the start so that the far edge stays put. With a width of
    // 200 and an amount of 0.25, the start moves by 150 and the length becomes 50, showing the
    // last quarter of the picture.
    if (fillOrigin == OriginRightOrTop) {
        *areaStart += *areaLength * (1 - amount);
    }
    *areaLength *= amount;
    // Texture coordinates are cut with the quad, so the picture is not squeezed.
    mesh.AddQuad(area, Rect::MinMax(UvAt(r, area.min(), outer), UvAt(r, area.max(), outer)), drawColor());
}

void Image::PopulateSliced(UIMesh& mesh, const Rect& uv) const {
    const Rect r = rectTransform()->rect();
    const glm::vec4 border = sprite_->border();
    const glm::vec2 pixels = glm::max(sprite_->rect().size(), glm::vec2(1e-6f));
    // Border pixels shown at the sprite's own scale; a rectangle smaller than its two borders shrinks
    // them alike, so the corners never overlap.
    const float unitsPerPixel = Sprite::kReferencePixelsPerUnit / sprite_->pixelsPerUnit();
    glm::vec2 low = glm::vec2(border.x, border.y) * unitsPerPixel;
    glm::vec2 high = glm::vec2(border.z, border.w) * unitsPerPixel;
    // Each axis is fitted by itself. Borders of 20 and 20 in a width of 30 give 0.75, so each
    // becomes 15 and the middle column has no width; the height is not affected.
    const glm::vec2 fit = glm::min(glm::vec2(1), r.size() / glm::max(low + high, glm::vec2(1e-6f)));
    low *= fit;
    high *= fit;
    const float xs[] = {r.x, r.x + low.x, r.x + r.width - high.x, r.x + r.width};
    const float ys[] = {r.y, r.y + low.y, r.y + r.height - high.y, r.y + r.height};
    // Texture cuts come from the unshrunk border in sprite pixels: 8 of 64 pixels cuts at an
    // eighth of the sprite's width. A shrunk corner therefore still shows its whole picture.
    const float us[] = {uv.x, uv.x + uv.width * border.x / pixels.x,
                        uv.x + uv.width * (1 - border.z / pixels.x), uv.x + uv.width};
    const float vs[] = {uv.y, uv.y + uv.height * border.y / pixels.y,
                        uv.y + uv.height * (1 - border.w / pixels.y), uv.y + uv.height};
    const Color c = drawColor();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            mesh.AddQuad(Rect::MinMax({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}),
                         Rect::MinMax({us[column], vs[row]}, {us[column + 1], vs[row + 1]}), c);
        }
    }
}

void Image::PopulateRadial(UIMesh& mesh, float amount, const Rect& uv) const {
    const Rect r = rectTransform()->rect();
    const Color c = drawColor();
    constexpr float kPi = std::numbers::pi_v<float>;
    const float startAngles[] = {-kPi / 2, 0, kPi / 2, kPi};
    // The clamp keeps an origin outside 0 to 3 from reading past the table.
    const float start = startAngles[std::clamp(fillOrigin, 0, 3)];
    const float direction = fillClockwise ? -1.0f : 1.0f;
    const float sweep = amount * 2 * kPi;

    // The rim follows the rectangle, so every corner the sweep passes is a vertex of its own.
    std::vector<float> offsets{0};
    const glm::vec2 half = r.size() * 0.5f;
    for (glm::vec2 corner : {glm::vec2(half.x, half.y), glm::vec2(-half.x, half.y),
                             glm::vec2(-half.x, -half.y), glm::vec2(half.x, -half.y)}) {
        float offset = (std::atan2(corner.y, corner.x) - start) * direction;
        // fmod keeps the sign, so a turn is added and reduced again to bring the offset between 0
        // and a full turn. Starting at the top and going clockwise on a square, the upper right
        // corner is at an eighth of a turn, and the upper left goes from minus an eighth to seven
        // eighths.
        offset = std::fmod(std::fmod(offset, 2 * kPi) + 2 * kPi, 2 * kPi);
        if (offset > 0 && offset < sweep) {
            offsets.push_back(offset);
        }
    }
    offsets.push_back(sweep);
    // The corners were found in a fixed order, but the fan needs its rim in sweep order. A quarter
    // sweep from the top of a square has offsets of 0, an eighth and a quarter turn, which makes
    // two triangles.
    std::sort(offsets.begin(), offsets.end());

    const uint32_t centre = mesh.AddVertex(r.center(), UvAt(r, r.center(), uv), c);
    uint32_t previous = 0;
    for (size_t i = 0; i < offsets.size(); ++i) {
        glm::vec2 p = BoundaryPoint(r, start + direction * offsets[i]);
        uint32_t index = mesh.AddVertex(p, UvAt(r, p, uv), c);
        // The first rim point has no previous one to form a triangle with.
        if (i > 0) {
            mesh.AddTriangle(centre, previous, index);
        }
        previous = index;
    }
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Image)
