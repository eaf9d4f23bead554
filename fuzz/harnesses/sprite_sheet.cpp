#include "FuzzSupport.h"

#include "engine/assets/SpriteAtlas.h"
#include "engine/render/assets/Sprite.h"

// A sprite sheet, and each of its entries read back as a frame and as a sprite of no bundle.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    std::string error;
    auto entries =
        engine::SpriteAtlas::ReadSheet(fuzz::Text(data, size), "Assets/ABData/Textures/Fuzz.png", error);
    if (entries) {
        for (const engine::SpriteAtlas::Entry& entry : *entries) {
            engine::SpriteAtlas::ReadFrame(entry.bytes, error);
            engine::Sprite::Decode(entry.name, entry.bytes, nullptr);
        }
    }
    engine::SpriteAtlas::ReadFrame(fuzz::Text(data, size), error);
    return 0;
}
