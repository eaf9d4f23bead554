/*
 * Runs the resource manager's update check end to end against a loopback HTTP server, then
 * inspects what it left on disk, in ResourcesLoader's index and in the log. A test puts files into
 * UpdateServer, RunCheck starts a check on a new object and pumps frames until the result callback
 * fires, and the test reads Res and the VersionFile records there. The data folder survives a
 * runtime reset, so a later check in the same test plays the next start of the app. What is held
 * in memory has to be reset by hand for that. The last two tests need no server and cover the file
 * name filter and the byte format.
 */
#include "framework/update/VersionManager.h"
#include "framework/resources/ResourceManager.h"
#include "framework/resources/ResourcesLoader.h"
#include "framework/update/VersionFile.h"
#include "framework/util/Util.h"

#include "engine/assets/ByteWriter.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Settings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/serial/Instantiate.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/net/FramePump.h"
#include "tests/engine/net/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <set>

#include <unistd.h>

using namespace Framework;
namespace fs = std::filesystem;

namespace {

// The decimal form of a hash is also its file name, on the server and in Res, so the literals
// "1001" and "2002" below have to change together with these values.
constexpr uint32_t kBundleA = 1001;
constexpr uint32_t kBundleB = 2002;
// In the new index but not in the update list, so never downloaded.
constexpr uint32_t kBundleC = 3003;
constexpr const char* kNewVersion = "200923.1";

// Builds the bytes of an rc.bytes file: a 32-bit count, then one ResourceItem per hash.
std::string Index(std::initializer_list<uint32_t> hashes) {
    engine::ByteWriter writer;
    writer.WriteI32(static_cast<int32_t>(hashes.size()));
    for (uint32_t hash : hashes) {
        ResourceItem item;
        item.assetHash = hash;
        item.offset = 0;
        item.Write(writer);
    }
    std::string bytes = writer.Take();
    // Works in place on the finished buffer, the count included, so it has to come after the last
    // write and before the bytes are returned.
    Util::E2(std::span(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()));
    return bytes;
}

// Each entry is a hash, the version of that one file and its size. The file versions are
// independent of resVersion, and the test with unchanged file versions relies on that.
std::string List(const std::string& resVersion, std::initializer_list<VersionFileData> entries) {
    VersionFile file;
    file.SetResVersion(resVersion);
    for (const VersionFileData& entry : entries) {
        file.Set(entry);
    }
    return file.Write();
}

// Both arguments are JSON text and go in unquoted. An empty debug leaves the member out instead of
// writing an empty one.
std::string Config(const std::string& online, const std::string& debug = "") {
    std::string text = "{\"Online\": " + online;
    return text + (debug.empty() ? "" : ", \"Debug\": " + debug) + "}";
}

// The white list is JSON text too, while resVersion gets its quotes here. Entry("201000.1") gives
// an empty white list, code version 0 and no forced app update.
std::string Entry(const std::string& resVersion, int codeVersion = 0, bool force = false,
                  const std::string& whiteList = "[]") {
    return "{\"whiteList\": " + whiteList + ", \"resVersion\": \"" + resVersion +
           "\", \"codeVersion\": " + std::to_string(codeVersion) +
           ", \"updateAppForce\": " + (force ? "true" : "false") + "}";
}

// The update-file server: files by path, some failing with 500 on demand, every request counted.
class UpdateServer {
public:
    UpdateServer() {
        // One route catches every path. The handler runs on a thread of the HTTP server while the
        // test thread changes the same containers, hence the lock.
        http.server().Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            // Counted before the lookup, so that requests answered with 404 or 500 count as well.
            // The tests on retries depend on it.
            ++requests[req.path];
            auto found = files.find(req.path);
            // A failing path wins over a stored file: it answers 500 even when there is content
            // for it, and a path that is merely unknown answers 404.
            if (failing.contains(req.path) || found == files.end()) {
                res.status = failing.contains(req.path) ? 500 : 404;
                return;
            }
            res.set_content(found->second, "application/octet-stream");
        });
        // Started last, when the route is in place and the containers it reads are built.
        http.Start();
    }
    void Put(const std::string& path, std::string content) {
        std::lock_guard lock(mutex);
        files[path] = std::move(content);
    }
    // Leaves the stored content alone, so switching the failure off serves the same file again
    // without another Put.
    void Fail(const std::string& path, bool fail) {
        std::lock_guard lock(mutex);
        if (fail) {
            failing.insert(path);
        } else {
            failing.erase(path);
        }
    }
    int Requests(const std::string& path) {
        std::lock_guard lock(mutex);
        // A path nobody has asked for gets a zero entry here, so the answer is 0 and not an error.
        return requests[path];
    }
    // A release of the new version: its list, its index and the bundles A and B.
    void PublishNewVersion() {
        Put("/root/versionConfig.json", Config(Entry(kNewVersion)));
        // The sizes 10 and 30 are only what the list claims. The bodies below have eight bytes
        // each, yet the progress is expected to add up to 40, so it follows the list.
        Put(std::string("/root/") + kNewVersion + "/Android/updatefile.bytes",
            List(kNewVersion, {{kBundleA, kNewVersion, 10}, {kBundleB, kNewVersion, 30}}));
        Put(std::string("/root/") + kNewVersion + "/Android/rc.bytes", Index({kBundleA, kBundleB, kBundleC}));
        Put(std::string("/root/") + kNewVersion + "/Android/1001", "bundle A");
        Put(std::string("/root/") + kNewVersion + "/Android/2002", "bundle B");
    }

    LoopbackHttpServer http;
    // Put, Fail, Requests and the handler hold it around the three containers below.
    std::mutex mutex;
    std::map<std::string, std::string> files;
    std::set<std::string> failing;
    std::map<std::string, int> requests;
};

