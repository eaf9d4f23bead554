/*
 * Looks up texts by key and tells which language is in use. GetText goes by the value given to
 * SetLaunguage, while MainLanguage prefers the main object's setting and uses that value only
 * without one.
 */
#include "screens/LanguageHelper.h"

#include "data/static/SDLaguage.h"
#include "game/Main.h"

namespace Zor {

std::string LanguageHelper::GetText(std::string_view id) {
    const StaticData::SDLaguage* row = StaticData::SDLaguage::GetData(id);
    if (!row) {
        return std::string(id);
    }
    return _langType == ELanguageType::En ? row->english : row->chinese;
}

ELanguageType LanguageHelper::MainLanguage() {
    const Main* main = Main::Instance.get();
    return main ? static_cast<ELanguageType>(main->languageType) : _langType;
}

} // namespace Zor
