// What a screen reader finds in every gridwright window, through Qt's accessibility
// interface: the calculators are windows named by their captions, every control the
// user can reach or press has a name, no two controls of a window share one, each
// angle edit says its row and unit and the rule of the signs, the marks over the
// columns read as units, results read out their values, and the About box's
// description picture reads as its text.
#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

#include "AboutBox.h"
#include "AboutText.h"
#include "Appearance.h"
#include "AzimuthForm.h"
#include "FormNames.h"
#include "GridwrightApp.h"
#include "LambertForm.h"
#include "TestSupport.h"
#include "TmForm.h"
#include "UtmForm.h"

using namespace gridwright;

namespace {

// The roles of controls a user operates.
bool IsControlRole(QAccessible::Role role) {
  switch (role) {
    case QAccessible::PushButton:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
      return true;
    default:
      return false;
  }
}

QString Describe(const QWidget* widget) {
  return QStringLiteral("%1 '%2' in %3")
      .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
           widget->window()->objectName());
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TGridwrightApp> app_;

 private slots:
  void initTestCase() { InitAppearance(); }
  void init() {
    app_ = std::make_unique<TGridwrightApp>();
    // Everything a window can show, shown: the Other Ellipsoid fields and the Azimuth
    // window's reverse row and table.
    for (QWidget* window : app_->Windows())
      if (auto* combo = window->findChild<QComboBox*>(QStringLiteral("ComboBox1")))
        combo->setCurrentIndex(combo->findText(QStringLiteral("Other Ellipsoid")));
    app_->Form6()->GB3DblClick();
    app_->Form6()->BitBtn3->click();
  }
  void cleanup() { app_.reset(); }

  void everyControlHasAName_data() {
    QTest::addColumn<int>("window");
    const char* const names[] = {"main window", "UTM", "Lambert", "TM", "About box", "Azimuth"};
    for (int i = 0; i < 6; ++i) QTest::newRow(names[i]) << i;
  }

  void everyControlHasAName() {
    QFETCH(int, window);
    QWidget* top = app_->Windows()[static_cast<size_t>(window)];
    QList<QWidget*> widgets = top->findChildren<QWidget*>();
    widgets.prepend(top);
    QHash<QString, QString> owners;  // name -> control, for the names of one window
    int controls = 0;
    for (QWidget* widget : widgets) {
      if (widget->window() != top) continue;  // a combo box's popup list is Qt's own window
      if (!widget->isVisibleTo(top)) continue;  // say the menu bar's hidden overflow button
      QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
      QVERIFY2(face, qPrintable(Describe(widget)));
      const bool focusable = widget->focusPolicy() != Qt::NoFocus || face->state().focusable;
      if (!focusable && !IsControlRole(face->role())) continue;
      if (widget == top) continue;  // the window itself: named by its caption
      ++controls;
      const QString name = face->text(QAccessible::Name).trimmed();
      QVERIFY2(!name.isEmpty(), qPrintable(Describe(widget) + QStringLiteral(" has no accessible name")));
      // A combo box reads out its text as its name; screen readers take its caption from
      // the label that labels it.
      if (face->role() == QAccessible::ComboBox) {
        const auto labels = face->relations(QAccessible::Label);
        QVERIFY2(!labels.isEmpty() && !labels.first().first->text(QAccessible::Name).trimmed().isEmpty(),
                 qPrintable(Describe(widget) + QStringLiteral(" has no caption")));
        continue;
      }
      // The edit inside an editable combo box shares the box's name.
      if (qobject_cast<QComboBox*>(widget->parentWidget())) continue;
      QVERIFY2(!owners.contains(name), qPrintable(QStringLiteral("'%1' names both %2 and %3")
                                                      .arg(name, owners.value(name), Describe(widget))));
      owners.insert(name, Describe(widget));
    }
    QVERIFY(controls >= (window == 4 ? 1 : 5));
  }

