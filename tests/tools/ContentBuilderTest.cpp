/*
 * Writes small content trees to a temporary directory, runs the content builder over them and
 * checks either what ships, mostly by loading it back through the game's own loader, or the
 * message logged when a build is refused. A tree is a map from path to bytes: helpers make it, a
 * test alters it, WriteContent puts it on disk and Build turns it into output. Play has to follow
 * the build before the loader is asked for a bundle. The asset source, the content path and the
 * loader are shared by the whole process, while the directory and the captured log belong to one
 * test.
 */
#include "../engine/core/LogCapture.h"

#include "ContentBuilder.h"
#include "ContentTreeSource.h"

#include "framework/resources/ResourceInfo.h"
#include "framework/resources/ResourcesLoader.h"
#include "framework/util/FileHelper.h"

#include "engine/assets/Assets.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/assets/Png.h"
#include "engine/render/assets/Sprite.h"
#include "engine/render/assets/Texture2D.h"
#include "engine/scene/Runtime.h"
#include "engine/serial/Instantiate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

namespace Tools {
namespace {

using Files = std::map<std::string, std::string>;

// These paths serve as content keys, as the input of Hash and as text inside the expected
// messages, so a change here reaches all three.
const std::string kFur = "Assets/ABData/Materials/Fur.mat";
const std::string kIcons = "Assets/ABData/Textures/UI/Icons.png";
const std::string kHat = "Assets/ABData/Prefabs/Hat.prefab";
const std::string kRole = "Assets/ABData/Prefabs/Role.prefab";
// SmallContent has neither this clip nor the controller below; the broken cases add them.
const std::string kWave = "Assets/ABData/Animations/Wave.anim";
const std::string kHen = "Assets/ABData/Animations/Hen.controller";
// A stem without number or extension: PrefabChain appends both for the file names, while
// references between the prefabs leave the extension out.
const std::string kChain = "Assets/ABData/Prefabs/Chain";

std::string Read(const std::filesystem::path& file) {
    // A file that cannot be read gives an empty string, so a missing output shows up as a failed
    // comparison of contents.
    return engine::ReadWholeFile(file).value_or("");
}

// A 32 by 16 picture the game reads.
const std::string& SmallPng() {
    // Encoded once per process and kept, because SmallContent asks for it in nearly every test.
    static const std::string bytes = [] {
        // The process id keeps test processes running side by side from writing the same file.
        const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                           ("vurovir-builder-png-" + std::to_string(::getpid()) + ".png");
        EXPECT_TRUE(engine::Png::Write(file, 32, 16, 4, std::vector<uint8_t>(32 * 16 * 4, 200)));
        std::string written = Read(file);
        std::filesystem::remove(file);
        return written;
    }();
    return bytes;
}

// A content tree with every kind of reference: a prefab naming a prefab without its extension, a
// material and an atlas, a scene naming a prefab, a built-in text resource.
Files SmallContent() {
    // The references form one line, Role to Hat to Fur to Icons, so the tests can foretell each
    // bundle's dependencies and a single reference from Fur back to Role closes a cycle.
    return {
        {kFur, R"({"color": [1, 0.5, 0, 1], "texture": ")" + kIcons + R"("})"},
        {kIcons, SmallPng()},
        {kIcons + ".sprites.json", R"({"sprites": [{"name": "coin", "rect": [0, 0, 8, 8]},
                                                  {"name": "gem", "rect": [8, 0, 8, 8]}]})"},
        {kHat, R"({"name": "Hat", "components": [{"type": "Look", "material": ")" + kFur + R"("}]})"},
        {kRole, R"({"name": "Role", "children": [{"prefab": "Assets/ABData/Prefabs/Hat"}]})"},
        {"Assets/ABData/StaticData/Words.txt", "hello"},
        {"Scenes/Launch.json", R"({"objects": [{"prefab": ")" + kRole + R"("}]})"},
        {"Resources/dirtworlds.txt", "bad,worse,"},
    };
}

