/*
 * Takes pictures of the program by operating its real windows: it clicks their buttons, triggers
 * their actions and saves each state as a PNG. The steps run in a fixed order and build on one
 * another, because a window keeps what an earlier step did to it. After the tour of the caller's
 * windows, the set is created again for each further font or palette. TShooter does the waiting
 * and saving and collects the paths that are returned.
 */
#include "Screenshots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QTimer>

#include "AboutBox.h"
#include "Appearance.h"
#include "AzimuthForm.h"
#include "ErrorBox.h"
#include "GridwrightApp.h"
#include "LambertForm.h"
#include "MainWindow.h"
#include "TmForm.h"
#include "UtmForm.h"

namespace gridwright {

namespace {

class TShooter {
 public:
  // An existing directory is fine for mkpath. If the directory cannot be made, the saves fail and
  // their paths are absent from Paths().
  explicit TShooter(const QString& directory) : dir_(directory) { QDir().mkpath(directory); }

  // Lets the window system map and paint what was just shown.
  static void Settle() {
    // Five short event loops of 20 ms, about 100 ms in all. Several rounds give events that were
    // posted while handling earlier ones their turn too.
    for (int i = 0; i < 5; ++i) {
      QEventLoop loop;
      QTimer::singleShot(20, &loop, &QEventLoop::quit);
      loop.exec();
    }
  }

  void Save(QWidget* window, const QString& name) {
    Settle();
    const QString path = QDir(dir_).absoluteFilePath(name + QStringLiteral(".png"));
    // grab() renders the widget itself and not the screen, so a window lying on top does not show
    // in the picture. A path is listed only if its file was written.
    if (window->grab().save(path)) paths_ << path;
  }

  const QStringList& Paths() const { return paths_; }

