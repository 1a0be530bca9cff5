#include "NorvaneDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <cctype>

#include "AboutDlg.h"
#include "AppIcon.h"
#include "DialogUnits.h"
#include "GlobeView.h"
#include "HelpWindow.h"
#include "SpinArrows.h"
#include "datum_tables.h"
#include "report.h"
#include "settings.h"

namespace norvane {

namespace {

// The ten edits: place in dialog units, text alignment, and the edge the spinner sits
// on.
struct EditPlace {
  int edit, spin;
  int x, y, w, h;
  bool alignRight;
  bool spinnerLeft;
};
constexpr EditPlace kEditPlaces[] = {
    {kEastingKm, kEastingKmSpin, 6, 272, 40, 14, true, true},
    {kEastingMetres, kEastingMetresSpin, 51, 272, 40, 14, false, false},
    {kNorthingKm, kNorthingKmSpin, 96, 272, 40, 14, true, true},
    {kNorthingMetres, kNorthingMetresSpin, 139, 272, 40, 14, false, false},
    {kZoneEdit, kZoneSpin, 185, 272, 40, 14, true, true},
    {kDateEdit, kDateSpin, 229, 272, 50, 14, true, true},
    {kLongitudeDegrees, kLongitudeDegreesSpin, 6, 301, 40, 14, true, true},
    {kLongitudeMinutes, kLongitudeMinutesSpin, 51, 301, 40, 14, false, false},
    {kLatitudeDegrees, kLatitudeDegreesSpin, 96, 301, 39, 14, true, true},
    {kLatitudeMinutes, kLatitudeMinutesSpin, 139, 301, 40, 14, false, false},
};

// The width of a spinner, dialog units.
constexpr int kSpinnerWidth = 9;

struct StaticPlace {
  int id;
  int x, y, w, h;
};
constexpr StaticPlace kStaticPlaces[] = {
    {kDeclinationText, 8, 332, 37, 8},
    {kConvergenceText, 52, 332, 33, 8},
    {kLongitudeReadout, 93, 321, 51, 8},
    {kLatitudeReadout, 93, 332, 51, 8},
};

struct LabelPlace {
  const char* text;
  int x, y;
};
constexpr LabelPlace kLabelPlaces[] = {
    {"UTM Easting (km|m)", 6, 263}, {"UTM Northing (km|m)", 97, 263}, {"UTM Zone", 186, 263},
    {"Date (Decimal)", 229, 263},   {"Longitude (Deg|Min)", 6, 291},  {"Latitude (Deg|Min)", 97, 291},
    {"Datum", 186, 291},            {"Declination", 8, 321},          {"UTM Grid", 52, 321},
    {"Zoom", 181, 331},
};

// The dialog's font: the system's face at 8 points.
QFont DialogFont() {
  QFont font = QApplication::font();
  font.setPointSize(8);
  return font;
}

}  // namespace

CNorvaneDlg::CNorvaneDlg(SettingsStore& store, const ClockReading& clock, QWidget* parent)
    : QDialog(parent), m_store(store) {
  setWindowTitle(QStringLiteral("Norvane"));
  setWindowIcon(NorvaneIcon());
  m_chooseExportPath = [](QWidget* owner) {
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QStringLiteral("Text Files (*.txt)"), QStringLiteral("All Files (*.*)")});
    dialog.setDefaultSuffix(QStringLiteral("txt"));  // replacing a file asks first (Qt's default)
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
  };

  buildMenu();
  buildControls();

  LoadSettings(m_state, m_store);
  m_state.startUp(clock);
  setUpGlobeView();
  m_datumList->setCurrentIndex(m_state.m_datumIndex);
  modelsTo2030Action->setChecked(m_state.m_catalogue == Catalogue::current);
  syncViewActions();
  showWrittenTexts();
  m_edits.value(kDateEdit)->setFocus();
}

CNorvaneDlg::~CNorvaneDlg() { delete m_helpWindow; }

