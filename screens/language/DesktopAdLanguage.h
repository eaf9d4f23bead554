#pragma once

#include "screens/LanguageHelper.h"
#include "services/desktop/DesktopAdTexts.h"

namespace Zor {

// The language the game is played in, as the desktop stand-in's advertisements speak it.
inline DesktopAdTexts::Language DesktopAdLanguage() {
    return LanguageHelper::MainLanguage() == ELanguageType::Ch ? DesktopAdTexts::Language::Chinese
                                                               : DesktopAdTexts::Language::English;
}

} // namespace Zor
