// The World Magnetic Model coefficient file (.COF), as NOAA and the BGS publish each
// model: a first line with the epoch, the model's name and its release date,
//     2025.0            WMM-2025        11/13/2024
// then one line a term, n m g h gdot hdot (the Schmidt semi-normalised Gauss
// coefficients of degree n and order m in nT and their secular variation in nT/year,
// for n = 1, 2, ... and within each n for m = 0 ... n, h and hdot 0 where m = 0),
//   1  0  -29351.8       0.0       12.0        0.0
// and a line of nines that ends the model. The reference radius is 6371.2 km and the
// positions are geodetic on WGS 84, as for every World Magnetic Model.
//
// The reader is strict: a file that is not such a model is refused with a message naming
// the file, the line and what is wrong, never read as something else. It takes any
// degree from 1 to 133 (WMMHR2025's), a file of at most 1 MiB (WMMHR2025's is 534 kB).
// Numbers are read as the nearest double to their decimal text, as a C++ literal is, so
// that a model read from its file holds the very values of the one compiled from it.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace norvane {

// The largest file read, bytes, and the highest degree taken.
inline constexpr std::size_t kLargestCofFile = 1024 * 1024;
inline constexpr int kLargestCofDegree = 133;

// The epochs taken, decimal years: the years of spherical-harmonic models with secular
// variation, far wider than those of any World Magnetic Model.
inline constexpr double kEarliestCofEpoch = 1900.0;
inline constexpr double kLatestCofEpoch = 2100.0;

// A file that is no model: "FILE:LINE: what is wrong", or "FILE: why it is not read".
struct CofFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The contents of a coefficient file.
struct CofModel {
  std::string name;           // the model's name from the first line, "WMM-2025"
  double epoch = 0;           // decimal year; a whole year or a binary fraction of one
  std::string releaseDate;    // as written, MM/DD/YYYY: "11/13/2024"
  int degree = 0;             // of the file's terms, 1 .. kLargestCofDegree
  std::vector<double> main;     // g and h, nT, in the models' order g(1,0), g(1,1),
                                // h(1,1), g(2,0), ...: degree (degree + 2) values
  std::vector<double> secular;  // gdot and hdot, nT/year, in the same order
};

// The model TEXT holds (the whole file; lines end at LF, CR LF or CR; fields are
// separated by blanks and tabs). FILE_NAME names the file in the messages. Raises
// CofFileError naming the line: no header (epoch, name, release date), an epoch outside
// kEarliestCofEpoch .. kLatestCofEpoch or not held exactly as a 32-bit float, a term
// line that does not parse (six fields: two whole numbers and four decimals), a number
// that is not finite, a term out of order (each degree in turn, its orders 0 .. n) or
// out of range (n above kLargestCofDegree, m above n), h or hdot not 0 where m = 0,
// missing terms (a degree cut short at the end line), no end line, or anything but
// blank lines and more lines of nines after it. An end line is nothing but nines, at
// least four of them.
CofModel ParseCofText(std::string_view text, std::string_view fileName);

// The model in the file PATH (ParseCofText, the file named by PATH as given). Raises
// CofFileError also when the file cannot be opened or read, is not a regular file (a
// folder, a device, a pipe) or is larger than kLargestCofFile. Reads no further than one
// byte past that bound.
CofModel ReadCofFile(const std::string& path);

}  // namespace norvane