// Prefabs Chain0 to Chain<count - 1>: each an object with `depth` levels of objects below it, the
// deepest holding `fanOut` instances of the next prefab; the last holds none.
Files PrefabChain(int count, int fanOut, int depth) {
    // Each prefab makes depth + 1 objects of its own plus fanOut times what the next one makes.
    // With count 3, fanOut 2 and depth 0, Chain2 makes 1, Chain1 makes 1 + 2 * 1 = 3 and Chain0
    // makes 1 + 2 * 3 = 7.
    Files files;
    for (int i = 0; i < count; ++i) {
        std::string children;
        // The test on i keeps the last prefab empty, as there is no next one for it to name.
        for (int n = 0; i + 1 < count && n < fanOut; ++n) {
            children +=
                std::string(n ? ", " : "") + R"({"prefab": ")" + kChain + std::to_string(i + 1) + "\"}";
        }
        std::string tree = R"({"children": [)" + children + "]}";
        // Wraps from the inside out, so the instances stay in the deepest object and the nesting
        // of one prefab adds to that of the next.
        for (int level = 0; level < depth; ++level) {
            tree = R"({"children": [)" + tree + "]}";
        }
        files[kChain + std::to_string(i) + ".prefab"] = tree;
    }
    return files;
}

// The files with a scene holding `instances` instances of Chain0.
Files WithScene(Files files, int instances) {
    // The instances are roots of the scene, with no object above them, so the scene makes exactly
    // `instances` times what Chain0 makes.
    std::string objects;
    for (int n = 0; n < instances; ++n) {
        objects += std::string(n ? ", " : "") + R"({"prefab": ")" + kChain + "0\"}";
    }
    files["Scenes/Home.json"] = R"({"objects": [)" + objects + "]}";
    return files;
}

// The key of a bundle in the loader's index and, in a build of single files, the bundle's file
// name.
uint32_t Hash(const std::string& path) {
    return Framework::FileHelper::Path2Hash(path);
}

class ContentBuilderTest : public ::testing::Test {
protected:
    // Clears what an earlier process with the same id may have left behind.
    void SetUp() override { std::filesystem::remove_all(root); }
    void TearDown() override {
        // The source is global and reads from the directory removed next, so it is dropped first
        // and does not reach the following test.
        engine::Assets::SetSource(nullptr);
        std::filesystem::remove_all(root);
    }

    // The files over the game's own table sheets, which every build of the content needs.
    void WriteContent(const Files& files) {
        // Starts from an empty tree, so a file from an earlier call in the same test is gone. The
        // build's output lies outside this folder and stays, which the test of stale files depends
        // on.
        std::filesystem::remove_all(root / "content");
        const std::filesystem::path tables = "Assets/ABData/StaticData";
        std::filesystem::create_directories(root / "content" / tables);
        std::filesystem::copy(std::filesystem::path(VUROVIR_SOURCE_DIR) / "content" / tables,
                              root / "content" / tables, std::filesystem::copy_options::recursive);
        // Written after the tables, so an entry with the path of a table replaces it.
        for (const auto& [path, bytes] : files) {
            std::filesystem::create_directories((root / "content" / path).parent_path());
            // The stream is a temporary that closes at the end of the statement, so the bytes are
            // on disk before a build reads them.
            std::ofstream(root / "content" / path, std::ios::binary) << bytes;
        }
    }
    bool Build(const std::string& out = "out", bool single = false) {
        // With `single` set each bundle becomes a file named by its hash; otherwise the bundles go
        // into main.d.
        return ContentBuilder::Build({root / "content", root / out, single});
    }
    // Points the game's loader at a build's output.
    void Play(const std::string& out = "out") {
        engine::Application::Init({}, root / "data");
        engine::Application::SetContentPath(root / out);
        Framework::ResourcesLoader::Reset();
    }
    // Keys are relative to the output folder, so two builds in different folders compare equal
    // exactly when they hold the same files with the same bytes. Directories themselves are not
    // compared.
    std::map<std::string, std::string> Output(const std::string& out) {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / out)) {
            if (entry.is_regular_file()) {
                files[entry.path().lexically_relative(root / out).string()] = Read(entry.path());
            }
        }
        return files;
    }

    // Holds the content, the outputs and the game's data side by side; the process id keeps
    // parallel test processes apart.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("vurovir-builder-" + std::to_string(::getpid()));
    // Gathers lines for the whole test, so a test that builds in a loop clears them before each
    // build.
    LogCapture log;
};

