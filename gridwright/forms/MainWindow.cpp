/*
 * Builds the main window and routes its commands. A stair button and the menu item of the same
 * name do the same thing: they open a window through a pointer that SetWindows stored, or close
 * this one. SetWindows has to run before the buttons can open anything, since the pointers start
 * out null and a null window is ignored. Every way of closing passes through closeEvent, whose
 * Closed signal TGridwrightApp connects to the application's quit.
 */
#include "MainWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "FormNames.h"
#include "GridwrightIcon.h"

namespace gridwright {

namespace {

// One step of the staircase: a bold caption with its glyph on the right.
QPushButton* AddStairButton(QWidget* parent, const char* name, int x, int y, int w,
                            const QString& caption, const QString& toolTip, const QString& glyph) {
  // All steps are 38 high and end at the same right edge, since x plus width is 153 each time: 8 +
  // 145, 24 + 129, 40 + 113, 48 + 105, 72 + 81. Moving a step means changing both numbers.
  QPushButton* button = AddButton(parent, name, x, y, w, 38, caption, Glyph(glyph));
  QFont font = button->font();
  font.setBold(true);
  button->setFont(font);
  // Right-to-left layout is what puts the icon behind the caption; a button normally draws it in
  // front.
  button->setLayoutDirection(Qt::RightToLeft);
  button->setToolTip(toolTip);
  // The caption without the blanks that place it on the step.
  SetAccessibleName(button, caption.trimmed(), toolTip.trimmed());
  return button;
}

}  // namespace

// With CustomizeWindowHint the title bar gets just the parts listed here. There is no maximize
// button among them, which suits a window of fixed size.
TForm1::TForm1()
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint),
      events_(nullptr) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Gridwright "));
  setWindowIcon(GridwrightIcon());
  move(89, 64);

  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("Client"));
  // The units are taken from the window's font once, at construction. A later font change does not
  // lay the window out again; that takes a new window.
  const TFormUnits units = UnitsOf(this);
  client->setFixedSize(units.Size(kClientWidth, kClientHeight));
  setCentralWidget(client);

  Bevel1 = new TBevel(client, "Bevel1", TBevel::Shape::TopLine, TBevel::Style::Raised, 8, 0, 161, 2);
  GB0 = new TGroupBox(client, "GB0", QString(), 6, 8, 161, 249);
  GB0->setFlat(true);
  BitBtn1 = AddStairButton(GB0, "BitBtn1", 8, 12, 145, QStringLiteral("UTM     "),
                           QStringLiteral("Universal Transverse Mercator  Projection-Utm"),
                           QStringLiteral("glyph-utm"));
  BitBtn2 = AddStairButton(GB0, "BitBtn2", 24, 59, 129, QStringLiteral(" Lambert"),
                           QStringLiteral("Lambert  Projection"), QStringLiteral("glyph-lambert"));
  BitBtn3 = AddStairButton(GB0, "BitBtn3", 40, 106, 113, QStringLiteral("       TM "),
                           QStringLiteral("Transverse Mercator  Projection-TM"),
                           QStringLiteral("glyph-tm"));
  BitBtn4 = AddStairButton(GB0, "BitBtn4", 48, 154, 105, QStringLiteral("  Azimuth"),
                           QStringLiteral("  Azimuth"), QStringLiteral("glyph-azimuth"));
  BitBtn5 = AddStairButton(GB0, "BitBtn5", 72, 202, 81, QStringLiteral("   Exit"),
                           QStringLiteral("Exit"), QStringLiteral("glyph-exit"));

  // The menu bar of a window this narrow wraps: "Coordinate Conversion" fills the first
  // row and "&About" goes to a second one below it.
  MainMenu1 = new QWidget(this);
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  auto* rows = new QVBoxLayout(MainMenu1);
  // No margins and no spacing, so that the two menu bars look like one bar that has wrapped.
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  auto* firstRow = new QMenuBar(MainMenu1);
  // SaveScreenshots looks this row up by its object name and uses the result directly, so the name
  // must change in both places.
  firstRow->setObjectName(QStringLiteral("MenuRow1"));
  auto* secondRow = new QMenuBar(MainMenu1);
  secondRow->setObjectName(QStringLiteral("MenuRow2"));
  rows->addWidget(firstRow);
  rows->addWidget(secondRow);
  setMenuWidget(MainMenu1);

  // The menu's own access key, C, lets the keyboard open it as Alt+A opens About.
  CoordinateConversion1 = firstRow->addMenu(QStringLiteral("&Coordinate Conversion"));
  CoordinateConversion1->setObjectName(QStringLiteral("CoordinateConversion1"));
  auto addItem = [this](const char* name, const QString& caption, const QString& picture) {
    QAction* item = CoordinateConversion1->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    // Azimuth and Exit pass an empty picture name and stay without an icon.
    if (!picture.isEmpty()) item->setIcon(Glyph(picture));
    return item;
  };
  Utm1 = addItem("Utm1", QStringLiteral("&Universal Transverse Mercator  Projection  ( Utm )"),
                 QStringLiteral("menu-utm"));
  CoordinateConversion1->addSeparator();
  Lambert1 = addItem("Lambert1", QStringLiteral("&Lambert  Projection"), QStringLiteral("menu-lambert"));
  CoordinateConversion1->addSeparator();
  Tm1 = addItem("Tm1", QStringLiteral("&Transverse Mercator  Projection  ( TM )"),
                QStringLiteral("menu-tm"));
  CoordinateConversion1->addSeparator();
  Azimuth1 = addItem("Azimuth1", QStringLiteral("A&zimuth"), QString());
  CoordinateConversion1->addSeparator();
  Exit1 = addItem("Exit1", QStringLiteral("E&xit"), QString());
  About1 = secondRow->addAction(QStringLiteral("&About"));
  About1->setObjectName(QStringLiteral("About1"));

  // Comes after the menus are filled, because the size hint of the two rows depends on their
  // entries. At scale 1 the height is 269 plus that hint.
  setFixedSize(client->width(), client->height() + MainMenu1->sizeHint().height());

  events_ = new TFormEvents(this);
  events_->SetDefaultButton(BitBtn1);
  events_->Install();

  connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
  connect(BitBtn4, &QPushButton::clicked, this, &TForm1::BitBtn4Click);
  connect(BitBtn5, &QPushButton::clicked, this, &TForm1::BitBtn5Click);
  connect(Utm1, &QAction::triggered, this, &TForm1::Utm1Click);
  connect(Lambert1, &QAction::triggered, this, &TForm1::Lambert1Click);
  connect(Tm1, &QAction::triggered, this, &TForm1::Tm1Click);
  connect(Azimuth1, &QAction::triggered, this, &TForm1::Azimuth1Click);
  connect(Exit1, &QAction::triggered, this, &TForm1::Exit1Click);
  connect(About1, &QAction::triggered, this, &TForm1::About1Click);
}