// Gives each test an empty data folder, its own server and settings that point at it. The helpers
// start checks, end them early and read back the records.
class VersionManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        data = fs::temp_directory_path() / ("vurovir-update-" + std::to_string(::getpid()));
        fs::remove_all(data);
        engine::Application::Init("", data);
        engine::Runtime::Reset();
        ResourcesLoader::Reset();
        // The "/root" here is the prefix of the paths that tests pass to Put, Fail and Requests.
        engine::Settings::SetString(engine::Settings::UpdateServerRoot, server.http.Url("/root"));
        engine::Settings::SetString(engine::Settings::IpEchoUrl, server.http.Url("/ip"));
        // Short timeouts keep a request that gets no answer from holding up a test for long.
        engine::Settings::SetInt(engine::Settings::HttpConnectTimeoutMs, 200);
        engine::Settings::SetInt(engine::Settings::HttpReadTimeoutMs, 200);
        // The body ends in a line break, which the check has to cope with when it compares the
        // address with a white list.
        server.Put("/ip", "203.0.113.7\n");
    }
    void TearDown() override {
        engine::Runtime::Reset();
        ResourcesLoader::Reset();
        engine::Settings::Reset();
        fs::remove_all(data);
    }

    // A fresh resource-manager object with the hot update switched on or off.
    ResourceManager* MakeManager(bool needCheckVersion) {
        owner = engine::GameObject::Create("ResourceManager");
        auto* manager = owner->AddComponent<ResourceManager>();
        // Set on the component before CheckUpdate is called, since the switch is off by default
        // and a check that is off finishes at once.
        manager->_needCheckVersion = needCheckVersion;
        return manager;
    }
    // Starts a check on a fresh resource-manager object.
    void StartCheck() {
        // Without this a second check in the same test would seem finished already, with the
        // result of the first. The progress reports are not cleared and pile up over the checks of
        // one test.
        finished.reset();
        finishedCalls = 0;
        MakeManager(true)->CheckUpdate(
            [this](const DownloadProgress& progress) { progresses.push_back(progress); },
            [this](bool ok) {
                finished = ok;
                ++finishedCalls;
            });
    }
    // Starts a check and ends it, as killing the app would, once the condition holds.
    void RunInterruptedCheck(const std::function<bool()>& until) {
        StartCheck();
        // A failed ASSERT leaves only this helper, not the test that called it, and then the
        // object is not destroyed either.
        ASSERT_TRUE(PumpFramesUntil(until));
        engine::Destroy(owner);
        // One more frame runs after the destruction, before the caller looks at the disk or starts
        // the next check.
        engine::Runtime::Get().Frame(1.0f / 60.0f);
    }
    std::optional<bool> RunCheck() {
        StartCheck();
        // EXPECT, because ASSERT can't be used in a function that returns a value. If no result
        // arrives, the empty optional goes back and fails the caller's comparison with true or
        // false alike.
        EXPECT_TRUE(PumpFramesUntil([&] { return finished.has_value(); }));
        // A second result would show up in the frames after the first.
        for (int i = 0; i < 5; ++i) {
            engine::Runtime::Get().Frame(1.0f / 60.0f);
        }
        EXPECT_EQ(finishedCalls, 1);
        return finished;
    }
    fs::path Res() const { return data / "Res"; }
    // False both for a hash the index doesn't hold and for one whose record did not come from a
    // download.
    bool FromDownload(uint32_t hash) const {
        auto found = ResourcesLoader::rcDic().find(hash);
        return found != ResourcesLoader::rcDic().end() && found->second.fromDownload;
    }
    // Empty both when the file is missing and when VersionFile refuses its bytes, so a test that
    // expects no record doesn't tell the two apart.
    std::optional<VersionFile> Record(std::string_view name) const {
        std::optional<std::string> bytes = engine::ReadWholeFile(Res() / name);
        return bytes ? VersionFile::Read(*bytes) : std::nullopt;
    }
    // Whether the record of the download in progress lists every one of the hashes.
    bool Recorded(std::initializer_list<uint32_t> hashes) const {
        std::optional<VersionFile> temp = Record("download_temp.bytes");
        return temp &&
               std::all_of(hashes.begin(), hashes.end(), [&](uint32_t hash) { return temp->Find(hash); });
    }
    void WriteRes(const std::string& name, std::string_view bytes) {
        fs::create_directories(Res());
        ASSERT_TRUE(engine::WriteFileAtomically(Res() / name, bytes, nullptr));
    }
    // What a finished update of A to the new version leaves behind, code version included.
    void InstallNewVersionOfA() {
        // A real update runs first because it also leaves code.bytes behind. A record written into
        // a bare Res would be lost, as a check that finds no code version clears the folder.
        server.PublishNewVersion();
        ASSERT_EQ(RunCheck(), true);
        engine::Runtime::Reset();
        ResourcesLoader::Reset();
        // Replaces the record of A and B by one that lists A alone. The file of B and the full
        // index stay in Res, so a later check shows whether it goes by the record or by what lies
        // there.
        WriteRes("download.bytes", List(kNewVersion, {{kBundleA, kNewVersion, 10}}));
    }

    fs::path data;
    UpdateServer server;
    // The object of the latest MakeManager call. A further call only points this elsewhere and
    // doesn't destroy the earlier object.
    engine::GameObject* owner = nullptr;
    std::optional<bool> finished;
    int finishedCalls = 0;
    std::vector<DownloadProgress> progresses;
};

