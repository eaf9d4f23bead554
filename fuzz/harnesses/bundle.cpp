/*
 * Decodes the input as a bundle and, when that succeeds, requests each asset as every kind in
 * turn, whatever its name or content suggests. A decoder therefore also meets data meant for
 * another kind. The results are discarded, since only the decoding itself is exercised.
 */
#include "FuzzSupport.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/assets/Material.h"
#include "engine/render/assets/Mesh.h"
#include "engine/render/assets/Sprite.h"
#include "engine/render/assets/Texture2D.h"

// A bundle, and every asset in it decoded as each kind the game reads from bundles.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    std::string error;
    std::unique_ptr<engine::AssetBundle> bundle =
        engine::AssetBundle::Decode(std::string(fuzz::Text(data, size)), error);
    // Input that is no bundle ends the run here; the error text is not read.
    if (!bundle) {
        return 0;
    }
    for (const engine::BundleAsset& asset : bundle->assets()) {
        bundle->Find(asset.name);
        asset.As<engine::TextAsset>();
        asset.As<engine::Prefab>();
        asset.As<engine::Texture2D>();
        asset.As<engine::Sprite>();
        asset.As<engine::Material>();
        asset.As<engine::Mesh>();
        asset.As<engine::AudioClip>();
        asset.As<engine::AnimationClip>();
        asset.As<engine::AnimatorController>();
    }
    return 0;
}
