#pragma once

#include <string>

// Tells the player why the game will not run: a message box of the desktop when the game runs in a
// window, and always a line on stderr, which is all a headless run has.
class StartupAlert {
public:
    // The text's lines are the box's, which does not wrap them; on stderr they join into one line.
    static void Show(const std::string& text, bool windowed);
};
