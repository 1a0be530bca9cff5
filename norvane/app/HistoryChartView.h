// The chart of the window "Declination over Time": draws its HistoryState with
// DrawHistoryChart in the window's palette and font, and moves the state's cursor with
// the mouse (hovering, no button needed) and with the keys once it has the focus: Left
// and Right a year, with Ctrl a tenth of a year, Page Up and Page Down ten years, Home
// and End to the ends.
#pragma once

#include <QWidget>

#include "history_chart.h"
#include "history_state.h"

namespace norvane {

class HistoryChartView : public QWidget {
  Q_OBJECT

 public:
  // The view of STATE, which outlives it (the window owns both).
  explicit HistoryChartView(HistoryState& state, QWidget* parent = nullptr);

  // What the view draws: the state's series, element, mark and cursor.
  HistoryChartContent content() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  // The mouse or a key moved the cursor to another point.
  void cursorMoved();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void pointTo(double x);

  HistoryState& m_state;
};

}  // namespace norvane
