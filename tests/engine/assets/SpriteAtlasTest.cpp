/*
 * Follows a sprite from its line in a JSON sheet to a drawable object. The first tests read the
 * sheet text into entries and an entry's bytes back into a frame, with the defaults and the error
 * messages. The fixture then packs the image and those entries into a bundle, encodes and decodes
 * it, and checks that sprites find their texture in it. The last test takes the other route,
 * loading from plain files through the shared Assets source and cache, which the fixture resets
 * after each test.
 */
#include "../core/LogCapture.h"

#include "MemorySource.h"
#include "engine/assets/AssetBundle.h"

#include "engine/assets/AssetSource.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/AtomicFile.h"
#include "engine/render/assets/Png.h"
#include "engine/render/assets/Sprite.h"
#include "engine/render/assets/Texture2D.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <unistd.h>

namespace engine {
namespace {

const std::string kAtlas = "Assets/ABData/Textures/UI/Icons.png";

// The bytes of a PNG of that size, as an atlas image in content.
std::string PngBytes(int width, int height) {
    // The process id keeps test processes that run at the same time from writing and removing each
    // other's file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("vurovir-sprite-" + std::to_string(::getpid()) + ".png");
    // Four channels per pixel; the width is widened to size_t first so that the product is
    // computed in that type.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 200);
    EXPECT_TRUE(Png::Write(file, width, height, 4, pixels));
    std::string bytes = ReadWholeFile(file).value_or("");
    std::filesystem::remove(file);
    return bytes;
}

// A 64 x 32 atlas with a coin in its top-left corner and a gem right of it.
const std::string kSheet = R"({"sprites": [
    {"name": "coin", "rect": [0, 0, 16, 16]},
    {"name": "gem", "rect": [16, 4, 32, 8], "pivot": [0, 1], "border": [1, 2, 3, 4], "pixelsPerUnit": 200}]})";

// A sheet that fails to read is recorded as a failure but still returns an empty list, so a caller
// has to check the size before it indexes.
std::vector<SpriteAtlas::Entry> Entries(const std::string& sheet) {
    std::string error;
    std::optional<std::vector<SpriteAtlas::Entry>> entries = SpriteAtlas::ReadSheet(sheet, kAtlas, error);
    EXPECT_TRUE(entries) << error;
    return entries.value_or(std::vector<SpriteAtlas::Entry>{});
}

TEST(SpriteAtlasTest, ASheetGivesOneEntryPerSpriteNamingItsAtlas) {
    std::vector<SpriteAtlas::Entry> entries = Entries(kSheet);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "coin");
    EXPECT_EQ(entries[1].name, "gem");
    std::string error;
    std::optional<SpriteAtlas::Frame> gem = SpriteAtlas::ReadFrame(entries[1].bytes, error);
    ASSERT_TRUE(gem) << error;
    EXPECT_EQ(gem->texture, kAtlas);
    EXPECT_EQ(gem->rect, glm::vec4(16, 4, 32, 8));
    EXPECT_EQ(gem->pivot, glm::vec2(0, 1));
    EXPECT_EQ(gem->border, glm::vec4(1, 2, 3, 4));
    EXPECT_EQ(gem->pixelsPerUnit, 200);
    // The coin's line gives only a name and a rect, so its remaining values show the defaults.
    std::optional<SpriteAtlas::Frame> coin = SpriteAtlas::ReadFrame(entries[0].bytes, error);
    ASSERT_TRUE(coin) << error;
    EXPECT_EQ(coin->pivot, glm::vec2(0.5f)) << "left out, the pivot is the middle";
    EXPECT_EQ(coin->border, glm::vec4(0));
    EXPECT_EQ(coin->pixelsPerUnit, 100);
}

