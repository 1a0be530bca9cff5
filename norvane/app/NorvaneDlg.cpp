#include "NorvaneDlg.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <cctype>

#include "AboutDlg.h"
#include "AccessibleFactory.h"
#include "AccessibleMenu.h"
#include "AccessibleNames.h"
#include "AppIcon.h"
#include "CompassWarning.h"
#include "DatumList.h"
#include "DialogUnits.h"
#include "FieldPanel.h"
#include "GlobeView.h"
#include "HelpWindow.h"
#include "HistoryWindow.h"
#include "SpinArrows.h"
#include "ZoomTrackbar.h"
#include "datum_tables.h"
#include "report.h"
#include "settings.h"

namespace norvane {

namespace {

// A column right of the controls' 286 units: the field panel, the elevation and the point
// under the mouse.
constexpr int kFieldColumn = 288;

// The eleven edits: place in dialog units, text alignment, and the edge the spinner sits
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
    {kElevationEdit, kElevationSpin, kFieldColumn, 146, 50, 14, true, true},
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

// In a strip the dialog gains below its controls: beneath the declination its annual
// change and uncertainty, read together ("+0° 7′/yr   ± 0.35°"), and to the right the
// compass zone's warning.
constexpr StaticPlace kTrustPlace{kDeclinationChangeText, 8, 344, 84, 8};
constexpr StaticPlace kWarningPlace{kCompassZoneWarning, 93, 343, 186, 10};

// In the field column: the panel at the globe's top, the point under the mouse level with
// the globe's bottom.
constexpr int kFieldPanelTop = 7;
constexpr StaticPlace kPointerPlace{kPointerText, kFieldColumn, 248, FieldPanel::kWidthUnits, 10};

// The dialog's size in dialog units: the controls' 286 x 349 with the field column
// beside them, and the strip of the declination's annual change, uncertainty and compass
// warning beneath them.
constexpr int kDialogWidth = kFieldColumn + FieldPanel::kWidthUnits + 6;
constexpr int kDialogHeight = 357;

// The catalogues of Options, Models, in the order of its items, with the letter of each
// item's mnemonic (marked at its first place in the title).
constexpr Catalogue kModelMenuOrder[4] = {Catalogue::builtin, Catalogue::current, Catalogue::igrf, Catalogue::hr};
constexpr char kModelMnemonics[4] = {'B', 'W', 'I', 'H'};

// In kTabOrder: the field panel's texts, in the panel's reading order (row by row).
constexpr int kFieldPanelReadings = 0;

// The order of Tab through the dialog: the inputs row by row as they stand (the date,
// the longitude, the latitude, the easting, the northing, the zone, the datum), the
// zoom, the globe and the elevation beside it, then the results as a reader meets them
// (those beneath the inputs, then the field panel's), and Done last. A control added to
// the dialog takes its place here. (The point under the mouse follows the mouse and takes
// no Tab stop.)
constexpr int kTabOrder[] = {
    kDateEdit,        kLongitudeDegrees, kLongitudeMinutes, kLatitudeDegrees,       kLatitudeMinutes,
    kEastingKm,       kEastingMetres,    kNorthingKm,       kNorthingMetres,        kZoneEdit,
    kDatumList,       kZoomTrackbar,     kGlobeView,        kElevationEdit,         kDeclinationText,
    kConvergenceText, kLongitudeReadout, kLatitudeReadout,  kDeclinationChangeText, kCompassZoneWarning,
    kFieldPanelReadings, kDoneButton,
};

struct LabelPlace {
  const char* text;
  int x, y;
};
constexpr LabelPlace kLabelPlaces[] = {
    {"UTM Easting (km|m)", 6, 263}, {"UTM Northing (km|m)", 97, 263}, {"UTM Zone", 186, 263},
    {"Date (Decimal)", 229, 263},   {"Longitude (Deg|Min)", 6, 291},  {"Latitude (Deg|Min)", 97, 291},
    {"Datum", 186, 291},            {"Declination", 8, 321},          {"UTM Grid", 52, 321},
    {"Zoom", 181, 331},             {"Elevation above the ellipsoid (km)", kFieldColumn, 137},
    {"Under the mouse", kFieldColumn, 239},
};

// The dialog's height in dialog units, and what a window frame and the menu bar add to
// it on the screen, pixels.
constexpr int kDialogHeightUnits = 349;
constexpr int kFrameAndMenuPixels = 64;

// The dialog's font: the desktop's, made smaller in half points (down to 8 points) while
// the dialog would be taller than the screen SCREEN has room for.
QFont DialogFont(const QScreen* screen) {
  QFont font = QApplication::font();
  if (!screen || font.pointSizeF() <= 0) return font;
  const int room = screen->availableGeometry().height() - kFrameAndMenuPixels;
  while (font.pointSizeF() > 8.0 && DialogUnits(font).y(kDialogHeightUnits) > room)
    font.setPointSizeF(std::max(8.0, font.pointSizeF() - 0.5));
  return font;
}

// Whether the label or edit WIDGET has selected text, which Ctrl+C copies itself.
bool HasSelectedText(const QObject* widget) {
  if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->hasSelectedText();
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->hasSelectedText();
  return false;
}

}  // namespace

CNorvaneDlg::CNorvaneDlg(SettingsStore& store, const ClockReading& clock, QWidget* parent)
    : QDialog(parent), m_store(store) {
  InstallAccessibleFactory();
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
  m_chooseModelFile = [this](QWidget* owner) {
    QFileDialog dialog(owner, QStringLiteral("Open Model File"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("World Magnetic Model Coefficients (*.COF *.cof)"),
                           QStringLiteral("All Files (*)")});
    if (m_state.m_modelFile)
      dialog.setDirectory(QFileInfo(QFile::decodeName(m_state.m_modelFile->path.c_str())).absolutePath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
  };

  buildMenu();
  buildEditMenu();
  buildControls();
  nameControls();

  LoadSettings(m_state, m_store);
  m_state.startUp(clock);
  setUpGlobeView();
  m_datumList->setCurrentIndex(m_state.m_datumIndex);
  syncModelActions();
  syncViewActions();
  showWrittenTexts();
  m_edits.value(kDateEdit)->setFocus();
}

void CNorvaneDlg::showStartUpMessage() {
  const std::string message = m_state.takeStartUpMessage();
  if (!message.empty()) showModelFileFailure(QString::fromStdString(message));
}

CNorvaneDlg::~CNorvaneDlg() { delete m_helpWindow; }

void CNorvaneDlg::buildMenu() {
  m_menuBar = new QMenuBar(this);
  fileMenu = new AccessibleMenu(QStringLiteral("&File"), m_menuBar);
  m_menuBar->addMenu(fileMenu);
  todayAction = fileMenu->addAction(QStringLiteral("&Today"), this, &CNorvaneDlg::onToday);
  exportAction = fileMenu->addAction(QStringLiteral("&Export"), this, &CNorvaneDlg::onExport);
  fileMenu->addSeparator();
  openModelAction = fileMenu->addAction(QStringLiteral("&Open Model File\u2026"), this, &CNorvaneDlg::onOpenModelFile);
  openModelAction->setStatusTip(
      QStringLiteral("A World Magnetic Model coefficient file (WMM.COF) for the five years from its epoch"));
  closeModelAction = fileMenu->addAction(QStringLiteral("&Close Model File"), this, &CNorvaneDlg::onCloseModelFile);
  closeModelAction->setStatusTip(QStringLiteral("The models of Options, Models alone again"));
  fileMenu->addSeparator();
  exitAction = fileMenu->addAction(QStringLiteral("E&xit"), this, &QDialog::reject);  // E is Export's

  optionsMenu = new AccessibleMenu(QStringLiteral("&Options"), m_menuBar);
  m_menuBar->addMenu(optionsMenu);
  graticuleAction = optionsMenu->addAction(QStringLiteral("&Graditude"));
  graticuleAction->setCheckable(true);
  graticuleAction->setStatusTip(QStringLiteral("Draw Lat/Lon"));
  connect(graticuleAction, &QAction::triggered, this,
          [this] { graticuleAction->setChecked(ToggleGlobeGraticule(m_state)); });
  static const char* const kSkinTexts[5] = {"&Topo Skin", "&Space Skin", "&Nations Skin", "&Declination Skin",
                                            "&Intensity Skin"};
  auto* skins = new QActionGroup(this);  // one skin of the five
  skins->setExclusive(true);
  for (int i = 0; i < 5; ++i) {
    skinActions[i] = optionsMenu->addAction(QString::fromLatin1(kSkinTexts[i]));
    skinActions[i]->setCheckable(true);
    skins->addAction(skinActions[i]);
    connect(skinActions[i], &QAction::triggered, this, [this, i] {
      if (m_globeView) m_globeView->reloadPictures();  // a skin command reads its pictures afresh
      SelectGlobeSkin(m_state, kTopoSkin + i);
      syncViewActions();
    });
  }
  legendAction = optionsMenu->addAction(QStringLiteral("&Legend"));
  legendAction->setCheckable(true);
  legendAction->setStatusTip(QStringLiteral("The colour bands of the Declination and Intensity skins with their values"));
  connect(legendAction, &QAction::triggered, this,
          [this] { legendAction->setChecked(ToggleGlobeLegend(m_state)); });
  optionsMenu->addSeparator();
  modelsMenu = new AccessibleMenu(QStringLiteral("&Models"), optionsMenu);
  optionsMenu->addMenu(modelsMenu);
  auto* models = new QActionGroup(this);
  models->setExclusive(true);
  for (int i = 0; i < 4; ++i) {
    const Catalogue catalogue = kModelMenuOrder[i];
    QString title = QString::fromLatin1(CatalogueTitle(catalogue));
    title.insert(title.indexOf(QLatin1Char(kModelMnemonics[i])), QLatin1Char('&'));
    modelActions[i] = modelsMenu->addAction(title);
    modelActions[i]->setCheckable(true);
    models->addAction(modelActions[i]);
    connect(modelActions[i], &QAction::triggered, this, [this, catalogue] {
      if (catalogue == m_state.m_catalogue) return;
      m_state.setCatalogue(catalogue);
      showWrittenTexts();
    });
  }
  AnnounceRadioChanges(skins);
  AnnounceRadioChanges(models);
  modelActions[0]->setStatusTip(QStringLiteral("The models norvane first carried: 1600 to 2014.99"));
  modelActions[1]->setStatusTip(
      QStringLiteral("The World Magnetic Model 2015 to 2030.00, IGRF-14 and the historical models before"));
  modelActions[2]->setStatusTip(
      QStringLiteral("The International Geomagnetic Reference Field, 14th generation, 1900 to 2030.00"));
  modelActions[3]->setStatusTip(
      QStringLiteral("The high-resolution World Magnetic Model, with the crustal field, 2025 to 2030.00"));
  optionsMenu->addSeparator();
  historyAction = optionsMenu->addAction(QStringLiteral("Declination o&ver Time"), this, &CNorvaneDlg::onHistory);
  historyAction->setStatusTip(QStringLiteral("The field at the place from 1600 to 2030, in a window of its own"));

  helpMenu = new AccessibleMenu(QStringLiteral("&Help"), m_menuBar);
  m_menuBar->addMenu(helpMenu);
  contentsAction = helpMenu->addAction(QStringLiteral("&Contents"), this, &CNorvaneDlg::onContents);
  mapInfoAction = helpMenu->addAction(QStringLiteral("Map &Info"), this, &CNorvaneDlg::onMapInfo);
  aboutAction = helpMenu->addAction(QStringLiteral("&About"), this, &CNorvaneDlg::onAbout);
}

// Edit, Copy: after File, before Options.
void CNorvaneDlg::buildEditMenu() {
  editMenu = new AccessibleMenu(QStringLiteral("&Edit"), m_menuBar);
  m_menuBar->insertMenu(optionsMenu->menuAction(), editMenu);
  copyAction = editMenu->addAction(QStringLiteral("&Copy"), this, &CNorvaneDlg::onCopy);
  copyAction->setShortcut(QKeySequence::Copy);
  copyAction->setStatusTip(QStringLiteral("Copies the report's lines"));
  addAction(copyAction);  // the shortcut works while the menu is closed
}

void CNorvaneDlg::buildControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(m_menuBar);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  m_client = new QWidget(this);
  m_client->setFont(DialogFont(screen()));
  const DialogUnits du(m_client->font());
  m_client->setFixedSize(du.x(kDialogWidth), du.y(kDialogHeight));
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
  // The declination's annual change and uncertainty: one label for the two texts, which
  // can be selected and copied.
  m_declinationTrust = new QLabel(m_client);
  m_declinationTrust->setObjectName(QStringLiteral("DeclinationTrust"));
  m_declinationTrust->setGeometry(
      du.rect(kTrustPlace.x, kTrustPlace.y, kTrustPlace.w, kTrustPlace.h).adjusted(0, 0, 0, du.y(2)));
  m_declinationTrust->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_declinationTrust->setToolTip(QStringLiteral(
      "First the annual change of the declination: how far it moves in a year, from the "
      "model's secular variation (---: the model has none). Then its uncertainty (one "
      "standard deviation) by the World Magnetic Model's error model, which grows where the "
      "horizontal field is weak (---: no error model was published for this model)."));

  m_warning = new CompassWarning(m_client);
  m_warning->setGeometry(du.rect(kWarningPlace.x, kWarningPlace.y, kWarningPlace.w, kWarningPlace.h));
  m_labels.insert(kCompassZoneWarning, m_warning);

  m_fieldPanel = new FieldPanel(m_client);
  m_fieldPanel->move(du.x(kFieldColumn), du.y(kFieldPanelTop));
  for (auto it = m_fieldPanel->results().cbegin(); it != m_fieldPanel->results().cend(); ++it)
    m_labels.insert(it.key(), it.value());
  for (auto it = m_fieldPanel->resultNames().cbegin(); it != m_fieldPanel->resultNames().cend(); ++it)
    m_resultNames.insert(it.key(), it.value());

  // The point under the mouse: written by the globe view while the mouse moves over it.
  auto* pointer = new QLabel(m_client);
  pointer->setObjectName(QStringLiteral("PointerText"));
  pointer->setGeometry(du.rect(kPointerPlace.x, kPointerPlace.y, kPointerPlace.w, kPointerPlace.h));
  pointer->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  pointer->setToolTip(QStringLiteral(
      "The latitude and longitude under the mouse on the globe, and on the Declination and Intensity "
      "skins the declination or the total intensity there, at the dialog's date and elevation."));
  m_labels.insert(kPointerText, pointer);
  m_resultNames.insert(kPointerText, QStringLiteral("Under the mouse"));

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

  m_datumList = new DatumList(m_client);
  for (const DatumEntry& datum : datumTable) m_datumList->addItem(QString::fromLatin1(datum.name));
  m_datumList->setGeometry(du.rect(185, 301, 93, 14));
  m_datumList->setMaxVisibleItems(12);
  connect(m_datumList, &QComboBox::activated, this, [this](int position) {
    if (position == m_state.m_datumIndex) return;  // the same datum again is no change
    m_state.changeDatum(position);
    showWrittenTexts();
  });

  m_zoom = new ZoomTrackbar(m_client);
  m_zoom->setGeometry(du.rect(149, 320, 84, 12));

  // The results can be selected and copied, with the mouse or, once Tab reaches them,
  // with the keyboard.
  QList<QLabel*> results = m_labels.values();
  results << m_declinationTrust;
  for (QLabel* result : results) {
    result->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    result->setFocusPolicy(Qt::StrongFocus);
    result->installEventFilter(this);
  }
  // The point under the mouse follows the mouse; the keyboard has no use for it.
  pointer->setFocusPolicy(Qt::NoFocus);
  showPointer(QString());

  m_done = new QPushButton(QStringLiteral("Done"), m_client);
  m_done->setGeometry(du.rect(237, 320, 42, 22));
  m_done->setAutoDefault(false);
  connect(m_done, &QPushButton::clicked, this, &CNorvaneDlg::onDone);
}

QComboBox* CNorvaneDlg::datumList() const { return m_datumList; }

QSlider* CNorvaneDlg::zoomTrackbar() const { return m_zoom; }

QWidget* CNorvaneDlg::controlWidget(int id) const {
  switch (id) {
    case kDatumList:
      return m_datumList;
    case kZoomTrackbar:
      return m_zoom;
    case kDoneButton:
      return m_done;
    case kGlobeView:
      return m_globe;
    default:
      break;
  }
  if (QLineEdit* edit = m_edits.value(id)) return edit;
  return label(id);
}

// Tab visits the controls of kTabOrder in its order; Shift+Tab goes back through them.
void CNorvaneDlg::applyTabOrder() {
  QList<QWidget*> order;
  for (int id : kTabOrder) {
    if (id == kFieldPanelReadings) {
      for (int reading : m_fieldPanel->readingOrder()) order << controlWidget(reading);
    } else {
      order << controlWidget(id);
    }
  }
  order.removeAll(nullptr);
  for (qsizetype i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
}

// The names screen readers give the controls, from their captions, and the captions
// as the labels of the controls under them.
void CNorvaneDlg::nameControls() {
  QMap<QString, QLabel*> captions;
  for (QLabel* label : m_client->findChildren<QLabel*>()) captions.insert(label->text(), label);
  static const struct {
    int edit;
    const char* name;
    const char* caption;  // the caption over the edit, when it labels this one
  } kEditNames[] = {
      {kEastingKm, "UTM Easting, km", "UTM Easting (km|m)"},
      {kEastingMetres, "UTM Easting, m", nullptr},
      {kNorthingKm, "UTM Northing, km", "UTM Northing (km|m)"},
      {kNorthingMetres, "UTM Northing, m", nullptr},
      {kZoneEdit, "UTM Zone", "UTM Zone"},
      {kDateEdit, "Date (Decimal)", "Date (Decimal)"},
      {kLongitudeDegrees, "Longitude degrees", "Longitude (Deg|Min)"},
      {kLongitudeMinutes, "Longitude minutes", nullptr},
      {kLatitudeDegrees, "Latitude degrees", "Latitude (Deg|Min)"},
      {kLatitudeMinutes, "Latitude minutes", nullptr},
      {kElevationEdit, "Elevation above the ellipsoid, km", "Elevation above the ellipsoid (km)"},
  };
  for (const auto& entry : kEditNames) {
    const QString name = QString::fromLatin1(entry.name);
    QLineEdit* edit = m_edits.value(entry.edit);
    edit->setAccessibleName(name);
    if (entry.caption) captions.value(QString::fromLatin1(entry.caption))->setBuddy(edit);
    for (const EditSpinPair& pair : kEditSpinPairs) {
      if (pair.edit != entry.edit) continue;
      SpinArrows* spin = m_spinners.value(pair.spin);
      spin->setAccessibleName(name + QStringLiteral(" arrows"));
      spin->upButton()->setAccessibleName(name + QStringLiteral(", up"));
      spin->downButton()->setAccessibleName(name + QStringLiteral(", down"));
    }
  }
  m_datumList->setAccessibleName(QStringLiteral("Datum"));
  m_datumList->setAccessibleDescription(QStringLiteral("Geodetic datum of the place and its UTM coordinates"));
  captions.value(QStringLiteral("Datum"))->setBuddy(m_datumList);
  m_zoom->setAccessibleName(QStringLiteral("Zoom"));
  m_zoom->setAccessibleDescription(QStringLiteral("Zoom of the globe, 1 to 6"));
  captions.value(QStringLiteral("Zoom"))->setBuddy(m_zoom);
  m_done->setAccessibleDescription(QStringLiteral("Saves the place and the view's settings and closes"));
  m_edits.value(kElevationEdit)->setToolTip(QStringLiteral(
      "The height of the place above the ellipsoid in kilometres, -1 to 600; the field panel, the "
      "Declination and Intensity skins and the report use it. The arrows step 0.1 km."));
  m_resultNames.insert(kDeclinationText, QStringLiteral("Declination"));
  m_resultNames.insert(kConvergenceText, QStringLiteral("UTM Grid convergence"));
  m_resultNames.insert(kLongitudeReadout, QStringLiteral("Longitude"));
  m_resultNames.insert(kLatitudeReadout, QStringLiteral("Latitude"));
  m_resultNames.insert(kDeclinationChangeText, QStringLiteral("Annual change and uncertainty of the declination"));
  m_labels.value(kDeclinationText)->setAccessibleDescription(QStringLiteral("Magnetic declination, degrees, east positive"));
  m_labels.value(kConvergenceText)->setAccessibleDescription(QStringLiteral("UTM grid convergence, degrees"));
  captions.value(QStringLiteral("Declination"))->setBuddy(m_labels.value(kDeclinationText));
  captions.value(QStringLiteral("UTM Grid"))->setBuddy(m_labels.value(kConvergenceText));
}

void CNorvaneDlg::setUpGlobeView() {
  m_globeView = new GlobeView(m_state);
  replaceGlobeView(m_globeView);
  applyTabOrder();
  {
    // The trackbar shows the stored zoom; the view has its radius from the set-up.
    const QSignalBlocker quiet(m_zoom);
    m_zoom->setValue(m_globeView->setUp());
  }
  connect(m_zoom, &QSlider::valueChanged, this, [this](int position) { ZoomGlobe(m_state, position); });
  connect(m_globeView, &GlobeView::stateChanged, this, &CNorvaneDlg::showWrittenTexts);
  connect(m_globeView, &GlobeView::pointerMoved, this, &CNorvaneDlg::showPointer);
  connect(m_globeView, &GlobeView::zoomKeyed, this, [this](int position) {
    const QSignalBlocker quiet(m_zoom);  // the zoom is made: the trackbar only shows it
    m_zoom->setValue(position);
  });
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
    } else if (id == kCompassZoneWarning) {
      showCompassZoneWarning();
    } else if (id == kDeclinationChangeText || id == kDeclinationUncertaintyText) {
      showDeclinationTrust();
    } else if (QLabel* label = m_labels.value(id)) {
      label->setText(text);
      SetValueName(label, m_resultNames.value(id), text);
    }
  }
  syncModelActions();
  emit stateShown();
}

