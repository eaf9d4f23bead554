/*
 * Checks how sprites reach the screen: which part of a texture an image samples, which texture it
 * draws with, what native size it takes, and how a prefab's sprite reference is resolved. Asset
 * reads go to an in-memory map from path to bytes, so a test can write a prefab as text, load it
 * through Assets and inspect the instance. Assets owns that source; the fixture keeps a plain
 * pointer to it, to be used between SetUp and TearDown.
 */
#include "UITestScene.h"

#include "../core/LogCapture.h"

#include "engine/assets/AssetSource.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/render/assets/Material.h"
#include "engine/render/assets/Png.h"
#include "engine/render/assets/Sprite.h"
#include "engine/render/assets/Texture2D.h"
#include "engine/serial/Instantiate.h"
#include "engine/ui/draw/UIMesh.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/RawImage.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

using namespace engine;

namespace {

const std::string kAtlas = "Assets/ABData/Textures/UI/Icons.png";

// Plain content files: an atlas image of 64 x 32 with its sheet, and prefabs.
class FileSource final : public AssetSource {
public:
    FileSource() {
        // Png::Write takes a path, so the image goes through a temporary file. The process id in
        // its name keeps test processes running side by side from overwriting one another's file.
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() / ("vurovir-image-" + std::to_string(::getpid()) + ".png");
        Png::Write(file, 64, 32, 4, std::vector<uint8_t>(64 * 32 * 4, 255));
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        std::filesystem::remove(file);
        files[kAtlas] = std::move(bytes).str();
        // The sheet is looked up under the atlas path plus the suffix, so both keys must be built
        // from kAtlas.
        files[kAtlas + std::string(SpriteAtlas::kSheetSuffix)] =
            R"({"sprites": [{"name": "coin", "rect": [0, 0, 16, 16]}, {"name": "bar", "rect": [16, 0, 48, 8]}]})";
    }
    std::optional<std::string> ReadAsset(const std::string& path) override {
        auto it = files.find(path);
        return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    std::optional<std::string> ReadScene(const std::string&) override { return std::nullopt; }

    std::map<std::string, std::string> files;
};

class SpriteTest : public UITestScene {
protected:
    void SetUp() override {
        UITestScene::SetUp();
        auto source = std::make_unique<FileSource>();
        // The pointer is taken before the move, which leaves source null.
        files = source.get();
        Assets::SetSource(std::move(source));
    }
    void TearDown() override {
        Assets::SetSource(nullptr);
        UITestScene::TearDown();
    }

    Image* MakeImage(glm::vec2 size) {
        return UITestScene::MakeImage(MakeCanvas(), "Picture", {0, 0}, size);
    }
    // A sprite of the right half of a 200 x 100 texture's lower half.
    static std::shared_ptr<Sprite> QuarterSprite(float pixelsPerUnit = 100) {
        auto texture = std::make_shared<Texture2D>(200, 100);
        return std::make_shared<Sprite>("quarter", texture, Rect{100, 0, 100, 50}, glm::vec2(0.5f),
                                        pixelsPerUnit);
    }
    // A prefab of one image showing the sprite reference given.
    GameObject* Load(const std::string& sprite) {
        files->files["Assets/ABData/Prefabs/Picture.prefab"] =
            R"({"name": "Picture", "components": [{"type": "RectTransform"}, {"type": "Image", "sprite": )" +
            sprite + "}]}";
        // Load writes to the same path on each call, so the cache is emptied first; otherwise a
        // second call could get the prefab made from the earlier text.
        Assets::ClearCache();
        std::shared_ptr<const Prefab> prefab = Assets::LoadPrefab("Assets/ABData/Prefabs/Picture.prefab");
        return prefab ? Instantiate(*prefab, MakeCanvas()->transform()) : nullptr;
    }