TEST_F(VersionManagerTest, FreshInstallDownloadsTheChangedBundlesAndAppliesTheNewIndex) {
    LogCapture log;
    // Res holds a file but no code version here, so the check has to treat it as left by another
    // build and clear it.
    WriteRes("stale", "from an older build");
    server.PublishNewVersion();
    ASSERT_EQ(RunCheck(), true);

    EXPECT_TRUE(log.Contains("clear cache because of new version!!"));
    EXPECT_FALSE(fs::exists(Res() / "stale"));
    EXPECT_EQ(engine::ReadWholeFile(Res() / "1001"), "bundle A");
    EXPECT_EQ(engine::ReadWholeFile(Res() / "2002"), "bundle B");
    EXPECT_TRUE(fs::exists(Res() / "rc.bytes"));
    EXPECT_TRUE(fs::exists(Res() / "code.bytes"));
    EXPECT_FALSE(fs::exists(Res() / "download_temp.bytes"));
    // is_empty throws for a missing path, so this also requires that the TEMP folder is still
    // there.
    EXPECT_TRUE(fs::is_empty(data / "TEMP"));
    std::optional<VersionFile> record = Record("download.bytes");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->resVersion, kNewVersion);
    EXPECT_EQ(record->cnt(), 2);

    EXPECT_TRUE(FromDownload(kBundleA));
    EXPECT_TRUE(FromDownload(kBundleB));
    EXPECT_FALSE(FromDownload(kBundleC)) << "only downloaded bundles take the new index's records";
    // Two reports for two bundles, so the index and the list add none. The last one carries 10 +
    // 30 = 40 of 40, a progress of 1.
    ASSERT_EQ(progresses.size(), 2u);
    EXPECT_FLOAT_EQ(progresses.back().downloadedSize, 40);
    EXPECT_FLOAT_EQ(progresses.back().progress, 1);
}