void CNorvaneDlg::showCompassZoneWarning() {
  m_warning->showWarning(QString::fromStdString(m_state.text(kCompassZoneWarning)),
                         QString::fromStdString(m_state.compassZoneExplanation()));
}

// The change and the uncertainty in one label, as shown ("+0° 7′/yr   ± 0.35°"), and
// as spoken in its name ("+0° 7′ a year, ± 0.35°").
void CNorvaneDlg::showDeclinationTrust() {
  const QString change = QString::fromStdString(m_state.text(kDeclinationChangeText));
  const QString uncertainty = QString::fromStdString(m_state.text(kDeclinationUncertaintyText));
  m_declinationTrust->setText(change + QStringLiteral("   ") + uncertainty);
  SetValueName(m_declinationTrust, m_resultNames.value(kDeclinationChangeText),
               SpokenAnnualChange(change) + QStringLiteral(", ") + SpokenUncertainty(uncertainty));
}

void CNorvaneDlg::showPointer(const QString& text) {
  QLabel* pointer = m_labels.value(kPointerText);
  pointer->setText(text);
  SetValueName(pointer, m_resultNames.value(kPointerText), text);
}

void CNorvaneDlg::syncModelActions() {
  for (int i = 0; i < 4; ++i) modelActions[i]->setChecked(m_state.m_catalogue == kModelMenuOrder[i]);
  // The item names the model file in use.
  const bool fileOpen = m_state.m_modelFile.has_value();
  closeModelAction->setEnabled(fileOpen);
  closeModelAction->setText(fileOpen ? QStringLiteral("&Close Model File (%1)")
                                           .arg(QString::fromStdString(m_state.m_modelFile->name))
                                     : QStringLiteral("&Close Model File"));
}