TEST_F(ContentBuilderTest, ShipsBundlesWithTheirDependenciesForTheGame) {
    WriteContent(SmallContent());
    ASSERT_TRUE(Build());
    Play();
    const auto& rc = Framework::ResourcesLoader::rcDic();
    for (const std::string& path : {kFur, kIcons, kHat, kRole}) {
        ASSERT_TRUE(rc.contains(Hash(path))) << path;
    }
    // A bundle lists its direct dependencies alone: the role names the hat but not the fur or the
    // icons that the hat leads to.
    EXPECT_EQ(rc.at(Hash(kRole)).dependencis, (std::vector<uint32_t>{Hash(kHat)}))
        << "found without extension";
    EXPECT_EQ(rc.at(Hash(kHat)).dependencis, (std::vector<uint32_t>{Hash(kFur)}));
    EXPECT_EQ(rc.at(Hash(kFur)).dependencis, (std::vector<uint32_t>{Hash(kIcons)}));
    EXPECT_TRUE(rc.at(Hash(kIcons)).dependencis.empty());

    std::shared_ptr<Framework::ResourceInfo> icons =
        Framework::ResourcesLoader::LoadABSync(kIcons, Hash(kIcons), true);
    ASSERT_TRUE(icons);
    // One texture and the two sprites of the sheet make three; gem, the second sprite listed, ends
    // up at index 2.
    ASSERT_EQ(icons->allAssets.size(), 3u);
    EXPECT_EQ(icons->mainAsset->type, "texture");
    EXPECT_EQ(icons->allAssets[2]->name, "gem");
    // The sprite's own data names the atlas it is cut from.
    EXPECT_NE(icons->allAssets[2]->bytes.find(R"("texture":")" + kIcons), std::string::npos);

    std::shared_ptr<Framework::ResourceInfo> words = Framework::ResourcesLoader::LoadABSync(
        "Assets/ABData/StaticData/Words.txt", Hash("Assets/ABData/StaticData/Words.txt"), true);
    EXPECT_EQ(words->RequireAsset<engine::TextAsset>(nullptr)->text(), "hello");

    // A built-in resource ships under its name without the extension.
    EXPECT_EQ(Read(root / "out/Resources/dirtworlds"), "bad,worse,");
    engine::Assets::SetSource(Framework::ResourcesLoader::CreateAssetSource(true));
    EXPECT_TRUE(engine::Assets::source()->HasScene("Launch"));
    // Asks without the extension, so the engine's way in has to resolve the path just as the
    // builder did for the role's reference to the hat.
    EXPECT_TRUE(engine::Assets::LoadPrefab("Assets/ABData/Prefabs/Role"));
}

TEST_F(ContentBuilderTest, TheOutputIsTheSameForTheSameContentAndUnchangedFilesAreLeftAlone) {
    WriteContent(SmallContent());
    ASSERT_TRUE(Build("first"));
    ASSERT_TRUE(Build("second"));
    EXPECT_EQ(Output("first"), Output("second"));

    const auto stamp = std::filesystem::last_write_time(root / "first/main.d");
    // Sets the time back an hour, because a rewrite straight after the first build could carry
    // nearly the same stamp and go unnoticed. If the third build wrote the file again, the old
    // time would be lost.
    std::filesystem::last_write_time(root / "first/main.d", stamp - std::chrono::hours(1));
    ASSERT_TRUE(Build("first"));
    EXPECT_EQ(std::filesystem::last_write_time(root / "first/main.d"), stamp - std::chrono::hours(1));
    EXPECT_TRUE(log.Contains("0 files written"));
}

TEST_F(ContentBuilderTest, SingleBundleFilesAreNamedByHashAndStaleOnesGo) {
    WriteContent(SmallContent());
    ASSERT_TRUE(Build("out", true));
    EXPECT_TRUE(std::filesystem::exists(root / "out" / std::to_string(Hash(kHat))));
    EXPECT_FALSE(std::filesystem::exists(root / "out/main.d"));
    Play();
    // False goes with single bundle files; the tests that read main.d pass true.
    EXPECT_TRUE(Framework::ResourcesLoader::LoadABSync(kRole, Hash(kRole), false));

    // Builds again into the same folder with one text file fewer: its bundle has to be deleted,
    // while the hat's, whose content is unchanged, has to remain.
    Files fewer = SmallContent();
    fewer.erase("Assets/ABData/StaticData/Words.txt");
    WriteContent(fewer);
    ASSERT_TRUE(Build("out", true));
    EXPECT_FALSE(
        std::filesystem::exists(root / "out" / std::to_string(Hash("Assets/ABData/StaticData/Words.txt"))));
    EXPECT_TRUE(std::filesystem::exists(root / "out" / std::to_string(Hash(kHat))));
}

TEST_F(ContentBuilderTest, AnAtlasShipsItsSpritesByNameBesideItsTexture) {
    const std::filesystem::path png = root / "icons.png";
    // The picture is written before WriteContent has made any folder, and SetUp removed the root,
    // so it is created here.
    std::filesystem::create_directories(root);
    ASSERT_TRUE(engine::Png::Write(png, 32, 16, 4, std::vector<uint8_t>(32 * 16 * 4, 255)));
    Files files = SmallContent();
    files[kIcons] = Read(png);
    WriteContent(files);
    ASSERT_TRUE(Build());
    Play();

    std::shared_ptr<Framework::ResourceInfo> icons =
        Framework::ResourcesLoader::LoadABSync(kIcons, Hash(kIcons), true);
    ASSERT_TRUE(icons);
    std::shared_ptr<engine::Texture2D> texture = icons->RequireAsset<engine::Texture2D>(nullptr);
    ASSERT_TRUE(texture) << "the atlas is a texture too";
    std::shared_ptr<engine::Sprite> gem = icons->RequireAsset<engine::Sprite>(nullptr, "gem");
    ASSERT_TRUE(gem);
    // Compares pointers: the sprite shares the texture already loaded from the bundle and does not
    // bring a second copy.
    EXPECT_EQ(gem->texture(), texture);
    // The sheet measures y from the top and the sprite from the bottom. Gem is 8 high at y 0 in a
    // picture 16 high, so its y becomes 16 - 0 - 8 = 8.
    EXPECT_EQ(gem->rect(), (engine::Rect{8, 8, 8, 8}));
    EXPECT_FALSE(icons->RequireAsset<engine::Sprite>(nullptr, "ruby"));
    EXPECT_FALSE(icons->RequireAsset<engine::Sprite>(nullptr, kIcons)) << "the texture is no sprite";

    engine::Assets::SetSource(Framework::ResourcesLoader::CreateAssetSource(true));
    std::shared_ptr<engine::Sprite> coin = engine::Assets::Load<engine::Sprite>(kIcons, "coin");
    ASSERT_TRUE(coin) << "the engine's own loads find sprites in the same bundles";
    // Coin has x 0 in the sheet and turns over the same way: 16 - 0 - 8 = 8.
    EXPECT_EQ(coin->rect(), (engine::Rect{0, 8, 8, 8}));
    EXPECT_EQ(coin->texture()->width(), 32);
}

TEST_F(ContentBuilderTest, TheGameFindsABundleWhateverTheCaseOfItsPath) {
    // A Greek, a Cyrillic and a full-width Latin capital, each asked for below in its small form,
    // so folding the case of ASCII letters alone would not find the bundle.
    const std::string shipped = "Assets/ABData/Notes/\u0394\u0416\uFF21.txt";
    const std::string asked = "assets/abdata/notes/\u03B4\u0436\uFF41.txt";
    Files files = SmallContent();
    files[shipped] = "letters";
    WriteContent(files);
    ASSERT_TRUE(Build());
    Play();
    std::shared_ptr<Framework::ResourceInfo> text =
        Framework::ResourcesLoader::LoadABSync(asked, Hash(asked), true);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->RequireAsset<engine::TextAsset>(nullptr)->text(), "letters");
}

