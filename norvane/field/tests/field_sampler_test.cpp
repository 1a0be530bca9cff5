// FieldSampler against the models' own evaluate: the same declination and total
// intensity, the same refusals, and the model left alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <numbers>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "field_sampler.h"
#include "magnet1.h"
#include "magnet2.h"
#include "allocation_counter.h"

namespace norvane {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

std::unique_ptr<magnet1> Model(bool interpolated, float date, double elevation = 0.0,
                               Catalogue catalogue = Catalogue::builtin) {
  std::wstring message;
  if (interpolated) return std::make_unique<magnet1>(date, 0.3, 0.4, elevation, &message, catalogue);
  return std::make_unique<magnet2>(date, 0.3, 0.4, elevation, &message, catalogue);
}

struct Point {
  double longitude, latitude;  // radians
};

// Places all over the globe, the poles and the points beside them, the date line and
// longitudes beyond +-180 degrees.
std::vector<Point> Places() {
  std::vector<Point> places = {
      {0, std::numbers::pi / 2},     {1.0, -std::numbers::pi / 2},        {-2.5, 89.99999 * kDeg},
      {0.3, -89.99999 * kDeg},       {std::numbers::pi, 0},               {-std::numbers::pi, 0.1},
      {6.0, 0.5},                    {-7.0, -0.9},                        {0, 0},
  };
  std::mt19937_64 random(20121);
  std::uniform_real_distribution<double> unit(-1.0, 1.0), longitude(-std::numbers::pi, std::numbers::pi);
  for (int i = 0; i < 500; ++i) places.push_back({longitude(random), std::asin(unit(random))});
  return places;
}

// The sampler gives exactly what evaluate stores, for both kinds of model, over their
// date ranges and the whole elevation range, and for the later generations (on their own
// ellipsoid, WGS 84).
TEST(FieldSampler, GivesTheValuesOfEvaluate) {
  struct Case {
    bool interpolated;
    float date;
    double elevation;  // km
    Catalogue catalogue = Catalogue::builtin;
  };
  const Case cases[] = {
      {false, 2000.0f, 0.0},  {false, 2007.3f, 35.0}, {false, 2012.5f, 0.0},  {false, 2014.99f, 600.0},
      {false, 2011.0f, -1.0}, {true, 1600.0f, 0.0},   {true, 1777.7f, 10.0},  {true, 1903.2f, 0.0},
      {true, 1947.5f, 300.0}, {true, 1999.9f, -1.0},
      {false, 2016.5f, 0.0, Catalogue::current}, {false, 2026.9f, 120.0, Catalogue::current},
      // Above degree 12: IGRF-14 (degree 13) and WMMHR2025 (degree 133).
      {true, 1997.5f, 0.0, Catalogue::igrf},     {true, 2012.3f, 35.0, Catalogue::igrf},
      {false, 2027.0f, 0.0, Catalogue::igrf},    {false, 2025.0f, 0.0, Catalogue::hr},
      {false, 2028.4f, 400.0, Catalogue::hr},
  };
  const std::vector<Point> places = Places();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.interpolated ? "magnet1 " : "magnet2 ") << c.date << " "
                                    << c.elevation);
    std::unique_ptr<magnet1> model = Model(c.interpolated, c.date, c.elevation, c.catalogue);
    const FieldSampler sampler(*model);
    ASSERT_TRUE(sampler.acceptsDate());
    for (const Point& p : places) {
      model->longitude = p.longitude;
      model->latitude = p.latitude;
      std::wstring message;
      model->evaluate(&message);
      ASSERT_TRUE(message.empty());
      double declination = -1, total = -1;
      ASSERT_TRUE(sampler.sample(p.longitude, p.latitude, c.elevation, declination, total));
      EXPECT_EQ(declination, model->declination) << p.longitude << " " << p.latitude;
      EXPECT_EQ(total, model->total) << p.longitude << " " << p.latitude;
    }
  }
}

// The element rules of the models: no field gives the undefined marker, a field pointing
// south gives a declination of exactly pi.
TEST(FieldSampler, SharesTheElementRules) {
  struct Case {
    double axialDipole;  // g(1,0), nT; every other coefficient zero
    double declination;
  };
  const Case cases[] = {{0.0, kUndefinedAngle}, {30000.0, std::numbers::pi}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.axialDipole);
    for (bool interpolated : {false, true}) {
      std::unique_ptr<magnet1> model = Model(interpolated, interpolated ? 1955.0f : 2011.0f);
      std::fill(std::begin(model->mainCoefficients), std::end(model->mainCoefficients), 0.0);
      std::fill(std::begin(model->secondCoefficients), std::end(model->secondCoefficients), 0.0);
      model->mainCoefficients[0] = model->secondCoefficients[0] = c.axialDipole;
      if (!interpolated) model->secondCoefficients[0] = 0.0;  // no secular variation
      const FieldSampler sampler(*model);
      for (const Point& p : {Point{0.2, 0.7}, Point{-2.0, -0.3}}) {
        model->longitude = p.longitude;
        model->latitude = p.latitude;
        model->evaluate(nullptr);
        double declination = 0, total = -1;
        ASSERT_TRUE(sampler.sample(p.longitude, p.latitude, 0.0, declination, total));
        EXPECT_EQ(declination, c.declination);
        EXPECT_EQ(declination, model->declination);
        EXPECT_EQ(total, model->total);
      }
    }
  }
}