// With B answering 500 the check neither finishes nor gives up, which leaves time to end it while
// only A is recorded. The second check then has to start from that record.
TEST_F(VersionManagerTest, AnInterruptedDownloadResumesFromItsRecordAndAppliesNothingBefore) {
    server.PublishNewVersion();
    const std::string bundleB = std::string("/root/") + kNewVersion + "/Android/2002";
    server.Fail(bundleB, true);
    // Both halves are needed: A must be on record, and B must have been asked for, so that the
    // check is known to have met the failure.
    RunInterruptedCheck([&] { return Recorded({kBundleA}) && server.Requests(bundleB) > 0; });
    EXPECT_FALSE(finished.has_value());
    EXPECT_FALSE(fs::exists(Res() / "1001")) << "nothing moves into Res before every file has arrived";
    EXPECT_FALSE(fs::exists(Res() / "download.bytes"));
    EXPECT_FALSE(FromDownload(kBundleA));

    server.Fail(bundleB, false);
    const std::string bundleA = std::string("/root/") + kNewVersion + "/Android/1001";
    // Taken after the interrupted check, since that one has already fetched A. Only requests
    // beyond this number count against the resumed check.
    int requestsOfA = server.Requests(bundleA);
    ASSERT_EQ(RunCheck(), true);
    EXPECT_EQ(server.Requests(bundleA), requestsOfA) << "a recorded file is not fetched again";
    EXPECT_EQ(engine::ReadWholeFile(Res() / "1001"), "bundle A");
    EXPECT_EQ(engine::ReadWholeFile(Res() / "2002"), "bundle B");
    EXPECT_TRUE(FromDownload(kBundleA));
    EXPECT_TRUE(FromDownload(kBundleB));
}

// Here the bundles arrive and the index doesn't. The resumed check has no bundle left to fetch,
// and must not take that for a complete update.
TEST_F(VersionManagerTest, AResumedUpdateFetchesTheIndexItNeverGotBeforeCommitting) {
    server.PublishNewVersion();
    const std::string index = std::string("/root/") + kNewVersion + "/Android/rc.bytes";
    server.Fail(index, true);
    RunInterruptedCheck([&] { return Recorded({kBundleA, kBundleB}); });

    // Every bundle is recorded, so only the index is left to fetch; while it keeps failing the new
    // version must not be committed.
    int indexRequests = server.Requests(index);
    // Waits for two further requests: the first shows that the resumed check asks for the index at
    // all, the second that it tries again after a failure. A wrong early result ends the wait as
    // well, so that the next line reports it and not a timeout.
    RunInterruptedCheck([&] { return finished.has_value() || server.Requests(index) > indexRequests + 1; });
    EXPECT_FALSE(finished.has_value());
    EXPECT_FALSE(fs::exists(Res() / "download.bytes"));

    server.Fail(index, false);
    ASSERT_EQ(RunCheck(), true);
    EXPECT_EQ(engine::ReadWholeFile(Res() / "rc.bytes"), server.files.at(index));
    EXPECT_TRUE(FromDownload(kBundleA));
    EXPECT_TRUE(FromDownload(kBundleB));
    std::optional<VersionFile> record = Record("download.bytes");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->resVersion, kNewVersion);
}