void CNorvaneDlg::syncViewActions() {
  graticuleAction->setChecked(m_state.m_view.m_graticule);
  for (int i = 0; i < 5; ++i) skinActions[i]->setChecked(m_state.m_view.m_skin == kTopoSkin + i);
  // The legend belongs to the field skins: the item waits greyed on the others.
  legendAction->setChecked(m_state.m_view.m_legend);
  legendAction->setEnabled(IsFieldSkin(m_state.m_view.m_skin));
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
  // Ctrl+C copies the selected text of an edit or a result; with nothing selected it is
  // Edit, Copy, which the edit would otherwise take and drop.
  if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    event->setAccepted(HasSelectedText(watched));
    return true;
  }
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

void CNorvaneDlg::applyEditText(int id, const QString& text) {
  if (QLineEdit* edit = m_edits.value(id)) edit->setText(text);
  m_state.applyEdit(id, text.toStdString());
  showWrittenTexts();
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

void CNorvaneDlg::onOpenModelFile() {
  const QString path = m_chooseModelFile(this);
  if (path.isEmpty()) return;
  std::string message;
  if (!m_state.openModelFile(QFile::encodeName(path).toStdString(), message)) {
    showModelFileFailure(QStringLiteral("The model file cannot be used:\n%1\nThe models stay as they were.")
                             .arg(QString::fromLocal8Bit(message)));
    return;
  }
  showWrittenTexts();
}

void CNorvaneDlg::onCloseModelFile() {
  if (!m_state.m_modelFile) return;
  m_state.closeModelFile();
  showWrittenTexts();
}

void CNorvaneDlg::showModelFileFailure(const QString& message) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Norvane"), message, QMessageBox::Ok, this);
  box.setObjectName(QStringLiteral("ModelFileBox"));
  box.exec();
}

void CNorvaneDlg::onCopy() {
  QStringList lines;
  for (const std::string& line : ReportLines(m_state)) lines << QString::fromStdString(line);
  QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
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

void CNorvaneDlg::onHistory() {
  if (!m_historyWindow) {
    m_historyWindow = new HistoryWindow(this);
    connect(this, &CNorvaneDlg::stateShown, m_historyWindow, [this] { m_historyWindow->follow(m_state); });
  }
  m_historyWindow->follow(m_state);
  m_historyWindow->show();
  m_historyWindow->raise();
  m_historyWindow->activateWindow();
}

void CNorvaneDlg::onContents() {
  if (!m_helpWindow) m_helpWindow = new HelpWindow();
  m_helpWindow->show();
  m_helpWindow->raise();
  m_helpWindow->activateWindow();
}

}  // namespace norvane
