// The segments of each catalogue (model_segments.h) against the models' own choice of
// set by date: they tile the catalogue's span, and every date lies in the segment of the
// set its model loads.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "magnet1.h"
#include "model_choice.h"
#include "model_segments.h"

namespace norvane {
namespace {

constexpr Catalogue kCatalogues[] = {Catalogue::builtin, Catalogue::current, Catalogue::igrf, Catalogue::hr};

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// The label of the set a model made for DATE loads ("" when it refuses the date), and
// the date as the model holds it.
struct ModelAt {
  std::string label;
  double heldDate;
};
ModelAt ModelAtDate(double date, Catalogue catalogue) {
  std::wstring message;
  const auto model = MakeModelForDate(date, 0.3, 0.7, 0.0, &message, catalogue);
  return {message.empty() ? Narrow(model->modelName) : std::string(), model->heldDate()};
}

TEST(ModelSegments, TileTheSpanOfEachCatalogue) {
  for (Catalogue catalogue : kCatalogues) {
    SCOPED_TRACE(CatalogueName(catalogue));
    const std::vector<ModelSegment> segments = ModelSegments(catalogue);
    ASSERT_FALSE(segments.empty());
    const ModelDateRange range = ModelDates(catalogue);
    EXPECT_EQ(segments.front().from, range.first);
    EXPECT_EQ(segments.back().to, range.end);
    for (std::size_t i = 0; i < segments.size(); ++i) {
      const ModelSegment& s = segments[i];
      EXPECT_LT(s.from, s.to) << s.label;
      ASSERT_NE(s.row, nullptr);
      EXPECT_EQ(s.label, Narrow(s.row->label));
      if (i > 0) {
        EXPECT_EQ(segments[i - 1].to, s.from) << s.label;
        EXPECT_NE(segments[i - 1].row, s.row) << s.label;
      }
    }
  }
}

// Every 0.05 year, and just either side of every boundary: the model's set is that of
// the segment of the date as the model holds it (in single precision, with builtin, a
// date a microyear short of a boundary is the boundary; in double precision it is not).
// The end of the span is served by the last segment where the catalogue serves it (2030.0
// in current, igrf and hr), and by none before 2015 in builtin.
TEST(ModelSegments, EveryDateLiesInTheSegmentOfTheSetItsModelLoads) {
  for (Catalogue catalogue : kCatalogues) {
    SCOPED_TRACE(CatalogueName(catalogue));
    const std::vector<ModelSegment> segments = ModelSegments(catalogue);
    const bool endServed = ModelDates(catalogue).endServed;
    EXPECT_EQ(endServed, catalogue != Catalogue::builtin);
    std::vector<double> dates;
    for (int k = 0; segments.front().from + k * 0.05 <= segments.back().to; ++k)
      dates.push_back(segments.front().from + k * 0.05);
    for (const ModelSegment& s : segments) {
      dates.push_back(s.from);
      dates.push_back(s.from + 1e-3);
      dates.push_back(s.to - 1e-3);
      dates.push_back(s.to - 1e-6);
    }
    dates.push_back(segments.back().to);
    int checked = 0;
    for (double date : dates) {
      const ModelAt choice = ModelAtDate(date, catalogue);
      std::string expected;
      for (const ModelSegment& s : segments)
        if (s.from <= choice.heldDate && choice.heldDate < s.to) expected = s.label;
      if (endServed && choice.heldDate == segments.back().to) expected = segments.back().label;
      // In no segment only where the models refuse the date (2015.0 in builtin).
      if (expected.empty()) {
        EXPECT_FALSE(ModelsServeDate(date, catalogue)) << date;
      }
      EXPECT_EQ(choice.label, expected) << date;
      if (!expected.empty()) ++checked;
    }
    EXPECT_GT(checked, 8000);
    // Beyond the span the models refuse the date, and RowServing says so. The end of the
    // span is the last segment's where the models serve it (WMM2025 and IGRF-14 to
    // 2030.0 itself).
    EXPECT_EQ(RowServing(segments.front().from - 1e-3, catalogue), nullptr);
    EXPECT_EQ(RowServing(segments.front().from, catalogue), segments.front().row);
    EXPECT_EQ(RowServing(segments.back().to, catalogue), endServed ? segments.back().row : nullptr);
    EXPECT_EQ(RowServing(segments.back().to + 1e-3, catalogue), nullptr);
    if (endServed) {
      EXPECT_EQ(segments.back().to, 2030.0);
      EXPECT_EQ(RowServing(std::nextafter(2030.0, 2031.0), catalogue), nullptr);
    }
  }
}

// Before 2015 current and hr load what igrf loads: the same IGRF-14 sets (IGRF1900 ...
// DGRF2010) and before 1900 the same historical models, segment for segment; none of the
// built-in rows (IGRF00 ... DGRF95, WMM2000 ... WMM2010) serves them.
TEST(ModelSegments, CurrentBefore2015IsIgrf) {
  std::vector<ModelSegment> igrf;
  for (const ModelSegment& s : ModelSegments(Catalogue::igrf))
    if (s.to <= 2015) igrf.push_back(s);
  ASSERT_EQ(igrf.size(), 29u);  // six historical models, 23 IGRF-14 epochs 1900 to 2010
  EXPECT_EQ(igrf.front().label, "BGS1600");
  EXPECT_EQ(igrf.back().label, "DGRF2010");
  const std::span<const CatalogueEntry> builtinRows = ModelCatalogue(Catalogue::builtin);
  for (Catalogue catalogue : {Catalogue::current, Catalogue::hr}) {
    SCOPED_TRACE(CatalogueName(catalogue));
    const std::vector<ModelSegment> segments = ModelSegments(catalogue);
    ASSERT_GT(segments.size(), igrf.size());
    for (std::size_t i = 0; i < igrf.size(); ++i) {
      EXPECT_EQ(segments[i].row, igrf[i].row) << igrf[i].label;
      EXPECT_EQ(segments[i].label, igrf[i].label);
      EXPECT_EQ(segments[i].from, igrf[i].from) << igrf[i].label;
      EXPECT_EQ(segments[i].to, igrf[i].to) << igrf[i].label;
      EXPECT_FALSE(segments[i].row->firstConventions) << igrf[i].label;
      EXPECT_TRUE(segments[i].row < builtinRows.data() || segments[i].row >= builtinRows.data() + builtinRows.size())
          << igrf[i].label;
    }
    EXPECT_EQ(segments[igrf.size()].label, "WMM2015v2");
    EXPECT_EQ(segments[igrf.size()].from, 2015.0);
  }
}

// Segments that hold for the published model generations, whatever the rows before them:
// the 50-year historical models, IGRF/DGRF's 5-year epochs, the World Magnetic Models'
// five years each (sources: the BGS historical models, IAGA's IGRF releases, the WMM
// reports of NOAA and the BGS).
TEST(ModelSegments, KnownSegmentsOfTheCatalogues) {
  struct Case {
    Catalogue catalogue;
    const char* label;
    double from, to;
  };
  const Case cases[] = {
      {Catalogue::builtin, "BGS1600", 1600, 1650}, {Catalogue::builtin, "BGS1850", 1850, 1900},
      {Catalogue::builtin, "IGRF00", 1900, 1905},  {Catalogue::builtin, "DGRF45", 1945, 1950},
      {Catalogue::builtin, "DGRF95", 1995, 2000},  {Catalogue::builtin, "WMM2000", 2000, 2005},
      {Catalogue::builtin, "WMM2010", 2010, 2015}, {Catalogue::current, "WMM2015v2", 2015, 2020},
      {Catalogue::current, "WMM2025", 2025, 2030}, {Catalogue::igrf, "BGS1850", 1850, 1900},
      {Catalogue::igrf, "IGRF1900", 1900, 1905},   {Catalogue::igrf, "DGRF2010", 2010, 2015},
      {Catalogue::igrf, "DGRF2020", 2020, 2025},   {Catalogue::igrf, "IGRF2025", 2025, 2030},
      {Catalogue::hr, "WMM2020", 2020, 2025},      {Catalogue::hr, "WMMHR2025", 2025, 2030},
      {Catalogue::current, "BGS1850", 1850, 1900}, {Catalogue::current, "IGRF1900", 1900, 1905},
      {Catalogue::current, "IGRF1940", 1940, 1945}, {Catalogue::current, "DGRF1945", 1945, 1950},
      {Catalogue::current, "DGRF1995", 1995, 2000}, {Catalogue::current, "DGRF2010", 2010, 2015},
      {Catalogue::hr, "DGRF2010", 2010, 2015},
  };
  for (const Case& c : cases) {
    int found = 0;
    for (const ModelSegment& s : ModelSegments(c.catalogue)) {
      if (s.label != c.label) continue;
      ++found;
      EXPECT_EQ(s.from, c.from) << c.label;
      EXPECT_EQ(s.to, c.to) << c.label;
    }
    EXPECT_EQ(found, 1) << CatalogueName(c.catalogue) << ' ' << c.label;
  }
  // The built-in catalogue: six historical models, twenty IGRF/DGRF epochs, three WMMs.
  EXPECT_EQ(ModelSegments(Catalogue::builtin).size(), 29u);
  // current: six historical models, 23 IGRF-14 epochs 1900 to 2010, three WMMs (2015v2,
  // 2020, 2025); hr the same with WMMHR2025 in place of WMM2025; igrf: six historical
  // models and 26 IGRF-14 epochs 1900 to 2025.
  EXPECT_EQ(ModelSegments(Catalogue::current).size(), 32u);
  EXPECT_EQ(ModelSegments(Catalogue::hr).size(), 32u);
  EXPECT_EQ(ModelSegments(Catalogue::igrf).size(), 32u);
}

}  // namespace
}  // namespace norvane