TEST(SpriteAtlasTest, ABrokenSheetSaysWhatIsWrong) {
    struct Case {
        const char* sheet;
        const char* message;
    };
    // Each message is a fragment searched for in the whole error. The two huge numbers fail at
    // different stages: 1e999 does not fit a double, so the JSON itself is refused, while 1e300
    // parses as a double but is beyond a float, so the complaint is about the field.
    const Case cases[] = {
        {R"({"sprites": [)", "is not valid JSON"},
        {R"({"frames": []})", "needs a \"sprites\" list"},
        {R"({"sprites": [{"rect": [0, 0, 1, 1]}]})", "every sprite needs a \"name\" and a \"rect\""},
        {R"({"sprites": [{"name": "a"}]})", "every sprite needs a \"name\" and a \"rect\""},
        {R"({"sprites": [{"name": "a", "rect": [0, 0, 1]}]})", "sprite a: \"rect\" needs 4 numbers"},
        {R"({"sprites": [{"name": "a", "rect": [0, 0, "1", 1]}]})", "sprite a: \"rect\" needs 4 numbers"},
        {R"({"sprites": [{"name": "a", "rect": [0, 0, 0, 4]}]})", "positive width and height"},
        {R"({"sprites": [{"name": "a", "rect": [-1, 0, 4, 4]}]})", "positive width and height"},
        {R"({"sprites": [{"name": "a", "rect": [0, 0, 4, 4], "pivot": [0.5]}]})",
         "\"pivot\" needs 2 numbers"},
        {R"({"sprites": [{"name": "a", "rect": [0, 0, 4, 4], "pixelsPerUnit": 0}]})",
         "\"pixelsPerUnit\" needs a positive number"},
        {R"({"sprites": [{"name": "a", "rect": [0, 0, 4, 4]}, {"name": "a", "rect": [4, 0, 4, 4]}]})",
         "two sprites are named a"},
        {R"({"sprites": [{"name": "a", "rect": [0, 0, 1e999, 4]}]})", "is not valid JSON"},
        {R"({"sprites": [{"name": "a", "rect": [0, 0, 1e300, 4]}]})", "sprite a: \"rect\" needs 4 numbers"},
        {R"({"sprites": [{"name": "a", "rect": [0, 0, 4, 4], "pixelsPerUnit": 1e300}]})",
         "\"pixelsPerUnit\" needs a positive number"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SpriteAtlas::ReadSheet(c.sheet, kAtlas, error)) << c.sheet;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.sheet << "\n" << error;
    }
}

class SpriteDecodeTest : public ::testing::Test {
protected:
    // The source and the cache are static and outlive a test; without this, the next one could be
    // served this test's sprites.
    void TearDown() override {
        Assets::SetSource(nullptr);
        Assets::ClearCache();
    }

    // The bundle the content builder makes of the atlas: the image, then its sprites.
    std::unique_ptr<AssetBundle> AtlasBundle(const std::string& sheet) {
        // The image matches the 64 x 32 that the sheet's rects are written for. The encode and
        // decode round trip makes the tests work on a bundle as it is read, not on the list built
        // here.
        png = PngBytes(64, 32);
        entries = Entries(sheet);
        std::vector<BundleAsset> assets{{kAtlas, "texture", png}};
        for (const SpriteAtlas::Entry& entry : entries) {
            assets.push_back({entry.name, "sprite", entry.bytes});
        }
        std::string error;
        std::unique_ptr<AssetBundle> bundle = AssetBundle::Decode(AssetBundle::Encode(assets), error);
        EXPECT_TRUE(bundle) << error;
        return bundle;
    }

    // What the latest AtlasBundle call packed, kept on the fixture.
    std::string png;
    std::vector<SpriteAtlas::Entry> entries;
    LogCapture log;
};

TEST_F(SpriteDecodeTest, SpritesOfABundleShareTheAtlasTextureBesideThem) {
    std::unique_ptr<AssetBundle> bundle = AtlasBundle(kSheet);
    std::shared_ptr<Sprite> coin = bundle->Find("coin")->As<Sprite>();
    std::shared_ptr<Sprite> gem = bundle->Find("gem")->As<Sprite>();
    ASSERT_TRUE(coin && gem) << (log.lines.empty() ? "" : log.lines.front());
    // The atlas is the front asset because AtlasBundle adds it before the sprites. Comparing
    // pointers below proves that one texture is shared, which equal pixels would not.
    std::shared_ptr<Texture2D> atlas = bundle->assets().front().As<Texture2D>();
    EXPECT_EQ(coin->texture(), atlas);
    EXPECT_EQ(gem->texture(), atlas);
    EXPECT_FALSE(bundle->assets().front().As<Sprite>()) << "the atlas image is no sprite";

    EXPECT_EQ(gem->name(), "gem");
    EXPECT_EQ(gem->path, kAtlas);
    // 4 pixels below the top of a 32-pixel texture and 8 high: 20 pixels up from the bottom.
    EXPECT_EQ(gem->rect(), (Rect{16, 20, 32, 8}));
    // The same rect divided by the texture size: 16/64, 20/32, 32/64 and 8/32.
    EXPECT_EQ(gem->uv(), (Rect{0.25f, 0.625f, 0.5f, 0.25f}));
    EXPECT_EQ(gem->pixelsPerUnit(), 200);
    // The sheet counts from the top and the sprite from the bottom, so the coin at the top gets y
    // = 32 - 0 - 16 = 16.
    EXPECT_EQ(coin->rect(), (Rect{0, 16, 16, 16}));
}

