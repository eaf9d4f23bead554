#pragma once

namespace Framework {

// How far the download of an update has got, in the unit of the version files' sizes.
struct DownloadProgress {
    float downloadedSize = 0;
    float totalSize = 0;
    // downloadedSize / totalSize.
    float progress = 0;
};

} // namespace Framework
