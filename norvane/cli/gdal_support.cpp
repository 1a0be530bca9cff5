#include "gdal_support.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal.h>

#include <mutex>

#include "replacing_file.h"

namespace norvane::cli {

namespace {

// GDAL's blocks kept in memory at most, unless the user set GDAL_CACHEMAX: with it a
// grid's memory does not grow with the grid (GDAL's own default is a share of the
// machine's memory).
constexpr GIntBig kBlockCacheBytes = 16 << 20;

}  // namespace

GdalSession::GdalSession() {
  static std::once_flag registered;
  std::call_once(registered, [] {
    GDALAllRegister();
    if (CPLGetConfigOption("GDAL_CACHEMAX", nullptr) == nullptr) GDALSetCacheMax64(kBlockCacheBytes);
  });
  CPLPushErrorHandler(CPLQuietErrorHandler);
  CPLErrorReset();
}

GdalSession::~GdalSession() { CPLPopErrorHandler(); }

void CheckGdal(bool ok, const ReplacingFile& file) {
  const CPLErr type = CPLGetLastErrorType();
  if (ok && type != CE_Failure && type != CE_Fatal) {
    CPLErrorReset();
    return;
  }
  // The message's first line, without the trailing blanks and stops some drivers add
  // (the netCDF driver goes on with a line naming its source file).
  std::string message = CPLGetLastErrorMsg();
  CPLErrorReset();
  message = message.substr(0, message.find('\n'));
  while (!message.empty() && (message.back() == ' ' || message.back() == '.')) message.pop_back();
  file.Fail(message.empty() ? "GDAL could not write it" : message);
}

}  // namespace norvane::cli
