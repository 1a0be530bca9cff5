// The file of the magnetic variation table: reading it whole, with the input/output
// error codes and messages the windows show for it.
#pragma once

#include <string>

#include "VariationTable.h"

namespace gridwright {

// The file that LookupVariation reads, in the current directory.
inline constexpr const char* kVariationFileName = "out.dat";

// Message of a table file too large to be held in memory.
inline constexpr const char* kVariationTableTooLarge = "The magnetic variation table is too large for memory";

// The whole contents of the variation file at PATH. A failure to open, read or close it
// raises EInOutError with the code and message of InOutErrorCode and InOutErrorMessage;
// a file larger than half the machine's memory, or one whose contents cannot be
// allocated, raises EInOutError(8, kVariationTableTooLarge).
std::string ReadVariationFile(const std::string& path);

// The checked table of the file at PATH: ReadVariationFile, then TVariationTable.
TVariationTable ReadVariationTable(const std::string& path);

// The cell around LAT, LON (degrees) in the table of the file at PATH, read whole for
// this one lookup. Raises the errors of ReadVariationTable and TVariationTable::Find.
TVariationCell LookupVariationFile(const std::string& path, double lat, double lon);

// LookupVariationFile on kVariationFileName in the current directory.
TVariationCell LookupVariation(double lat, double lon);

// The message of an input/output error CODE: 2 "File not found", 3 "Invalid filename",
// 4 "Too many open files", 5 "File access denied", 100 "Read beyond end of file", 101 "Disk full", 106 "Invalid numeric input", any
// other "I/O error CODE".
std::string InOutErrorMessage(int code);

// The input/output error code of a system error number ERRNUM.
int InOutErrorCode(int errnum);

// The input/output error code of a file that does not exist: "File not found".
inline constexpr int kFileNotFound = 2;

// What the Azimuth window adds to "File not found" when kVariationFileName is missing:
// where it was looked for (DIRECTORY) and how to make one with norvane-cli grid, for the
// table of the 3-degree square around LAT, LON (degrees; held within -90..90 and
// -180..180) at the date YEAR (held within 1600..2029, the dates norvane-cli takes). The
// path in the command is quoted for the shell when it needs to be. For 35.7, 51.4 in
// /home/me and 2026:
//   out.dat in /home/me not found. A table of magnetic variation around point i can be
//   made there with norvane-cli grid, for instance:
//
//   norvane-cli grid --lat 34 37 --lon 50 53 --date 2026 -o /home/me/out.dat
//
//   (norvane-cli(1) describes the command.)
// It ends with a parenthesis, so that the error box adds no full stop to it.
std::string MissingVariationFileAdvice(const std::string& directory, double lat, double lon, int year);

}  // namespace gridwright
