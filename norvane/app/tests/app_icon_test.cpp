// The application icon: the dialog, its help window and its About box show the PNG files
// of the icon tree that is installed for the desktop, and the drawing they come from is a
// plain square SVG.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>
#include <memory>

#include "AboutDlg.h"
#include "HelpWindow.h"
#include "NorvaneDlg.h"
#include "open_dialog.h"

using namespace norvane;

namespace {

const QList<int> kSizes = {16, 24, 32, 48, 64, 128, 256};

// The icon tree in the source folder, as the build found it.
QString sourceTreeFile(const QString& relative) {
  return QDir(QStringLiteral(NORVANE_ICON_TREE)).filePath(relative);
}

// The PNG file at SIZE pixels in premultiplied alpha, the form a pixmap holds.
QImage sourcePng(int size) {
  return QImage(sourceTreeFile(QStringLiteral("%1x%1/apps/org.quellmark.Norvane.png").arg(size)))
      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

class AppIconTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir m_dir;
  std::unique_ptr<IniSettingsFile> m_store;
  std::unique_ptr<CNorvaneDlg> m_dialog;

  // Every size of the tree, each pixel for pixel the PNG file of the source tree.
  static void verifyIsTheIconTree(const QIcon& icon) {
    QList<QSize> expected;
    for (int size : kSizes) expected << QSize(size, size);
    QCOMPARE(icon.availableSizes(), expected);
    for (int size : kSizes) {
      const QImage file = sourcePng(size);
      QCOMPARE(file.size(), QSize(size, size));
      QCOMPARE(icon.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
               file);
    }
  }

 private slots:
  void windowIcons() {
    QVERIFY(m_dir.isValid());
    CNorvaneDlg& dialog = OpenDialog(m_dir.filePath(QStringLiteral("norvane.ini")), m_store, m_dialog);
    verifyIsTheIconTree(dialog.windowIcon());
    if (QTest::currentTestFailed()) return;
    HelpWindow help;
    verifyIsTheIconTree(help.windowIcon());
    if (QTest::currentTestFailed()) return;
    // The files are not blank: the globe's middle is opaque.
    QCOMPARE(qAlpha(sourcePng(48).pixel(24, 24)), 255);
    m_dialog.reset();
  }

  // The About box pictures the icon at 48 pixels: the file of that size.
  void aboutBoxPicture() {
    CAboutDlg about;
    QImage shown;
    for (QLabel* label : about.findChildren<QLabel*>()) {
      const QPixmap pixmap = label->pixmap();
      if (!pixmap.isNull()) shown = pixmap.toImage();
    }
    QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied), sourcePng(48));
  }

  // The drawing is an SVG document whose view box is square, so that it scales to every
  // size of the tree, and it draws with shapes only: no bitmap, no text.
  void drawingIsPlainSquareSvg() {
    QFile file(sourceTreeFile(QStringLiteral("scalable/apps/org.quellmark.Norvane.svg")));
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
#include "app_icon_test.moc"