 private:
  QString dir_;
  QStringList paths_;
};

void ChooseOtherEllipsoid(QComboBox* combo) {
  // Changing the index changes the combo's text, which on TForm3 runs ComboBox1Change. The text
  // must match the list entry: findText gives -1 otherwise, and that clears the selection.
  combo->setCurrentIndex(combo->findText(QStringLiteral("Other Ellipsoid"), Qt::MatchExactly));
}

// A dark desktop theme's palette (the colours of common dark themes).
QPalette DarkPalette() {
  QPalette dark;
  const QColor window(0x35, 0x35, 0x35), base(0x23, 0x23, 0x23), text(0xE8, 0xE8, 0xE8);
  const QColor disabledText(0x80, 0x80, 0x80);
  dark.setColor(QPalette::Window, window);
  dark.setColor(QPalette::WindowText, text);
  dark.setColor(QPalette::Base, base);
  dark.setColor(QPalette::AlternateBase, window);
  dark.setColor(QPalette::ToolTipBase, base);
  dark.setColor(QPalette::ToolTipText, text);
  dark.setColor(QPalette::PlaceholderText, disabledText);
  dark.setColor(QPalette::Text, text);
  dark.setColor(QPalette::Button, window);
  dark.setColor(QPalette::ButtonText, text);
  dark.setColor(QPalette::BrightText, Qt::red);
  dark.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
  dark.setColor(QPalette::Midlight, QColor(0x45, 0x45, 0x45));
  dark.setColor(QPalette::Mid, QColor(0x2A, 0x2A, 0x2A));
  dark.setColor(QPalette::Dark, QColor(0x20, 0x20, 0x20));
  dark.setColor(QPalette::Shadow, QColor(0x14, 0x14, 0x14));
  dark.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
  dark.setColor(QPalette::HighlightedText, Qt::white);
  dark.setColor(QPalette::Link, QColor(0x56, 0xA0, 0xE8));
  // The calls above set a role for all colour groups at once, so the disabled colours have to
  // follow them or they would be overwritten.
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    dark.setColor(QPalette::Disabled, role, disabledText);
  return dark;
}

// Each window once more as a desktop of another look shows it: the program's windows
// made anew on that desktop's font and palette, saved as NAME-SUFFIX.png.
void SaveLook(TShooter& shooter, const QString& suffix, const QFont& font, const QPalette& palette) {
  // Kept so that the application can be put back at the end; the caller's windows live on through
  // this function.
  const QFont desktopFont = QApplication::font();
  const QPalette desktopPalette = QApplication::palette();
  QApplication::setPalette(palette);
  QApplication::setFont(font);
  // Has to run after the new palette and font are set and before the windows are made, since they
  // take their sizes from the font in their constructors.
  InitAppearance();
  {
    // The inner block destroys these windows before the old font and palette return, so they live
    // under one look only.
    TGridwrightApp app;
    app.Start();
    const QString tail = QLatin1Char('-') + suffix;
    shooter.Save(app.Form1(), QStringLiteral("gridwright-main") + tail);
    ShowModeless(app.AboutBox());
    app.AboutBox()->VersionClick();
    shooter.Save(app.AboutBox(), QStringLiteral("gridwright-about") + tail);
    app.AboutBox()->hide();
    ShowModeless(app.Form2());
    shooter.Save(app.Form2(), QStringLiteral("gridwright-utm") + tail);
    ShowModeless(app.Form4());
    shooter.Save(app.Form4(), QStringLiteral("gridwright-tm") + tail);
    ShowModeless(app.Form3());
    ChooseOtherEllipsoid(app.Form3()->ComboBox1);
    shooter.Save(app.Form3(), QStringLiteral("gridwright-lambert") + tail);
    ShowModeless(app.Form6());
    app.Form6()->GB3DblClick();
    app.Form6()->BitBtn3->click();
    shooter.Save(app.Form6(), QStringLiteral("gridwright-azimuth-tall") + tail);
    // Hidden, not closed: hide() sends no close event, so the main window does not emit Closed and
    // the application is not told to quit.
    for (QWidget* window : app.Windows()) window->hide();
  }
  QApplication::setFont(desktopFont);
  QApplication::setPalette(desktopPalette);
  InitAppearance();
}

}  // namespace

QStringList SaveScreenshots(TGridwrightApp& app, const QString& directory) {
  TShooter shooter(directory);
  TForm1* main = app.Form1();
  app.Start();
  shooter.Save(main, QStringLiteral("gridwright-main"));

  // The Coordinate Conversion menu, as the menu bar opens it.
  QMenu* menu = main->CoordinateConversion1;
  auto* firstRow = main->MainMenu1->findChild<QMenuBar*>(QStringLiteral("MenuRow1"));
  // popup() returns at once, where exec() would wait for a choice, so the open menu can be
  // photographed. The point is the lower left corner of the menu's title, in screen coordinates.
  menu->popup(firstRow->mapToGlobal(firstRow->actionGeometry(menu->menuAction()).bottomLeft()));
  shooter.Save(menu, QStringLiteral("gridwright-menu"));
  menu->hide();

  main->About1->trigger();
  shooter.Save(app.AboutBox(), QStringLiteral("gridwright-about"));
  app.AboutBox()->VersionClick();
  shooter.Save(app.AboutBox(), QStringLiteral("gridwright-about-photograph"));
  app.AboutBox()->OKButton->click();

  // Opening through the main window's button uses the pointers given to SetWindows, so the tour
  // follows the path a user takes.
  main->BitBtn1->click();
  shooter.Save(app.Form2(), QStringLiteral("gridwright-utm"));
  ChooseOtherEllipsoid(app.Form2()->ComboBox1);
  shooter.Save(app.Form2(), QStringLiteral("gridwright-utm-other-ellipsoid"));

  // The error box of a bad number, shown as a window of its own instead of blocking.
  const TErrorBoxSink previous = SetErrorBoxSink([&](QWidget* parent, const QString& text) {
    // The box lives on the stack and is shown without exec(), so it disappears when the sink
    // returns and the click that caused it can finish.
    QMessageBox box(QMessageBox::Critical, QString::fromLatin1(kErrorBoxCaption), text,
                    QMessageBox::Ok, parent);
    box.show();
    shooter.Save(&box, QStringLiteral("gridwright-error-box"));
  });
  // The letter l among the digits keeps this text from being a number, so the click below ends in
  // the error box.
  SetEditText(app.Form2()->Ed8, QStringLiteral("3948l84.6"));
  app.Form2()->BitBtn5->click();
  // The sink refers to the local shooter and must be replaced before this function returns.
  SetErrorBoxSink(previous);

  main->BitBtn3->click();
  shooter.Save(app.Form4(), QStringLiteral("gridwright-tm"));
  ChooseOtherEllipsoid(app.Form4()->ComboBox1);
  shooter.Save(app.Form4(), QStringLiteral("gridwright-tm-other-ellipsoid"));

  main->BitBtn2->click();
  shooter.Save(app.Form3(), QStringLiteral("gridwright-lambert"));
  ChooseOtherEllipsoid(app.Form3()->ComboBox1);
  shooter.Save(app.Form3(), QStringLiteral("gridwright-lambert-other-ellipsoid"));

  main->BitBtn4->click();
  shooter.Save(app.Form6(), QStringLiteral("gridwright-azimuth"));
  // The reverse-direction row and the variation table, as a double-click on the upper
  // group box and the button it reveals show them.
  app.Form6()->GB3DblClick();
  app.Form6()->BitBtn3->click();
  shooter.Save(app.Form6(), QStringLiteral("gridwright-azimuth-tall"));

  // The windows on a desktop font of 10 and of 12 points, and on a dark palette.
  for (const int points : {10, 12}) {
    // SaveLook restores the font, so each pass starts from the desktop's own: 12 points is not
    // built on 10. The suffix gives names such as gridwright-main-10pt.png.
    QFont font = QApplication::font();
    font.setPointSize(points);
    SaveLook(shooter, QStringLiteral("%1pt").arg(points), font, QApplication::palette());
  }
  SaveLook(shooter, QStringLiteral("dark"), QApplication::font(), DarkPalette());

  // Up to 31 paths in the order taken: 13 from the tour and 6 from each of the three looks.
  return shooter.Paths();
}

}  // namespace gridwright
