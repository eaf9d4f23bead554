#pragma once

namespace engine {
class RawImage;
}

namespace Framework {

class RenderObject;

class RenderObjectHelper {
public:
    // Makes the raw image show the rig's texture.
    static void SetImage(engine::RawImage* image, const RenderObject* renderObject);
};

} // namespace Framework