void CNorvaneDlg::buildMenu() {
  m_menuBar = new QMenuBar(this);
  fileMenu = m_menuBar->addMenu(QStringLiteral("&File"));
  todayAction = fileMenu->addAction(QStringLiteral("&Today"), this, &CNorvaneDlg::onToday);
  exportAction = fileMenu->addAction(QStringLiteral("&Export"), this, &CNorvaneDlg::onExport);
  exitAction = fileMenu->addAction(QStringLiteral("&Exit"), this, &QDialog::reject);

  optionsMenu = m_menuBar->addMenu(QStringLiteral("&Options"));
  graticuleAction = optionsMenu->addAction(QStringLiteral("&Graditude"));
  graticuleAction->setCheckable(true);
  graticuleAction->setStatusTip(QStringLiteral("Draw Lat/Lon"));
  connect(graticuleAction, &QAction::triggered, this,
          [this] { graticuleAction->setChecked(ToggleGlobeGraticule(m_state)); });
  static const char* const kSkinTexts[5] = {"&Topo Skin", "&Space Skin", "&Nations Skin", "Declination Skin",
                                            "Intensity Skin"};
  for (int i = 0; i < 5; ++i) {
    skinActions[i] = optionsMenu->addAction(QString::fromLatin1(kSkinTexts[i]));
    skinActions[i]->setCheckable(true);
    connect(skinActions[i], &QAction::triggered, this, [this, i] {
      if (m_globeView) m_globeView->reloadPictures();  // a skin command reads its pictures afresh
      SelectGlobeSkin(m_state, kTopoSkin + i);
      syncViewActions();
    });
  }
  optionsMenu->addSeparator();
  modelsTo2030Action = optionsMenu->addAction(QStringLiteral("Models to 2030"));
  modelsTo2030Action->setCheckable(true);
  connect(modelsTo2030Action, &QAction::triggered, this, [this](bool on) {
    m_state.setCatalogue(on ? Catalogue::current : Catalogue::builtin);
    showWrittenTexts();
  });

  helpMenu = m_menuBar->addMenu(QStringLiteral("&Help"));
  contentsAction = helpMenu->addAction(QStringLiteral("&Contents"), this, &CNorvaneDlg::onContents);
  mapInfoAction = helpMenu->addAction(QStringLiteral("Map &Info"), this, &CNorvaneDlg::onMapInfo);
  aboutAction = helpMenu->addAction(QStringLiteral("&About"), this, &CNorvaneDlg::onAbout);
}

