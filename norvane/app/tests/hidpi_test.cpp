// The globe view on a high-density screen (run with QT_SCALE_FACTOR=2): the picture is
// drawn in device pixels, twice as fine as the view's own pixels, while the mouse and
// the keys work in the view's pixels as at 1x.
#include <QApplication>
#include <QLabel>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "GlobeView.h"
#include "NorvaneDlg.h"
#include "field_colours.h"
#include "field_legend.h"
#include "globe_events.h"
#include "open_dialog.h"
#include "settings.h"

using namespace norvane;

class HighDensityTest : public QObject {
  Q_OBJECT

 private:
  TestDialog m_test;
  CNorvaneDlg& open() { return m_test.open(); }

 private slots:
  void cleanup() { m_test.reset(); }

  void pictureInDevicePixels() {
    CNorvaneDlg& dialog = open();
    GlobeView& globe = *dialog.globe();
    QCOMPARE(globe.devicePixelRatioF(), 2.0);
    const QImage& picture = globe.offscreen();
    QCOMPARE(picture.devicePixelRatio(), 2.0);
    QCOMPARE(picture.size(), globe.size() * 2);
    const ViewState& view = dialog.state().m_view;
    // The geometry stays in the view's pixels; the picture doubles it.
    QCOMPARE(view.m_viewWidth, globe.width());
    const QPoint centre(2 * view.m_centreX, 2 * view.m_centreY);
    const int rim = 2 * view.m_radius;
    // The centre dot of radius 6 device pixels.
    QCOMPARE(picture.pixel(centre + QPoint(-6, 0)), qRgb(255, 0, 0));
    QCOMPARE(picture.pixel(centre + QPoint(5, -1)), qRgb(255, 0, 0));
    // The globe reaches its rim at twice the radius: inside it the picture, outside the
    // black sky (or a star).
    const QRgb inside = picture.pixel(centre.x() - rim + 3, centre.y() + 10);
    QVERIFY(inside != qRgb(0, 0, 0) && inside != qRgb(255, 255, 255));
    const QRgb outside = picture.pixel(centre.x() - rim - 3, centre.y() + 10);
    QVERIFY(outside == qRgb(0, 0, 0) || outside == qRgb(255, 255, 255));
    // Finer than the 1x picture magnified: many 2 x 2 blocks of the globe hold more than
    // one colour.
    int blocks = 0, mixed = 0;
    for (int y = centre.y() - rim / 2; y < centre.y() + rim / 2; y += 2)
      for (int x = centre.x() - rim / 2; x < centre.x() + rim / 2; x += 2) {
        ++blocks;
        const QRgb a = picture.pixel(x, y);
        mixed += a != picture.pixel(x + 1, y) || a != picture.pixel(x, y + 1) || a != picture.pixel(x + 1, y + 1);
      }
    QVERIFY2(mixed > blocks / 4, qPrintable(QStringLiteral("%1 of %2").arg(mixed).arg(blocks)));
    // What is painted is the picture, at the device's pixels.
    const QImage shown = globe.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), picture.size());
    QCOMPARE(shown, picture);
  }

  // The field skins' legend is drawn at twice its units in the device pixels: the same
  // legend, only finer, in the picture's bottom-right corner.
  void legendInDevicePixels() {
    CNorvaneDlg& dialog = open();
    dialog.skinActions[kIntensitySkin - 1]->trigger();
    const QImage& picture = dialog.globe()->offscreen();
    const FieldLegendLayout l = LayoutFieldLegend(kIntensitySkin, picture.width(), picture.height(), 2);
    QCOMPARE(LegendScale(picture.width(), picture.height(), 2.0), 2);
    QCOMPARE(l.bandHeight, 4);
    int bands = 0;
    for (int band = 1; band <= 60; ++band) {
      const int y = l.bar.y + l.bar.height - 1 - (band - 1) * l.bandHeight;
      QCOMPARE(picture.pixel(l.bar.x + 3, y) & 0xFFFFFFu, kFieldRamp[band]);
      ++bands;
    }
    QCOMPARE(bands, 60);
    QCOMPARE(picture.pixel(l.box.x, l.box.y), qRgb(128, 128, 128));
    QCOMPARE(picture.pixel(l.box.x + 2, l.box.y + 2), qRgb(0, 0, 0));  // inside the two-pixel border
  }

  void mouseAndKeysInTheViewsPixels() {
    // A click half a radius north of the centre and two key turns give the place they
    // give at 1x on a view of the same size.
    CNorvaneDlg& dialog = open();
    GlobeView& globe = *dialog.globe();
    const ViewState view = dialog.state().m_view;
    const QPoint click(view.m_centreX, view.m_centreY - view.m_radius / 2);
    QTest::mouseClick(&globe, Qt::LeftButton, {}, click);
    globe.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&globe, Qt::Key_Right);
    QTest::keyClick(&globe, Qt::Key_Enter);

    DialogState scripted;
    MemorySettings fresh;
    LoadSettings(scripted, fresh);
    scripted.startUp({2011, 100});
    SetUpGlobeView(scripted, globe.width(), globe.height());
    PressGlobe(scripted, click.x(), click.y());
    ReleaseGlobe(scripted, click.x(), click.y(), {kDateEdit, scripted.text(kDateEdit)});
    PressGlobeKey(scripted, GlobeKey::right);
    PressGlobeKey(scripted, GlobeKey::enter);
    QCOMPARE(dialog.label(kLongitudeReadout)->text(), QString::fromStdString(scripted.text(kLongitudeReadout)));
    QCOMPARE(dialog.label(kLatitudeReadout)->text(), QString::fromStdString(scripted.text(kLatitudeReadout)));
    QVERIFY(dialog.label(kLatitudeReadout)->text() != QStringLiteral("  45.00000\\u00B0 N"));
  }
};

QTEST_MAIN(HighDensityTest)
#include "hidpi_test.moc"
