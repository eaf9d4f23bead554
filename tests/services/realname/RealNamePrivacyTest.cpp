#include "RealNameFixture.h"

#include <fstream>
#include <iterator>

namespace Zor {
namespace {

using RealNamePrivacyTest = RealNameTest;

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A minor's first launch, with a wrong try and a busy reply on the way, then a second launch from the
// cached pair: every kind of line the step writes. Nothing that identifies the player (the pair, the
// user id, the age the service told) nor the game secret may reach the log or a file of the data
// folder, where only the protected store may hold the pair, encrypted.
TEST_F(RealNamePrivacyTest, NoPersonalDatumOrSecretReachesTheLogOrAFileOfTheDataFolder) {
    const std::string name = "赵子龙";
    const std::string card = "51010420090815421X";
    const std::string ageReply = R"("age":13)";
    service.Know(name, card, 13);
    StartStep();
    ASSERT_TRUE(PumpUntil([] { return Shown("RealNameCheckPanel"); }));
    Submit(name, "51010420090815421");
    ASSERT_TRUE(PumpUntil([] { return Shown("Dialog"); }));
    Frames(90);
    ASSERT_FALSE(Shown("Dialog"));
    service.authReply = FakeVerificationService::Reply{200, R"({"code":"112008"})"};
    Submit(name, card);
    ASSERT_TRUE(PumpUntil([] { return Shown("Dialog"); }));
    Frames(AntiAddictionSDK::Instance()->ReConnetime * 60 + 2);
    service.authReply.reset();
    Submit(name, card);
    ASSERT_TRUE(PumpUntil([] { return Shown("childTipPanel"); }));
    NewLaunch();
    StartStep();
    ASSERT_TRUE(PumpUntil([] { return Shown("childTipPanel"); }));
    ASSERT_EQ(service.StatusBodies().size(), 2u) << "both launches were told the age";

    const std::vector<std::string> secrets = {name,     card,     "51010420090815421", userId, kSecret,
                                              ageReply, "\"age\""};
    for (const std::string& line : log.lines) {
        for (const std::string& secret : secrets) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
    engine::Log::CloseFile();
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        ++files;
        const std::string content = ReadAll(entry.path());
        for (const std::string& secret : secrets) {
            EXPECT_EQ(content.find(secret), std::string::npos) << entry.path() << " holds " << secret;
        }
    }
    EXPECT_GE(files, 3u) << "the log, the preferences and the protected store were read";
    EXPECT_TRUE(log.Contains("[RealName] real name info json: received"));
}

} // namespace
} // namespace Zor
