// The synthesis along a circle of latitude against the models' evaluate, node by node:
// every row of every catalogue (degree 8 to 133), on random circles at heights from
// -1 to 600 km, the poles and the equator among them; the seven elements agree to
// 1e-9 (intensities and components relative to the total intensity, angles in
// radians). And the synthesis allocates nothing once its buffers have grown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <random>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "circle_synthesis.h"
#include "field_elements.h"
#include "magnet1.h"
#include "model_choice.h"
#include "row_coefficients.h"

namespace norvane {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr Catalogue kCatalogues[] = {Catalogue::builtin, Catalogue::current, Catalogue::igrf, Catalogue::hr};

// A date within ROW's validity.
float DateWithin(const CatalogueEntry& row) {
  const float span = row.validTo != row.validFrom ? row.validTo - row.validFrom : row.epochStep;
  return row.validFrom + 0.37f * span;
}

struct Deviation {
  double components = 0;  // largest |difference| / F over X, Y, Z, H, F
  double angles = 0;      // largest |difference| over D, I, radians
};

// The nodes at LATITUDE, ELEVATION of MODEL (loaded for its date) with its arranged SET,
// against evaluate at each of LONGITUDES.
Deviation CompareCircle(magnet1& model, const ArrangedSet& set, double latitude, double elevation,
                        std::span<const double> longitudes, CircleNodes& nodes, CircleSynthesis& circle) {
  nodes.assign(longitudes);
  circle.setCircle(set, latitude, elevation, model.ellipsoidA2, model.ellipsoidB2, model.poleRule);
  std::vector<double> x(longitudes.size()), y(longitudes.size()), z(longitudes.size());
  circle.synthesize(nodes, 0, longitudes.size(), x.data(), y.data(), z.data());
  Deviation d;
  std::wstring message;
  for (std::size_t k = 0; k < longitudes.size(); ++k) {
    model.latitude = latitude;
    model.longitude = longitudes[k];
    model.elevation = elevation;
    model.evaluate(&message);
    const FieldElements e = DeriveFieldElements(x[k], y[k], z[k]);
    const double F = model.total;
    for (auto [ours, theirs] : {std::pair{x[k], model.x}, {y[k], model.y}, {z[k], model.z},
                                {e.horizontal, model.horizontal}, {e.total, model.total}})
      d.components = std::max(d.components, std::fabs(ours - theirs) / F);
    for (auto [ours, theirs] : {std::pair{e.declination, model.declination}, {e.inclination, model.inclination}}) {
      double difference = std::fabs(ours - theirs);
      if (difference > kPi) difference = 2 * kPi - difference;  // either side of +-pi
      d.angles = std::max(d.angles, difference);
    }
  }
  EXPECT_TRUE(message.empty());
  return d;
}

TEST(CircleSynthesis, AgreesWithEvaluateOnEveryCatalogueRow) {
  std::mt19937_64 random(19);
  std::uniform_real_distribution<double> unit(-1.0, 1.0), longitude(-kPi, kPi), height(-1.0, 600.0);
  std::set<const CatalogueEntry*> done;
  std::set<int> degrees;
  Deviation worst;
  CircleNodes nodes;
  CircleSynthesis circle;
  for (Catalogue catalogue : kCatalogues)
    for (const CatalogueEntry& row : ModelCatalogue(catalogue)) {
      if (!done.insert(&row).second) continue;
      const float date = DateWithin(row);
      std::wstring message;
      std::unique_ptr<magnet1> model = MakeModelForDate(date, 0.0, 0.0, 0.0, &message, catalogue);
      ASSERT_EQ(model->catalogueRow, &row) << CatalogueName(catalogue) << " " << date;
      ArrangedSet set;
      model->arrangeForDate(set);
      degrees.insert(set.degree());
      // A few circles of each row (more for the highest degree): random latitudes and
      // heights, and the poles, the pole guard's edge and the equator in turn.
      const int circles = set.degree() > 13 ? 12 : 3;
      const double special[] = {kPi / 2, -kPi / 2, kPi / 2 - 1e-4, 0.0, -1.2};
      for (int c = 0; c < circles; ++c) {
        const double latitude = c < 2 ? special[(done.size() + c) % 5] : std::asin(unit(random));
        const double elevation = c == 0 ? 0.0 : c == 1 ? 600.0 : height(random);
        // Random longitudes, any count, and an evenly spaced run over the whole circle.
        std::vector<double> longitudes(1 + random() % 37);
        for (double& l : longitudes) l = longitude(random);
        for (int k = 0; k <= 24; ++k) longitudes.push_back(-kPi + k * (2 * kPi / 24));
        const Deviation d = CompareCircle(*model, set, latitude, elevation, longitudes, nodes, circle);
        EXPECT_LE(d.components, 1e-9) << CatalogueName(catalogue) << " " << date << " latitude " << latitude;
        EXPECT_LE(d.angles, 1e-9) << CatalogueName(catalogue) << " " << date << " latitude " << latitude;
        worst.components = std::max(worst.components, d.components);
        worst.angles = std::max(worst.angles, d.angles);
      }
    }
  std::printf("%zu rows, degrees %d to %d; largest differences from evaluate: %.3g of F, %.3g rad\n",
              done.size(), *degrees.begin(), *degrees.rbegin(), worst.components, worst.angles);
  EXPECT_GE(done.size(), 60u);
  EXPECT_TRUE(degrees.count(133) && degrees.count(13) && degrees.count(12) && degrees.count(10));
}

// Whole-globe rows of WMMHR2025 at 7.5' (2881 nodes from 180 W to 180 E): one circle in
// ten degrees of latitude against evaluate at every 97th node and the last; the
// synthesis of a row allocates nothing once the buffers have grown.
TEST(CircleSynthesis, WholeGlobeRowsOfTheHighResolutionModel) {
  std::wstring message;
  std::unique_ptr<magnet1> model = MakeModelForDate(2027.25f, 0.0, 0.0, 0.0, &message, Catalogue::hr);
  ASSERT_TRUE(model->aboveDegree12());
  ArrangedSet set;
  model->arrangeForDate(set);
  ASSERT_EQ(set.degree(), 133);
  std::vector<double> longitudes(2881);
  for (int k = 0; k < 2881; ++k) longitudes[k] = (-180.0 + k * 0.125) * kPi / 180;
  CircleNodes nodes;
  CircleSynthesis circle;
  std::vector<double> x(2881), y(2881), z(2881);
  nodes.assign(longitudes);
  circle.setCircle(set, 0.3, 5.0, model->ellipsoidA2, model->ellipsoidB2, model->poleRule);
  double worst = 0;
  for (int latitudeDegrees = -90; latitudeDegrees <= 90; latitudeDegrees += 10) {
    const double latitude = latitudeDegrees * kPi / 180;
    allocations = 0;
    countAllocations = true;
    nodes.assign(longitudes);
    circle.setCircle(set, latitude, 5.0, model->ellipsoidA2, model->ellipsoidB2, model->poleRule);
    circle.synthesize(nodes, 0, longitudes.size(), x.data(), y.data(), z.data());
    countAllocations = false;
    EXPECT_EQ(allocations, 0) << latitudeDegrees;
    std::vector<std::size_t> checked;
    for (std::size_t k = 0; k < longitudes.size(); k += 97) checked.push_back(k);
    checked.push_back(longitudes.size() - 1);
    for (std::size_t k : checked) {
      model->latitude = latitude;
      model->longitude = longitudes[k];
      model->elevation = 5.0;
      model->evaluate(&message);
      for (auto [ours, theirs] : {std::pair{x[k], model->x}, {y[k], model->y}, {z[k], model->z}})
        worst = std::max(worst, std::fabs(ours - theirs) / model->total);
    }
  }
  EXPECT_LE(worst, 1e-9);
  std::printf("largest difference from evaluate: %.3g of the total intensity\n", worst);
}

// A run of nodes from the middle of the row gives what the whole row gives there.
TEST(CircleSynthesis, ARunOfNodesIsPartOfTheRow) {
  std::wstring message;
  std::unique_ptr<magnet1> model = MakeModelForDate(2026.0f, 0.0, 0.0, 0.0, &message, Catalogue::hr);
  ArrangedSet set;
  model->arrangeForDate(set);
  std::vector<double> longitudes(101);
  for (int k = 0; k < 101; ++k) longitudes[k] = -1.0 + 0.02 * k;
  CircleNodes nodes;
  nodes.assign(longitudes);
  CircleSynthesis circle;
  circle.setCircle(set, 0.8, 0.0, model->ellipsoidA2, model->ellipsoidB2, model->poleRule);
  std::vector<double> x(101), y(101), z(101), xs(13), ys(13), zs(13);
  circle.synthesize(nodes, 0, 101, x.data(), y.data(), z.data());
  circle.synthesize(nodes, 41, 13, xs.data(), ys.data(), zs.data());
  for (int k = 0; k < 13; ++k) {
    EXPECT_EQ(xs[k], x[41 + k]);
    EXPECT_EQ(ys[k], y[41 + k]);
    EXPECT_EQ(zs[k], z[41 + k]);
  }
}

}  // namespace
}  // namespace norvane