// The stored version equals the one on the server, so comparing versions alone would find nothing
// to do. The missing index has to be noticed separately, and only the index fetched.
TEST_F(VersionManagerTest, ACommittedVersionWithoutItsIndexIsRepairedByTheNextCheck) {
    server.PublishNewVersion();
    ASSERT_EQ(RunCheck(), true);
    engine::Runtime::Reset();
    // The loader still holds the records merged by the first check. Without this reset
    // FromDownload would be true whatever the second check does.
    ResourcesLoader::Reset();
    fs::remove(Res() / "rc.bytes");
    const std::string bundleA = std::string("/root/") + kNewVersion + "/Android/1001";
    int requestsOfA = server.Requests(bundleA);

    ASSERT_EQ(RunCheck(), true);
    EXPECT_TRUE(fs::exists(Res() / "rc.bytes"));
    EXPECT_TRUE(FromDownload(kBundleA));
    EXPECT_TRUE(FromDownload(kBundleB));
    EXPECT_EQ(server.Requests(bundleA), requestsOfA) << "the bundles in place are not fetched again";
}

// Each case goes through three checks: one that only prepares Res, one that runs into the blocker,
// and one after the blocker is gone. The record in download.bytes may appear only in the last,
// because it marks the update as complete.
TEST_F(VersionManagerTest, AFileThatCannotBeInstalledFailsTheUpdateAndTheNextCheckFinishesIt) {
    // Each blocker is a folder standing where the update has to write a file.
    const std::pair<const char*, const char*> cases[] = {
        {"1001", "error: can not copy"},
        {"rc.bytes", "error: can not copy"},
        {"download.bytes", "error: can not save"},
    };
    for (const auto& [blocked, logged] : cases) {
        engine::Runtime::Reset();
        ResourcesLoader::Reset();
        fs::remove_all(data);
        server.Fail("/root/versionConfig.json", true);
        // A check that fails at the config still stores the code version. Without it the next
        // check would clear Res and sweep the blocker away with it.
        ASSERT_EQ(RunCheck(), false) << "leaves Res with this build's code version";
        server.Fail("/root/versionConfig.json", false);
        // The inner folder makes the blocker non-empty, so a plain remove of the path can't clear
        // the way for the file.
        fs::create_directories(Res() / blocked / "in the way");
        server.PublishNewVersion();

        LogCapture log;
        engine::Runtime::Reset();
        EXPECT_EQ(RunCheck(), false) << blocked;
        EXPECT_TRUE(log.Contains(logged)) << blocked;
        EXPECT_FALSE(Record("download.bytes")) << blocked;
        // The temporary record outlives the failed install, so the next check can go on from it.
        EXPECT_TRUE(Record("download_temp.bytes")) << blocked;
        EXPECT_FALSE(FromDownload(kBundleA)) << blocked;

        fs::remove_all(Res() / blocked);
        engine::Runtime::Reset();
        ResourcesLoader::Reset();
        EXPECT_EQ(RunCheck(), true) << blocked;
        EXPECT_EQ(engine::ReadWholeFile(Res() / "1001"), "bundle A") << blocked;
        EXPECT_TRUE(fs::exists(Res() / "rc.bytes")) << blocked;
        EXPECT_TRUE(FromDownload(kBundleA)) << blocked;
        EXPECT_TRUE(FromDownload(kBundleB)) << blocked;
        std::optional<VersionFile> record = Record("download.bytes");
        ASSERT_TRUE(record) << blocked;
        EXPECT_EQ(record->resVersion, kNewVersion) << blocked;
    }
}

