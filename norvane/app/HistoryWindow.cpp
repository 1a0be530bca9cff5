/*
 * Arranges the element list, the chart, the read-out and the save buttons around one HistoryState,
 * which the chart view shares by reference. A new element or a change in the followed dialog
 * refreshes everything through showState, while a cursor move in the chart refreshes only the
 * read-out. The window keeps the address of the dialog's state, which must stay valid for as long
 * as the window can be shown. Both save commands ask m_choosePath for a path first and report a
 * failed write in a message box.
 */
#include "HistoryWindow.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "HistoryChartView.h"
#include "chart_files.h"
#include "series_texts.h"

namespace norvane {

namespace {

// The elements the window offers, in the order of its list.
constexpr FieldElement kChoices[] = {FieldElement::declination, FieldElement::inclination, FieldElement::horizontal,
                                     FieldElement::total};

// Asks for the file to save to; an empty string means the user cancelled, and both save commands
// then stop.
QString SavePath(QWidget* owner, bool picture) {
  QFileDialog dialog(owner, picture ? QStringLiteral("Save the Chart") : QStringLiteral("Save the Table"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  if (picture) {
    dialog.setNameFilters({QStringLiteral("PNG Pictures (*.png)"), QStringLiteral("SVG Drawings (*.svg)")});
    dialog.setDefaultSuffix(QStringLiteral("png"));
    // The suffix added to a bare name follows the chosen filter: "chart" becomes "chart.svg" under
    // the SVG filter and "chart.png" under the PNG one. Without this, a bare name would get .png
    // under either filter.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
      dialog.setDefaultSuffix(filter.contains(QStringLiteral("svg")) ? QStringLiteral("svg") : QStringLiteral("png"));
    });
  } else {
    dialog.setNameFilters({QStringLiteral("CSV Tables (*.csv)"), QStringLiteral("All Files (*)")});
    dialog.setDefaultSuffix(QStringLiteral("csv"));
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().constFirst();
}

}  // namespace

HistoryWindow::HistoryWindow(QWidget* parent) : QDialog(parent), m_choosePath(SavePath) {
  setObjectName(QStringLiteral("HistoryWindow"));
  setWindowTitle(QString::fromStdString(m_state.windowTitle()));
  setSizeGripEnabled(true);

  auto* elementLabel = new QLabel(QStringLiteral("&Element:"), this);
  m_elements = new QComboBox(this);
  m_elements->setObjectName(QStringLiteral("ElementList"));
  for (FieldElement element : kChoices) m_elements->addItem(QString::fromLatin1(ElementTitle(element)));
  m_elements->setAccessibleName(QStringLiteral("Element"));
  elementLabel->setBuddy(m_elements);
  // Connected only after the list is filled: adding the first item moves the index from -1 to 0,
  // and the handler would then call showState while m_chart and m_readout are still null. The
  // index is used directly in kChoices, so the list must keep that array's order and length.
  connect(m_elements, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index < 0) return;
    m_state.setElement(kChoices[index]);
    showState();
  });

  m_chart = new HistoryChartView(m_state, this);
  connect(m_chart, &HistoryChartView::cursorMoved, this, &HistoryWindow::showReadout);

  m_readout = new QLabel(this);
  m_readout->setObjectName(QStringLiteral("HistoryReadout"));
  m_readout->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  m_readout->setFocusPolicy(Qt::StrongFocus);
  m_readout->setToolTip(QStringLiteral("The date at the cursor, the value there, its annual change and the model"));

  m_saveTable = new QPushButton(QStringLiteral("Save &Table..."), this);
  m_saveTable->setToolTip(QStringLiteral("Saves the seven elements and their annual changes at every date as CSV"));
  m_savePicture = new QPushButton(QStringLiteral("Save &Picture..."), this);
  m_savePicture->setToolTip(QStringLiteral("Saves the chart as a PNG picture or an SVG drawing"));
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  // Push buttons in a QDialog are auto-default, so Enter pressed elsewhere in the window could
  // click one of them.
  for (QPushButton* button : {m_saveTable, m_savePicture, close}) button->setAutoDefault(false);
  connect(m_saveTable, &QPushButton::clicked, this, &HistoryWindow::onSaveTable);
  connect(m_savePicture, &QPushButton::clicked, this, &HistoryWindow::onSavePicture);
  connect(close, &QPushButton::clicked, this, &QDialog::close);