TEST_F(SpriteDecodeTest, ASpriteThatCannotBeMadeIsAnErrorLineAndNoSprite) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    };
    // The first rect ends at 60 + 8 = 68, past the width of 64, and the second at 30 + 8 = 38,
    // past the height of 32. Both start inside the atlas, so a check of the corner alone would let
    // them through.
    const Case cases[] = {
        {"rect beyond the right edge",
         R"({"name": "x", "rect": [60, 0, 8, 8], "texture": ")" + kAtlas + "\"}",
         "Sprite x: its rect lies outside the 64x32 atlas"},
        {"rect below the bottom", R"({"name": "x", "rect": [0, 30, 8, 8], "texture": ")" + kAtlas + "\"}",
         "lies outside"},
        {"no texture", R"({"name": "x", "rect": [0, 0, 8, 8]})", "Sprite x names no atlas texture"},
        {"texture nowhere", R"({"name": "x", "rect": [0, 0, 8, 8], "texture": "Assets/ABData/Gone.png"})",
         "its atlas texture Assets/ABData/Gone.png cannot be loaded"},
        {"not JSON", "{", "Sprite x is not valid JSON"},
        {"a number beyond a double",
         R"({"name": "x", "rect": [0, 0, 8, 1e999], "texture": ")" + kAtlas + "\"}",
         "Sprite x is not valid JSON"},
    };
    std::unique_ptr<AssetBundle> bundle = AtlasBundle(kSheet);
    for (const Case& c : cases) {
        // Lines of the previous case are dropped, or a message that two cases share could be found
        // without this case having logged it.
        log.lines.clear();
        EXPECT_FALSE(Sprite::Decode("x", c.bytes, bundle.get())) << c.what;
        EXPECT_TRUE(log.Contains(c.message)) << c.what << "\n" << (log.lines.empty() ? "" : log.lines.back());
    }
}

TEST_F(SpriteDecodeTest, PlainContentFilesServeSpritesFromTheSheetBesideTheImage) {
    auto source = std::make_unique<MemorySource>();
    source->assets[kAtlas] = PngBytes(64, 32);
    source->assets[kAtlas + std::string(SpriteAtlas::kSheetSuffix)] = kSheet;
    // Ownership moves to Assets on the next line; this plain pointer lets the test edit the
    // content later and is good only while that source stays installed.
    MemorySource* files = source.get();
    Assets::SetSource(std::move(source));

    std::shared_ptr<Sprite> gem = Assets::Load<Sprite>(kAtlas, "gem");
    ASSERT_TRUE(gem);
    EXPECT_EQ(gem->rect(), (Rect{16, 20, 32, 8}));
    // The first sprite is still held by gem, so the second load has to return the same object.
    EXPECT_EQ(Assets::Load<Sprite>(kAtlas, "gem"), gem) << "shared while held";
    std::shared_ptr<Sprite> coin = Assets::Load<Sprite>(kAtlas, "coin");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->texture(), gem->texture()) << "one atlas texture for all its sprites";

    EXPECT_FALSE(Assets::Load<Sprite>(kAtlas, "ruby"));
    EXPECT_FALSE(Assets::Load<Sprite>("Assets/ABData/Textures/UI/None.png", "gem"));
    // A name that the sheet lacks and an image that does not exist both give null without a log
    // line. A sheet that cannot be read, below, is different: it does log.
    EXPECT_TRUE(log.lines.empty()) << "the caller says what a missing sprite was for";

    // The coin loses its rect, which makes the whole sheet invalid. Asking for ruby again must
    // read the changed text; an answer remembered from the earlier miss would leave the log empty.
    files->assets[kAtlas + std::string(SpriteAtlas::kSheetSuffix)] = R"({"sprites": [{"name": "coin"}]})";
    EXPECT_FALSE(Assets::Load<Sprite>(kAtlas, "ruby"));
    EXPECT_TRUE(log.Contains("error: Sprite sheet " + kAtlas + ".sprites.json every sprite needs"));
}

} // namespace
} // namespace engine