// Puts one extra member in front of a valid Online entry. Whatever it holds, the update has to go
// through; a broken Debug entry is logged, but it doesn't stop Online from being used.
TEST_F(VersionManagerTest, MembersOfTheConfigBesideOnlineAndDebugAreIgnored) {
    struct Case {
        const char* what;
        std::string member;
        // Empty when no particular message is expected; the test then doesn't look for one.
        std::string logged;
    };
    const Case cases[] = {
        {"a note", "\"note\": \"built on the release machine\"", ""},
        {"a number", "\"revision\": 7", ""},
        {"a list", "\"mirrors\": [\"a\", \"b\"]", ""},
        {"a null", "\"Beta\": null", ""},
        {"a broken entry of another name", "\"Beta\": {\"resVersion\": 5}", ""},
        {"a broken Debug entry", "\"Debug\": \"off\"", "error: version config entry Debug"},
    };
    server.PublishNewVersion();
    for (const Case& c : cases) {
        engine::Runtime::Reset();
        ResourcesLoader::Reset();
        // Makes every case a fresh install, so a bundle taken from the download proves that this
        // case's config was read.
        fs::remove_all(data);
        server.Put("/root/versionConfig.json", "{" + c.member + ", \"Online\": " + Entry(kNewVersion) + "}");
        LogCapture log;
        EXPECT_EQ(RunCheck(), true) << c.what;
        EXPECT_TRUE(FromDownload(kBundleA)) << c.what;
        EXPECT_FALSE(log.Contains("config is null")) << c.what;
        EXPECT_TRUE(c.logged.empty() || log.Contains(c.logged)) << c.what;
    }
}

// The record already carries the server's version, so the check can stop before the file list. It
// still has to merge the stored index, and only for the bundles that the record names.
TEST_F(VersionManagerTest, AnEqualVersionOnlyMergesTheStoredIndex) {
    InstallNewVersionOfA();
    const std::string list = std::string("/root/") + kNewVersion + "/Android/updatefile.bytes";
    // The installation above has already fetched the list, so the count is compared with this and
    // not with zero.
    int listRequests = server.Requests(list);
    ASSERT_EQ(RunCheck(), true);
    EXPECT_EQ(server.Requests(list), listRequests);
    EXPECT_TRUE(FromDownload(kBundleA));
    EXPECT_FALSE(FromDownload(kBundleB)) << "the stored record lists A alone";
}

// The release has a new name, but its list gives A the file version that is already installed.
// Files are compared one by one, so neither a bundle nor the index is needed and only the record
// moves on to 200924.1.
TEST_F(VersionManagerTest, AListWithTheSameFileVersionsDownloadsNothingButStoresTheNewVersion) {
    InstallNewVersionOfA();
    server.Put("/root/versionConfig.json", Config(Entry("200924.1")));
    server.Put("/root/200924.1/Android/updatefile.bytes", List("200924.1", {{kBundleA, kNewVersion, 10}}));
    ASSERT_EQ(RunCheck(), true);
    EXPECT_EQ(server.Requests("/root/200924.1/Android/rc.bytes"), 0);
    std::optional<VersionFile> record = Record("download.bytes");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->resVersion, "200924.1");
}