TEST_F(ContentBuilderTest, BrokenContentFailsTheBuildWithAClearMessage) {
    // `changes` are laid over the small content, replacing or adding files, and `message` is a
    // part of the line the build has to log.
    struct Case {
        const char* what;
        Files changes;
        std::string message;
    };
    // The chains pass one limit each. Eight prefabs with four instances make 1 + 4 + ... + 4^7 =
    // 21845 objects, over 20000. Two prefabs of 65 levels reach 130, over 128. Eighteen prefabs
    // put 17 below the first, over 16. In the scene case one Chain0 makes 1 + 3 + ... + 3^8 = 9841
    // objects, which is allowed, and three of them make 29523, so the scene is refused and not the
    // prefab.
    const Case cases[] = {
        {"missing reference",
         {{kHat, R"({"material": "Assets/ABData/Materials/Gone.mat"})"}},
         "Hat.prefab: references Assets/ABData/Materials/Gone.mat, which is no asset"},
        {"missing reference in a scene",
         {{"Scenes/Home.json", R"({"objects": [{"prefab": "Assets/ABData/Nope"}]})"}},
         "Home.json: references Assets/ABData/Nope"},
        {"cycle",
         {{kFur, R"({"shader": ")" + kRole + R"("})"}},
         "dependency cycle: " + kFur + " -> " + kRole + " -> " + kHat + " -> " + kFur},
        {"self reference",
         {{kHat, R"({"self": ")" + kHat + R"("})"}},
         "dependency cycle: " + kHat + " -> " + kHat},
        {"bad JSON", {{kHat, "{\"name\": "}}, "Hat.prefab: is not valid JSON"},
        {"JSON nested too deep",
         {{kHat, std::string(60000, '[') + std::string(60000, ']')}},
         "Hat.prefab: nests deeper than 256 levels"},
        {"scene nested too deep",
         {{"Scenes/Home.json", "{\"a\": " + std::string(300, '[') + std::string(300, ']') + "}"}},
         "Home.json: nests deeper than 256 levels"},
        {"orphan sprite sheet",
         {{"Assets/ABData/Lone.png.sprites.json", "{}"}},
         "a sprite sheet without its image"},
        {"sprite without a rect",
         {{kIcons + ".sprites.json", R"({"sprites": [{"name": "x"}]})"}},
         "every sprite needs"},
        {"sprite of no size",
         {{kIcons + ".sprites.json", R"({"sprites": [{"name": "x", "rect": [0, 0, 0, 8]}]})"}},
         "Icons.png.sprites.json: sprite x: \"rect\" needs"},
        {"two sprites of one name",
         {{kIcons + ".sprites.json",
           R"({"sprites": [{"name": "x", "rect": [0, 0, 8, 8]}, {"name": "x", "rect": [8, 0, 8, 8]}]})"}},
         "two sprites are named x"},
        {"resource named like the index", {{"Resources/rc.bytes", "x"}}, "\"rc\" is the bundle index's name"},
        {"material whose shader is a number",
         {{kFur, R"({"shader": 5})"}},
         "Material " + kFur + ": field 'shader' needs a string"},
        {"material that is no object", {{kFur, "[1]"}}, "Material " + kFur + " is not a JSON object"},
        {"animation clip whose name is a number",
         {{kWave, R"({"name": 5})"}},
         "Animation " + kWave + ": field 'name' needs a string"},
        {"animation clip that is not JSON", {{kWave, "{"}}, "Wave.anim: is not valid JSON"},
        {"animator controller whose parameter type is a number",
         {{kHen, R"({"parameters": [{"name": "speed", "type": 5}], "states": [{"name": "Idle"}]})"}},
         "Animator controller " + kHen + ": field 'parameters[0].type' needs a string"},
        {"animator controller without states",
         {{kHen, R"({"states": []})"}},
         "Animator controller " + kHen + ": field 'states' needs a non-empty list"},
        {"texture the game cannot read",
         {{kIcons, std::string("\x89PNG\r\n", 6)}},
         "Icons.png: the game cannot load it"},
        {"texture larger than the game draws",
         {{kIcons, Read(std::filesystem::path(VUROVIR_SOURCE_DIR) /
                        "fuzz/png/regressions/thirty-thousand-pixels-square.png")}},
         "Texture " + kIcons + " is 30000 x 30000 pixels, more than the 8192"},
        {"TGA texture cut short",
         {{"Assets/ABData/Textures/Skin.tga", std::string(10, '\0')}},
         "Skin.tga: the game cannot load it"},
        {"prefabs that multiply each other past the object limit", PrefabChain(8, 4, 0),
         "Chain0.prefab: makes more than 20000 objects"},
        {"objects nested past the depth limit through a prefab", PrefabChain(2, 1, 64),
         "Chain0.prefab: nests objects deeper than 128 levels"},
        {"prefabs nested past the prefab limit", PrefabChain(18, 1, 0),
         "Chain0.prefab: nests prefabs deeper than 16"},
        {"scene whose prefabs together pass the object limit", WithScene(PrefabChain(9, 3, 0), 3),
         "Home.json: makes more than 20000 objects"},
    };
    for (const Case& c : cases) {
        Files files = SmallContent();
        for (const auto& [path, bytes] : c.changes) {
            // Assignment, not insertion, so a change to a path the small content already has takes
            // its place.
            files[path] = bytes;
        }
        WriteContent(files);
        // Without this a message left by an earlier case could satisfy the check; several cases
        // expect similar text.
        log.lines.clear();
        EXPECT_FALSE(Build()) << c.what;
        EXPECT_TRUE(log.Contains(c.message)) << c.what << "\n"
                                             << (log.lines.empty() ? "" : log.lines.front());
    }
}

