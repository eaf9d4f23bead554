/*
 * Builds small bundles, encoded or written by hand, and checks how they come back from memory,
 * from an offset in a larger file, through the background read queue and behind BundleSource,
 * along with the lookup of built-in resource files. Bad bundles have to give null plus an error,
 * returned in a string when decoding from memory and logged when loading from a file. An async
 * open has two stages, a read on the worker and a hand-over in Runtime::Frame, so tests wait for
 * the queue before the frame that should finish a request.
 */
#include "../core/LogCapture.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/assets/BuiltinResources.h"
#include "engine/assets/BundleReadQueue.h"
#include "engine/assets/BundleSource.h"
#include "engine/assets/ByteWriter.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Application.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace engine {
namespace {

// The first asset's bytes contain a zero, so the view is given its length of 6; without it the
// view would end after the four bytes before the zero.
std::string TwoAssets() {
    const BundleAsset assets[] = {
        {"Assets/ABData/Textures/UI/Icons.png", "texture", std::string_view("\x89PNG\0\1", 6)},
        {"coin", "sprite", R"({"rect": [0, 0, 8, 8]})"},
    };
    return AssetBundle::Encode(assets);
}

// The process id in the folder name keeps test processes that run at the same time out of each
// other's files. The log capture spans the whole test, so a check for an empty log covers
// everything done up to that point.
class AssetBundleFileTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The stream is a temporary, so the file is flushed and closed before the path is returned and
    // can be opened at once. Folders inside the name are not created here.
    std::filesystem::path Write(const std::string& name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return folder / name;
    }

    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vurovir-bundles-" + std::to_string(::getpid()));
    LogCapture log;
};

TEST(AssetBundleTest, KeepsNamesTypesAndBytesInOrder) {
    std::string error;
    std::unique_ptr<AssetBundle> bundle = AssetBundle::Decode(TwoAssets(), error);
    ASSERT_TRUE(bundle) << error;
    ASSERT_EQ(bundle->assets().size(), 2u);
    EXPECT_EQ(bundle->assets()[0].name, "Assets/ABData/Textures/UI/Icons.png");
    EXPECT_EQ(bundle->assets()[0].bytes, std::string_view("\x89PNG\0\1", 6));
    EXPECT_EQ(bundle->assets()[1].type, "sprite");
    EXPECT_EQ(bundle->Find("coin"), &bundle->assets()[1]);
    EXPECT_EQ(bundle->Find("Coin"), nullptr) << "names compare exactly";
}

// Asking for a view of another kind gives null. Asking twice for the right one gives the same
// object, so callers share one decoded prefab. Content that does not parse gives null and a log
// line with the asset's name.
TEST(AssetBundleTest, TypedViewsFollowTheAssetKindAndAreDecodedOnce) {
    const BundleAsset prefab("Hat", "prefab", R"({"name": "Hat"})");
    EXPECT_FALSE(prefab.As<TextAsset>()) << "a prefab is no text asset";
    std::shared_ptr<Prefab> first = prefab.As<Prefab>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->root["name"], "Hat");
    EXPECT_EQ(prefab.As<Prefab>(), first);

    LogCapture log;
    EXPECT_FALSE(BundleAsset("Broken", "prefab", "{").As<Prefab>());
    EXPECT_TRUE(log.Contains("Prefab is not a JSON object tree: Broken"));
}

