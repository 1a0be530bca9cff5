#include "Ellipsoid.h"

#include "Errors.h"
#include "FloatingPoint.h"
#include "Numbers.h"

namespace gridwright {

namespace {

// The named ellipsoids: item text, semi-major axis (m), inverse flattening.
struct TCatalogueRow {
  const char* Name;
  double a;
  double InvF;
};

// "WGS 84" and "WGS 72" carry the inverse flattening 298.26 and "Australian" the
// axis 6378180 on purpose: the windows' default results depend on these values.
constexpr TCatalogueRow kCatalogue[] = {
    {"Hayford", 6378388, 297},
    {"WGS 84", 6378137, 298.26},
    {"WGS 72", 6378135, 298.26},
    {"Australian", 6378180, 298.25},
    {"Krasovsky", 6378245, 298.3},
    {"Clarke 1880", 6378249.1, 293.46},
    {"Clarke 1866", 6378206.4, 294.98},
    {"Airy     1849", 6377563.4, 299.32},
    {"Everest 1830", 6377276.3, 300.8},
    {"Bessel 1841", 6377397.2, 299.15},
};

}  // namespace

const std::array<std::string, 11>& EllipsoidItems() {
  static const std::array<std::string, 11> items = [] {
    std::array<std::string, 11> names;
    for (std::size_t i = 0; i < std::size(kCatalogue); ++i) names[i] = kCatalogue[i].Name;
    names[10] = kOtherEllipsoid;
    return names;
  }();
  return items;
}

std::optional<TEllipsoid> LookupEllipsoid(const std::string& text, const std::string& otherA,
                                          const std::string& otherInvF) {
  for (const TCatalogueRow& row : kCatalogue) {
    if (text == row.Name) return TEllipsoid{row.Name, row.a, 1 / row.InvF};
  }
  if (text != kOtherEllipsoid) return std::nullopt;
  TEllipsoid other;
  other.Name = kOtherEllipsoid;
  other.a = ParseNumber(otherA);
  const double invF = ParseNumber(otherInvF);
  FpuReset();
  other.f = 1 / invF;  // an inverse flattening of 0 divides by zero
  FpuCheck(other.f);
  return other;
}

TEllipsoid RequireEllipsoid(const std::string& text, const std::string& otherA,
                            const std::string& otherInvF) {
  std::optional<TEllipsoid> ellipsoid = LookupEllipsoid(text, otherA, otherInvF);
  if (!ellipsoid) throw EEllipsoidError("'" + text + "' is not a valid ellipsoid");
  return *ellipsoid;
}

}  // namespace gridwright