void CNorvaneDlg::buildControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(m_menuBar);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  m_client = new QWidget(this);
  m_client->setFont(DialogFont());
  const DialogUnits du(m_client->font());
  m_client->setFixedSize(du.x(286), du.y(349));
  layout->addWidget(m_client);

  m_globe = new QWidget(m_client);
  m_globe->setObjectName(QStringLiteral("GlobeView"));
  m_globe->setGeometry(du.rect(6, 7, 273, 253));
  m_globe->setAutoFillBackground(true);
  QPalette black = m_globe->palette();
  black.setColor(QPalette::Window, Qt::black);
  m_globe->setPalette(black);

  for (const LabelPlace& place : kLabelPlaces) {
    auto* label = new QLabel(QString::fromLatin1(place.text), m_client);
    label->adjustSize();
    label->move(du.x(place.x), du.y(place.y));
  }
  for (const StaticPlace& place : kStaticPlaces) {
    auto* label = new QLabel(QStringLiteral("0.00"), m_client);
    label->setGeometry(du.rect(place.x, place.y, place.w, place.h).adjusted(0, 0, 0, du.y(2)));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_labels.insert(place.id, label);
  }

  for (const EditPlace& place : kEditPlaces) {
    const QRect whole = du.rect(place.x, place.y, place.w, place.h);
    const int spinWidth = du.x(kSpinnerWidth);
    auto* edit = new QLineEdit(m_client);
    edit->setObjectName(QStringLiteral("Edit%1").arg(place.edit));
    edit->setAlignment((place.alignRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    edit->setMaxLength(255);
    auto* spin = new SpinArrows(edit, m_client);
    spin->setObjectName(QStringLiteral("Spin%1").arg(place.spin));
    // The spinner takes its width from the edit's place, on the stated edge.
    if (place.spinnerLeft) {
      spin->setGeometry(whole.x(), whole.y(), spinWidth, whole.height());
      edit->setGeometry(whole.adjusted(spinWidth, 0, 0, 0));
    } else {
      spin->setGeometry(whole.right() + 1 - spinWidth, whole.y(), spinWidth, whole.height());
      edit->setGeometry(whole.adjusted(0, 0, -spinWidth, 0));
    }
    edit->installEventFilter(this);
    const int spinId = place.spin;
    connect(spin, &SpinArrows::stepped, this, [this, spinId](int delta) {
      m_state.spin(spinId, delta);
      showWrittenTexts();
    });
    m_edits.insert(place.edit, edit);
    m_spinners.insert(place.spin, spin);
  }

  m_datumList = new QComboBox(m_client);
  m_datumList->setObjectName(QStringLiteral("DatumList"));
  for (const DatumEntry& datum : datumTable) m_datumList->addItem(QString::fromLatin1(datum.name));
  m_datumList->setGeometry(du.rect(185, 301, 93, 14));
  m_datumList->setMaxVisibleItems(12);
  connect(m_datumList, &QComboBox::activated, this, [this](int position) {
    if (position == m_state.m_datumIndex) return;  // the same datum again is no change
    m_state.changeDatum(position);
    showWrittenTexts();
  });

  m_zoom = new QSlider(Qt::Horizontal, m_client);
  m_zoom->setObjectName(QStringLiteral("ZoomTrackbar"));
  m_zoom->setRange(0, 100);
  m_zoom->setTickPosition(QSlider::NoTicks);
  m_zoom->setGeometry(du.rect(149, 320, 84, 12));

  m_done = new QPushButton(QStringLiteral("Done"), m_client);
  m_done->setGeometry(du.rect(237, 320, 42, 22));
  m_done->setAutoDefault(false);
  connect(m_done, &QPushButton::clicked, this, &CNorvaneDlg::onDone);

  // Tab order: 1001, 1003, 1006, 1007, 1010, 1012, 1014, 1016, 1022, 1024, 1026, 1032,
  // 1035.
  const QList<QWidget*> order = {m_edits.value(kDateEdit),       m_edits.value(kLongitudeDegrees), m_done,
                                 m_edits.value(kLatitudeDegrees), m_edits.value(kLongitudeMinutes),
                                 m_edits.value(kLatitudeMinutes), m_edits.value(kEastingKm),
                                 m_edits.value(kNorthingKm),      m_edits.value(kEastingMetres),
                                 m_edits.value(kNorthingMetres),  m_edits.value(kZoneEdit),
                                 m_datumList,                     m_zoom};
  for (int i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
}

void CNorvaneDlg::setUpGlobeView() {
  m_globeView = new GlobeView(m_state);
  replaceGlobeView(m_globeView);
  {
    // The trackbar shows the stored zoom; the view has its radius from the set-up.
    const QSignalBlocker quiet(m_zoom);
    m_zoom->setValue(m_globeView->setUp());
  }
  connect(m_zoom, &QSlider::valueChanged, this, [this](int position) { ZoomGlobe(m_state, position); });
  connect(m_globeView, &GlobeView::stateChanged, this, &CNorvaneDlg::showWrittenTexts);
  m_globeView->setFocusReader([this] { return focusedControl(); });
  m_globeView->drawGlobe();
}

FocusedControl CNorvaneDlg::focusedControl() const {
  FocusedControl focus;
  QWidget* widget = focusWidget();
  focus.control = controlIdOf(widget);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) focus.text = edit->text().toStdString();
  return focus;
}

void CNorvaneDlg::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !m_globeView) return QDialog::mousePressEvent(event);
  const QPoint p = m_globeView->mapFrom(this, event->position().toPoint());
  PressGlobe(m_state, p.x(), p.y());
  event->accept();
}

