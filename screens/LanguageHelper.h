#pragma once

#include "screens/ELanguageType.h"

#include <string>
#include <string_view>

namespace Zor {

// The texts shown to the player, by key of the language table.
class LanguageHelper {
public:
    static void SetLaunguage(ELanguageType languageType) { _langType = languageType; }
    // The key's text in the current language, empty when the table holds it empty; the key itself
    // when no row has it, so a missing text shows as its key.
    static std::string GetText(std::string_view id);
    // The language set on the main object, which the templates' language components follow; the
    // lookup's own language when there is no main object.
    static ELanguageType MainLanguage();

private:
    // The language of every lookup.
    static inline ELanguageType _langType = ELanguageType::Ch;
};

} // namespace Zor
