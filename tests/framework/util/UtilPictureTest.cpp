/*
 * Checks how Util puts sprites, textures and render textures on UI images, from bundles on disk to
 * the picture shown. SetUp packs an atlas and a single photo into one combined file with an index,
 * starts a resource manager over it and creates an image of 5 x 5. The tests then call Util and
 * look at the image, its size, the callback counter and the loader's set of loaded bundles. Checks
 * follow directly on the calls without a frame in between, so loading has to be complete when a
 * call returns. The loader's state is static and is reset after each test along with the runtime.
 */
#include "framework/resources/ResourceManager.h"
#include "framework/util/Util.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/AtomicFile.h"
#include "engine/render/assets/Material.h"
#include "engine/render/assets/Png.h"
#include "engine/render/assets/RenderTexture.h"
#include "engine/render/assets/Sprite.h"
#include "engine/render/assets/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/RawImage.h"

#include "../../engine/core/LogCapture.h"
#include "../resources/ShippedContent.h"

#include <gtest/gtest.h>

namespace Framework {
namespace {

// This path names the bundle and also the texture inside it, and its hash is what the loader is
// asked about later.
const std::string kAtlas = "Assets/ABData/Textures/UI/Icons.png";
const std::string kPhoto = "Assets/ABData/Textures/UI/Photo.png";

// Returns the encoded bytes of a picture whose bytes are all 90. The encoder writes to a file, so
// the bytes go through the disk; each call overwrites the same file, which is fine because the
// content is read back before returning. An unreadable file gives an empty string.
std::string PngBytes(const std::filesystem::path& folder, int width, int height) {
    const std::filesystem::path file = folder / "picture.png";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(
        engine::Png::Write(file, width, height, 4, std::vector<uint8_t>(size_t(width) * height * 4, 90)));
    return engine::ReadWholeFile(file).value_or("");
}

// A resource manager over a shipped 64 x 32 atlas with a coin and a gem, and a plain 20 x 10 picture.
class UtilPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        const std::string atlasPng = PngBytes(content.root, 64, 32);
        std::string error;
        std::optional<std::vector<engine::SpriteAtlas::Entry>> sprites = engine::SpriteAtlas::ReadSheet(
            R"({"sprites": [{"name": "coin", "rect": [0, 0, 16, 16]}, {"name": "gem", "rect": [16, 0, 32, 8]}]})",
            kAtlas, error);
        ASSERT_TRUE(sprites) << error;
        std::vector<engine::BundleAsset> atlas{{kAtlas, "texture", atlasPng}};
        // The sprites go into the same bundle as their texture, so loading the atlas path brings
        // the named sprites with it.
        for (const engine::SpriteAtlas::Entry& sprite : *sprites) {
            atlas.push_back({sprite.name, "sprite", sprite.bytes});
        }
        std::string combined = engine::AssetBundle::Encode(atlas);
        const ShippedContent::Bundle photo{kPhoto, "texture", PngBytes(content.root, 20, 10)};
        // Each item is given its bundle's start in the combined file: 0 for the atlas and the
        // atlas bundle's length for the photo. The length must be taken before the photo is
        // appended below, or the offset would point past the photo's start.
        const std::vector<ResourceItem> items{ShippedContent::Item({kAtlas, "texture", ""}, 0),
                                              ShippedContent::Item(photo, combined.size())};
        combined += ShippedContent::Encode(photo);
        ShippedContent::WriteFile(content.shipped() / ResourcesLoader::COMBINE_FILE, combined);
        content.WriteRc(ShippedContent::Index(items));

        engine::GameObject::Create("Main")->AddComponent<ResourceManager>()->Init();
        rect = engine::GameObject::Create("Picture")->AddComponent<engine::RectTransform>();
        // Differs from the gem's 32 x 8 and the photo's 20 x 10, so a change to native size, or an
        // unwanted one, shows.
        rect->SetSizeDelta({5, 5});
        image = rect->gameObject()->AddComponent<engine::Image>();
    }
    void TearDown() override {
        engine::Runtime::Reset();
        // Comes after the runtime reset, so the objects that show loaded pictures are gone before
        // the loader is cleared.
        ResourcesLoader::Reset();
    }
    engine::RawImage* MakeRawImage() {
        auto* raw = engine::GameObject::Create("Raw")->AddComponent<engine::RawImage>();
        raw->rectTransform()->SetSizeDelta({5, 5});
        return raw;
    }
    // Release passes over more than the idle time.
    static void IdleLong() {
        // 30 passes of 0.25 s make 7.5 s of engine time, with a release check after each frame.
        for (int pass = 0; pass < 30; ++pass) {
            engine::Runtime::Get().Frame(0.25f);
            ResourcesLoader::CheckAssetBundle();
        }
    }

    ShippedContent content{"pictures"};
    engine::RectTransform* rect = nullptr;
    engine::Image* image = nullptr;
    int called = 0;
    Callback<> count{[this] { ++called; }};
};

TEST_F(UtilPictureTest, SetSpriteShowsTheNamedSpriteOfTheAtlasThenCallsBackOnce) {
    Util::SetSprite(kAtlas, image, "gem", count);
    ASSERT_TRUE(image->sprite());
    EXPECT_EQ(image->sprite()->name(), "gem");
    // The sheet measures y from the top and the sprite from the bottom: in a texture 32 high, y 0
    // with height 8 becomes 32 - 0 - 8 = 24.
    EXPECT_EQ(image->sprite()->rect(), (engine::Rect{16, 24, 32, 8}));
    // The sprite draws from the whole 64 wide atlas; no separate texture is cut out for it.
    EXPECT_EQ(image->mainTexture()->width(), 64);
    EXPECT_EQ(called, 1);

    IdleLong();
    EXPECT_TRUE(ResourcesLoader::IsBundleLoaded(FileHelper::Path2Hash(kAtlas))) << "the image uses the atlas";
    // Removes the user of the atlas, after which the same idle time is enough for the bundle to be
    // released.
    engine::Destroy(image->gameObject());
    IdleLong();
    EXPECT_FALSE(ResourcesLoader::IsBundleLoaded(FileHelper::Path2Hash(kAtlas)));
}

