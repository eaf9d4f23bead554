#pragma once

#include <memory>

namespace Zor {

class DesktopAdPresenter;

// The publisher SDK as the desktop has it: an in-process stand-in of its activity and bridge classes
// behind the Java bridge, answering the game's calls with the messages a phone's SDK sends. The
// authentication and the channel login succeed, the splash advertisement is followed by the resume a
// phone sends when it closes, the exit quits the program, and advertisements go to the presenter.
class DesktopPublisherSdk {
public:
    // Registers the stand-in's activity class with the Java bridge; null: the presenter that shows
    // nothing.
    static void Install(std::shared_ptr<DesktopAdPresenter> presenter = nullptr);
    static void Uninstall();
};

} // namespace Zor
