#pragma once

namespace Zor {

// The settings screen. Only its grade rule exists so far, which start-up and the home island use.
class UISettingHandler {
public:
    // The player's grade: the index of the grade row the stored cups have reached.
    static int GetCurGradeIndex();
};

} // namespace Zor
