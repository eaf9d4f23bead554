/*
 * Defines the back-end interface's virtual destructor outside the header.
 */
#include "services/analysis/AnalysisSdk.h"

namespace Zor {

AnalysisSdk::~AnalysisSdk() = default;

} // namespace Zor
