#pragma once

#include "services/analysis/UserData.h"

#include "engine/scene/Behaviour.h"

#include <functional>
#include <memory>

namespace Zor {

class NimBrelAnalysisData;

// The demonstration of the maker's analytics client, on its test scene with the buttons "Ad1", "Ad2",
// "Boot", "Clear" and "Custome" under it. The game itself never sends through that client.
class AnalysisSmaple : public engine::Behaviour {
public:
    static constexpr const char* kChannel = "taptap";
    static constexpr const char* kGameId = "yard_raid";
    static constexpr const char* kVersion = "1.0.1";
    static constexpr const char* kSampleUserId = "100001";

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Makes the record and the back end, then posts the launch and logs the sample user in. Once per
    // demonstration: a second back end would post every event twice.
    void Boot();
private:
    // Registers the sample user when there is none, then fills in the user and posts the login.
    void Login();
    // Binds the named button under this object to the action; a missing one is an error line.
    void Bind(const char* name, std::function<void()> action);

    UserData _userData;
    // The record handed to the back end at Boot; the login fills in the user.
    std::shared_ptr<NimBrelAnalysisData> _record;
    // The buttons are bound (only on the first enable).
    bool _bound = false;
    // Boot ran.
    bool _booted = false;
};

} // namespace Zor