void CNorvaneDlg::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !m_globeView) return QDialog::mouseReleaseEvent(event);
  const QPoint p = m_globeView->mapFrom(this, event->position().toPoint());
  ReleaseGlobe(m_state, p.x(), p.y(), focusedControl());
  showWrittenTexts();
  event->accept();
}

void CNorvaneDlg::replaceGlobeView(QWidget* replacement) {
  replacement->setParent(m_client);
  replacement->setGeometry(m_globe->geometry());
  replacement->show();
  delete m_globe;
  m_globe = replacement;
}

void CNorvaneDlg::showWrittenTexts() {
  for (int id : m_state.takeWrittenControls()) {
    const QString text = QString::fromStdString(m_state.text(id));
    if (QLineEdit* edit = m_edits.value(id)) {
      edit->setText(text);
      edit->setCursorPosition(0);
    } else if (QLabel* label = m_labels.value(id)) {
      label->setText(text);
    }
  }
}

void CNorvaneDlg::syncViewActions() {
  graticuleAction->setChecked(m_state.m_view.m_graticule);
  for (int i = 0; i < 5; ++i) skinActions[i]->setChecked(m_state.m_view.m_skin == kTopoSkin + i);
}

int CNorvaneDlg::controlIdOf(const QWidget* widget) const {
  for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it)
    if (it.value() == widget) return it.key();
  if (widget == m_datumList) return kDatumList;
  if (widget == m_zoom) return kZoomTrackbar;
  if (widget == m_done) return kDoneButton;
  return 0;
}

bool CNorvaneDlg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
      const int id = controlIdOf(edit);
      if (id != 0) {
        m_state.applyEdit(id, edit->text().toStdString());
        showWrittenTexts();
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void CNorvaneDlg::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    QWidget* focus = focusWidget();
    if (focus == m_done) {
      // Enter on Done does what a click does: save, then close.
      m_done->click();
    } else {
      const int id = controlIdOf(focus);
      const QLineEdit* edit = m_edits.value(id);
      m_state.applyEdit(id, edit ? edit->text().toStdString() : std::string());
      showWrittenTexts();
    }
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);  // Escape closes without saving
}

void CNorvaneDlg::onDone() {
  SaveSettings(m_state, m_store);
  std::string message;
  if (!m_store.save(message)) showWriteFailure(message);
  accept();
}

void CNorvaneDlg::showWriteFailure(const std::string& message) {
  std::string text = message;
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Norvane"), QString::fromLocal8Bit(text) + QLatin1Char('.'),
                  QMessageBox::Ok, this);
  box.setObjectName(QStringLiteral("WriteFailedBox"));
  box.exec();
}

void CNorvaneDlg::onToday() {
  m_state.today();
  showWrittenTexts();
}

void CNorvaneDlg::onExport() {
  const QString path = m_chooseExportPath(this);
  if (path.isEmpty()) return;
  // A second export to the same name replaces the first completely; a failed one
  // leaves no part of a report and the earlier file as it was.
  std::string message;
  if (!ExportReport(m_state, QFile::encodeName(path).toStdString(), message)) showWriteFailure(message);
}

void CNorvaneDlg::onMapInfo() {
  QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kMapInfoCaption),
                  QString::fromStdString(MapInfoText(m_state)), QMessageBox::Ok, this);
  box.setObjectName(QStringLiteral("MapInfoBox"));
  box.exec();
}

void CNorvaneDlg::onAbout() {
  CAboutDlg about(this);
  about.exec();
}

void CNorvaneDlg::onContents() {
  if (!m_helpWindow) m_helpWindow = new HelpWindow();
  m_helpWindow->show();
  m_helpWindow->raise();
  m_helpWindow->activateWindow();
}

}  // namespace norvane