// The builder's count of what a prefab makes agrees with the game's own build of it on both sides of
// each limit.
TEST_F(ContentBuilderTest, APrefabShipsExactlyWhenTheGameBuildsItWhole) {
    // `whole` is the verdict expected from both the builder and the game.
    struct Case {
        const char* what;
        Files prefabs;
        bool whole;
    };
    // Pairs on either side of a limit. One root and 19999 instances make 20000 objects. Two
    // prefabs with 63 levels below their tops are 64 + 64 = 128 levels deep. Seventeen prefabs put
    // 16 below the first.
    const Case cases[] = {
        {"as many objects as the limit", PrefabChain(2, 19999, 0), true},
        {"one object more", PrefabChain(2, 20000, 0), false},
        {"objects as deep as the limit through a prefab", PrefabChain(2, 1, 63), true},
        {"one level deeper", PrefabChain(2, 1, 64), false},
        {"prefabs as deep as the limit", PrefabChain(17, 1, 0), true},
        {"one prefab deeper", PrefabChain(18, 1, 0), false},
    };
    for (const Case& c : cases) {
        Files files = SmallContent();
        files.insert(c.prefabs.begin(), c.prefabs.end());
        WriteContent(files);
        log.lines.clear();
        EXPECT_EQ(Build(), c.whole) << c.what << "\n" << (log.lines.empty() ? "" : log.lines.front());

        engine::Runtime::Reset();
        // Every case calls its first prefab Chain0, so a cached one from the case before would be
        // built in place of this one.
        engine::Assets::ClearCache();
        // The game reads the content tree itself here, not the build's output, since the builder
        // turns down half of these cases and the game still has to be tried on them.
        engine::Assets::SetSource(std::make_unique<ContentTreeSource>(root / "content"));
        std::shared_ptr<const engine::Prefab> prefab = engine::Assets::LoadPrefab(kChain + "0");
        ASSERT_TRUE(prefab) << c.what;
        // Drops the builder's lines, so what is in the log afterwards comes from the game's own
        // attempt.
        log.lines.clear();
        const bool built = engine::Instantiate(*prefab) != nullptr;
        // An object alone is not enough: if anything was logged while it was made, the prefab does
        // not count as built whole.
        EXPECT_EQ(built && log.lines.empty(), c.whole) << c.what << "\n"
                                                       << (log.lines.empty() ? "" : log.lines.front());
        engine::Runtime::Reset();
        engine::Assets::ClearCache();
    }
}

