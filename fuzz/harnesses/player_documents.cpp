#include "FuzzSupport.h"

#include "data/docs/LoadSaveSystem.h"
#include "data/docs/userInfo.pb.h"

#include <memory>

// The first byte picks a document; the rest is its save file as found on disk, and after the
// separator line its backup. A document that loads is saved again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    if (size == 0) {
        return 0;
    }
    static const bool ready = [] {
        Framework::LoadSaveSystem::Setup();
        Framework::LoadSaveSystem::Init();
        return true;
    }();
    (void)ready;
    std::unique_ptr<google::protobuf::Message> documents[] = {
        std::make_unique<Zor::UserInfoDoc>(),   std::make_unique<Zor::AdsInfoDoc>(),
        std::make_unique<Zor::BattleCardDoc>(), std::make_unique<Zor::CommonItemDoc>(),
        std::make_unique<Zor::SettingDoc>(),    std::make_unique<Zor::WeaponDoc>(),
        std::make_unique<Zor::HomeDoc>(),       std::make_unique<Zor::DressDoc>()};
    google::protobuf::Message& document = *documents[data[0] % std::size(documents)];
    fuzz::Split input = fuzz::SplitAt(fuzz::Text(data + 1, size - 1));
    const std::filesystem::path file = Framework::LoadSaveSystem::savePath() / "FUZZ.bytes";
    std::filesystem::remove(std::filesystem::path(file.string() + ".broken"));
    fuzz::WriteFile(file, input.first);
    fuzz::WriteFile(file.string() + ".bak", input.second);
    if (Framework::LoadSaveSystem::LoadMessage(document, "FUZZ")) {
        Framework::LoadSaveSystem::SaveMessage(document, "FUZZ");
    }
    return 0;
}
