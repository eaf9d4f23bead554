#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ray.h"
#include "engine/render/RenderFrame.h"
#include "engine/scene/Behaviour.h"

#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {

class RenderTexture;

// A view of the scene. Cameras draw in increasing depth, each over the last; a camera sees the
// layers in its culling mask and draws into its viewport rectangle of the window or of its target
// texture. Screen points are pixels from the bottom-left corner, with z the distance along the view.
class Camera : public Behaviour {
public:
    ~Camera() override;

    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    float depth = 0;
    int cullingMask = -1;
    // Normalised x, y, width, height of the target.
    glm::vec4 rect{0, 0, 1, 1};

    const std::shared_ptr<RenderTexture>& targetTexture() const { return targetTexture_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { targetTexture_ = std::move(texture); }

    // The viewport in pixels of the target.
    glm::ivec4 pixelRect() const;
    int pixelWidth() const { return pixelRect().z; }
    int pixelHeight() const { return pixelRect().w; }
    float aspect() const;

    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    // The ray through the screen point, starting on the near plane and running away from the camera:
    // out from the camera's position for a perspective camera, along the view for an orthographic one.
    Ray ScreenPointToRay(glm::vec2 screenPoint) const;

    // Draws this camera at once, outside the frame's own rendering.
    void Render();

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Enabled cameras, in the order they were switched on.
    static const std::vector<Camera*>& allCameras();

private:
    glm::vec2 TargetSize() const;

    std::shared_ptr<RenderTexture> targetTexture_;
};

} // namespace engine