TEST(AssetBundleTest, RefusesHostileHeadersAndLengths) {
    auto Bundle = [](auto&& fill) {
        ByteWriter writer;
        fill(writer);
        return writer.Take();
    };
    // Writes the 16 bytes in front of the asset count: 4 of magic, 4 of version and 8 of size. The
    // size is that of the whole bundle, these 16 bytes included.
    auto Header = [](ByteWriter& writer, uint64_t size) {
        writer.WriteBytes(AssetBundle::kMagic);
        writer.WriteU32(AssetBundle::kFormatVersion);
        writer.WriteU64(size);
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    };
    // Apart from the defect it is named for, each handmade bundle is well formed up to that point,
    // so the expected text shows which check refused it.
    const Case cases[] = {
        {"empty", "", "not a bundle"},
        {"wrong magic", "ABCD" + TwoAssets().substr(4), "not a bundle"},
        {"future version", Bundle([](ByteWriter& w) {
             // The bytes end right after the version, yet the version is what gets reported, so it
             // is checked before the size is needed.
             w.WriteBytes("VVBN");
             w.WriteU32(2);
         }),
         "version 2"},
        {"size beyond the bytes", Bundle([&](ByteWriter& w) {
             Header(w, 1000);
             w.WriteU32(0);
         }),
         "does not match"},
        {"no assets", Bundle([&](ByteWriter& w) {
             // 16 header bytes and 4 for the count make 20, so the size is right and the zero
             // count is what gets refused.
             Header(w, 20);
             w.WriteU32(0);
         }),
         "holds no assets"},
        {"count beyond the bytes", Bundle([&](ByteWriter& w) {
             Header(w, 20);
             w.WriteU32(0xFFFFFFFF);
         }),
         "count larger"},
        {"name beyond the bytes", Bundle([&](ByteWriter& w) {
             // 20 bytes up to the count plus 4 + 8 + 4 for one asset's fields make 36, so size and
             // count pass. The name length is close to the 32-bit limit: added to the position 24
             // in 32 bits it would wrap to 8 and seem to fit.
             Header(w, 36);
             w.WriteU32(1);
             w.WriteU32(0xFFFFFFF0);
             w.WriteU64(0);
             w.WriteU32(0);
         }),
         "truncated"},
        {"stray bytes", TwoAssets() + "x", "does not match"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AssetBundle::Decode(c.bytes, error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

// Covers the empty input up to one byte short of the full bundle, so a cut inside the header, the
// asset fields or the contents is refused alike.
TEST(AssetBundleTest, EveryTruncationIsRefused) {
    const std::string bytes = TwoAssets();
    for (size_t length = 0; length < bytes.size(); ++length) {
        std::string error;
        EXPECT_FALSE(AssetBundle::Decode(bytes.substr(0, length), error)) << length;
    }
}

// The first bundle's length is the second one's offset. Loading at offset 0 also works although
// more bytes follow, so a file load reads just the declared size, whereas decoding from memory
// refuses extra bytes.
TEST_F(AssetBundleFileTest, OpensABundleAtItsOffsetInACombinedFile) {
    const std::string first = TwoAssets();
    const std::string second = AssetBundle::Encode(std::vector<BundleAsset>{{"rows", "text", "1\t2"}});
    std::filesystem::path combined = Write("main.d", first + second);
    std::unique_ptr<AssetBundle> bundle = AssetBundle::LoadFromFile(combined, first.size());
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->assets().front().bytes, "1\t2");
    EXPECT_EQ(AssetBundle::LoadFromFile(combined, 0)->assets().size(), 2u);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(AssetBundleFileTest, AMissingOrShortFileIsAnErrorNamingIt) {
    std::filesystem::path combined = Write("main.d", TwoAssets());
    std::filesystem::path cut = Write("cut", TwoAssets().substr(0, 30));
    struct Case {
        std::filesystem::path file;
        uint64_t offset;
        std::string error;
    };
    // Offset 5 lands inside the header, so the size is taken from the wrong bytes and the
    // complaint is about what it declares. The 30-byte file has a complete header, but that
    // declares more than the file holds.
    const Case cases[] = {
        {folder / "absent", 0, "absent at offset 0 can not be opened"},
        {combined, 1u << 30, "lies beyond the end of the file"},
        {combined, 5, "declares"},
        {cut, 0, "declares"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(AssetBundle::LoadFromFile(c.file, c.offset)) << c.error;
        EXPECT_TRUE(log.Contains(c.error)) << c.error;
    }
}

// The worker reads the file by itself; the main thread takes the bundle over at the next frame.
TEST_F(AssetBundleFileTest, AnAsyncOpenIsReadAheadAndHandedOverAtTheNextFrame) {
    Runtime::Reset();
    const std::filesystem::path file = Write("one", TwoAssets());
    std::shared_ptr<AssetBundleCreateRequest> request = AssetBundle::LoadFromFileAsync(file, 0);
    // Waiting first makes the next check meaningful: the read is finished, so the request is open
    // for want of a frame and not because the disk was slow.
    BundleReadQueue::Get().WaitUntilRead();
    EXPECT_FALSE(request->isDone()) << "only a frame hands a bundle over";
    // Has to come after the wait, or the worker might find no file. With it gone, the frame can
    // succeed only from bytes already in memory.
    std::filesystem::remove(file);
    Runtime::Get().Frame(1.0f / 60.0f);
    ASSERT_TRUE(request->isDone());
    ASSERT_TRUE(request->assetBundle) << "the file was read before the frame";
    EXPECT_EQ(request->assetBundle->assets().size(), 2u);
    EXPECT_TRUE(log.lines.empty());
    Runtime::Reset();
}

// While the worker is stuck opening a pipe that nobody writes to, frames go on. Should a frame itself
// wait for the open, the writer lets it through after a long while, so the test fails, not hangs.
TEST_F(AssetBundleFileTest, FramesGoOnWhileAnAsyncOpenWaitsForTheDisk) {
    Runtime::Reset();
    const std::filesystem::path pipe = folder / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::mutex mutex;
    std::condition_variable framesRan;
    bool ran = false;
    // Opening a pipe for reading blocks until someone opens it for writing, so this thread decides
    // when the worker gets on. It closes the pipe without writing, which leaves the worker with no
    // bytes to read.
    std::thread writer([&] {
        {
            // The flag is tested under the lock, so a notification sent before this thread starts
            // waiting is not lost. The inner scope gives the mutex back before the open below,
            // which can block.
            std::unique_lock lock(mutex);
            framesRan.wait_for(lock, std::chrono::seconds(30), [&] { return ran; });
        }
        const int fd = ::open(pipe.c_str(), O_WRONLY);
        if (fd >= 0) {
            ::close(fd);
        }
    });
    std::shared_ptr<AssetBundleCreateRequest> request = AssetBundle::LoadFromFileAsync(pipe, 0);
    for (int i = 0; i < 3; ++i) {
        Runtime::Get().Frame(1.0f / 60.0f);
    }
    // Read before the writer is released, as the answer counts only while the worker is stuck. It
    // is checked after the join, when the thread is out of the way.
    const bool doneWhileStuck = request->isDone();
    {
        std::lock_guard lock(mutex);
        ran = true;
    }
    framesRan.notify_one();
    writer.join();
    EXPECT_FALSE(doneWhileStuck);

    BundleReadQueue::Get().WaitUntilRead();
    EXPECT_TRUE(log.lines.empty()) << "errors are logged on the main thread, at the hand-over";
    Runtime::Get().Frame(1.0f / 60.0f);
    ASSERT_TRUE(request->isDone());
    EXPECT_FALSE(request->assetBundle);
    EXPECT_TRUE(log.Contains("pipe at offset 0 could not be read"));
    Runtime::Reset();
}

// Each bundle differs in name and length, bundle 2 being "asset 2" with 200 bytes, so swapped
// results would show. One frame hands over all 25 requests, and the absent file among them fails
// alone, with a single log line.
TEST_F(AssetBundleFileTest, ManyAsyncOpensAtOnceEachGetTheirOwnBundle) {
    Runtime::Reset();
    constexpr int kBundles = 24;
    std::string combined;
    std::vector<uint64_t> offsets;
    for (int i = 0; i < kBundles; ++i) {
        // Taken before the bundle is appended, so it is where this bundle will start.
        offsets.push_back(combined.size());
        const std::string bytes(i * 100, 'x');
        const BundleAsset asset("asset " + std::to_string(i), "text", bytes);
        combined += AssetBundle::Encode(std::span(&asset, 1));
    }
    const std::filesystem::path file = Write("main.d", combined);
    std::vector<std::shared_ptr<AssetBundleCreateRequest>> requests;
    for (uint64_t offset : offsets) {
        requests.push_back(AssetBundle::LoadFromFileAsync(file, offset));
    }
    std::shared_ptr<AssetBundleCreateRequest> missing = AssetBundle::LoadFromFileAsync(folder / "absent", 0);
    BundleReadQueue::Get().WaitUntilRead();
    Runtime::Get().Frame(1.0f / 60.0f);
    for (int i = 0; i < kBundles; ++i) {
        ASSERT_TRUE(requests[i]->isDone()) << i;
        ASSERT_TRUE(requests[i]->assetBundle) << i;
        EXPECT_EQ(requests[i]->assetBundle->assets().front().name, "asset " + std::to_string(i));
        EXPECT_EQ(requests[i]->assetBundle->assets().front().bytes.size(), static_cast<size_t>(i * 100));
    }
    ASSERT_TRUE(missing->isDone());
    EXPECT_FALSE(missing->assetBundle);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"error: Bundle " + (folder / "absent").string() +
                                                   " at offset 0 can not be opened"}));
    Runtime::Reset();
}

TEST_F(AssetBundleFileTest, TheBundleSourceServesAssetsAndScenesFromShippedFiles) {
    std::filesystem::path combined = Write("main.d", TwoAssets());
    const std::string scenes =
        AssetBundle::Encode(std::vector<BundleAsset>{{"Launch", "scene", R"({"objects": []})"}});
    // The function tells which file and offset hold an asset, and the asset is then found in that
    // bundle by the same path. No location means no asset. Scenes come from the separate bundle
    // given second.
    BundleSource source(
        [&](const std::string& path) -> std::optional<BundleSource::Location> {
            if (path != "Assets/ABData/Textures/UI/Icons.png") {
                return std::nullopt;
            }
            return BundleSource::Location{combined, 0};
        },
        Write("scenes.d", scenes));
    EXPECT_EQ(source.ReadAsset("Assets/ABData/Textures/UI/Icons.png"), std::string("\x89PNG\0\1", 6));
    EXPECT_FALSE(source.ReadAsset("Assets/ABData/Other.png"));
    EXPECT_TRUE(source.HasScene("Launch"));
    EXPECT_FALSE(source.HasScene("Home"));
    EXPECT_EQ(source.ReadScene("Launch"), R"({"objects": []})");

    // Ten bytes are less than a header, so the scene bundle fails to load and is logged, while the
    // source itself still answers. Without a locating function, asset reads come back
    // empty-handed.
    BundleSource broken(nullptr, Write("bad-scenes.d", scenes.substr(0, 10)));
    EXPECT_FALSE(broken.HasScene("Launch"));
    EXPECT_FALSE(broken.ReadAsset("Assets/ABData/Textures/UI/Icons.png"));
    EXPECT_TRUE(log.Contains("bad-scenes.d at offset 0"));
}

TEST_F(AssetBundleFileTest, BuiltInResourcesAreFilesOfOneFolderByName) {
    // The content path is shared by the whole process, and this folder is deleted after the test,
    // so the old path is put back at the end.
    const std::filesystem::path saved = Application::contentPath();
    Application::SetContentPath(folder);
    std::filesystem::create_directories(folder / "Resources");
    Write("Resources/dirtworlds", "a,b,");
    // This file really exists one level above Resources, so getting nothing for "../secret" shows
    // that the name was refused and not simply missing.
    Write("secret", "x");
    EXPECT_EQ(BuiltinResources::Load("dirtworlds"), "a,b,");
    EXPECT_FALSE(BuiltinResources::Load("absent"));
    EXPECT_FALSE(BuiltinResources::Load("../secret"));
    EXPECT_FALSE(BuiltinResources::Load(".."));
    Application::SetContentPath(saved);
}

} // namespace
} // namespace engine
