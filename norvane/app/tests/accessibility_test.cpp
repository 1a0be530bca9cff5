// What a screen reader finds in every norvane window, through Qt's accessibility
// interface: each control the user can reach or press has a name, no two share one,
// the spinners say which edit they step and which way, the results read out their
// values, and the globe view says how it is used.
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "AboutDlg.h"
#include "GlobeView.h"
#include "HelpWindow.h"
#include "NorvaneDlg.h"
#include "SpinArrows.h"
#include "open_dialog.h"
#include "report.h"

using namespace norvane;

namespace {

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
  return QStringLiteral("%1 '%2'").arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName());
}

QString NameOf(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name); }

// Every failure of the rule for the window TOP: a control without a name, a combo box
// without a caption, two controls of one name.
QStringList NamingProblems(QWidget* top, int& controls) {
  QStringList problems;
  QList<QWidget*> widgets = top->findChildren<QWidget*>();
  widgets.prepend(top);  // the help window is a text browser of its own
  QHash<QString, QString> owners;
  for (QWidget* widget : widgets) {
    if (widget->window() != top || !widget->isVisibleTo(top)) continue;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    if (!face) {
      problems << Describe(widget) + QStringLiteral(" has no accessible interface");
      continue;
    }
    const bool focusable = widget->focusPolicy() != Qt::NoFocus || face->state().focusable;
    if (!focusable && !IsControlRole(face->role())) continue;
    ++controls;
    const QString name = face->text(QAccessible::Name).trimmed();
    if (name.isEmpty()) problems << Describe(widget) + QStringLiteral(" has no accessible name");
    if (face->role() == QAccessible::ComboBox) {
      // A combo box reads out its text as its name; its caption is the label that labels it.
      const auto labels = face->relations(QAccessible::Label);
      if (labels.isEmpty() || labels.first().first->text(QAccessible::Name).trimmed().isEmpty())
        problems << Describe(widget) + QStringLiteral(" has no caption");
      continue;
    }
    if (owners.contains(name))
      problems << QStringLiteral("'%1' names both %2 and %3").arg(name, owners.value(name), Describe(widget));
    owners.insert(name, Describe(widget));
  }
  return problems;
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private:
  TestDialog m_test;
  CNorvaneDlg& open() { return m_test.open(); }

 private slots:
  void cleanup() { m_test.reset(); }

  void everyControlOfEveryWindowHasAName() {
    CNorvaneDlg& dialog = open();
    int controls = 0;
    QStringList problems = NamingProblems(&dialog, controls);
    QVERIFY(controls >= 25);  // ten edits, twenty spinner arrows, the list, the trackbar, Done, ...
    CAboutDlg about(&dialog);
    about.show();
    int aboutControls = 0;
    problems << NamingProblems(&about, aboutControls);
    HelpWindow help;
    help.show();
    int helpControls = 0;
    problems << NamingProblems(&help, helpControls);
    QMessageBox mapInfo(QMessageBox::NoIcon, QString::fromLatin1(kMapInfoCaption),
                        QString::fromStdString(MapInfoText(dialog.state())), QMessageBox::Ok, &dialog);
    mapInfo.show();
    int mapInfoControls = 0;
    problems << NamingProblems(&mapInfo, mapInfoControls);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    QVERIFY(aboutControls >= 1 && helpControls >= 1 && mapInfoControls >= 1);
  }

  void spinnersSliderAndGlobeSayWhatTheyDo() {
    CNorvaneDlg& dialog = open();
    QCOMPARE(NameOf(dialog.spinner(kLongitudeDegreesSpin)->upButton()), QStringLiteral("Longitude degrees, up"));
    QCOMPARE(NameOf(dialog.spinner(kLongitudeDegreesSpin)->downButton()), QStringLiteral("Longitude degrees, down"));
    QCOMPARE(NameOf(dialog.spinner(kDateSpin)->upButton()), QStringLiteral("Date (Decimal), up"));
    QCOMPARE(NameOf(dialog.spinner(kNorthingMetresSpin)->downButton()), QStringLiteral("UTM Northing, m, down"));
    QCOMPARE(NameOf(dialog.edit(kEastingKm)), QStringLiteral("UTM Easting, km"));
    QCOMPARE(NameOf(dialog.zoomTrackbar()), QStringLiteral("Zoom"));
    QCOMPARE(NameOf(dialog.globeView()), QStringLiteral("Globe: drag to turn, click to move the place"));
    QVERIFY(QAccessible::queryAccessibleInterface(dialog.globeView())->text(QAccessible::Description).contains(
        QStringLiteral("Arrow keys")));
    const auto labels = QAccessible::queryAccessibleInterface(dialog.datumList())->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first->text(QAccessible::Name), QStringLiteral("Datum"));
  }

  void resultsReadOutTheirValues() {
    CNorvaneDlg& dialog = open();
    QCOMPARE(NameOf(dialog.label(kDeclinationText)),
             QStringLiteral("Declination: ") + dialog.label(kDeclinationText)->text().trimmed());
    QCOMPARE(NameOf(dialog.label(kLongitudeReadout)), QStringLiteral("Longitude: 90.00000\u00B0 W"));
    QTest::mouseClick(dialog.spinner(kLatitudeDegreesSpin)->upButton(), Qt::LeftButton);
    QCOMPARE(NameOf(dialog.label(kLatitudeReadout)), QStringLiteral("Latitude: 46.00000\u00B0 N"));
    QVERIFY(QAccessible::queryAccessibleInterface(dialog.label(kConvergenceText))->state().focusable);
  }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
