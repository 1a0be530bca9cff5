// The state of the window "Declination over Time" (history_state.h) driven by the dialog's
// state as the dialog's events leave it: it follows the place, the height, the catalogue
// and the date, keeps its cursor's date, and exports the series as norvane-cli writes it.
#include "history_state.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "dialog_fixture.h"
#include "series_table.h"
#include "series_texts.h"

namespace norvane {
namespace {

TEST(HistoryState, FollowsThePlaceTheCatalogueAndTheDate) {
  auto dialog = testing::StartedState();
  HistoryState history;
  EXPECT_EQ(history.windowTitle(), "Declination over Time");
  HistoryChange change = history.follow(*dialog);
  EXPECT_TRUE(change.series);
  EXPECT_TRUE(change.mark);
  ASSERT_TRUE(history.hasSeries());
  const FieldSeries& series = history.series();
  EXPECT_EQ(series.place, (SeriesPlace{dialog->m_latitude, dialog->m_longitude, dialog->m_elevationKm}));
  EXPECT_EQ(series.models, dialog->models());
  // From 1600 up to and including 2030.0, which the World Magnetic Model 2025 serves.
  EXPECT_EQ(series.points.front().date, 1600);
  EXPECT_EQ(series.points.back().date, 2030);
  EXPECT_EQ(series.points.size(), 4301u);
  EXPECT_EQ(series.dates.step(), HistoryState::kStep);
  // Before 2015 the current models are IGRF-14's sets and the historical models.
  ASSERT_FALSE(series.segments.empty());
  EXPECT_EQ(series.segments.front().label, "BGS1600");
  EXPECT_EQ(series.segments.back().label, "WMM2025");
  EXPECT_EQ(series.segments[series.points[NearestPoint(series, 2012.5)].segment].label, "DGRF2010");
  EXPECT_EQ(series.segments[series.points[NearestPoint(series, 1947.0)].segment].label, "DGRF1945");
  EXPECT_EQ(history.markedDate(), dialog->m_date);
  // The cursor starts on the dialog's date, and reads out the dialog's own field there.
  ASSERT_TRUE(history.cursor());
  EXPECT_NEAR(series.points[*history.cursor()].date, dialog->m_date, HistoryState::kStep / 2);
  EXPECT_EQ(history.windowTitle(), "Declination over Time — 45.00000° N, 90.00000° W — World Magnetic Model to 2030");

  // Nothing changed: nothing to do.
  EXPECT_FALSE(history.follow(*dialog));

  // A date: the mark moves, the series stays.
  dialog->spin(kDateSpin, -1);
  change = history.follow(*dialog);
  EXPECT_FALSE(change.series);
  EXPECT_TRUE(change.mark);
  EXPECT_EQ(history.markedDate(), dialog->m_date);
  // A calendar day: marked in double precision, as the current models take it (the
  // start of 18 December 2026, day 351 of 365), not rounded to single precision.
  dialog->applyEdit(kDateEdit, "2026-12-18");
  EXPECT_TRUE(history.follow(*dialog).mark);
  EXPECT_EQ(history.markedDate(), 2026 + 351.0 / 365);
  EXPECT_NE(history.markedDate(), double(static_cast<float>(history.markedDate())));
  // The last date the dialog takes, 2030.0, is the series' last.
  dialog->applyEdit(kDateEdit, "2030");
  history.follow(*dialog);
  EXPECT_EQ(history.markedDate(), 2030);
  EXPECT_EQ(NearestPoint(history.series(), history.markedDate()), history.series().points.size() - 1);

  // The place: a new series there; the cursor keeps its date.
  ASSERT_TRUE(history.moveCursor(CursorMove::first));
  dialog->spin(kLongitudeDegreesSpin, -1);
  change = history.follow(*dialog);
  EXPECT_TRUE(change.series);
  EXPECT_EQ(history.series().place.longitude, dialog->m_longitude);
  EXPECT_EQ(history.cursor(), 0u);
  EXPECT_NE(history.windowTitle().find("89.00000° W"), std::string::npos) << history.windowTitle();

  // The catalogue: its own dates and segments.
  dialog->setCatalogue(Catalogue::builtin);
  change = history.follow(*dialog);
  EXPECT_TRUE(change.series);
  EXPECT_EQ(history.series().models.catalogue, Catalogue::builtin);
  EXPECT_LT(history.series().points.back().date, 2015);
  EXPECT_EQ(history.series().segments.back().label, "WMM2010");

  // The height.
  dialog->m_elevationKm = 3.5;
  EXPECT_TRUE(history.follow(*dialog).series);
  EXPECT_EQ(history.series().place.elevationKm, 3.5);
}

TEST(HistoryState, TheCursorMovesByPointYearAndDecade) {
  auto dialog = testing::StartedState();
  HistoryState history;
  EXPECT_FALSE(history.moveCursor(CursorMove::nextPoint));  // no series yet
  history.follow(*dialog);
  ASSERT_TRUE(history.setCursor(1000));  // 1700.0
  const auto dateAt = [&] { return history.series().points[*history.cursor()].date; };
  struct Step {
    CursorMove move;
    double date;
  };
  const Step steps[] = {
      {CursorMove::nextPoint, 1700.1},     {CursorMove::nextYear, 1701.1},      {CursorMove::nextDecade, 1711.1},
      {CursorMove::previousYear, 1710.1},  {CursorMove::previousPoint, 1710.0}, {CursorMove::previousDecade, 1700.0},
      {CursorMove::first, 1600.0},         {CursorMove::last, 2030.0},
  };
  for (const Step& step : steps) {
    EXPECT_TRUE(history.moveCursor(step.move));
    EXPECT_NEAR(dateAt(), step.date, 1e-9);
  }
  EXPECT_FALSE(history.moveCursor(CursorMove::nextDecade));  // at the end already
  EXPECT_FALSE(history.setCursor(1u << 30));                   // clamped to the last, where it is
  history.moveCursor(CursorMove::first);
  EXPECT_FALSE(history.moveCursor(CursorMove::previousYear));
  EXPECT_EQ(history.cursorText().substr(0, 19), "1600.0: declination");
  history.setElement(FieldElement::total);
  EXPECT_EQ(history.cursorText().substr(0, 23), "1600.0: total intensity");
  EXPECT_NE(history.cursorText().find("nT"), std::string::npos);
  EXPECT_NE(history.cursorText().find("model BGS1600"), std::string::npos);
}

TEST(HistoryState, ExportsTheTableAsNorvaneCliSeriesWritesIt) {
  auto dialog = testing::StartedState();
  HistoryState history;
  history.follow(*dialog);
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / ("norvane_history_export_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "history.csv").string();
  std::string message;
  ASSERT_TRUE(history.exportTable(path, message)) << message;
  std::ifstream in(path, std::ios::binary);
  std::stringstream written;
  written << in.rdbuf();
  cli::CommonOptions csv;
  csv.csv = true;
  std::ostringstream expected;
  cli::WriteSeriesTable(history.series(), true, csv, expected);
  const std::string text = written.str();
  EXPECT_EQ(text, expected.str());
  EXPECT_EQ(text.substr(0, 30), "date,declination,inclination,h");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4301 + 1);  // 1600.0 to 2030.0, and the header
  EXPECT_EQ(text.substr(text.rfind('\n', text.size() - 2) + 1, 7), "2030.0,");

  const std::string missing = (folder / "no such folder" / "history.csv").string();
  EXPECT_FALSE(history.exportTable(missing, message));
  EXPECT_EQ(message, "cannot write the table '" + missing + "': No such file or directory");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace norvane
