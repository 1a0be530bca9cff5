// The state of the window "Declination over Time", free of any window toolkit: the
// series of the field at the dialog's place that it charts, the element chosen, the
// dialog's date it marks and the point under its cursor, and its exports.
//
// The window calls follow() after each of the dialog's update flows; follow() computes
// a new series only when the place, the height or the catalogue changed (about 4300
// evaluations), and otherwise only moves the mark.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "field_series.h"
#include "file_replace.h"

namespace norvane {

class DialogState;

// What follow() changed.
struct HistoryChange {
  bool series = false;  // a new series (and title)
  bool mark = false;    // the marked date moved
  explicit operator bool() const { return series || mark; }
};

// The cursor's moves by key.
enum class CursorMove { previousPoint, nextPoint, previousYear, nextYear, previousDecade, nextDecade, first, last };

class HistoryState {
 public:
  // Years between the dates of the window's series.
  static constexpr double kStep = 0.1;

  // Takes the place (latitude, longitude, elevation), the catalogue and the date of
  // DIALOG. The cursor keeps its date in a new series, or lands on the marked date when
  // there was none.
  HistoryChange follow(const DialogState& dialog);

  bool hasSeries() const { return !m_series.points.empty(); }
  const FieldSeries& series() const { return m_series; }
  double markedDate() const { return m_markedDate; }

  FieldElement element() const { return m_element; }
  void setElement(FieldElement element) { m_element = element; }

  // The point under the cursor (none before the first series).
  std::optional<std::size_t> cursor() const { return m_cursor; }
  // Puts the cursor on point INDEX (clamped to the series); false when it was there.
  bool setCursor(std::size_t index);
  // Moves the cursor; false when it cannot move further (or there is no series).
  bool moveCursor(CursorMove move);

  // What the cursor's point holds, in one line (PointText); empty without a series.
  std::string cursorText() const;
  // The window's title: "Declination over Time — PLACE — CATALOGUE".
  std::string windowTitle() const;

  // The series as norvane-cli series --csv -r writes it, to PATH through a temporary
  // file renamed over it; false with "cannot write the table 'PATH': REASON".
  bool exportTable(const std::string& path, std::string& message,
                   const FileWriteCalls& calls = SystemFileWriteCalls()) const;

 private:
  FieldSeries m_series;
  FieldElement m_element = FieldElement::declination;
  double m_markedDate = 0.0;
  std::optional<std::size_t> m_cursor;
};

}  // namespace norvane