// The windows stay owned by the caller. All parameters have the same type, so swapped arguments
// would still compile; note that the About box stands between form4 and form6.
void TForm1::SetWindows(QWidget* form2, QWidget* form3, QWidget* form4, QWidget* aboutBox,
                        QWidget* form6) {
  form2_ = form2;
  form3_ = form3;
  form4_ = form4;
  aboutBox_ = aboutBox;
  form6_ = form6;
}

namespace {

// The pointers are QPointers, so null covers both the time before SetWindows and a window that has
// since been destroyed.
void Open(QWidget* window) {
  if (window) ShowModeless(window);
}

}  // namespace

// Button numbers and window numbers do not match: BitBtn1 opens form2_, BitBtn2 form3_, BitBtn3
// form4_ and BitBtn4 form6_.
void TForm1::BitBtn1Click() { Open(form2_); }
void TForm1::BitBtn2Click() { Open(form3_); }
void TForm1::BitBtn3Click() { Open(form4_); }
void TForm1::BitBtn4Click() { Open(form6_); }
// Goes through close() rather than quitting directly, so Exit takes the same path as the title
// bar's close button.
void TForm1::BitBtn5Click() { close(); }
void TForm1::Utm1Click() { Open(form2_); }
void TForm1::Lambert1Click() { Open(form3_); }
void TForm1::Tm1Click() { Open(form4_); }
void TForm1::Azimuth1Click() { Open(form6_); }
void TForm1::Exit1Click() { close(); }
void TForm1::About1Click() { Open(aboutBox_); }

// TGridwrightApp receives Closed through a queued connection, so quit runs only after this handler
// has returned to the event loop. Hiding the window does not come through here.
void TForm1::closeEvent(QCloseEvent* event) {
  event->accept();
  emit Closed();
}

}  // namespace gridwright
