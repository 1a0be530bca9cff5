// Zones across the antimeridian: longitudes past 180 degrees (within -360..360) are
// taken as given, as the windows take them, so that a Transverse Mercator or Lambert zone
// whose central meridian lies near 180 converts its points on both sides. Each result
// is compared with the core function the window calls on the same numbers, written as
// the window writes them (FormatNumber).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Azimuth.h"
#include "Ellipsoid.h"
#include "Lambert.h"
#include "Numbers.h"
#include "TransverseMercator.h"
#include "cli_test_support.h"
#include "commands.h"

namespace gridwright::cli {
namespace {

const Command* const kCommands[] = {&kUtmCommand, &kTmCommand, &kLccCommand, &kAzimuthCommand};

std::string Line(std::initializer_list<double> values) {
  std::string line;
  for (double v : values) line += (line.empty() ? "" : " ") + FormatNumber(v);
  return line + "\n";
}

std::string Converted(std::vector<std::string> args, double a, double b) {
  const CliRun r = RunWith(kCommands, std::move(args), FormatNumber(a) + " " + FormatNumber(b) + "\n");
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  return r.out;
}

const TEllipsoid& Wgs84() {
  static const TEllipsoid wgs84 = *LookupEllipsoid("WGS 84");
  return wgs84;
}

struct Point {
  double lat, lon;
};

TEST(Antimeridian, TransverseMercatorTakesLongitudesPast180AsGiven) {
  const struct {
    double lon0, k0;
    std::vector<Point> points;
  } zones[] = {
      {178, 0.9996, {{-17.5, 185.9}, {-16, 179.99}, {51.8, 176.2}, {65, 181.5}}},
      {-178, 1, {{-18, -182.3}, {52, -175}, {70, -181}}},
      {183, 0.9996, {{10, 185.9}, {-40, 180}}},
      {-357, 0.9999, {{50, -359.5}, {50, -355}}},
  };
  for (const auto& z : zones) {
    const std::string lon0 = FormatNumber(z.lon0), k0 = FormatNumber(z.k0);
    for (const Point& p : z.points) {
      SCOPED_TRACE(lon0 + " " + FormatNumber(p.lon));
      const TTmGrid g = TmForward(Wgs84(), z.k0, z.lon0, 0, p.lat, p.lon);
      EXPECT_EQ(Converted({"tm", "-l", lon0, "-k", k0}, p.lat, p.lon), Line({g.X, g.Y, g.K}));
      // And back: the longitude as the series gives it, not brought into -180..180.
      // (the window reads X and Y back from its fields, as written).
      const double x = ParseNumber(FormatNumber(g.X)), y = ParseNumber(FormatNumber(g.Y));
      const TGeodetic back = TmInverse(Wgs84(), z.k0, z.lon0, 0, x, y);
      EXPECT_EQ(Converted({"tm", "-r", "-l", lon0, "-k", k0}, x, y), Line({back.Lat, back.Lon}));
      EXPECT_NEAR(back.Lon, p.lon, 1e-8);
    }
  }
}

TEST(Antimeridian, LambertTakesLongitudesPast180AsGiven) {
  const struct {
    double lat0, lon0, lat1, lat2;
    std::vector<Point> points;
  } cones[] = {
      {-40, 178, -30, -45, {{-41, 185.9}, {-36, 172}, {-44, 181}}},
      {55, -178, 50, 60, {{52, -184}, {60, -171}, {65, 179.5 - 360}}},
      {24, 54, 30, 36, {{35.5, 51.3}}},
  };
  for (const auto& c : cones) {
    const TLambertParams cone = MakeLambertParams(Wgs84(), c.lat0, c.lon0, c.lat1, c.lat2);
    const std::vector<std::string> options = {"--origin",    FormatNumber(c.lat0), FormatNumber(c.lon0),
                                              "--parallels", FormatNumber(c.lat1), FormatNumber(c.lat2)};
    for (const Point& p : c.points) {
      SCOPED_TRACE(FormatNumber(c.lon0) + " " + FormatNumber(p.lon));
      std::vector<std::string> forward = {"lcc"}, inverse = {"lcc", "-r"};
      forward.insert(forward.end(), options.begin(), options.end());
      inverse.insert(inverse.end(), options.begin(), options.end());
      const TLambertGrid g = LambertForward(cone, p.lat, p.lon);
      if (c.lat1 < 0) {  // a southern cone converts forward only (the window's inverse fails)
        EXPECT_EQ(Converted(forward, p.lat, p.lon), Line({g.X, g.Y}));
        continue;
      }
      EXPECT_EQ(Converted(forward, p.lat, p.lon), Line({g.X, g.Y}));
      const double x = ParseNumber(FormatNumber(g.X)), y = ParseNumber(FormatNumber(g.Y));
      const TGeodetic back = LambertInverse(cone, x, y);
      EXPECT_EQ(Converted(inverse, x, y), Line({back.Lat, back.Lon}));
      EXPECT_NEAR(back.Lon, p.lon, 1e-9);
    }
  }
}

// UTM: a central meridian past 180 with -l as given; without -l the zone written is one
// that -r reads, and -r gives the same meridian back.
TEST(Antimeridian, UtmZonesAgreeWithTheirInverse) {
  const TTmGrid g = TmForward(Wgs84(), kUtmScaleFactor, 183, UtmFalseEasting(183), -17.5, 185.9);
  EXPECT_EQ(Converted({"utm", "-l", "183"}, -17.5, 185.9), Line({g.X, g.Y, g.K, 61}));
  const struct {
    double lon;
    double zone;
    double back;  // the longitude -r gives back
  } cases[] = {
      {-180, 1, -180}, {180, 61, 180}, {185.9, 1, -174.1}, {-186, 60, 174}, {300, 20, -60}, {360, 31, 0},
      {-360, 31, 0},   {-6, 29, -6},   {-300, 41, 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lon);
    const std::vector<double> forward = Numbers(Converted({"utm"}, -33, c.lon));
    ASSERT_EQ(forward.size(), 4u);
    EXPECT_EQ(forward[3], c.zone);
    const CliRun r = RunWith(kCommands, {"utm", "-r"},
                             FormatNumber(forward[0]) + " " + FormatNumber(forward[1]) + " " + FormatNumber(c.zone) + "\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::vector<double> back = Numbers(r.out);
    EXPECT_NEAR(back[0], -33, 1e-9);
    EXPECT_NEAR(back[1], c.back, 1e-9);
    // The same point given within -180..180 converts to the same grid position.
    const double within = c.lon > 180 ? c.lon - 360 : c.lon < -180 ? c.lon + 360 : c.lon;
    if (within != -180 && within != 180) {
      const std::vector<double> same = Numbers(Converted({"utm"}, -33, within));
      EXPECT_NEAR(same[0], forward[0], 1e-6);
      EXPECT_EQ(same[1], forward[1]);
      EXPECT_EQ(same[3], forward[3]);
    }
  }
}

TEST(Antimeridian, AzimuthTakesLongitudesPast180AsGiven) {
  const std::vector<std::pair<Point, Point>> pairs = {
      {{-17.5, 178}, {-18, 185.9}}, {{60, -190}, {61, 175}}, {{-40, 350}, {-41, -5}}};
  for (const auto& [i, j] : pairs) {
    const TAzimuthResult r = ComputeAzimuth(Wgs84(), i.lat, i.lon, j.lat, j.lon, 0);
    const std::string record = FormatNumber(i.lat) + " " + FormatNumber(i.lon) + " " + FormatNumber(j.lat) + " " +
                               FormatNumber(j.lon) + "\n";
    const CliRun run = RunWith(kCommands, {"azimuth"}, record);
    EXPECT_EQ(run.out, Line({r.Aij, r.AijMagnetic, r.Gamma, r.Aji})) << record;
  }
}

}  // namespace
}  // namespace gridwright::cli
