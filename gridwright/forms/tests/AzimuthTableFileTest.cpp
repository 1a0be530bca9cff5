// The Azimuth window's " Magnetic" button on a variation table that another program
// wrote: the out.dat of the current directory, a point i and the declination expected
// at the node the lookup picks come from the environment of the calling script
// (norvane's grid_window_round_trip.sh writes the table with norvane-cli grid). Without
// that environment the test is skipped.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <memory>

#include "Appearance.h"
#include "AzimuthForm.h"
#include "TestSupport.h"

using namespace gridwright;

class AzimuthTableFileTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { InitAppearance(); }

  // TABLE_POINT_I: the six texts of point i (latitude and longitude degrees, minutes,
  // seconds); TABLE_DECLINATION: the expected declination in degrees; TABLE_TOLERANCE:
  // the allowed difference in minutes of arc.
  void magneticReadsTheTableOfTheCurrentDirectory() {
    const QStringList point = qEnvironmentVariable("TABLE_POINT_I").split(' ', Qt::SkipEmptyParts);
    if (point.size() != 6) QSKIP("run by a script that writes out.dat and sets TABLE_POINT_I");
    const double expected = qEnvironmentVariable("TABLE_DECLINATION").toDouble();
    const double tolerance = qEnvironmentVariable("TABLE_TOLERANCE").toDouble();

    test::TErrorCapture errors;
    auto form = std::make_unique<TForm6>();
    QLineEdit* const edits[] = {form->d1, form->d2, form->d3, form->d4, form->d5, form->d6};
    for (int k = 0; k < 6; ++k) edits[k]->setText(point[k]);
    form->B1->click();
    QCOMPARE(errors.Messages(), QStringList());

    // e_ij carries the sign in each of its three parts; the seconds are cut.
    const double shown = form->Edit1->text().toDouble() + form->Edit2->text().toDouble() / 60 +
                         form->Edit3->text().toDouble() / 3600;
    const double minutes = std::abs(shown - expected) * 60;
    qInfo("point i %s: e_ij %s %s %s, expected %.6f degrees, %.4f' apart", qPrintable(point.join(' ')),
          qPrintable(form->Edit1->text()), qPrintable(form->Edit2->text()), qPrintable(form->Edit3->text()),
          expected, minutes);
    QVERIFY(minutes <= tolerance);
  }
};

QTEST_MAIN(AzimuthTableFileTest)
#include "AzimuthTableFileTest.moc"