// Online names a version whose list the server doesn't have, while Debug names the installed one.
// The entry in use therefore shows in whether the 209999.1 list was asked for.
TEST_F(VersionManagerTest, TheDebugEntryServesDevicesOnItsWhiteList) {
    InstallNewVersionOfA();
    const std::string debugEntry = Entry(kNewVersion, 0, false, "[\"203.0.113.7\"]");
    struct DebugCase {
        const char* ip;
        const char* logged;
        bool usesDebug;
    };
    const DebugCase cases[] = {{"203.0.113.7\n", "self ip is 203.0.113.*", true},
                               {"198.51.100.1\n", "self ip is 198.51.100.*", false}};
    for (const auto& [ip, logged, usesDebug] : cases) {
        LogCapture log;
        server.Put("/ip", ip);
        server.Put("/root/versionConfig.json", Config(Entry("209999.1"), debugEntry));
        int listRequests = server.Requests("/root/209999.1/Android/updatefile.bytes");
        engine::Runtime::Reset();
        // The result is left unchecked, since the two cases take different entries and only the
        // choice between them matters here.
        RunCheck();
        EXPECT_TRUE(log.Contains(logged)) << ip;
        EXPECT_FALSE(log.Contains(std::string(ip).substr(0, std::string(ip).size() - 1)))
            << "the address is masked";
        EXPECT_EQ(log.Contains("=======  use online config ===== "), !usesDebug) << ip;
        EXPECT_EQ(server.Requests("/root/209999.1/Android/updatefile.bytes") > listRequests, !usesDebug)
            << ip;
    }
}

struct FailureCase {
    const char* name;
    // An empty text stands for a config request that fails with 500, not for a config with an
    // empty body.
    std::string config;
    std::string logged;
};

// A failed config or list ends the check with false, unlike a failing bundle or index, which is
// asked for again. RunCheck itself verifies that the callback comes only once.
TEST_F(VersionManagerTest, EveryFailedCheckFinishesFalseExactlyOnce) {
    server.PublishNewVersion();
    const FailureCase cases[] = {
        {"ConfigDownloadFails", "", "error: Download version config failed"},
        {"ConfigUnparsable", "{not json", "error:  downloaded version config is null"},
        {"NoOnlineEntry", "{\"Beta\": " + Entry(kNewVersion) + "}", "no Online entry"},
        {"ForcedAppUpdate", Config(Entry(kNewVersion, 7, true)), "a new app is needed"},
        {"ListDownloadFails", Config(Entry("201000.1")), "update file list of 201000.1 failed"},
    };
    for (const FailureCase& failure : cases) {
        LogCapture log;
        // Set both ways in each round, so the failure of the first case doesn't carry over to the
        // next ones.
        server.Fail("/root/versionConfig.json", failure.config.empty());
        server.Put("/root/versionConfig.json", failure.config);
        server.Fail("/root/201000.1/Android/updatefile.bytes", true);
        engine::Runtime::Reset();
        EXPECT_EQ(RunCheck(), false) << failure.name;
        EXPECT_TRUE(log.Contains(failure.logged)) << failure.name;
        EXPECT_FALSE(fs::exists(Res() / "download.bytes")) << failure.name;
    }
}

TEST_F(VersionManagerTest, ChecksAreSkippedOrNotRepeatedAsTheResourceManagerAsks) {
    server.PublishNewVersion();
    ResourceManager* off = MakeManager(false);
    int calls = 0;
    off->CheckUpdate({}, [&](bool ok) {
        finished = ok;
        ++calls;
    });
    // No frame has run since the call, so the callback must have been called from within
    // CheckUpdate.
    EXPECT_EQ(finished, true) << "with the check switched off, at once";
    EXPECT_FALSE(off->versionMgr);
    EXPECT_FALSE(owner->GetComponent<VersionManager>());
    EXPECT_EQ(server.Requests("/root/versionConfig.json"), 0);

    // From here on owner is the new object, so the component checks below look at the manager that
    // is switched on.
    ResourceManager* on = MakeManager(true);
    on->CheckUpdate({}, {});
    VersionManager* first = on->versionMgr.get();
    ASSERT_TRUE(first);
    EXPECT_EQ(owner->GetComponent<VersionManager>(), first) << "on the resource manager's object";
    on->CheckUpdate({}, [&](bool) { ++calls; });
    EXPECT_EQ(on->versionMgr.get(), first);
    std::vector<VersionManager*> managers;
    owner->GetComponents(managers);
    EXPECT_EQ(managers.size(), 1u);
    // The first call passed no callback, so the committed record is the only sign that its check
    // is done.
    EXPECT_TRUE(PumpFramesUntil([&] { return fs::exists(Res() / "download.bytes"); }));
    EXPECT_EQ(server.Requests("/root/versionConfig.json"), 1) << "a second call does nothing";
    // The one call comes from the manager that was switched off. The callback of the repeated
    // CheckUpdate must not add to it.
    EXPECT_EQ(calls, 1) << "nor calls its own callback";
}

