// The gridwright windows on the desktop's font: laid out in its units (FormUnits.h),
// nothing clips or overlaps from 8 to 12 points in the desktop families at hand, the
// windows keep their proportions, and at the design font the units are the pixels of
// the layout itself.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

#include "AboutBox.h"
#include "Appearance.h"
#include "AzimuthForm.h"
#include "GridwrightApp.h"
#include "LambertForm.h"
#include "MainWindow.h"
#include "TestSupport.h"
#include "TmForm.h"
#include "UtmForm.h"

using namespace gridwright;

namespace {

QString Describe(const QWidget* widget) {
  return QStringLiteral("%1 '%2' in %3")
      .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
           widget->window()->objectName());
}

bool IsControl(const QWidget* w) {
  return qobject_cast<const QLabel*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractButton*>(w);
}

// Where a label's text is drawn, in its parent's coordinates: the box around the
// pixels it paints (a label's own box reaches further, by the line spacing of a tall
// Persian font or by trailing blanks).
QRect InkRect(QLabel* label) {
  QImage image(label->size(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  label->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  int left = image.width(), right = -1, top = image.height(), bottom = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 0) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  if (right < 0) return QRect();
  return QRect(QPoint(left, top), QPoint(right, bottom)).translated(label->pos());
}

// The box a control occupies: a label's ink, the whole widget for anything else.
QRect Occupied(QWidget* w) {
  if (auto* label = qobject_cast<QLabel*>(w)) return InkRect(label);
  return w->geometry();
}

// The width a push button needs for its caption and glyph inside its frame.
int NeededContentsWidth(const QPushButton* button) {
  const QString caption = QString(button->text()).remove(QLatin1Char('&'));
  int width = button->fontMetrics().horizontalAdvance(caption);
  if (!button->icon().isNull()) width += button->iconSize().width() + 4;
  return width;
}

// Every problem of the shown controls of WINDOW: a control outside its parent, a
// caption wider than its control, an edit lower than its text, a label's text over an
// input or two inputs over each other.
QStringList LayoutProblems(QWidget* window) {
  QStringList problems;
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  for (QWidget* w : widgets) {
    if (w->window() != window || !w->isVisibleTo(window) || !IsControl(w)) continue;
    if (qobject_cast<QComboBox*>(w->parentWidget())) continue;  // the combo's own edit
    QWidget* parent = w->parentWidget();
    if (!parent->rect().contains(w->geometry()))
      problems << Describe(w) + QStringLiteral(" reaches outside its parent");
    if (auto* label = qobject_cast<QLabel*>(w)) {
      if (label->pixmap().isNull() && label->sizeHint().width() > label->width())
        problems << Describe(w) + QStringLiteral(" is narrower than its text");
    }
    if (auto* button = qobject_cast<QPushButton*>(w)) {
      QStyleOptionButton option;
      option.initFrom(button);
      option.rect = button->rect();
      const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
      if (NeededContentsWidth(button) > contents.width())
        problems << Describe(w) + QStringLiteral(" clips its caption");
      if (button->fontMetrics().height() > contents.height())
        problems << Describe(w) + QStringLiteral(" is lower than its caption");
    }
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) {
      const int frame = w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
      if (w->fontMetrics().height() > w->height() - 2 * frame)
        problems << Describe(w) + QStringLiteral(" is lower than its text");
    }
    // Labels over inputs and inputs over each other (labels may overlap labels: the
    // subscripts and superscripts of e ij and Aij G do).
    for (QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (other <= w || !other->isVisibleTo(window) || !IsControl(other)) continue;
      if (qobject_cast<QLabel*>(w) && qobject_cast<QLabel*>(other)) continue;
      if (Occupied(w).intersects(Occupied(other)))
        problems << Describe(w) + QStringLiteral(" overlaps ") + Describe(other);
    }
  }
  for (const QGroupBox* box : window->findChildren<QGroupBox*>()) {
    QFont font = box->font();
    font.setBold(true);  // a caption may be painted bold
    if (QFontMetrics(font).horizontalAdvance(box->title()) + 8 > box->width())
      problems << Describe(box) + QStringLiteral(" clips its caption");
  }
  return problems;
}

// The design font: the one the layout's pixels were drawn for.
QFont DesignFont() {
  QFont font(QStringLiteral("Noto Sans"));
  font.setPixelSize(11);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

}  // namespace

class DesktopFontsTest : public QObject {
  Q_OBJECT

 private:
  QFont desktop_;

  // Makes FONT the desktop's font, as the desktop hands it to the program.
  void UseDesktopFont(const QFont& font) {
    QApplication::setFont(font);
    InitAppearance();
  }

 private slots:
  void initTestCase() { desktop_ = QApplication::font(); }
  void cleanup() { UseDesktopFont(desktop_); }