// evaluate keeps the arrangement of the last coefficients it synthesised and reuses it
// while they come out the same: every change of a member the coefficients depend on
// must reach the next evaluate, two models evaluated in turn must not see each other's
// arrangement. A sampler made after the change (which arranges its own coefficients)
// gives the values to expect.
TEST(FieldSampler, EvaluateFollowsEveryChangeOfTheModel) {
  struct Edit {
    const char* what;
    void (*apply)(magnet1& model);
  };
  const Edit edits[] = {
      {"first main coefficient", [](magnet1& m) { m.mainCoefficients[0] += 1.0; }},
      {"last moved coefficient", [](magnet1& m) { m.mainCoefficients[79] += 1.0; }},
      {"first kept coefficient", [](magnet1& m) { m.mainCoefficients[80] += 1.0; }},
      {"last coefficient", [](magnet1& m) { m.mainCoefficients[167] += 1.0; }},
      {"second set", [](magnet1& m) { m.secondCoefficients[6] += 1.0; }},
      {"sign of a zero", [](magnet1& m) { m.mainCoefficients[166] = -0.0 * m.mainCoefficients[166]; }},
      {"date", [](magnet1& m) { m.date += 0.25f; }},
      {"epoch", [](magnet1& m) { m.epoch -= 0.5f; }},
      {"main degree", [](magnet1& m) { m.mainDegree = 10; }},
      {"secular variation degree", [](magnet1& m) { m.svDegree = 12; }},
      {"coefficients for the date", [](magnet1& m) { m.coefficients[3] += 100.0; }},
  };
  for (bool interpolated : {false, true}) {
    for (const Edit& edit : edits) {
      SCOPED_TRACE(testing::Message() << interpolated << " " << edit.what);
      std::unique_ptr<magnet1> model = Model(interpolated, interpolated ? 1957.5f : 2007.0f);
      std::unique_ptr<magnet1> other = Model(!interpolated, interpolated ? 2007.0f : 1957.5f);
      model->evaluate(nullptr);
      edit.apply(*model);
      for (int round = 0; round < 2; ++round) {
        model->evaluate(nullptr);
        const FieldSampler sampler(*model);
        double declination = 0, total = 0;
        ASSERT_TRUE(sampler.sample(model->longitude, model->latitude, model->elevation, declination, total));
        EXPECT_EQ(declination, model->declination);
        EXPECT_EQ(total, model->total);
        other->evaluate(nullptr);  // another arrangement in between
      }
    }
  }
}

// The sampler refuses exactly what evaluate refuses, and then writes nothing.
TEST(FieldSampler, RefusesWhatEvaluateRefuses) {
  struct Case {
    bool interpolated;
    float date;
    double elevation;
    bool accepted;
  };
  const Case cases[] = {
      {false, 2010.0f, -1.0, true},       {false, 2010.0f, 600.0, true},     {false, 2010.0f, -1.001, false},
      {false, 2010.0f, 600.001, false},   {false, 2010.0f, std::nan(""), false},
      {false, 2015.0f, 0.0, false},       {false, 1999.0f, 0.0, false},      {true, 1999.99f, 0.0, true},
      {true, 1935.0f, 1e9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.date << " " << c.elevation);
    std::unique_ptr<magnet1> model = Model(c.interpolated, c.date);
    const FieldSampler sampler(*model);
    model->elevation = c.elevation;
    std::wstring message;
    model->evaluate(&message);
    EXPECT_EQ(message.empty(), c.accepted);
    double declination = 123, total = 456;
    EXPECT_EQ(sampler.sample(0.3, 0.4, c.elevation, declination, total), c.accepted);
    if (!c.accepted) {
      EXPECT_EQ(declination, 123);
      EXPECT_EQ(total, 456);
    }
  }
}

// Sampling reads and writes nothing of the model; changing the model afterwards does not
// reach the sampler.
TEST(FieldSampler, IsASnapshotThatLeavesTheModelAlone) {
  std::unique_ptr<magnet1> model = Model(false, 2012.0f, 5.0);
  const magnet2 before = static_cast<const magnet2&>(*model);
  const FieldSampler sampler(*model);
  double declination = 0, total = 0;
  ASSERT_TRUE(sampler.sample(-1.2, 0.8, 5.0, declination, total));
  EXPECT_EQ(model->latitude, before.latitude);
  EXPECT_EQ(model->longitude, before.longitude);
  EXPECT_EQ(model->declination, before.declination);
  EXPECT_EQ(model->total, before.total);
  EXPECT_TRUE(std::equal(std::begin(model->coefficients), std::end(model->coefficients),
                         std::begin(before.coefficients)));

  model->date = 2014.0f;
  std::fill(std::begin(model->mainCoefficients), std::end(model->mainCoefficients), 0.0);
  model->evaluate(nullptr);
  double again = 0, againTotal = 0;
  ASSERT_TRUE(sampler.sample(-1.2, 0.8, 5.0, again, againTotal));
  EXPECT_EQ(again, declination);
  EXPECT_EQ(againTotal, total);
}

// Several threads on one sampler get the values of a single thread, and sampling
// allocates nothing.
TEST(FieldSampler, ServesThreadsAndAllocatesNothing) {
  std::unique_ptr<magnet1> model = Model(false, 2012.5f);
  const FieldSampler sampler(*model);
  const std::vector<Point> places = Places();
  std::vector<double> expected(places.size());
  double sink = 0;
  allocations = 0;
  countAllocations = true;
  for (std::size_t i = 0; i < places.size(); ++i) {
    double total = 0;
    sampler.sample(places[i].longitude, places[i].latitude, 0.0, expected[i], total);
    sink += total;
  }
  countAllocations = false;
  EXPECT_EQ(allocations, 0);
  EXPECT_GT(sink, 0);

  std::atomic<int> mismatches{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int round = 0; round < 20; ++round)
        for (std::size_t i = 0; i < places.size(); ++i) {
          double declination = 0, total = 0;
          sampler.sample(places[i].longitude, places[i].latitude, 0.0, declination, total);
          if (declination != expected[i]) ++mismatches;
        }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace norvane
