#include "screens/LanguageHelper.h"

#include "data/static/SDLaguage.h"

namespace Zor {

std::string LanguageHelper::GetText(std::string_view id) {
    const StaticData::SDLaguage* row = StaticData::SDLaguage::GetData(id);
    if (!row) {
        return std::string(id);
    }
    return _langType == ELanguageType::En ? row->english : row->chinese;
}

} // namespace Zor
