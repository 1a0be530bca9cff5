// The field panel of the norvane dialog: a table of the seven field elements and the grid
// magnetic angle at the place, each with its value, annual change and uncertainty, the
// declination's and the angle's sides in words beneath them, and the model's name. It
// only holds and places the labels; the dialog writes their texts from its state
// (field_panel.h computes them).
#pragma once

#include <QMap>
#include <QString>
#include <QWidget>

class QLabel;

namespace norvane {

class FieldPanel : public QWidget {
  Q_OBJECT

 public:
  // Laid out in the dialog units of PARENT's font.
  explicit FieldPanel(QWidget* parent);

  // Its size in dialog units.
  static constexpr int kWidthUnits = 196;
  static constexpr int kHeightUnits = 124;

  // The labels of the panel's texts by control id (kPanelValue + 10 * row ..., and
  // kPanelModel), and what each shows, for its accessible name ("Declination D, annual
  // change"); the ids in reading order, row by row.
  const QMap<int, QLabel*>& results() const { return m_results; }
  const QMap<int, QString>& resultNames() const { return m_names; }
  const QList<int>& readingOrder() const { return m_order; }

 private:
  QMap<int, QLabel*> m_results;
  QMap<int, QString> m_names;
  QList<int> m_order;
};

}  // namespace norvane
