// ArrangedSet, the arrangement of a coefficient set of any degree: up to degree 12 it is
// the fixed arrangement and gives its results bit for bit; above it, arranging only the
// low degrees anew gives the same arrangement as arranging the whole set, and the models
// of degree 13 and 133 sum exactly what their arrangement for the date sums.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "coefficient_sets.h"
#include "field_synthesis.h"
#include "magnet2.h"
#include "model_catalogue.h"
#include "model_choice.h"
#include "row_coefficients.h"

namespace norvane {
namespace {

std::vector<SynthesisPoint> Points() {
  std::vector<SynthesisPoint> points;
  std::mt19937_64 random(133);
  std::uniform_real_distribution<double> unit(-1.0, 1.0), longitude(-std::numbers::pi, std::numbers::pi),
      height(-1.0, 600.0);
  for (double lat : {std::numbers::pi / 2, -std::numbers::pi / 2, 1.5707, 0.0})
    for (PoleRule pole : {PoleRule::guarded, PoleRule::exact})
      points.push_back(ToSynthesisPoint(lat, 0.7, 0.0, kWgs84Ellipsoid.a2, kWgs84Ellipsoid.b2, pole));
  for (int i = 0; i < 300; ++i)
    points.push_back(ToSynthesisPoint(std::asin(unit(random)), longitude(random), height(random),
                                      kWgs84Ellipsoid.a2, kWgs84Ellipsoid.b2, PoleRule::exact));
  return points;
}

bool SameBits(const FieldComponents& a, const FieldComponents& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(ArrangedSet, UpToDegree12ItIsTheFixedArrangement) {
  const double* sets[] = {coefficient_sets::kWmm2025Main, coefficient_sets::kWmm2010Main,
                          coefficient_sets::kIgrf1950};
  const int degrees[] = {12, 12, 10};
  const std::vector<SynthesisPoint> points = Points();
  for (int k = 0; k < 3; ++k)
    for (int degree : {0, 1, 4, degrees[k]}) {
      ArrangedCoefficients fixed;
      fixed.assign(sets[k], degree);
      ArrangedSet set;
      set.assign(sets[k], degree);
      EXPECT_EQ(set.degree(), degree);
      for (const SynthesisPoint& p : points)
        ASSERT_TRUE(SameBits(SynthesizeField(set, p), SynthesizeField(fixed, p))) << k << " degree " << degree;
    }
}

// A set arranged whole, and the same set arranged earlier for other values whose low
// degrees are then arranged anew, hold the same records: the synthesis gives the same
// bits. Below degree 13 and above it.
TEST(ArrangedSet, ArrangingTheLowDegreesAnewEqualsArrangingAll) {
  const std::vector<SynthesisPoint> points = Points();
  for (int degree : {12, 13, 40, 133}) {
    std::vector<double> wanted(coefficient_sets::kWmmhr2025Main, coefficient_sets::kWmmhr2025Main + CoefficientCount(degree));
    std::vector<double> other = wanted;
    const int low = std::min(degree, 15);
    for (int i = 0; i < CoefficientCount(low); ++i) {
      wanted[i] += 3.25 * coefficient_sets::kWmmhr2025Secular[i];
      other[i] -= 1000.0;
    }
    ArrangedSet whole, updated;
    whole.assign(wanted.data(), degree);
    updated.assign(other.data(), degree);
    updated.assignLowDegrees(wanted.data(), low);
    const ArrangedSet copy = updated;  // copies are deep
    updated.assign(other.data(), degree);
    for (const SynthesisPoint& p : points)
      ASSERT_TRUE(SameBits(SynthesizeField(copy, p), SynthesizeField(whole, p))) << "degree " << degree;
  }
}

// The layout: group k of four orders holds the degrees max(4k, 1) .. N, one after the
// other; the last group ends the records.
TEST(ArrangedSet, GroupsOfFourOrdersDownTheDegrees) {
  for (int N : {13, 14, 15, 16, 17, 133}) {
    int expected = 0;
    for (int m0 = 0; m0 <= N; m0 += 4) {
      EXPECT_EQ(ArrangedSet::GroupStart(N, m0), expected) << N << " " << m0;
      expected += N - std::max(m0, 1) + 1;
    }
  }
  // The records of g(133, 133) and h(133, 133): group 132, degree 133, slot 1, times K = 1.
  ArrangedSet set;
  set.assign(coefficient_sets::kWmmhr2025Main, 133);
  const ArrangedSet::Record& last = set.group(132)[133 - 132];
  EXPECT_EQ(last.g[1], 0.0100);   // "133  133      0.0100     -0.0005"
  EXPECT_EQ(last.h[1], -0.0005);
  EXPECT_EQ(last.g[2], 0.0);      // order 134: none
  EXPECT_EQ(set.diagonal()[134], 0.0);
}

// A model above degree 12 sums exactly what its arrangement for its date sums (which is
// what a FieldSampler of it samples), at every date: the model keeps its arrangement for
// the thread and arranges only the moving degrees anew when the date changes.
TEST(ArrangedSet, ModelsAboveDegree12SumTheirArrangementForTheDate) {
  const std::vector<SynthesisPoint> points = Points();
  for (Catalogue catalogue : {Catalogue::hr, Catalogue::igrf}) {
    std::wstring message;
    const auto model = MakeModelForDate(2026.0f, 0, 0, 0, &message, catalogue);
    for (float date : {2026.0f, 2025.0f, 2029.75f, 2027.125f}) {
      SCOPED_TRACE(testing::Message() << CatalogueName(catalogue) << " " << date);
      model->date = date;
      ArrangedSet set;
      model->arrangeForDate(set);
      EXPECT_GT(set.degree(), 12);
      int k = 0;
      for (double lat : {-1.2, 0.1, 0.9})
        for (double lon : {-3.0, 0.5, 2.0}) {
          model->latitude = lat;
          model->longitude = lon;
          model->elevation = 50.0 * k++;
          model->evaluate(&message);
          const FieldComponents field = SynthesizeField(
              set, ToSynthesisPoint(lat, lon, model->elevation, model->ellipsoidA2, model->ellipsoidB2,
                                    model->poleRule));
          EXPECT_EQ(field.x, model->x);
          EXPECT_EQ(field.y, model->y);
          EXPECT_EQ(field.z, model->z);
        }
    }
    EXPECT_TRUE(message.empty());
  }
}

}  // namespace
}  // namespace norvane
