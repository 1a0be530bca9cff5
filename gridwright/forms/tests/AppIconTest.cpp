// The application icon: the windows show the PNG files of the icon tree that is
// installed for the desktop, at every size, and the drawing they come from is a plain
// square SVG.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QXmlStreamReader>

#include <memory>

#include "AboutBox.h"
#include "Appearance.h"
#include "GridwrightApp.h"
#include "GridwrightIcon.h"
#include "MainWindow.h"

using namespace gridwright;

namespace {

// The icon tree in the source folder, as the build found it.
QString SourceTreeFile(const QString& relative) {
  return QDir(QStringLiteral(GRIDWRIGHT_ICON_TREE)).filePath(relative);
}

QString SourcePng(int size) {
  return SourceTreeFile(QStringLiteral("%1x%1/apps/org.quellmark.Gridwright.png").arg(size));
}

}  // namespace

class AppIconTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TGridwrightApp> app_;

 private slots:
  void initTestCase() {
    InitAppearance();
    app_ = std::make_unique<TGridwrightApp>();
  }
  void cleanupTestCase() { app_.reset(); }

  // The main window and the About box carry the icon at every size of the tree, and at
  // each size it is, pixel for pixel, the PNG file in the source tree.
  void windowIconIsTheIconTree_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("main window") << QStringLiteral("Form1");
    QTest::newRow("About box") << QStringLiteral("AboutBox");
  }
  void windowIconIsTheIconTree() {
    QFETCH(QString, window);
    QWidget* widget = nullptr;
    for (QWidget* w : app_->Windows())
      if (w->objectName() == window) widget = w;
    QVERIFY(widget);
    const QIcon icon = widget->windowIcon();
    QList<QSize> expected;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) expected << QSize(size, size);
    QCOMPARE(icon.availableSizes(), expected);
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
      const QImage file(SourcePng(size));
      QVERIFY2(!file.isNull(), qPrintable(SourcePng(size)));
      QCOMPARE(file.size(), QSize(size, size));
      // A pixmap holds premultiplied alpha: the file's pixels compared in that form.
      const QImage shown = icon.pixmap(QSize(size, size), 1.0).toImage();
      QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
               file.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    // The files are not blank: the icon's middle is opaque.
    QCOMPARE(qAlpha(QImage(SourcePng(48)).pixel(24, 24)), 255);
  }

  // The drawing is an SVG document whose view box is square, so that it scales to every
  // size of the tree, and it draws with shapes only: no bitmap, no text.
  void drawingIsPlainSquareSvg() {
    QFile file(SourceTreeFile(QStringLiteral("scalable/apps/org.quellmark.Gridwright.svg")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList viewBox;
    QStringList elements;
    while (!xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement) continue;
      elements << xml.name().toString();
      if (elements.size() == 1) {
        QCOMPARE(xml.namespaceUri().toString(), QStringLiteral("http://www.w3.org/2000/svg"));
        viewBox = xml.attributes().value(QStringLiteral("viewBox")).toString().split(QLatin1Char(' '));
      }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(elements.value(0), QStringLiteral("svg"));
    QCOMPARE(viewBox.size(), 4);
    QVERIFY(viewBox[2].toDouble() > 0);
    QCOMPARE(viewBox[2], viewBox[3]);
    QVERIFY(!elements.contains(QStringLiteral("image")));
    QVERIFY(!elements.contains(QStringLiteral("text")));
  }
};

QTEST_MAIN(AppIconTest)
#include "AppIconTest.moc"
