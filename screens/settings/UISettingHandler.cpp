#include "screens/settings/UISettingHandler.h"

#include "data/archives/PlayerArchive.h"
#include "data/static/SDGrade.h"

namespace Zor {

int UISettingHandler::GetCurGradeIndex() {
    return StaticData::SDGrade::GetCurGradeIndex(PlayerArchive::cups());
}

} // namespace Zor