  auto* top = new QHBoxLayout;
  top->addWidget(elementLabel);
  top->addWidget(m_elements);
  top->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_saveTable);
  buttons->addWidget(m_savePicture);
  buttons->addStretch(1);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  // The stretch of 1 gives the chart the extra height when the window grows.
  layout->addWidget(m_chart, 1);
  layout->addWidget(m_readout);
  layout->addLayout(buttons);
  setTabOrder(m_elements, m_chart);
  setTabOrder(m_chart, m_readout);
  setTabOrder(m_readout, m_saveTable);
  setTabOrder(m_saveTable, m_savePicture);
  setTabOrder(m_savePicture, close);
}

void HistoryWindow::follow(const DialogState& dialog) {
  // Remembered before the visibility test, so that showEvent can catch up on what a hidden window
  // skipped.
  m_dialog = &dialog;
  if (!isVisible()) return;
  if (m_state.follow(dialog)) showState();
}

void HistoryWindow::showEvent(QShowEvent* event) {
  // m_dialog is null until the first follow. The result is not needed, since the refresh below
  // runs in either case and is done before the window appears.
  if (m_dialog) m_state.follow(*m_dialog);
  showState();
  QDialog::showEvent(event);
}

void HistoryWindow::showState() {
  setWindowTitle(QString::fromStdString(m_state.windowTitle()));
  m_chart->update();
  showReadout();
}

// The read-out, and the names a screen reader gives the chart and the read-out: each
// with the value at the cursor, so that moving the cursor by keys reads it out.
void HistoryWindow::showReadout() {
  const QString text = QString::fromStdString(m_state.cursorText());
  m_readout->setText(text);
  m_readout->setAccessibleName(QStringLiteral("Value at the cursor: ") + text);
  m_chart->setAccessibleName(QStringLiteral("Chart of the ") +
                             QString::fromLatin1(ElementTitle(m_state.element())).toLower() +
                             QStringLiteral(" over time, cursor at ") + text);
}

void HistoryWindow::showWriteFailure(const QString& message) {
  QString text = message;
  // Turns a message such as "cannot write the chart" into a sentence, "Cannot write the chart.";
  // the test guards the access to the first character.
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Norvane"), text + QLatin1Char('.'), QMessageBox::Ok, this);
  box.setObjectName(QStringLiteral("WriteFailedBox"));
  box.exec();
}

void HistoryWindow::onSaveTable() {
  if (!m_state.hasSeries()) return;
  const QString path = m_choosePath(this, false);
  if (path.isEmpty()) return;
  std::string message;
  // The path goes out in the file system's encoding, and the message is read back in the local
  // 8-bit one.
  if (!m_state.exportTable(QFile::encodeName(path).toStdString(), message))
    showWriteFailure(QString::fromLocal8Bit(message));
}

void HistoryWindow::onSavePicture() {
  if (!m_state.hasSeries()) return;
  const QString path = m_choosePath(this, true);
  if (path.isEmpty()) return;
  // The name's ending decides the format, not the filter picked in the dialog. A name typed with
  // another ending is refused before anything is written.
  const std::optional<ChartFormat> format = ChartFormatOf(path);
  if (!format) {
    showWriteFailure(QStringLiteral("cannot write the chart '%1': its name must end in .png or .svg").arg(path));
    return;
  }
  // A local copy, so clearing its cursor leaves the chart on screen as it is. The marked date
  // stays in the picture, whose size is fixed at 1200 x 720 whatever the window's size.
  HistoryChartContent content = m_chart->content();
  content.cursor.reset();  // the picture is of the series, not of the cursor
  std::string reason;
  if (!WriteChartFile(QFile::encodeName(path).toStdString(), *format, content, kPictureWidth, kPictureHeight, reason))
    showWriteFailure(QStringLiteral("cannot write the chart '%1': %2").arg(path, QString::fromLocal8Bit(reason)));
}

}  // namespace norvane
