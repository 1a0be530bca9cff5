/*
 * Keeps a field series over time for the dialog's place and catalogue, a cursor on one of its
 * points and a mark at the dialog's date. Calling follow brings them level with the dialog and
 * reports whether the series or the mark changed. The cursor is an index into the current series,
 * so the date it stands for is what survives a new one.
 */
#include "history_state.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "dialog_state.h"
#include "series_table.h"
#include "series_texts.h"

namespace norvane {

HistoryChange HistoryState::follow(const DialogState& dialog) {
  HistoryChange change;
  const SeriesPlace place{dialog.m_latitude, dialog.m_longitude, dialog.m_elevationKm};
  if (!hasSeries() || place != m_series.place || dialog.m_catalogue != m_series.catalogue) {
    // Read before m_series is replaced, since the index means nothing in the new series.
    const std::optional<double> cursorDate =
        m_cursor ? std::optional<double>(m_series.points[*m_cursor].date) : std::nullopt;
    try {
      const SeriesDates dates = MakeSeriesDates(std::nullopt, std::nullopt, kStep, dialog.m_catalogue);
      // Assigned only once the computation has succeeded. After a throw the old series and cursor
      // still match, change.series stays false, and the next follow tries again because the place
      // or catalogue still differs.
      m_series = ComputeFieldSeries(place, dialog.m_catalogue, dates, true);
      change.series = true;
      if (cursorDate) m_cursor = NearestPoint(m_series, *cursorDate);
    } catch (const std::runtime_error&) {
      // A height the models refuse (the dialog keeps it within their limits): the
      // series stays as it was.
    }
  }
  const double date = dialog.m_date;
  if (date != m_markedDate) {
    m_markedDate = date;
    change.mark = true;
  }
  // Runs after the mark is set, so a first cursor starts at the dialog's date. Later date changes
  // move only the mark.
  if (hasSeries() && !m_cursor) m_cursor = NearestPoint(m_series, m_markedDate);
  return change;
}

bool HistoryState::setCursor(std::size_t index) {
  if (!hasSeries()) return false;
  // The check above matters here: for an empty series size() - 1 would wrap to a huge index.
  index = std::min(index, m_series.points.size() - 1);
  if (m_cursor == index) return false;
  m_cursor = index;
  return true;
}

bool HistoryState::moveCursor(CursorMove move) {
  if (!hasSeries() || !m_cursor) return false;
  // Points in a year: a step of 0.25 gives 4, so a decade is 40 points. A step above two years
  // rounds to 0, and the max below still moves one point.
  const auto perYear = static_cast<long long>(std::lround(1.0 / m_series.dates.step()));
  const long long last = static_cast<long long>(m_series.points.size()) - 1;
  long long index = static_cast<long long>(*m_cursor);
  switch (move) {
    case CursorMove::previousPoint: index -= 1; break;
    case CursorMove::nextPoint: index += 1; break;
    case CursorMove::previousYear: index -= std::max(1LL, perYear); break;
    case CursorMove::nextYear: index += std::max(1LL, perYear); break;
    case CursorMove::previousDecade: index -= std::max(1LL, 10 * perYear); break;
    case CursorMove::nextDecade: index += std::max(1LL, 10 * perYear); break;
    case CursorMove::first: index = 0; break;
    case CursorMove::last: index = last; break;
  }
  // The index is signed so that a move before the start clamps to 0 instead of wrapping. At either
  // end setCursor finds no change and returns false.
  return setCursor(static_cast<std::size_t>(std::clamp(index, 0LL, last)));
}

std::string HistoryState::cursorText() const {
  if (!hasSeries() || !m_cursor) return std::string();
  return PointText(m_series, *m_cursor, m_element);
}

std::string HistoryState::windowTitle() const {
  if (!hasSeries()) return "Declination over Time";
  return HistoryWindowTitle(m_series.place, m_series.catalogue);
}

bool HistoryState::exportTable(const std::string& path, std::string& message, const FileWriteCalls& calls) const {
  cli::CommonOptions csv;
  csv.csv = true;
  std::ostringstream text;
  // The whole table is built in memory before the file is touched. MESSAGE is written only when
  // replacing the file fails.
  cli::WriteSeriesTable(m_series, true, csv, text);
  std::string reason;
  if (ReplaceFileContents(path, text.str(), reason, calls)) return true;
  message = "cannot write the table '" + path + "': " + reason;
  return false;
}

}  // namespace norvane