TEST_F(ContentBuilderTest, JsonAsDeepAsTheLimitStillShips) {
    Files files = SmallContent();
    // The 255 lists and the object inside them make 256 levels, exactly the limit.
    files["Assets/ABData/Prefabs/Deep.prefab"] = std::string(255, '[') + "{}" + std::string(255, ']');
    WriteContent(files);
    EXPECT_TRUE(Build()) << (log.lines.empty() ? "" : log.lines.front());
}

TEST_F(ContentBuilderTest, ALinkThatLoopsFailsTheBuildWithAClearMessage) {
    for (const std::string folder : {"Assets/ABData/Prefabs", "Scenes", "Resources"}) {
        // Rewriting the tree also removes the link made for the previous folder, so each folder is
        // tried with a single bad link.
        WriteContent(SmallContent());
        const std::filesystem::path links = root / "content" / folder;
        // The link's target is its own name, so following it never reaches a file and the system
        // reports an error.
        std::filesystem::create_symlink("loop", links / "loop");
        log.lines.clear();
        EXPECT_FALSE(Build()) << folder;
        EXPECT_TRUE(log.Contains("cannot look at " + (links / "loop").string())) << folder;
    }
}

// The small content with the game's physics settings and a scene that asks for a navigation mesh: a
// floor with a wall across it that leaves a gap at its east end.
Files WithWalledArena(const std::string& walkableLayer) {
    // "Ground" is the floor's layer and gives the mesh something to walk on. A layer that no
    // object here has, such as "Water", leaves nothing to bake.
    Files files = SmallContent();
    const std::string physics = "Assets/ABData/Settings/Physics.json";
    files[physics] = Read(std::filesystem::path(VUROVIR_SOURCE_DIR) / "content" / physics);
    // The floor spans -10 to 10 in x and z with its top at y 0. The wall is 16 wide around x -2,
    // so it runs from -10 to 6 and leaves 6 to 10 open, far wider than an agent of radius 0.4.
    files["Scenes/Arena.json"] = R"({"objects": [
        {"name": "Navigation", "components": [{"type": "NavMeshSettings", "agentRadius": 0.4,
                                               "walkableLayers": [")" +
                                 walkableLayer + R"("]}]},
        {"name": "Floor", "layer": "Ground", "position": [0, -0.5, 0],
         "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
        {"name": "Wall", "layer": "Wall", "position": [-2, 1.5, 0],
         "components": [{"type": "BoxCollider", "size": [16, 3, 1]}]}]})";
    return files;
}

