// Files for GDAL's writers whose every write is checked. Some of GDAL's drivers (its
// GeoJSON writer among them) do not look at what their writes return, so a disk that
// fills up, or a file size limit, would leave a short file that looks complete. A
// driver given CheckedGdalPath(path) writes the same file through this program's own
// calls, which keep the first failure for WrittenWithoutFailure.
#pragma once

#include <string>

namespace norvane::cli {

// The name under which GDAL writes the file PATH through the checked calls.
std::string CheckedGdalPath(const std::string& path);

// Empty when every write, flush and close of PATH through its checked name succeeded
// since the last call for PATH; else the reason of the first failure ("File too large").
// Forgets PATH's failures.
std::string CheckedGdalFailure(const std::string& path);

}  // namespace norvane::cli