// Decodes the component from prefab text, which shows that the member is read under this very name
// and is false when left out.
TEST_F(VersionManagerTest, TheSwitchIsASettingOfTheResourceManagersObjectAndOffByDefault) {
    const std::pair<const char*, bool> cases[] = {
        {R"({"name": "Main", "components": [{"type": "ResourceManager"}]})", false},
        {R"({"name": "Main", "components": [{"type": "ResourceManager", "_needCheckVersion": true}]})", true},
    };
    for (const auto& [json, on] : cases) {
        std::shared_ptr<engine::Prefab> prefab = engine::Prefab::Decode("Main.prefab", json);
        ASSERT_TRUE(prefab);
        engine::GameObject* object = engine::Instantiate(*prefab);
        ASSERT_TRUE(object);
        EXPECT_EQ(object->GetComponent<ResourceManager>()->_needCheckVersion, on) << json;
    }
}

// 4294967295 is the largest 32-bit hash, and one more is refused instead of wrapping to 0. Signs,
// spaces and leading zeros are refused too, so a hash has a single spelling, and no name can hold
// a path separator.
TEST(VersionManagerNameTest, OnlyDecimalHashesAndTheIndexMayBecomeFiles) {
    for (const char* name : {"0", "1001", "4294967295", "rc.bytes"}) {
        EXPECT_TRUE(VersionManager::IsDownloadFileName(name)) << name;
    }
    for (const char* name :
         {"", "0123", "4294967296", "12a", "-1", "+1", " 1", "../1001", "1001/..", "rc.bytes/x"}) {
        EXPECT_FALSE(VersionManager::IsDownloadFileName(name)) << name;
    }
}

TEST(VersionFileTest, RoundTripsAndRefusesBrokenBytes) {
    VersionFile file;
    file.SetResVersion(std::string(200, 'v'));
    file.Set({7, "1.0", 1.5f});
    file.Set({3, "", 0});
    file.Set({7, "1.1", 2.5f});
    std::string bytes = file.Write();
    // The count takes the first four bytes, so the length of the version string starts at index 4.
    // The low seven bits of 200 are 0x48, with the continuation bit 0xC8, and 200 >> 7 leaves
    // 0x01.
    EXPECT_EQ(static_cast<uint8_t>(bytes[4]), 0xC8) << "200 takes two 7-bit groups, lowest first";
    EXPECT_EQ(static_cast<uint8_t>(bytes[5]), 0x01);
    std::optional<VersionFile> back = VersionFile::Read(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->resVersion, file.resVersion);
    ASSERT_EQ(back->cnt(), 2);
    EXPECT_EQ(back->files()[0].hash, 7u) << "a replaced entry keeps its place";
    EXPECT_EQ(back->files()[0].version, "1.1");
    EXPECT_FLOAT_EQ(back->files()[0].size, 2.5f);
    // Every proper prefix, the empty one included, must be refused; a file that was cut short
    // never reads as a shorter list.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        EXPECT_FALSE(VersionFile::Read(std::string_view(bytes).substr(0, cut))) << cut;
    }
    // The length is given because the text holds a zero byte. Read lowest byte first, the count is
    // 2147483647, with one byte left after it.
    EXPECT_FALSE(VersionFile::Read(std::string("\xFF\xFF\xFF\x7F\x00", 5))) << "a count beyond the bytes";
    EXPECT_FALSE(VersionFile::Read(std::string("\xFF\xFF\xFF\xFF\x00", 5))) << "a negative count";
}

} // namespace