  void calculatorsAreWindowsNamedByTheirCaptions() {
    for (QWidget* window : {static_cast<QWidget*>(app_->Form2()), static_cast<QWidget*>(app_->Form3()),
                            static_cast<QWidget*>(app_->Form4()), static_cast<QWidget*>(app_->Form6())}) {
      QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window);
      QCOMPARE(face->role(), QAccessible::Window);
      QCOMPARE(face->text(QAccessible::Name), window->windowTitle());
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(app_->Form3())->text(QAccessible::Name),
             QStringLiteral("Lambert  Projection"));
  }

  // Each edit of an angle by its row and unit; the marks over the columns by their units;
  // the rule of the signs in every angle edit's description and tooltip.
  void namesSayWhichPartOfAnAngle() {
    const TForm2* utm = app_->Form2();
    const QLineEdit* const edits[] = {utm->Ed1, utm->Ed2, utm->Ed3, utm->Ed4, utm->Ed5, utm->Ed6};
    const char* const expected[] = {"Latitude, degrees",  "Latitude, minutes",  "Latitude, seconds",
                                    "Longitude, degrees", "Longitude, minutes", "Longitude, seconds"};
    for (int i = 0; i < 6; ++i)
      QCOMPARE(QAccessible::queryAccessibleInterface(const_cast<QLineEdit*>(edits[i]))->text(QAccessible::Name),
               QString::fromLatin1(expected[i]));
    const TForm6* azimuth = app_->Form6();
    QCOMPARE(QAccessible::queryAccessibleInterface(azimuth->d2)->text(QAccessible::Name),
             QStringLiteral("Latitude of point i, minutes"));
    QCOMPARE(QAccessible::queryAccessibleInterface(azimuth->d12)->text(QAccessible::Name),
             QStringLiteral("Longitude of point j, seconds"));
    QCOMPARE(QAccessible::queryAccessibleInterface(app_->Form3()->E17)->text(QAccessible::Name),
             QStringLiteral("Second standard parallel (Lat 2), minutes"));
    QCOMPARE(QAccessible::queryAccessibleInterface(app_->Form4()->Edit10)->text(QAccessible::Name),
             QStringLiteral("Central meridian (Lon0), degrees"));
    // Every edit of three in a row under the marks tells the rule: 35 30 S is -35 -30 0,
    // and -33 40 37 is -32.32 degrees.
    int angleEdits = 0;
    for (QWidget* window : app_->Windows()) {
      for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        const QString name = edit->accessibleName();
        if (!name.endsWith(QStringLiteral(", degrees")) && !name.endsWith(QStringLiteral(", minutes")) &&
            !name.endsWith(QStringLiteral(", seconds")))
          continue;
        ++angleEdits;
        const QString description = QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Description);
        for (const QString& said : {description, edit->toolTip()}) {
          QVERIFY2(said.contains(QStringLiteral("-35 -30 0")), qPrintable(name));
          QVERIFY2(said.contains(QStringLiteral("-32.32")), qPrintable(name));
        }
      }
    }
    QCOMPARE(angleEdits, 6 + 12 + 18 + 27);  // UTM, TM, Lambert, Azimuth
    for (QWidget* window : app_->Windows()) {
      for (QLabel* label : window->findChildren<QLabel*>()) {
        const QString mark = label->text();
        const QString unit = mark == QStringLiteral("o")    ? QStringLiteral("degrees")
                             : mark == QStringLiteral("'")  ? QStringLiteral("minutes")
                             : mark == QStringLiteral("\"") ? QStringLiteral("seconds")
                                                            : QString();
        if (!unit.isEmpty()) QCOMPARE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name), unit);
      }
    }
    // The combo box: labelled by its caption.
    const auto labels = QAccessible::queryAccessibleInterface(azimuth->ComboBox1)->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first->text(QAccessible::Name), QStringLiteral("Ellipsoid  :"));
    QCOMPARE(azimuth->ComboBox1->accessibleName(), QStringLiteral("Ellipsoid"));
    // Captions label their edits too.
    const auto kLabels = QAccessible::queryAccessibleInterface(utm->Edit1)->relations(QAccessible::Label);
    QCOMPARE(kLabels.size(), 1);
    QCOMPARE(kLabels.first().first->text(QAccessible::Name), QStringLiteral("K (scale) : "));
  }

  // Lambert's two boxes of the cone by what they hold; TM's Lat0 no Tab stop.
  void groupsNamedAndConstantsPassedBy() {
    QCOMPARE(QAccessible::queryAccessibleInterface(app_->Form3()->GroupBox3)->text(QAccessible::Name),
             QStringLiteral("Origin"));
    QCOMPARE(QAccessible::queryAccessibleInterface(app_->Form3()->GroupBox4)->text(QAccessible::Name),
             QStringLiteral("Standard parallels"));
    QCOMPARE(app_->Form3()->GroupBox4->title(), QStringLiteral("Parallel Circuite"));
    for (QLineEdit* lat0 : {app_->Form4()->Edit7, app_->Form4()->Edit8, app_->Form4()->Edit9})
      QVERIFY(!(lat0->focusPolicy() & Qt::TabFocus));
    // The way to the Azimuth window's hidden half is told where it begins.
    QVERIFY(QAccessible::queryAccessibleInterface(app_->Form6()->GB3)->text(QAccessible::Description).contains(
        QStringLiteral("Ctrl+M")));
    QVERIFY(app_->Form6()->BitBtn3->toolTip().contains(QStringLiteral("Ctrl+M")));
  }

  void resultsReadOutTheirValues() {
    TForm2* utm = app_->Form2();
    QAccessibleInterface* k = QAccessible::queryAccessibleInterface(utm->Edit1);
    QCOMPARE(k->text(QAccessible::Name), QStringLiteral("K (scale)"));
    QCOMPARE(k->text(QAccessible::Value), QStringLiteral("0.999614592693803"));
    QVERIFY(k->state().readOnly);
    QVERIFY(k->state().focusable);
    QVERIFY(!k->state().disabled);
  }

  void aboutTextIsText() {
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(app_->AboutBox()->Image2);
    QVERIFY(picture->text(QAccessible::Name).contains(QString::fromUtf8(kAboutTitle)));
    QVERIFY(picture->text(QAccessible::Name).contains(QStringLiteral("Gridwright")));
    const QString description = picture->text(QAccessible::Description);
    QVERIFY(description.contains(QString::fromUtf8(kAboutSubtitle)));
    for (const char* line : kAboutLines) QVERIFY(description.contains(QString::fromUtf8(line)));
    QCOMPARE(QAccessible::queryAccessibleInterface(app_->AboutBox()->Label1)->text(QAccessible::Name),
             QStringLiteral("Product Name : Gridwright  ( Utm .. Azimuth  )"));
  }
};

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