TEST_F(ContentBuilderTest, ASceneWithNavigationSettingsShipsItsBakedMeshBesideIt) {
    WriteContent(WithWalledArena("Ground"));
    ASSERT_TRUE(Build("first"));
    ASSERT_TRUE(Build("second"));
    EXPECT_EQ(Output("first"), Output("second")) << "the bake is the same every time";
    Play("first");
    engine::Assets::SetSource(Framework::ResourcesLoader::CreateAssetSource(true));
    // Launch has no navigation settings, so no mesh is shipped for it.
    EXPECT_FALSE(engine::Assets::source()->HasScene(engine::NavMesh::MeshAssetName("Launch")));
    engine::NavMesh::LoadSceneMesh("Arena");
    ASSERT_TRUE(engine::NavMesh::HasMesh());
    engine::NavMeshPath path;
    // Both ends lie at x 0, on opposite sides of the wall, so the straight line is blocked and the
    // path has to turn near x 6.
    EXPECT_TRUE(engine::NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, engine::NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
    // A straight path has two corners, its start and its end; a third proves the detour.
    EXPECT_GE(path.corners.size(), 3u) << "round the wall";
    // Loading for a scene without a mesh also drops Arena's, so no scene walks on another's floor.
    engine::NavMesh::LoadSceneMesh("Launch");
    EXPECT_FALSE(engine::NavMesh::HasMesh());
}

TEST_F(ContentBuilderTest, NavigationSettingsOutOfRangeFailTheBuildWithAClearLine) {
    struct Case {
        const char* setting;
        const char* line;
    };
    // The other values in the expected lines, such as cell size 0.2 and climb 0.4, are not set by
    // the scene and come from the defaults.
    const Case cases[] = {
        {R"("cellHeight": 1e-30)", "the cell size 0.2 m and height 1e-30 m must each lie between"},
        {R"("agentHeight": 1e30)", "the agent height 1e+30 m and climb 0.4 m must be positive and at most"},
        {R"("cellSize": 1e-30)", "the cell size 1e-30 m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        Files files = WithWalledArena("Ground");
        std::string& arena = files["Scenes/Arena.json"];
        // 18 is the length of the text found, quotes included. It is put back with the setting
        // after it, so the setting lands inside the NavMeshSettings component.
        arena.replace(arena.find(R"("agentRadius": 0.4)"), 18,
                      std::string(R"("agentRadius": 0.4, )") + c.setting);
        WriteContent(files);
        log.lines.clear();
        EXPECT_FALSE(Build());
        EXPECT_TRUE(log.Contains(c.line)) << (log.lines.empty() ? "" : log.lines.front());
        // Two lines are expected: one says which value is out of range, this one names the scene
        // it came from.
        EXPECT_TRUE(log.Contains("Scenes/Arena.json: its navigation mesh could not be baked"));
    }
}

// A scene that asks for a mesh but has nothing walkable stops the build, so it cannot ship with
// its navigation silently absent.
TEST_F(ContentBuilderTest, ASceneWhoseMeshCannotBeBakedFailsTheBuild) {
    WriteContent(WithWalledArena("Water"));
    EXPECT_FALSE(Build());
    EXPECT_TRUE(log.Contains("Scenes/Arena.json: its navigation mesh could not be baked"));
}

} // namespace
} // namespace Tools
