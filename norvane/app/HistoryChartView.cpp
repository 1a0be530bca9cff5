/*
 * Paints the history state's series and turns mouse positions and keys into moves of its cursor.
 * The view keeps no cursor of its own: pointTo and keyPressEvent change the state first, and
 * repaint and emit cursorMoved if the state reports a move. Painting and hit testing both take
 * their data from content().
 */
#include "HistoryChartView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <optional>

namespace norvane {

namespace {

// The cursor's move for a key, if it is one of the chart's.
std::optional<CursorMove> MoveOf(const QKeyEvent& event) {
  // Ctrl only matters for Left and Right; Ctrl+Home still goes to the first point.
  const bool fine = event.modifiers() & Qt::ControlModifier;
  switch (event.key()) {
    case Qt::Key_Left: return fine ? CursorMove::previousPoint : CursorMove::previousYear;
    case Qt::Key_Right: return fine ? CursorMove::nextPoint : CursorMove::nextYear;
    case Qt::Key_PageUp: return CursorMove::previousDecade;
    case Qt::Key_PageDown: return CursorMove::nextDecade;
    case Qt::Key_Home: return CursorMove::first;
    case Qt::Key_End: return CursorMove::last;
    default: return std::nullopt;
  }
}

}  // namespace

HistoryChartView::HistoryChartView(HistoryState& state, QWidget* parent) : QWidget(parent), m_state(state) {
  setObjectName(QStringLiteral("HistoryChart"));
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  // Qt no longer clears the background before a paint, so paintEvent has to cover the whole widget
  // itself, even without a series.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAccessibleName(QStringLiteral("Chart of the field over time"));
  setAccessibleDescription(QStringLiteral(
      "Move the cursor with the mouse, or with Left and Right a year, Ctrl+Left and Ctrl+Right a tenth of a "
      "year, Page Up and Page Down ten years, Home and End to the ends; the value at the cursor is read out "
      "below the chart"));
}

HistoryChartContent HistoryChartView::content() const {
  HistoryChartContent content;
  // A pointer into the state, not a copy of the series: fetch the content afresh for each use
  // rather than keeping it.
  content.series = &m_state.series();
  content.element = m_state.element();
  content.markedDate = m_state.markedDate();
  content.cursor = m_state.cursor();
  return content;
}

QSize HistoryChartView::sizeHint() const {
  const QFontMetrics fm(font());
  // Sized by the font: with characters 7 pixels wide on average and 16 high, this gives 1050 x
  // 512.
  return {fm.averageCharWidth() * 150, fm.height() * 32};
}

QSize HistoryChartView::minimumSizeHint() const {
  const QFontMetrics fm(font());
  return {fm.averageCharWidth() * 60, fm.height() * 18};
}

void HistoryChartView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(font());
  if (!m_state.hasSeries()) {
    painter.fillRect(rect(), palette().color(QPalette::Base));
    return;
  }
  DrawHistoryChart(painter, rect(), content(), ChartColoursOf(palette()));
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect().adjusted(2, 2, -2, -2);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
}

void HistoryChartView::pointTo(double x) {
  if (!m_state.hasSeries()) return;
  const HistoryChartContent shown = content();
  // Built from the same rectangle, font and content as the painting, so that x finds the point
  // drawn there. Where pointAt finds none, the cursor stays.
  const HistoryChartLayout layout(rect(), font(), this, shown);
  if (const std::optional<std::size_t> point = layout.pointAt(x); point && m_state.setCursor(*point)) {
    update();
    emit cursorMoved();
  }
}

void HistoryChartView::mouseMoveEvent(QMouseEvent* event) { pointTo(event->position().x()); }

void HistoryChartView::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  pointTo(event->position().x());
}

void HistoryChartView::keyPressEvent(QKeyEvent* event) {
  const std::optional<CursorMove> move = MoveOf(*event);
  // The base class ignores the key, which lets it travel on to the parent; Escape can still close
  // the window.
  if (!move) return QWidget::keyPressEvent(event);
  if (m_state.moveCursor(*move)) {
    update();
    emit cursorMoved();
  }
  // Accepted even when the cursor could not move, so a chart key pressed at the end of the series
  // does not reach the parent.
  event->accept();
}

void HistoryChartView::focusInEvent(QFocusEvent* event) {
  update();
  QWidget::focusInEvent(event);
}

void HistoryChartView::focusOutEvent(QFocusEvent* event) {
  update();
  QWidget::focusOutEvent(event);
}

}  // namespace norvane