  void unitsAreThePixelsAtTheDesignFont() {
    const TFormUnits units(DesignFont());
    QCOMPARE(units.Scale(), 1.0);
    QCOMPARE(units.Rect(52, 27, 41, 21), QRect(52, 27, 41, 21));
    UseDesktopFont(DesignFont());
    TForm2 utm;
    QCOMPARE(utm.size(), QSize(443, 212));
    QCOMPARE(utm.Ed1->geometry(), QRect(52, 27, 41, 21));
    QCOMPARE(utm.BitBtn4->geometry(), QRect(6, 138, 205, 27));
    TForm6 azimuth;
    QCOMPARE(azimuth.size(), QSize(483, 318));
    QCOMPARE(azimuth.d15->geometry(), QRect(376, 163, 73, 21));
  }

  void unitsFollowTheFont() {
    QFont big = DesignFont();
    big.setPixelSize(22);
    const TFormUnits units(big);
    QVERIFY(units.Scale() > 1.8 && units.Scale() < 2.2);
    QCOMPARE(units.Px(100), qRound(100 * units.Scale()));
    // Controls that touch in the design still touch.
    QCOMPARE(units.Rect(10, 10, 31, 21).right() + 1, units.Rect(41, 10, 20, 21).left());
    // Never smaller than the design.
    QFont small = DesignFont();
    small.setPixelSize(8);
    QCOMPARE(TFormUnits(small).Scale(), 1.0);
  }

  void nothingClips_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QStringList families = {QFontInfo(desktop_).family()};
    for (const char* family : {"DejaVu Sans", "Noto Sans"})
      if (QFontDatabase::hasFamily(QString::fromLatin1(family)) && !families.contains(QString::fromLatin1(family)))
        families << QString::fromLatin1(family);
    for (const QString& family : families)
      for (int points = 8; points <= 12; ++points)
        QTest::newRow(qPrintable(QStringLiteral("%1 %2 pt").arg(family).arg(points))) << family << points;
  }

  void nothingClips() {
    QFETCH(QString, family);
    QFETCH(int, points);
    UseDesktopFont(QFont(family, points));
    TGridwrightApp app;
    for (QWidget* window : app.Windows())
      if (auto* combo = window->findChild<QComboBox*>(QStringLiteral("ComboBox1")))
        combo->setCurrentIndex(combo->findText(QStringLiteral("Other Ellipsoid")));
    app.Form6()->GB3DblClick();
    app.Form6()->BitBtn3->click();
    QStringList problems;
    for (QWidget* window : app.Windows()) {
      window->ensurePolished();
      for (QWidget* child : window->findChildren<QWidget*>()) child->ensurePolished();
      problems << LayoutProblems(window);
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));

    // The windows keep their proportions: each size is its design size in the units.
    const TFormUnits units(app.Form2()->font());
    QCOMPARE(app.Form2()->size(), units.Size(443, 212));
    QCOMPARE(app.Form3()->size(), units.Size(461, 302));
    QCOMPARE(app.Form4()->size(), units.Size(491, 303));
    QCOMPARE(app.AboutBox()->size(), units.Size(495, 453));
    QCOMPARE(app.Form6()->size(), units.Size(483, 583));
    QCOMPARE(app.Form1()->centralWidget()->size(), units.Size(171, 269));
  }

  void followsTheDesktopPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Text, QColor(0xF0, 0xF0, 0xF0));
    dark.setColor(QPalette::Button, QColor(0x40, 0x40, 0x40));
    dark.setColor(QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEE));
    const QPalette before = QApplication::palette();
    QApplication::setPalette(dark);
    InitAppearance();
    {
      TGridwrightApp app;
      TForm2* utm = app.Form2();
      QCOMPARE(utm->palette().color(QPalette::Window), QColor(0x30, 0x30, 0x30));
      QCOMPARE(utm->Ed1->palette().color(QPalette::Base), QColor(0x20, 0x20, 0x20));
      // A display keeps the window's grey behind light text.
      QCOMPARE(utm->Edit1->palette().color(QPalette::Base), QColor(0x30, 0x30, 0x30));
      QVERIFY(utm->Edit1->palette().color(QPalette::Text).lightness() > 0xA0);
      // The maroon caption is lightened on the dark button.
      const QColor magnetic = app.Form6()->BitBtn5->palette().color(QPalette::ButtonText);
      QCOMPARE(magnetic.hslHue(), 0);
      QVERIFY(magnetic.lightness() >= 170);
    }
    QApplication::setPalette(before);
    // And a display follows a change of the desktop's palette while the program runs
    // (the application passes the change on to its widgets from its event loop).
    TForm2 utm;
    QColor darkBase, lightBase;
    QTimer::singleShot(0, [&] { QApplication::setPalette(dark); });
    QTimer::singleShot(20, [&] {
      darkBase = utm.Edit1->palette().color(QPalette::Base);
      QApplication::setPalette(before);
    });
    QTimer::singleShot(40, [&] {
      lightBase = utm.Edit1->palette().color(QPalette::Base);
      QApplication::exit();
    });
    QApplication::exec();
    QCOMPARE(darkBase, QColor(0x30, 0x30, 0x30));
    QCOMPARE(lightBase, before.color(QPalette::Window));
  }
};

QTEST_MAIN(DesktopFontsTest)
#include "DesktopFontsTest.moc"
