#pragma once

namespace Zor {

// The analytics back ends the maker's client can drive.
enum class AnalysisSdkType { None = 0, UMeng = 1, Nimbrel = 2, Max = 3 };

} // namespace Zor
