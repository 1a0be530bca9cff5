/*
 * Lays out the field panel as a grid of labels in dialog units. The constructor converts those
 * units to pixels by the parent's font, places the headings, then goes through the rows, creating
 * a caption and the result labels of each, and ends with the model line. Each result label is
 * entered under its control id in the maps and the reading order, through which the dialog reaches
 * it; the labels themselves are children of the panel, so the maps own nothing.
 */
#include "FieldPanel.h"

#include <QLabel>

#include "DialogUnits.h"
#include "control_ids.h"
#include "field_panel.h"

namespace norvane {

namespace {

// Columns, dialog units from the panel's left edge: the row's name, its value, annual
// change and uncertainty.
struct Column {
  int x, w;
};
// Each column starts where the one before ends (62, 110, 160), and the last ends at 160 + 36 =
// 196, the panel's kWidthUnits. A change to one width has to be carried through the columns after
// it and the panel's width.
constexpr Column kName{0, 62};
constexpr Column kValue{62, 48};
constexpr Column kChange{110, 50};
constexpr Column kUncertainty{160, 36};
constexpr int kRowHeight = 10;
// One unit less than the row height, which leaves a gap between the lines.
constexpr int kTextHeight = 9;
// The model line ends at 114 + 9 = 123, just within the panel's kHeightUnits of 124.
constexpr int kModelTop = 114;

// The rows' tops: one row for each element, with a row beneath the declination and the
// grid magnetic angle for their sides in words.
int RowTop(int row) {
  // The first kRowHeight is the heading line. Rows after the declination move down one more line
  // to leave room for its side: such a row with number 3 starts at 10 + 30 + 10 = 50.
  int top = kRowHeight + row * kRowHeight;
  if (row > kPanelDeclination) top += kRowHeight;
  return top;
}

const char* RowTip(int row) {
  switch (row) {
    case kPanelDeclination:
      return "Magnetic declination: the angle from true north to magnetic north, east positive; "
             "beneath it in degrees and minutes with its side, east or west.";
    case kPanelInclination:
      return "Magnetic inclination (dip): the angle of the field below the horizontal, positive "
             "downward (in the northern magnetic hemisphere).";
    case kPanelHorizontal:
      return "Horizontal intensity: the strength of the field's horizontal part, which turns a compass.";
    case kPanelNorth:
      return "North component X: the field's part toward true north.";
    case kPanelEast:
      return "East component Y: the field's part toward the east.";
    case kPanelDown:
      return "Vertical component Z: the field's part downward (positive down).";
    case kPanelTotal:
      return "Total intensity F: the strength of the whole field.";
    default:
      break;
  }
  // Reached through the default case, so the grid magnetic angle and any row without a case of its
  // own get this text.
  return "Grid magnetic angle: the declination less the UTM grid convergence, the angle from "
         "grid north to magnetic north, positive when magnetic north lies east of grid north. "
         "Set a compass to grid north by it: grid bearing = magnetic bearing + angle. Beneath it "
         "in degrees and minutes with its side, east or west of grid north. Its annual change "
         "and uncertainty are the declination's.";
}

}  // namespace

FieldPanel::FieldPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FieldPanel"));
  // The parent's font is read here, so the parent must not be null, and a later change of its font
  // does not lay the panel out again.
  const DialogUnits du(parent->font());
  setFixedSize(du.x(kWidthUnits), du.y(kHeightUnits));

  auto place = [&](QLabel* label, Column column, int top, Qt::Alignment align) {
    label->setGeometry(du.rect(column.x, top, column.w, kTextHeight));
    label->setAlignment(align | Qt::AlignVCenter);
  };
  auto heading = [&](const char* text, Column column, Qt::Alignment align, const char* tip) {
    auto* label = new QLabel(QString::fromUtf8(text), this);
    place(label, column, 0, align);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    if (tip) label->setToolTip(QString::fromUtf8(tip));
  };
  heading("Field", kName, Qt::AlignLeft,
          "The magnetic field at the place, date and elevation, from the model named beneath.");
  heading("Value", kValue, Qt::AlignRight, nullptr);
  heading("Change/yr", kChange, Qt::AlignRight,
          "The annual change, from the model's own secular variation: arc-minutes a year for the "
          "angles, nT a year for the intensities. \u2014: the model has none.");
  heading("\u00B1 1\u03C3", kUncertainty, Qt::AlignRight,
          "The uncertainty, one standard deviation, by the World Magnetic Model's error model. "
          "\u2014: no error model was published for this model.");

  // Ids must be distinct: a repeated one would replace the label in the maps but stand twice in
  // the reading order. The order of the calls is the reading order.
  auto result = [&](int id, const QString& name, Column column, int top) {
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("Result%1").arg(id));
    place(label, column, top, Qt::AlignRight);
    m_results.insert(id, label);
    m_names.insert(id, name);
    m_order << id;
    return label;
  };
  for (int row = 0; row < kPanelRowCount; ++row) {
    const QString name = QString::fromUtf8(PanelName(row));
    const QString tip = QString::fromUtf8(RowTip(row));
    // Only the visible caption is shortened; the result labels are still registered under the full
    // name.
    auto* caption = new QLabel(row == kPanelGridMagnetic ? QStringLiteral("Grid mag. angle") : name, this);
    place(caption, kName, RowTop(row), Qt::AlignLeft);
    caption->setToolTip(tip);
    QLabel* value = result(PanelControl(kPanelValue, row), name, kValue, RowTop(row));
    value->setToolTip(tip);
    // The buddy links the caption to its value, a relation that Qt also passes on to assistive
    // technology.
    caption->setBuddy(value);
    result(PanelControl(kPanelChange, row), name + QStringLiteral(", annual change"), kChange, RowTop(row));
    result(PanelControl(kPanelUncertainty, row), name + QStringLiteral(", uncertainty"), kUncertainty, RowTop(row));
    if (row == kPanelDeclination || row == kPanelGridMagnetic) {
      // The side lies one line beneath the value but is registered after the uncertainty, so it is
      // read last in its row.
      QLabel* side = result(PanelControl(kPanelSide, row), name + QStringLiteral(", side"), kValue,
                            RowTop(row) + kRowHeight);
      side->setToolTip(tip);
    }
  }
  auto* model = new QLabel(QStringLiteral("Model"), this);
  place(model, kName, kModelTop, Qt::AlignLeft);
  QLabel* modelName = result(kPanelModel, QStringLiteral("Field model"), kValue, kModelTop);
  // The model's name is text rather than a number, so it replaces the right alignment and the
  // column width that result() gave it: it starts at the value column and takes the remaining 196
  // - 62 = 134 units.
  modelName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  modelName->setGeometry(du.rect(kValue.x, kModelTop, kWidthUnits - kValue.x, kTextHeight));
  model->setBuddy(modelName);
}

}  // namespace norvane
