// The globe view in the norvane dialog, driven offscreen as a user drives it: the zoom
// trackbar, Graditude, the skins, the picture files above zoom 3, the mouse and its
// cursors.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QLabel>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "GlobeView.h"
#include "NorvaneDlg.h"
#include "open_dialog.h"
#include "field_colours.h"
#include "globe_events.h"
#include "globe_projection.h"
#include "settings.h"
#include "view_geometry.h"
#include "world_pictures.h"

using namespace norvane;

class GlobeViewTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir m_dir;
  QString m_startDir;
  std::unique_ptr<IniSettingsFile> m_store;
  std::unique_ptr<CNorvaneDlg> m_dialog;

  CNorvaneDlg& open() {
    return OpenDialog(m_dir.filePath(QStringLiteral("Norvane.ini")), m_store, m_dialog);
  }
  GlobeView& globe() { return *m_dialog->globe(); }
  QPoint centre() { return QPoint(m_dialog->state().m_view.m_centreX, m_dialog->state().m_view.m_centreY); }
  QString readout(int id) { return m_dialog->label(id)->text(); }

 private slots:
  void initTestCase() {
    QVERIFY(m_dir.isValid());
    m_startDir = QDir::currentPath();
    // The picture files are looked up in the current directory: an empty one here.
    QVERIFY(QDir::setCurrent(m_dir.path()));
  }
  void cleanupTestCase() { QDir::setCurrent(m_startDir); }
  void cleanup() {
    m_dialog.reset();
    m_store.reset();
    QFile::remove(m_dir.filePath(QStringLiteral("world1.png")));
    QFile::remove(m_dir.filePath(QStringLiteral("Norvane.ini")));
  }

  void viewFillsItsPlaceAndIsDrawn() {
    CNorvaneDlg& dialog = open();
    QCOMPARE(dialog.globeView(), static_cast<QWidget*>(&globe()));
    const ViewState& view = dialog.state().m_view;
    QCOMPARE(view.m_viewWidth, globe().width());
    QCOMPARE(view.m_viewHeight, globe().height());
    QCOMPARE(view.m_radius, (globe().width() * 3) / 8);
    QCOMPARE(globe().offscreen().size(), globe().size());
    QVERIFY(globe().redrawCount() >= 1);
    // The centre dot over the globe, the sky's corner black or a star.
    QCOMPARE(globe().offscreen().pixel(centre()), qRgb(255, 0, 0));
    const QRgb corner = globe().offscreen().pixel(0, 0);
    QVERIFY(corner == qRgb(0, 0, 0) || corner == qRgb(255, 255, 255));
    // What is painted is the off-screen picture.
    QCOMPARE(globe().grab().toImage().convertToFormat(QImage::Format_RGB32), globe().offscreen());
  }

  void zoomTrackbar() {
    CNorvaneDlg& dialog = open();
    const int base = dialog.state().m_view.m_baseRadius;
    QCOMPARE(dialog.zoomTrackbar()->value(), 0);
    const int before = globe().redrawCount();
    dialog.zoomTrackbar()->setValue(100);
    QCOMPARE(dialog.state().m_view.m_scale, 6.0f);
    QCOMPARE(dialog.state().m_view.m_radius, base * 6);
    QVERIFY(globe().redrawCount() > before);
    // At zoom 6 the globe reaches every corner: the relief picture there, no black sky.
    QVERIFY(globe().offscreen().pixel(1, 1) != qRgb(0, 0, 0));
    dialog.zoomTrackbar()->setValue(0);
    QCOMPARE(dialog.state().m_view.m_radius, base);
  }

  void storedZoomShowsOnTheTrackbar() {
    {
      // As the platform's settings class writes an INI file.
      QSettings settings(m_dir.filePath(QStringLiteral("Norvane.ini")), QSettings::IniFormat);
      settings.setValue(QStringLiteral("3.0.0.0/Scale"), 250);
    }
    CNorvaneDlg& dialog = open();
    QCOMPARE(dialog.zoomTrackbar()->value(), 30);
    QCOMPARE(dialog.state().m_view.m_radius, int(dialog.state().m_view.m_baseRadius * 2.5f));
  }

  void graditudeCheckMarkFollowsTheGraticule() {
    CNorvaneDlg& dialog = open();
    QVERIFY(dialog.state().m_view.m_graticule);
    QVERIFY(dialog.graticuleAction->isChecked());  // from the start
    dialog.graticuleAction->trigger();
    QVERIFY(!dialog.state().m_view.m_graticule);
    QVERIFY(!dialog.graticuleAction->isChecked());
    QVERIFY(globe().offscreen().pixel(centre()) != qRgb(255, 0, 0));  // no centre dot
    dialog.graticuleAction->trigger();
    QVERIFY(dialog.graticuleAction->isChecked());
    QCOMPARE(globe().offscreen().pixel(centre()), qRgb(255, 0, 0));
  }

  void skinsColourTheGlobe() {
    CNorvaneDlg& dialog = open();
    dialog.graticuleAction->trigger();  // off
    QImage shown[5];
    for (int i = 0; i < 5; ++i) {
      dialog.skinActions[i]->trigger();
      QCOMPARE(dialog.state().m_view.m_skin, i + 1);
      QVERIFY(dialog.skinActions[i]->isChecked());
      shown[i] = globe().offscreen();
    }
    for (int i = 0; i < 5; ++i)
      for (int k = i + 1; k < 5; ++k) QVERIFY2(shown[i] != shown[k], qPrintable(QStringLiteral("%1 %2").arg(i).arg(k)));
    // Skin 4 at the centre: the declination's band on the outline's black or white.
    const double declination = dialog.state().m_model->declination;
    const QRgb band = 0xFF000000u | kFieldRamp[DeclinationBand(declination)];
    const QRgb atCentre = shown[3].pixel(centre());
    QVERIFY(atCentre == band || atCentre == (0xFF000000u | (~band & 0xFFFFFFu)));
    QCOMPARE(readout(kDeclinationText), QString::asprintf("%6.2f", declination * 57.29577951308232));
  }

  void pictureFileAboveZoomThreeOnly() {
    // A 1440 x 720 world1.png whose colour encodes its column and row, in the current
    // directory: sampled by its own size above zoom 3, the built-in picture at or below.
    QImage encoded(1440, 720, QImage::Format_RGB32);
    for (int row = 0; row < 720; ++row)
      for (int col = 0; col < 1440; ++col) encoded.setPixel(col, row, 0xFF000000u | (col << 12) | row);
    QVERIFY(encoded.save(m_dir.filePath(QStringLiteral("world1.png"))));
    CNorvaneDlg& dialog = open();
    QVERIFY(globe().pictureFileLoaded());
    dialog.graticuleAction->trigger();  // off
    const QPoint c = centre();
    const auto expected = [&] {
      const double lon = WrapGlobeLongitude(dialog.state().m_longitude);
      return (PictureColumn(lon, 1440) << 12) | PictureRow(dialog.state().m_latitude, 720);
    };
    dialog.zoomTrackbar()->setValue(40);  // zoom 3.0: not above 3
    QVERIFY(int(globe().offscreen().pixel(c) & 0xFFFFFF) != expected());
    dialog.zoomTrackbar()->setValue(41);  // zoom 3.05
    QCOMPARE(int(globe().offscreen().pixel(c) & 0xFFFFFF), expected());
  }

  void pictureFileFromCurrentDirectoryThenInstalledFolder() {
    // The same file name in the current directory and in an installed folder, each a
    // picture of its own single colour; a file that is not a PNG is passed over.
    QTemporaryDir installed;
    QVERIFY(installed.isValid());
    const QString inCwd = m_dir.filePath(QStringLiteral("world3.png"));
    const QString inInstalled = installed.filePath(QStringLiteral("world3.png"));
    const auto writePicture = [](const QString& path, QRgb colour) {
      QImage image(64, 32, QImage::Format_RGB32);
      image.fill(colour);
      return image.save(path);
    };
    const auto writeGarbage = [](const QString& path) {
      QFile file(path);
      return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write("not a picture\n") > 0;
    };
    const QRgb cwdColour = 0xFF102030u, installedColour = 0xFF405060u;
    const auto colourOf = [](const QImage& image) { return image.isNull() ? QRgb(0) : image.pixel(5, 5); };
    constexpr int nations = 3;

    QVERIFY(writePicture(inCwd, cwdColour));
    QVERIFY(writePicture(inInstalled, installedColour));
    QCOMPARE(colourOf(ReadSkinPictureFile(nations, installed.path())), cwdColour);  // the current directory wins
    QVERIFY(ReadSkinPictureFile(1, installed.path()).isNull());  // world1.png in neither
    QVERIFY(QFile::remove(inCwd));
    QCOMPARE(colourOf(ReadSkinPictureFile(nations, installed.path())), installedColour);
    QVERIFY(writeGarbage(inCwd));
    QCOMPARE(colourOf(ReadSkinPictureFile(nations, installed.path())), installedColour);
    QVERIFY(ReadSkinPictureFile(nations, QString()).isNull());  // no installed folder known
    QVERIFY(writeGarbage(inInstalled));
    QVERIFY(ReadSkinPictureFile(nations, installed.path()).isNull());  // the built-in picture then
    QVERIFY(QFile::remove(inCwd));
    // Run from the build folder the installed folder does not exist: the view reads no file.
    QVERIFY(!QFileInfo::exists(InstalledPictureFolder()));
    CNorvaneDlg& dialog = open();
    dialog.skinActions[nations - 1]->trigger();
    dialog.zoomTrackbar()->setValue(100);
    QVERIFY(!globe().pictureFileLoaded());
  }

  void clickMakesThePointThePlace() {
    CNorvaneDlg& dialog = open();
    const int r = dialog.state().m_view.m_radius;
    QTest::mouseClick(&globe(), Qt::LeftButton, {}, centre());
    QCOMPARE(readout(kLongitudeReadout), QStringLiteral("  90.00000\u00B0 W"));
    QCOMPARE(readout(kLatitudeReadout), QStringLiteral("  45.00000\u00B0 N"));
    QCOMPARE(globe().cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(&globe(), Qt::LeftButton, {}, centre() + QPoint(r / 2, 0));
    QVERIFY(dialog.state().m_longitude > -80 * 0.017453292519943295);
    QVERIFY(readout(kLongitudeReadout) != QStringLiteral("  90.00000\u00B0 W"));
    // Off the globe: the focused date edit is applied, the place stays.
    const QString longitude = readout(kLongitudeReadout);
    QTest::mouseClick(&globe(), Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(readout(kLongitudeReadout), longitude);
  }

  void dragTurnsTheGlobeWithTheGrabbingHand() {
    CNorvaneDlg& dialog = open();
    const QPoint c = centre();
    QTest::mousePress(&globe(), Qt::LeftButton, {}, c);
    QCOMPARE(globe().cursor().shape(), Qt::PointingHandCursor);
    QMouseEvent move(QEvent::MouseMove, QPointF(c - QPoint(20, 0)), globe().mapToGlobal(QPointF(c - QPoint(20, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&globe(), &move);
    QCOMPARE(globe().cursor().shape(), Qt::ClosedHandCursor);
    QVERIFY(dialog.state().m_view.m_dragged);
    QCOMPARE(readout(kLongitudeReadout), QStringLiteral("  90.00000\u00B0 W"));  // not yet
    QTest::mouseRelease(&globe(), Qt::LeftButton, {}, c - QPoint(20, 0));
    QVERIFY(readout(kLongitudeReadout) != QStringLiteral("  90.00000\u00B0 W"));  // committed
    QVERIFY(!dialog.state().m_view.m_dragged);
  }

  void keyboardTurnsZoomsAndCommits() {
    CNorvaneDlg& dialog = open();
    // Tab goes from the trackbar to the view.
    dialog.zoomTrackbar()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(dialog.zoomTrackbar(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&globe()));
    // Focused, the view shows a frame in the highlight colour.
    QTRY_COMPARE(globe().grab().toImage().pixelColor(1, 1), globe().palette().color(QPalette::Highlight));
    const int redraws = globe().redrawCount();
    QTest::keyClick(&globe(), Qt::Key_Right);
    QTest::keyClick(&globe(), Qt::Key_Up);
    QCOMPARE(globe().redrawCount(), redraws + 2);
    QCOMPARE(readout(kLongitudeReadout), QStringLiteral("  90.00000\u00B0 W"));  // the fields wait
    QTest::keyClick(&globe(), Qt::Key_Return);
    QCOMPARE(readout(kLongitudeReadout), QStringLiteral("  85.00000\u00B0 W"));
    QCOMPARE(readout(kLatitudeReadout), QStringLiteral("  50.00000\u00B0 N"));
    QCOMPARE(dialog.edit(kLongitudeDegrees)->text(), QStringLiteral(" -85"));
    QVERIFY(dialog.isVisible());  // Enter on the view neither closes nor saves
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&globe()));
    // + and - move the trackbar, and the zoom with it.
    QTest::keyClick(&globe(), Qt::Key_Plus);
    QCOMPARE(dialog.zoomTrackbar()->value(), 10);
    QCOMPARE(dialog.state().m_view.m_scale, 1.5f);
    QTest::keyClick(&globe(), Qt::Key_Equal);  // + without Shift
    QCOMPARE(dialog.zoomTrackbar()->value(), 20);
    QTest::keyClick(&globe(), Qt::Key_Minus);
    QTest::keyClick(&globe(), Qt::Key_Minus);
    QCOMPARE(dialog.zoomTrackbar()->value(), 0);
    QCOMPARE(dialog.state().m_view.m_radius, dialog.state().m_view.m_baseRadius);
    // A turn still waiting is committed when Tab takes the focus on.
    QTest::keyClick(&globe(), Qt::Key_Left);
    QTest::keyClick(&globe(), Qt::Key_Left);
    QCOMPARE(readout(kLongitudeReadout), QStringLiteral("  85.00000\u00B0 W"));
    QTest::keyClick(&globe(), Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != &globe());
    QCOMPARE(readout(kLongitudeReadout), QStringLiteral("  95.00000\u00B0 W"));
    // Without the focus the view has no frame: its picture is the off-screen one.
    QTRY_COMPARE(globe().grab().toImage().convertToFormat(QImage::Format_RGB32), globe().offscreen());
  }

  void keysOnTheViewMatchTheScriptedDialog() {
    // The same keys through the dialog's core as norvane-cli dialog runs them.
    CNorvaneDlg& dialog = open();
    globe().setFocus(Qt::TabFocusReason);
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Left, Qt::Key_Plus, Qt::Key_Right, Qt::Key_Enter})
      QTest::keyClick(&globe(), key);
    DialogState scripted;
    {
      MemorySettings fresh;
      LoadSettings(scripted, fresh);
    }
    scripted.startUp({2011, 100});
    SetUpGlobeView(scripted, globe().width(), globe().height());
    for (GlobeKey key : {GlobeKey::down, GlobeKey::down, GlobeKey::left, GlobeKey::zoomIn, GlobeKey::right, GlobeKey::enter})
      PressGlobeKey(scripted, key);
    for (int id : kStateLineControls) {
      if (id == kDeclinationChangeText || id == kDeclinationUncertaintyText || id == kCompassZoneWarning) continue;
      const QString shown = dialog.edit(id) ? dialog.edit(id)->text() : dialog.label(id)->text();
      QCOMPARE(shown, QString::fromStdString(scripted.text(id)));
    }
    // The annual change and the uncertainty share one label.
    QCOMPARE(dialog.label(kDeclinationChangeText)->text(),
             QString::fromStdString(scripted.text(kDeclinationChangeText) + "   " +
                                    scripted.text(kDeclinationUncertaintyText)));
    QCOMPARE(dialog.state().m_longitude, scripted.m_longitude);
  }
};

QTEST_MAIN(GlobeViewTest)
#include "globe_view_test.moc"