    FileSource* files = nullptr;
    LogCapture log;
};

TEST_F(SpriteTest, EveryVertexSamplesTheSpritesPartOfTheAtlas) {
    Image* image = MakeImage({200, 100});
    image->SetSprite(QuarterSprite());
    const Rect uv = image->sprite()->uv();
    // The sprite's pixels over the texture's size: x 100 / 200, y 0 / 100, width 100 / 200, height
    // 50 / 100. It must hold before the loop, whose expected coordinates are built from uv.
    ASSERT_EQ(uv, (Rect{0.5f, 0, 0.5f, 0.5f}));
    struct Case {
        Image::Type type;
        Image::FillMethod method;
        int origin;
        float amount;
    };
    const Case cases[] = {
        {Image::Type::Simple, Image::FillMethod::Horizontal, 0, 1},
        {Image::Type::Filled, Image::FillMethod::Horizontal, 0, 0.25f},
        {Image::Type::Filled, Image::FillMethod::Horizontal, 1, 0.25f},
        {Image::Type::Filled, Image::FillMethod::Vertical, 1, 0.6f},
        {Image::Type::Filled, Image::FillMethod::Radial360, 2, 0.75f},
        {Image::Type::Filled, Image::FillMethod::Radial360, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " method " << int(c.method) << " origin "
                                        << c.origin << " amount " << c.amount);
        image->type = c.type;
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        UIMesh mesh;
        image->PopulateMesh(mesh);
        ASSERT_FALSE(mesh.vertices.empty());
        // The full rectangle is 200 * 100 = 20000, so a quarter fill must cover 5000 whichever
        // edge it starts from, and the radial fill of 0.75 covers 15000.
        EXPECT_NEAR(mesh.Area(), 20000 * c.amount, 0.5f);
        // A point's place in the rectangle is its place in the sprite's part of the texture.
        for (const auto& v : mesh.vertices) {
            // The rectangle is centred on its pivot, so x runs from -100 to 100. A vertex at x =
            // -50 is a quarter of the way across and samples 0.5 + 0.25 * 0.5 = 0.625. A fill must
            // cut the texture along with the shape, not squeeze the whole sprite into what is
            // left.
            EXPECT_NEAR(v.uv.x, uv.x + (v.position.x + 100) / 200 * uv.width, 1e-4f);
            EXPECT_NEAR(v.uv.y, uv.y + (v.position.y + 50) / 100 * uv.height, 1e-4f);
        }
    }
    EXPECT_EQ(image->mainTexture(), image->sprite()->texture().get());
}

TEST_F(SpriteTest, WithoutASpriteTheImageDrawsTheMaterialsTextureOrPlainColour) {
    Image* image = MakeImage({10, 10});
    EXPECT_EQ(image->mainTexture(), nullptr);
    UIMesh mesh;
    image->PopulateMesh(mesh);
    EXPECT_EQ(mesh.vertices[0].uv, glm::vec2(0, 0));
    EXPECT_EQ(mesh.vertices[2].uv, glm::vec2(1, 1));

    auto texture = std::make_shared<Texture2D>(4, 4);
    image->material = std::make_shared<Material>("UI/Default");
    image->material->SetMainTexture(texture);
    EXPECT_EQ(image->mainTexture(), texture.get());

    auto* raw = MakeBox(MakeCanvas(), "Raw", {0, 0}, {10, 10})->gameObject()->AddComponent<RawImage>();
    EXPECT_EQ(raw->mainTexture(), nullptr);
    raw->material = image->material;
    EXPECT_EQ(raw->mainTexture(), texture.get());
}

TEST_F(SpriteTest, NativeSizeIsTheSpritesPixelsAtTheReferencePixelsPerUnit) {
    struct Case {
        float pixelsPerUnit;
        glm::vec2 size;
    };
    // The expected size is the sprite's 100 x 50 pixels times 100 / pixelsPerUnit: at 200 that
    // gives 50 x 25, at 50 it gives 200 x 100.
    const Case cases[] = {{100, {100, 50}}, {200, {50, 25}}, {50, {200, 100}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pixels per unit " << c.pixelsPerUnit);
        RectTransform* rect =
            MakeRect(MakeCanvas(), "Stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        Image* image = rect->gameObject()->AddComponent<Image>();
        image->SetNativeSize();
        EXPECT_EQ(rect->anchorMax(), glm::vec2(1, 1)) << "without a sprite nothing changes";
        image->SetSprite(QuarterSprite(c.pixelsPerUnit));
        image->SetNativeSize();
        // The anchors must meet, because with anchors apart the parent's size would add to the
        // rectangle and it would not keep the native size.
        EXPECT_EQ(rect->anchorMax(), rect->anchorMin());
        EXPECT_EQ(rect->rect().size(), c.size);
    }
}

TEST_F(SpriteTest, ARawImagesNativeSizeIsTheShownPartOfItsTexture) {
    RectTransform* rect = MakeBox(MakeCanvas(), "Raw", {0, 0}, {10, 10});
    auto* raw = rect->gameObject()->AddComponent<RawImage>();
    raw->SetNativeSize();
    EXPECT_EQ(rect->rect().size(), glm::vec2(10, 10)) << "without a texture nothing changes";
    raw->texture = std::make_shared<Texture2D>(256, 128);
    raw->SetNativeSize();
    EXPECT_EQ(rect->rect().size(), glm::vec2(256, 128));
    // Half of 256 and a quarter of 128 give 128 x 32. The offset of 0.25 moves the shown part
    // without changing its size.
    raw->uvRect = {0.25f, 0, 0.5f, 0.25f};
    raw->SetNativeSize();
    EXPECT_EQ(rect->rect().size(), glm::vec2(128, 32));
}

TEST_F(SpriteTest, TemplatesNameSpritesByAtlasAndName) {
    GameObject* coin = Load(R"({"atlas": ")" + kAtlas + R"(", "name": "coin"})");
    ASSERT_TRUE(coin);
    const std::shared_ptr<Sprite>& sprite = coin->GetComponent<Image>()->sprite();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->name(), "coin");
    // The sheet counts y from the top and Sprite::rect from the bottom: in an image 32 pixels
    // high, coin's 0 becomes 32 - 0 - 16 = 16.
    EXPECT_EQ(sprite->rect(), (Rect{0, 16, 16, 16}));

    GameObject* whole = Load(R"({"atlas": ")" + kAtlas + R"(", "name": ""})");
    const std::shared_ptr<Sprite>& texture = whole->GetComponent<Image>()->sprite();
    ASSERT_TRUE(texture) << "an empty name is the whole texture";
    EXPECT_EQ(texture->rect(), (Rect{0, 0, 64, 32}));
    // Must stand before the load of the unknown name, which logs a warning. The message after <<
    // is evaluated on failure alone, so front() is not called on an empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();

    GameObject* unknown = Load(R"({"atlas": ")" + kAtlas + R"(", "name": "ruby"})");
    ASSERT_TRUE(unknown);
    EXPECT_FALSE(unknown->GetComponent<Image>()->sprite());
    EXPECT_TRUE(log.Contains("warning: Image Picture(Clone): no sprite 'ruby' in " + kAtlas));
}

TEST_F(SpriteTest, ACopyOfALiveImageShowsTheSpriteSetOnIt) {
    // The template gives no sprite, so one seen on a copy must come from the live image and not
    // from the prefab.
    GameObject* original = Load(R"({"atlas": "", "name": ""})");
    ASSERT_TRUE(original);
    Image* image = original->GetComponent<Image>();
    EXPECT_FALSE(image->sprite());
    image->SetSprite(Assets::Load<Sprite>(kAtlas, "bar"));
    ASSERT_TRUE(image->sprite());

    Image* copy = Instantiate(original)->GetComponent<Image>();
    EXPECT_EQ(copy->sprite(), image->sprite());
    image->SetSprite(nullptr);
    EXPECT_FALSE(Instantiate(original)->GetComponent<Image>()->sprite());
}

} // namespace
