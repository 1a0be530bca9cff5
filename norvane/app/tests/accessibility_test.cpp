// What a screen reader finds in every norvane window, through Qt's accessibility
// interface: each control the user can reach or press has a name, no two share one,
// the spinners say which edit they step and which way, the results read out their
// values, the globe view says how it is used, the compass warning is an alert raised
// when it appears or changes, Tab follows the dialog's rows, the skins and models are
// radio items, the trackbar speaks in zoom, and the help is a page of text.
#include <QAbstractItemView>
#include <QAccessible>
#include <QActionGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "AboutDlg.h"
#include "FieldPanel.h"
#include "GlobeView.h"
#include "HelpWindow.h"
#include "HistoryWindow.h"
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

QString NameOf(QObject* object) { return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name); }

// Types TEXT into the edit ID of DIALOG and leaves it with Tab.
void TypeAndLeave(CNorvaneDlg& dialog, int id, const QString& text) {
  QLineEdit* edit = dialog.edit(id);
  edit->setFocus(Qt::TabFocusReason);
  edit->selectAll();
  QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Tab);
}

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
    dialog.historyAction->trigger();
    int historyControls = 0;
    problems << NamingProblems(dialog.historyWindow(), historyControls);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    QVERIFY(aboutControls >= 1 && helpControls >= 1 && mapInfoControls >= 1 && historyControls >= 4);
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
    // The annual change and uncertainty, as shown and as spoken.
    // In 2026 the World Magnetic Model gives both.
    TypeAndLeave(dialog, kDateEdit, QStringLiteral("2026.5"));
    QLabel* trust = dialog.label(kDeclinationChangeText);
    const QString change = QString::fromStdString(dialog.state().text(kDeclinationChangeText));
    const QString uncertainty = QString::fromStdString(dialog.state().text(kDeclinationUncertaintyText));
    QVERIFY(change.endsWith(QStringLiteral("/yr")) && change != QStringLiteral("---/yr"));
    QVERIFY(uncertainty.startsWith(QStringLiteral("\u00B1 0.")));
    QCOMPARE(trust->text(), change + QStringLiteral("   ") + uncertainty);
    QCOMPARE(NameOf(trust), QStringLiteral("Annual change and uncertainty of the declination: ") +
                                change.chopped(3) + QStringLiteral(" a year, ") + uncertainty);
    QVERIFY(QAccessible::queryAccessibleInterface(trust)->state().focusable);
    // The historical models have no secular variation and no error model.
    TypeAndLeave(dialog, kDateEdit, QStringLiteral("1700"));
    QCOMPARE(trust->text(), QStringLiteral("---/yr   \u00B1 ---"));
    QCOMPARE(NameOf(trust), QStringLiteral("Annual change and uncertainty of the declination: no annual change, "
                                           "no uncertainty known"));
  }

  // The warning is an alert named by its words (the alert event it raises when it
  // appears or its words change is seen on the accessibility bus: atspi_norvane).
  void compassWarningIsAnAlert() {
    CNorvaneDlg& dialog = open();
    QLabel* warning = dialog.label(kCompassZoneWarning);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(warning);
    QCOMPARE(face->role(), QAccessible::AlertMessage);
    // 70 N 90 W in April 2011: horizontal field 3995 nT (norvane-cli field -t 2011.27).
    TypeAndLeave(dialog, kLatitudeDegrees, QStringLiteral("70"));
    QVERIFY(warning->isVisible() && !face->state().invisible);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Caution zone: compass may be unreliable"));
    QVERIFY(face->text(QAccessible::Description).contains(QStringLiteral("below 6000 nT")));
    // 84 N: 1848 nT, the blackout zone.
    TypeAndLeave(dialog, kLatitudeDegrees, QStringLiteral("84"));
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Blackout zone: compass is unreliable"));
    QVERIFY(face->text(QAccessible::Description).contains(QStringLiteral("below 2000 nT")));
    TypeAndLeave(dialog, kLatitudeDegrees, QStringLiteral("45"));
    QVERIFY(warning->isHidden());
  }

  // Tab from the date through the inputs row by row, the datum, the zoom, the globe, the
  // elevation beside it and the results (beneath the inputs, then the field panel's row by
  // row) to Done, and round to the date; Shift+Tab the other way.
  void tabFollowsTheRowsWithDoneLast() {
    CNorvaneDlg& dialog = open();
    QList<int> order = {kDateEdit,        kLongitudeDegrees, kLongitudeMinutes, kLatitudeDegrees,
                        kLatitudeMinutes, kEastingKm,        kEastingMetres,    kNorthingKm,
                        kNorthingMetres,  kZoneEdit,         kDatumList,        kZoomTrackbar,
                        kGlobeView,       kElevationEdit,    kDeclinationText,  kConvergenceText,
                        kLongitudeReadout, kLatitudeReadout, kDeclinationChangeText};
    order << dialog.fieldPanel()->readingOrder();
    QVERIFY(dialog.fieldPanel()->readingOrder().size() >= 8);
    order << kDoneButton << kDateEdit;
    QCOMPARE(QApplication::focusWidget(), dialog.edit(kDateEdit));
    for (qsizetype i = 1; i < order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QVERIFY2(QApplication::focusWidget() == dialog.controlWidget(order[i]), qPrintable(QString::number(order[i])));
    }
    for (qsizetype i = order.size() - 1; i-- > 0;) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
      QVERIFY2(QApplication::focusWidget() == dialog.controlWidget(order[i]), qPrintable(QString::number(order[i])));
    }
    // With the warning shown, Tab reads it after the annual change, still before Done.
    TypeAndLeave(dialog, kLatitudeDegrees, QStringLiteral("84"));
    dialog.label(kDeclinationChangeText)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dialog.controlWidget(kCompassZoneWarning));
    dialog.controlWidget(dialog.fieldPanel()->readingOrder().last())->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog.doneButton()));
  }

  // The skins and the models are radio items of their menus; the graticule is an item
  // that is checked or not on its own.
  void skinsAndModelsAreRadioItems() {
    CNorvaneDlg& dialog = open();
    QAccessibleInterface* options = QAccessible::queryAccessibleInterface(dialog.optionsMenu);
    QAccessibleInterface* models = QAccessible::queryAccessibleInterface(dialog.modelsMenu);
    QStringList radios;
    for (QAccessibleInterface* menu : {options, models}) {
      for (int i = 0; i < menu->childCount(); ++i) {
        QAccessibleInterface* item = menu->child(i);
        if (item->role() != QAccessible::RadioButton) continue;
        QVERIFY(item->state().checkable);
        QCOMPARE(item->parent()->object(), menu->object());
        QCOMPARE(menu->indexOfChild(item), i);
        radios << item->text(QAccessible::Name);
      }
    }
    QCOMPARE(radios, QStringList({"Topo Skin", "Space Skin", "Nations Skin", "Declination Skin", "Intensity Skin",
                                  "Built-in Models 1600-2015", "World Magnetic Model to 2030", "IGRF-14 1900-2030",
                                  "WMM High Resolution 2025-2030"}));
    QAccessibleInterface* graticule = QAccessible::queryAccessibleInterface(dialog.graticuleAction);
    QCOMPARE(graticule->role(), QAccessible::MenuItem);
    QVERIFY(graticule->state().checkable && graticule->state().checked);
    // One skin checked of the five.
    QAccessibleInterface* topo = QAccessible::queryAccessibleInterface(dialog.skinActions[0]);
    QAccessibleInterface* space = QAccessible::queryAccessibleInterface(dialog.skinActions[1]);
    QVERIFY(topo->state().checked && !space->state().checked);
    dialog.skinActions[1]->trigger();
    QVERIFY(!topo->state().checked && space->state().checked);
    // The submenu's item holds the submenu; the menus' items are their children.
    QAccessibleInterface* modelsItem = QAccessible::queryAccessibleInterface(dialog.modelsMenu->menuAction());
    QCOMPARE(modelsItem->role(), QAccessible::MenuItem);
    QVERIFY(modelsItem->state().hasPopup);
    QCOMPARE(modelsItem->child(0)->object(), dialog.modelsMenu);
    QCOMPARE(models->parent()->object(), dialog.modelsMenu->menuAction());
    QCOMPARE(QAccessible::queryAccessibleInterface(dialog.exitAction)->text(QAccessible::Name), QStringLiteral("Exit"));
    QCOMPARE(space->text(QAccessible::Accelerator), QKeySequence(Qt::ALT | Qt::Key_S).toString(QKeySequence::NativeText));
    // Pressing an item through the interface chooses it.
    models->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(dialog.state().m_catalogue, Catalogue::igrf);
  }

  // The trackbar says the zoom it sets, 1 to 6, and takes one.
  void zoomTrackbarSpeaksInZoom() {
    CNorvaneDlg& dialog = open();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(dialog.zoomTrackbar());
    QAccessibleValueInterface* value = face->valueInterface();
    QVERIFY(value);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Zoom"));
    QCOMPARE(value->minimumValue().toDouble(), 1.0);
    QCOMPARE(value->maximumValue().toDouble(), 6.0);
    QCOMPARE(value->minimumStepSize().toDouble(), 0.05);
    QCOMPARE(value->currentValue().toDouble(), 1.0);
    QCOMPARE(face->text(QAccessible::Value), QStringLiteral("1.00"));
    dialog.zoomTrackbar()->setValue(30);
    QCOMPARE(value->currentValue().toDouble(), 2.5);
    QCOMPARE(face->text(QAccessible::Value), QStringLiteral("2.50"));
    value->setCurrentValue(4.02);  // the nearest zoom of a position: 4.0
    QCOMPARE(dialog.zoomTrackbar()->value(), 60);
    QCOMPARE(dialog.state().m_view.m_scale, 4.0f);
    value->setCurrentValue(9.0);
    QCOMPARE(dialog.zoomTrackbar()->value(), 100);
  }

  // The datum list is named by its caption, with the datum as its value and the list's
  // chosen item.
  void datumListIsNamedDatum() {
    CNorvaneDlg& dialog = open();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(dialog.datumList());
    QCOMPARE(face->role(), QAccessible::ComboBox);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Datum"));
    QCOMPARE(face->text(QAccessible::Value), QStringLiteral("North American 1927"));
    QCOMPARE(face->childCount(), 1);
    QCOMPARE(face->child(0)->object(), dialog.datumList()->view());
    dialog.datumList()->setCurrentIndex(23);
    QCOMPARE(face->text(QAccessible::Value), dialog.datumList()->itemText(23));
    QCOMPARE(dialog.datumList()->view()->currentIndex().row(), 23);
    QVERIFY(dialog.datumList()->view()->selectionModel()->isRowSelected(23, {}));
  }

  // The help is a window with its caption holding the manual as read-only text that the
  // caret moves through.
  void helpIsAPageOfText() {
    HelpWindow help;
    help.show();
    QCOMPARE(QAccessible::queryAccessibleInterface(&help)->role(), QAccessible::Window);
    QCOMPARE(NameOf(&help), QStringLiteral("Norvane Help"));
    QAccessibleInterface* page = QAccessible::queryAccessibleInterface(help.page());
    QCOMPARE(page->role(), QAccessible::EditableText);
    QVERIFY(page->state().readOnly && page->state().multiLine && page->state().focusable);
    QAccessibleTextInterface* text = page->textInterface();
    QVERIFY(text);
    QVERIFY(text->text(0, text->characterCount()).contains(QStringLiteral("Blackout zone")));
    QVERIFY(help.page()->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
    // The caret moves with the keys, a line at a time.
    help.page()->setFocus();
    const int start = help.page()->textCursor().position();
    QTest::keyClick(help.page(), Qt::Key_Down);
    QVERIFY(help.page()->textCursor().position() > start);
  }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
