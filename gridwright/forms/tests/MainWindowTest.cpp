// The start-up, the main window with its buttons and menu, and the way windows open,
// close and come back.
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <utility>

#include "AboutBox.h"
#include "Appearance.h"
#include "AzimuthForm.h"
#include "GridwrightApp.h"
#include "LambertForm.h"
#include "MainWindow.h"
#include "Screenshots.h"
#include "TestSupport.h"
#include "TmForm.h"
#include "UtmForm.h"

using namespace gridwright;

// Each test function, and each row of a _data table, gets its own TGridwrightApp: init builds it
// and cleanup destroys it, so texts and open windows never carry over to the next case. Tests
// reach the windows through the application's accessors or by object name, then click buttons,
// trigger menu items or send keys, and compare visibility, texts and geometry. Expected sizes are
// given in design pixels and converted to the window's font first. Most tests look at a window
// right after the action; only the quit test runs the application's own event loop.
class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  // Null outside init and cleanup, so initTestCase must not use it.
  std::unique_ptr<TGridwrightApp> app_;

  // The window that a button or menu item of the main window opens, by its object name.
  QWidget* Window(const QString& name) const {
    // The first match wins, which is enough because the six object names differ. Only the windows
    // themselves are searched, not their controls, and an unknown name gives nullptr for the
    // caller to check.
    for (QWidget* window : app_->Windows())
      if (window->objectName() == name) return window;
    return nullptr;
  }

 private slots:
  // Runs once, before the first init, so the look is in place before a window is built.
  void initTestCase() { InitAppearance(); }
  void init() { app_ = std::make_unique<TGridwrightApp>(); }
  // Qt Test calls this after a failed test as well, so a failure leaves no application behind for
  // the next case.
  void cleanup() { app_.reset(); }

  // The list is taken before Start, which shows that the windows are created by the constructor
  // and that Start merely shows one of them.
  void startUpCreatesSixWindowsInOrderAndShowsOnlyTheMainOne() {
    const std::vector<QWidget*> windows = app_->Windows();
    QStringList names;
    for (QWidget* window : windows) names << window->objectName();
    // A failed comparison leaves the function, so the six indexed accesses that follow are reached
    // only when the list has exactly six entries.
    QCOMPARE(names, QStringList({"Form1", "Form2", "Form3", "Form4", "AboutBox", "Form6"}));
    QVERIFY(qobject_cast<TForm1*>(windows[0]));
    QVERIFY(qobject_cast<TForm2*>(windows[1]));
    QVERIFY(qobject_cast<TForm3*>(windows[2]));
    QVERIFY(qobject_cast<TForm4*>(windows[3]));
    QVERIFY(qobject_cast<TAboutBox*>(windows[4]));
    QVERIFY(qobject_cast<TForm6*>(windows[5]));
    for (QWidget* window : windows) QVERIFY(!window->isVisible());

    app_->Start();
    // Showing is asynchronous on most window systems, so the test waits for the window to appear
    // before it looks at the others.
    QVERIFY(QTest::qWaitForWindowExposed(app_->Form1()));
    // One comparison covers both cases: visible must be true for the main window and false for the
    // other five.
    for (QWidget* window : windows) QCOMPARE(window->isVisible(), window == app_->Form1());
  }

  // Checks the frame without calling Start, so all of this must already be set when the window is
  // constructed.
  void mainWindowFrame() {
    TForm1* form = app_->Form1();
    QCOMPARE(form->windowTitle(), QStringLiteral("Gridwright "));
    QCOMPARE(form->centralWidget()->size(), test::InUnits(form, QSize(171, 269)));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(form->minimumSize(), form->maximumSize());
    // The menu bar adds its height to the 269 design pixels of the central area instead of taking
    // a part of them.
    QCOMPARE(form->height(), test::InUnits(form, QSize(171, 269)).height() + form->MainMenu1->sizeHint().height());
    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // The position is in plain screen pixels and does not pass through InUnits, unlike the sizes
    // around it.
    QCOMPARE(form->pos(), QPoint(89, 64));
    QVERIFY(!form->windowIcon().isNull());
    QCOMPARE(form->Bevel1->geometry(), test::InUnits(form, QRect(8, 0, 161, 2)));
    QCOMPARE(form->GB0->geometry(), test::InUnits(form, QRect(6, 8, 161, 249)));
    QVERIFY(form->GB0->isFlat());
    QVERIFY(form->GB0->title().isEmpty());
  }

  // In each row the left edge plus the width is 153, for example 8 + 145 for UTM and 72 + 81 for
  // Exit, so the buttons step in from the left and line up on the right. The blanks in the
  // captions and tool tips belong to the expected texts.
  void staircaseOfButtons_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("UTM") << "BitBtn1" << QRect(8, 12, 145, 38) << "UTM     "
                         << "Universal Transverse Mercator  Projection-Utm";
    QTest::newRow("Lambert") << "BitBtn2" << QRect(24, 59, 129, 38) << " Lambert"
                             << "Lambert  Projection";
    QTest::newRow("TM") << "BitBtn3" << QRect(40, 106, 113, 38) << "       TM "
                        << "Transverse Mercator  Projection-TM";
    QTest::newRow("Azimuth") << "BitBtn4" << QRect(48, 154, 105, 38) << "  Azimuth" << "  Azimuth";
    QTest::newRow("Exit") << "BitBtn5" << QRect(72, 202, 81, 38) << "   Exit" << "Exit";
  }

  void staircaseOfButtons() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(QString, toolTip);
    // The search starts at the group box, so a button placed elsewhere in the window would not be
    // found.
    auto* button = app_->Form1()->GB0->findChild<QPushButton*>(name);
    QVERIFY(button);
    QCOMPARE(button->geometry(), test::InUnits(button, geometry));
    // QRect::right() is left + width - 1, hence the added 1. This checks that the right edges
    // still line up after the conversion to the window's font, where rounding the left edge and
    // the width separately could move them apart.
    QCOMPARE(button->geometry().right() + 1, test::InUnits(button, QPoint(153, 0)).x());
    QCOMPARE(button->text(), caption);
    QCOMPARE(button->toolTip(), toolTip);
    QVERIFY(button->font().bold());
    // The right-to-left direction puts the picture on the right of the caption.
    QCOMPARE(button->layoutDirection(), Qt::RightToLeft);
    QVERIFY(!button->icon().isNull());
    // Taken over all rows, this allows the default state to BitBtn1 alone.
    QCOMPARE(button->isDefault(), name == QStringLiteral("BitBtn1"));
  }

  // The ampersand stands before the access key, so "A&zimuth" answers to Z and "E&xit" to X.
  void menuItemsWithAccessKeysAndPictures() {
    TForm1* form = app_->Form1();
    QCOMPARE(form->CoordinateConversion1->title(), QStringLiteral("&Coordinate Conversion"));
    QStringList texts;
    QList<bool> pictures;
    for (QAction* action : form->CoordinateConversion1->actions()) {
      // Separators are written as "-", so the two lists have one entry for each action and their
      // positions agree.
      texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
      pictures << !action->icon().isNull();
    }
    QCOMPARE(texts, QStringList({"&Universal Transverse Mercator  Projection  ( Utm )", "-",
                                 "&Lambert  Projection", "-",
                                 "&Transverse Mercator  Projection  ( TM )", "-", "A&zimuth", "-",
                                 "E&xit"}));
    // The three projections at positions 0, 2 and 4 have pictures. Azimuth at 6 and Exit at 8 have
    // none, nor do the separators.
    QCOMPARE(pictures, QList<bool>({true, false, true, false, true, false, false, false, false}));
    QCOMPARE(form->About1->text(), QStringLiteral("&About"));
    // Without a submenu the item acts at once when it is chosen.
    QVERIFY(!form->About1->menu());
    // The two top-level items, each in its row of the wrapped menu bar.
    const QList<QMenuBar*> rows = form->MainMenu1->findChildren<QMenuBar*>();
    // The count is checked first because the next two lines index the rows. findChildren does not
    // count MainMenu1 itself, only the bars inside it.
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0]->actions(), QList<QAction*>({form->CoordinateConversion1->menuAction()}));
    QCOMPARE(rows[1]->actions(), QList<QAction*>({form->About1}));
  }

  // The last row has an empty button name because About is opened from the menu only; the test
  // then skips the button part.
  void buttonsAndMenuItemsOpenTheirWindows_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::newRow("UTM") << "BitBtn1" << "Utm1" << "Form2";
    QTest::newRow("Lambert") << "BitBtn2" << "Lambert1" << "Form3";
    QTest::newRow("TM") << "BitBtn3" << "Tm1" << "Form4";
    QTest::newRow("Azimuth") << "BitBtn4" << "Azimuth1" << "Form6";
    QTest::newRow("About") << "" << "About1" << "AboutBox";
  }

  void buttonsAndMenuItemsOpenTheirWindows() {
    QFETCH(QString, button);
    QFETCH(QString, item);
    QFETCH(QString, window);
    TForm1* form = app_->Form1();
    app_->Start();
    // The window is looked up before anything is clicked, so the later checks concern the instance
    // made at start-up and not one created by the click.
    QWidget* target = Window(window);
    QVERIFY(target);

    if (!button.isEmpty()) {
      // click() runs the connected slots before it returns, so visibility can be checked without
      // waiting.
      form->findChild<QPushButton*>(button)->click();
      QVERIFY(target->isVisible());
      QVERIFY(form->isVisible());  // modeless: the main window stays open
      QVERIFY(!target->isModal());
      target->close();
      QVERIFY(!target->isVisible());
    }
    // For the rows with a button this opens a window that has been closed before; for About it is
    // the first opening.
    form->findChild<QAction*>(item)->trigger();
    QVERIFY(target->isVisible());
    // Opening it again while it is open keeps the one instance.
    form->findChild<QAction*>(item)->trigger();
    QVERIFY(target->isVisible());
    int visible = 0;
    // The search covers all top-level widgets of the process, not just app_->Windows(), so a
    // second copy made on the side would raise the count to 2.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == window && w->isVisible()) ++visible;
    QCOMPARE(visible, 1);
  }

  // Return and the keypad's Enter are different keys in Qt, so each is tried on its own button.
  void enterPressesTheFocusedOrDefaultButton() {
    TForm1* form = app_->Form1();
    QVERIFY(test::ShowActive(form));
    form->BitBtn1->setFocus();
    QTest::keyClick(form->BitBtn1, Qt::Key_Return);
    QVERIFY(app_->Form2()->isVisible());
    // The first key press must open the window of the focused button and no other.
    QVERIFY(!app_->Form4()->isVisible());
    // Opening the first calculator can take the activation away, and setFocus gives real keyboard
    // focus only in the active window.
    QVERIFY(test::ShowActive(form));
    form->BitBtn3->setFocus();
    QTest::keyClick(form->BitBtn3, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(app_->Form4()->isVisible());
  }

  // Closing must hide the window and not delete it: the pointers taken here are used again after
  // close(). The UTM window is reopened from the menu and the TM window with its button, so both
  // ways are covered.
  void closedWindowComesBackWithItsTexts() {
    TForm1* form = app_->Form1();
    app_->Start();
    form->BitBtn1->click();
    TForm2* utm = app_->Form2();
    utm->Ed1->setText(QStringLiteral("12"));
    utm->Ed7->setText(QStringLiteral("1000"));
    utm->close();
    QVERIFY(!utm->isVisible());
    form->Utm1->trigger();
    QVERIFY(utm->isVisible());
    QCOMPARE(utm->Ed1->text(), QStringLiteral("12"));
    QCOMPARE(utm->Ed7->text(), QStringLiteral("1000"));

    form->BitBtn3->click();
    TForm4* tm = app_->Form4();
    tm->Edit13->setText(QStringLiteral("1"));
    tm->close();
    form->BitBtn3->click();
    QCOMPARE(tm->Edit13->text(), QStringLiteral("1"));
  }

  // "close" stands for calling close() on the window; the other two values are the names of the
  // controls to use.
  void closingTheMainWindowEndsTheProgram_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("close box") << "close";
    QTest::newRow("Exit button") << "BitBtn5";
    QTest::newRow("Exit item") << "Exit1";
  }

  void closingTheMainWindowEndsTheProgram() {
    QFETCH(QString, how);
    TForm1* form = app_->Form1();
    app_->Start();
    form->BitBtn1->click();  // a calculator window open does not keep the program alive
    // The spy is set up before the window closes, since it records only signals sent after it
    // exists. A count of exactly 1 also rules out a signal sent twice on the way through the
    // button or the menu item.
    QSignalSpy closed(form, &TForm1::Closed);
    if (how == QStringLiteral("close"))
      form->close();
    else if (how == QStringLiteral("BitBtn5"))
      form->BitBtn5->click();
    else
      form->Exit1->trigger();
    QCOMPARE(closed.count(), 1);
    QVERIFY(!form->isVisible());
  }

  // The zero timer fires once exec() is running, so the click happens inside the loop that it has
  // to end. If the loop kept running, the second timer would end it with 1 and the comparison
  // would fail instead of the test hanging.
  void closingTheMainWindowQuitsTheEventLoop() {
    app_->Start();
    QTimer::singleShot(0, app_->Form1(), [this] { app_->Form1()->BitBtn5->click(); });
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });  // a safety net only
    QCOMPARE(QCoreApplication::exec(), 0);
  }

  void theErrorBoxIsACriticalBoxCaptionedWithTheProgramsName() {
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The box is modal and holds ShowErrorBox until it is closed, so the inspection is queued
    // beforehand and runs in the box's own event loop. It copies what it needs into the locals,
    // which are compared after the call returns.
    QTimer::singleShot(0, qApp, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      caption = box->windowTitle();
      text = box->text();
      icon = box->icon();
      // Nobody is there to press the button; accepting the box is what lets ShowErrorBox return.
      box->accept();
    });
    ShowErrorBox(app_->Form1(), QStringLiteral("'x' is not a valid floating point value"));
    QCOMPARE(caption, QStringLiteral("Gridwright"));
    QCOMPARE(text, QStringLiteral("'x' is not a valid floating point value."));
    QCOMPARE(icon, QMessageBox::Critical);
  }

  void screenshotModeSavesEveryWindow() {
    QTemporaryDir dir;
    test::TErrorCapture errors;  // the screenshot mode shows its error box without blocking
    // Kept from before the pictures are taken, both to compute the expected sizes and to check
    // that the font is put back.
    const QFont font = QApplication::font();
    const QStringList paths = SaveScreenshots(*app_, dir.path());
    QStringList names;
    for (const QString& path : paths) names << QFileInfo(path).completeBaseName();
    // The order matters as much as the names, because the checks below pick pictures by index. The
    // first 13 are in the normal look, then come six each for 10 points, 12 points and the dark
    // palette, so the UTM window is at 4, 15, 21 and 27.
    QCOMPARE(names, QStringList({"gridwright-main", "gridwright-menu", "gridwright-about",
                                 "gridwright-about-photograph", "gridwright-utm",
                                 "gridwright-utm-other-ellipsoid", "gridwright-error-box",
                                 "gridwright-tm", "gridwright-tm-other-ellipsoid", "gridwright-lambert",
                                 "gridwright-lambert-other-ellipsoid", "gridwright-azimuth",
                                 "gridwright-azimuth-tall",
                                 "gridwright-main-10pt", "gridwright-about-10pt", "gridwright-utm-10pt",
                                 "gridwright-tm-10pt", "gridwright-lambert-10pt", "gridwright-azimuth-tall-10pt",
                                 "gridwright-main-12pt", "gridwright-about-12pt", "gridwright-utm-12pt",
                                 "gridwright-tm-12pt", "gridwright-lambert-12pt", "gridwright-azimuth-tall-12pt",
                                 "gridwright-main-dark", "gridwright-about-dark", "gridwright-utm-dark",
                                 "gridwright-tm-dark", "gridwright-lambert-dark", "gridwright-azimuth-tall-dark"}));
    QCOMPARE(QImage(paths[0]).size(), app_->Form1()->size());
    // The windows' sizes in the units of the desktop's font.
    const TFormUnits units(font);
    QCOMPARE(QImage(paths[2]).size(), units.Size(495, 453));
    QCOMPARE(QImage(paths[4]).size(), units.Size(443, 212));
    QCOMPARE(QImage(paths[7]).size(), units.Size(491, 303));
    QCOMPARE(QImage(paths[9]).size(), units.Size(461, 302));
    QCOMPARE(QImage(paths[11]).size(), units.Size(483, 318));
    QCOMPARE(QImage(paths[12]).size(), units.Size(483, 583));
    // The other looks: a larger font makes larger windows of the same proportions, and
    // the dark palette dark windows.
    for (const auto& [index, points] : {std::pair{15, 10}, std::pair{21, 12}}) {  // the UTM window
      QFont desktop = QApplication::font();
      desktop.setPointSize(points);
      // The expected units come from the font that WindowFont derives from the desktop font, not
      // from the desktop font itself.
      QCOMPARE(QImage(paths[index]).size(), TFormUnits(WindowFont(desktop)).Size(443, 212));
    }
    QVERIFY(QImage(paths[21]).width() > QImage(paths[15]).width());
    // The palette must not change the layout, so the dark UTM picture has the size of the normal
    // one.
    QCOMPARE(QImage(paths[27]).size(), QImage(paths[4]).size());
    // Lightness runs from 0 to 255. The pixel close to the corner must be below 96 in the dark
    // look and above 192 in the normal one, which leaves room for different shades.
    QVERIFY(QImage(paths[27]).pixelColor(3, 3).lightness() < 0x60);
    QVERIFY(QImage(paths[4]).pixelColor(3, 3).lightness() > 0xC0);
    QCOMPARE(QApplication::font(), font);  // the desktop's look again afterwards
    QVERIFY(errors.Messages().isEmpty());
  }

  // The rows describe one rule: a full stop is added unless the last character sorts at or before
  // the full stop itself. Quote, blank, bracket and minus sort before it, so those texts stay as
  // they are; a slash, a digit or a letter sorts after it and gets one. An empty text becomes a
  // lone full stop.
  void errorBoxText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "Floating point overflow" << "Floating point overflow.";
    QTest::newRow("full stop") << "Done." << "Done.";
    QTest::newRow("quote") << "'x' is not a valid floating point value"
                           << "'x' is not a valid floating point value.";
    QTest::newRow("closing quote") << "bad 'x'" << "bad 'x'";
    QTest::newRow("blank") << "trailing " << "trailing ";
    QTest::newRow("bracket") << "(see above)" << "(see above)";
    QTest::newRow("minus") << "sign -" << "sign -";
    QTest::newRow("slash sorts after") << "a/b/" << "a/b/.";
    QTest::newRow("digit") << "I/O error 7" << "I/O error 7.";
    QTest::newRow("empty") << "" << ".";
  }

  void errorBoxText() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ErrorBoxText(message), shown);
    // From here the box's text goes to the capture, so the second half checks that ShowErrorBox
    // applies the same rule, once, and that no dialog waits for an answer.
    test::TErrorCapture capture;
    ShowErrorBox(nullptr, message);
    QCOMPARE(capture.Messages(), QStringList({shown}));
  }
};

// Supplies the main function with the QApplication that widgets and fonts need before any slot
// runs.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
