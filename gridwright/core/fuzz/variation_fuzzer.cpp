// libFuzzer target for the magnetic variation table: the first four bytes choose the
// point (two 16-bit numbers, 1/256 degree each), the rest is the file's contents.
// A cell that comes back must hold real rows around the point; any failure other
// than the calculator's own errors, and any sanitizer report, is a finding.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Errors.h"
#include "VariationFile.h"

namespace {

using namespace gridwright;

double Coordinate(const std::uint8_t* p) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8))) / 256.0;
}

bool IsFieldOf(const std::vector<TVariationRow>& rows, const std::string& text) {
  for (const TVariationRow& r : rows)
    if (r.Lat == text || r.Lon == text || r.Declination == text || r.Inclination == text) return true;
  return false;
}

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const double lat = Coordinate(data);
  const double lon = Coordinate(data + 2);
  const std::string_view contents(reinterpret_cast<const char*>(data + 4), size - 4);

  try {
    ParseDmsText(std::string(contents.substr(0, 20)));
  } catch (const ECalcError&) {
  }
  const std::vector<TVariationRow> rows = ReadVariationRows(contents);
  for (const TVariationRow& r : rows)
    Check(r.Lat.size() <= 15 && r.Lon.size() <= 15 && r.Declination.size() <= 15 &&
          r.Inclination.size() <= 15);
  try {
    const TVariationCell c = LookupVariationIn(contents, lat, lon);
    for (const std::string* t : {&c.pmax, &c.pmin, &c.pmalma, &c.pmalmi, &c.pmilma, &c.pmilmi,
                                 &c.pmalmad, &c.pmalmid, &c.pmilmad, &c.pmilmid, &c.pmalmai,
                                 &c.pmalmii, &c.pmilmai, &c.pmilmii})
      Check(IsFieldOf(rows, *t));
    Check(ParseDmsText(c.pmin) < lat && ParseDmsText(c.pmax) >= lat);
    Check(ParseDmsText(c.pmalmi) < lon && ParseDmsText(c.pmalma) >= lon);
    Check(ParseDmsText(c.pmilmi) < lon && ParseDmsText(c.pmilma) >= lon);
    const TDeclinationTexts e = DeclinationTexts(c);
    Check(!e.Degrees.empty() && !e.Minutes.empty() && !e.Seconds.empty());
  } catch (const ECalcError&) {
  }
  return 0;
}