TEST_F(UtilPictureTest, AnUnknownSpriteNameLeavesTheImageWithoutASpriteAndStillCallsBack) {
    // Shows a valid sprite first, so that the unknown name below is seen to clear it and not just
    // to leave an empty image empty.
    Util::SetSprite(kAtlas, image, "coin");
    ASSERT_TRUE(image->sprite());
    Util::SetSprite(kAtlas, image, "ruby", count);
    EXPECT_FALSE(image->sprite());
    EXPECT_EQ(called, 1);
}

TEST_F(UtilPictureTest, NothingHappensWithoutAnImageATextOrAnAtlasThatLoads) {
    // Gives the image something to lose: each case below must leave this sprite and the 5 x 5 size
    // as they are.
    Util::SetSprite(kAtlas, image, "coin");
    const std::shared_ptr<engine::Sprite> shown = image->sprite();
    struct Case {
        const char* what;
        std::string atlas;
        engine::Image* img;
        std::string name;
    };
    LogCapture log;
    const Case cases[] = {
        {"no image", kAtlas, nullptr, "gem"},
        {"empty atlas", "", image, "gem"},
        {"empty name", kAtlas, image, ""},
        {"atlas not shipped", "Assets/ABData/Textures/UI/Gone.png", image, "gem"},
    };
    for (const Case& c : cases) {
        Util::SetSprite(c.atlas, c.img, c.name, count);
        Util::SetSpriteNativeSize(c.atlas, c.img, c.name);
        EXPECT_EQ(image->sprite(), shown) << c.what;
        EXPECT_EQ(rect->sizeDelta(), glm::vec2(5, 5)) << c.what;
    }
    // An atlas that fails to load does not call back, unlike a loaded atlas that lacks the name.
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(log.Contains("load  Assets/ABData/Textures/UI/Gone.png failed!!"));
}

TEST_F(UtilPictureTest, SetSpriteNativeSizeSizesTheImageToTheSprite) {
    Util::SetSpriteNativeSize(kAtlas, image, "gem");
    ASSERT_TRUE(image->sprite());
    EXPECT_EQ(rect->rect().size(), glm::vec2(32, 8));
}

TEST_F(UtilPictureTest, SetTextureGivesTheImageASpriteOfTheWholeTexture) {
    Util::SetTexture(image, kPhoto);
    const std::shared_ptr<engine::Sprite>& sprite = image->sprite();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->rect(), (engine::Rect{0, 0, 20, 10}));
    EXPECT_EQ(sprite->pivot(), glm::vec2(0.5f));
    EXPECT_EQ(sprite->pixelsPerUnit(), 100);
    EXPECT_EQ(sprite->path, kPhoto);

    Util::SetTexture(image, "");
    // The cast picks the overload for Image; a bare nullptr would fit the one for RawImage just as
    // well and would not compile.
    Util::SetTexture(static_cast<engine::Image*>(nullptr), kPhoto);
    EXPECT_EQ(image->sprite(), sprite);
}

TEST_F(UtilPictureTest, ARawImageIsOffUntilItsTextureLoads) {
    engine::RawImage* raw = MakeRawImage();
    Util::SetTexture(raw, kPhoto);
    EXPECT_TRUE(raw->enabled());
    ASSERT_TRUE(raw->texture);
    EXPECT_EQ(raw->texture->width(), 20);

    LogCapture log;
    // The failed load leaves the picture switched off, even though it was showing the photo
    // before.
    Util::SetTexture(raw, "Assets/ABData/Textures/UI/Gone.png");
    EXPECT_FALSE(raw->enabled());
    // Switches the picture on again, so the empty path below is seen to turn it off by itself.
    Util::SetTexture(raw, kPhoto);
    Util::SetTexture(raw, "");
    EXPECT_FALSE(raw->enabled()) << "turned off, with nothing to turn it on again";

    engine::RawImage* sized = MakeRawImage();
    Util::SetTextureNativeSize(sized, kPhoto);
    EXPECT_TRUE(sized->enabled());
    EXPECT_EQ(sized->rectTransform()->rect().size(), glm::vec2(20, 10));
}

TEST_F(UtilPictureTest, ARenderTextureBecomesThePicturesOwnMaterialsMainTexture) {
    auto rt = std::make_shared<engine::RenderTexture>(32, 32, 16);
    engine::RawImage* raw = MakeRawImage();
    Util::SetRawImage(raw, rt);
    // The raw image was given no material here, so the call has to supply one before it can set
    // the texture.
    ASSERT_TRUE(raw->material);
    EXPECT_EQ(raw->material->mainTexture(), rt);
    EXPECT_EQ(raw->mainTexture(), rt.get());

    auto shared = std::make_shared<engine::Material>("UI/Default");
    image->material = shared;
    Util::SetImage(image, rt);
    EXPECT_EQ(image->material, shared) << "a material of its own is kept";
    // The render texture is written into the existing material, so whatever else uses that
    // material gets the new texture too.
    EXPECT_EQ(shared->mainTexture(), rt);
    EXPECT_EQ(image->mainTexture(), rt.get());

    Util::SetImage(nullptr, rt);
    Util::SetRawImage(nullptr, rt);
}

} // namespace
} // namespace Framework
