#include "tests/game/ShippedRunFixture.h"

#include "data/archives/PlayerArchive.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "game/Main.h"
#include "screens/LanguageHelper.h"
#include "screens/notices/UINoticeHandler.h"

#include "engine/ui/widgets/Text.h"

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

namespace Zor {
namespace {

// No write of a single byte lands, as on a full disk, while one lives; reads go on.
class FullDisk {
public:
    FullDisk() {
        ::getrlimit(RLIMIT_FSIZE, &kept_);
        rlimit full = kept_;
        full.rlim_cur = 0;
        // A write over the limit fails with EFBIG instead of ending the process.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &full);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &kept_);
        std::signal(SIGXFSZ, previous_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit kept_{};
    void (*previous_)(int) = SIG_DFL;
};

class SaveFailureToastTest : public ShippedRunFixture {
protected:
    SaveFailureToastTest() : ShippedRunFixture("save-toast") {}
};

// The first launch stores the player's first documents during start-up, before any screen exists: on
// a full disk the player is told once, by a toast that waits until the notice screen opens.
TEST_F(SaveFailureToastTest, TheFirstFailedSaveOfTheRunShowsOneToastWhenTheNoticeScreenOpens) {
    Main* main = nullptr;
    {
        FullDisk full;
        main = BuildLaunch();
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(main->created());
        PlayerArchive::AddGold(5);
    }
    auto* notices = main->uiMgr->GetUIHandler<UINoticeHandler>(Framework::NoticeUI);
    ASSERT_NE(notices, nullptr);
    EXPECT_EQ(notices->waitingCount(), 1u);

    main->uiMgr->OpenUISync(Framework::NoticeUI);
    std::vector<std::string> shown;
    for (int frame = 0; frame < 60 * 4; ++frame) {
        main->uiMgr->Update(kFrame);
        Frames(1);
        engine::Transform* start =
            main->uiMgr->Find(Framework::NoticeUI)->view()->transform()->Find("StartPoint");
        ASSERT_NE(start, nullptr);
        for (engine::Transform* toast : start->children()) {
            const std::string text = toast->gameObject()->GetComponentInChildren<engine::Text>(true)->text();
            if (std::find(shown.begin(), shown.end(), text) == shown.end()) {
                shown.push_back(text);
            }
        }
    }
    const std::string told = LanguageHelper::GetText("UINotice_SaveFailed");
    EXPECT_NE(told, "UINotice_SaveFailed");
    EXPECT_EQ(shown, std::vector<std::string>{told});
}

} // namespace
} // namespace Zor
