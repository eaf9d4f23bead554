#include "FuzzSupport.h"

#include "data/docs/LoadSaveSystem.h"
#include "data/docs/SaveJournal.h"
#include "data/docs/userInfo.pb.h"

#include <filesystem>

// The input is a save folder's journal as a crash may have left it, beside a staged file of one
// document; the next load in the folder finishes or drops that save, and the document then saves again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    static const bool ready = [] {
        Framework::LoadSaveSystem::Setup();
        Framework::LoadSaveSystem::Init();
        return true;
    }();
    (void)ready;
    const std::filesystem::path folder = Framework::LoadSaveSystem::savePath();
    fuzz::WriteFile(Framework::SaveJournal::Path(folder), fuzz::Text(data, size));
    fuzz::WriteFile(Framework::SaveJournal::StagedPath(folder / "FUZZ.bytes"), "");
    // Back in the folder as a new run would be: its first load looks at what a crash left.
    Framework::LoadSaveSystem::Init();
    Zor::CommonItemDoc document;
    if (Framework::LoadSaveSystem::LoadMessage(document, "FUZZ")) {
        Framework::LoadSaveSystem::SaveMessage(document, "FUZZ");
    }
    return 0;
}
