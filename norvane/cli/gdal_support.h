// GDAL in norvane-cli: its drivers registered once, its messages kept off the terminal
// while a command works with it, and its failures raised as exceptions.
#pragma once

#include <string>

namespace norvane::cli {

class ReplacingFile;

// While one lives, GDAL is ready (its drivers registered, its block cache bounded) and
// its messages in this thread go only to its last-error state, from which CheckGdal
// reads them: the command writes its own messages.
class GdalSession {
 public:
  GdalSession();
  ~GdalSession();
  GdalSession(const GdalSession&) = delete;
  GdalSession& operator=(const GdalSession&) = delete;
};

// Raises the write error of FILE (ReplacingFile::Fail) with GDAL's last message when
// OK is false or GDAL has recorded a failure since its last error reset, which this
// call then makes.
void CheckGdal(bool ok, const ReplacingFile& file);

}  // namespace norvane::cli
