#pragma once

#include "framework/events/Callback.h"

#include "engine/task/Task.h"

#include <string>

namespace Zor {

// What start-up, the resume and the back key ask of the platform services: the publisher hub and its
// bridge, the splash advertisement and the real-name step. The desktop has no publisher, so every step
// passes at once; the consent is the player's own, read from the player records.
class StartupServices {
public:
    StartupServices();
    virtual ~StartupServices();

    // The hub's set-up at creation.
    virtual void Init() {}
    // The privacy consent has been given, or nobody can be asked for it.
    virtual bool privacyAgress() const;
    // The hub's privacy request, made once the dialog stored the consent.
    virtual void RequestPrivacy() {}
    // Marks the run as the first since install (no consent stored yet).
    virtual void SetFirstEnter() { firstEnter = true; }
    // The publisher's post-initialisation and login; start-up waits until it ends.
    virtual engine::Task PostInit();
    // A login session exists and was refused: start-up goes no further.
    virtual bool LoginRefused() const { return false; }
    // The real-name verification; onPass runs once the player may play.
    virtual void RealNameAuth(const std::string& userId, Framework::Callback<> onPass);
    // The publisher bridge is showing its splash; EndShowSplash ends it.
    virtual bool IsShowingSplash() const { return false; }
    virtual void EndShowSplash() {}
    // The splash advertisement shown when the game comes back to the foreground.
    virtual void PlaySplashAds() {}
    // The publisher's exit, on the back key and at quit; the desktop quits the application.
    virtual void ExitGame();

    // Set when no consent was stored at creation.
    bool firstEnter = false;
    // The consent dialog can be answered: only with a window; headless runs go on without it.
    bool askConsent;
};

} // namespace Zor
