// The norvane dialog driven as a user drives it, offscreen, with its settings in a
// temporary INI file.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "AboutDlg.h"
#include "FieldPanel.h"
#include "GlobeView.h"
#include "HelpWindow.h"
#include "NorvaneDlg.h"
#include "open_dialog.h"
#include "SpinArrows.h"
#include "edit_text.h"
#include "field_panel.h"
#include "pointer_readout.h"
#include "report.h"
#include "Screenshots.h"

using namespace norvane;

class NorvaneDialogTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir m_dir;
  QString m_iniPath;
  std::unique_ptr<IniSettingsFile> m_store;
  std::unique_ptr<CNorvaneDlg> m_dialog;

  // A dialog on the 11 April 2011 clock, with the settings of the INI file.
  CNorvaneDlg& open() { return OpenDialog(m_iniPath, m_store, m_dialog); }
  QString text(int id) const {
    if (QLineEdit* edit = m_dialog->edit(id)) return edit->text();
    return m_dialog->label(id)->text();
  }
  // Types TEXT into the edit ID and leaves it for the edit NEXT.
  void typeAndLeave(int id, const QString& typed, int next) {
    QLineEdit* edit = m_dialog->edit(id);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    m_dialog->edit(next)->setFocus();
  }
  QByteArray settingsFile() const {
    QFile file(m_iniPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

 private slots:
  void init() {
    QVERIFY(m_dir.isValid());
    m_iniPath = m_dir.filePath(QStringLiteral("Norvane.ini"));
    QFile::remove(m_iniPath);
  }
  void cleanup() {
    m_dialog.reset();
    m_store.reset();
  }

  void startsAsAFreshUser() {
    CNorvaneDlg& dialog = open();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Norvane"));
    QCOMPARE(text(kDateEdit), QStringLiteral("2011.27"));
    QCOMPARE(text(kLongitudeDegrees), QStringLiteral(" -90"));
    QCOMPARE(text(kLatitudeDegrees), QStringLiteral("  45"));
    QCOMPARE(text(kLongitudeReadout), QStringLiteral("  90.00000\u00B0 W"));
    QCOMPARE(text(kZoneEdit), QStringLiteral(" 16"));
    QCOMPARE(dialog.datumList()->currentText(), QStringLiteral("North American 1927"));
    QCOMPARE(dialog.datumList()->count(), 24);
    QVERIFY(dialog.graticuleAction->isChecked());
    QVERIFY(dialog.skinActions[0]->isChecked());
    // A new user has the current models: the World Magnetic Model to 2030.
    QVERIFY(dialog.modelActions[1]->isChecked());
    QVERIFY(!dialog.modelActions[0]->isChecked() && !dialog.modelActions[2]->isChecked() &&
            !dialog.modelActions[3]->isChecked());
    QCOMPARE(dialog.zoomTrackbar()->maximum(), 100);
    // The globe's place is 273 x 253 dialog units: wider than tall by that ratio
    // within the rounding of the units.
    const QSize view = dialog.globeView()->size();
    QVERIFY(view.width() > 250 && view.height() > 250);
    QCOMPARE(dialog.edit(kDateEdit)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(dialog.edit(kLongitudeMinutes)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    QCOMPARE(QApplication::focusWidget(), dialog.edit(kDateEdit));
  }

  void spinnersStepWithoutTouchingOtherEdits() {
    CNorvaneDlg& dialog = open();
    SpinArrows* longitude = dialog.spinner(kLongitudeDegreesSpin);
    // The degree spinners sit on the left edge of their edits, the minute ones on the right.
    QVERIFY(longitude->x() < dialog.edit(kLongitudeDegrees)->x());
    QVERIFY(dialog.spinner(kLongitudeMinutesSpin)->x() > dialog.edit(kLongitudeMinutes)->x());
    QTest::mouseClick(longitude->upButton(), Qt::LeftButton);
    QCOMPARE(text(kLongitudeDegrees), QStringLiteral(" -89"));
    QCOMPARE(text(kLongitudeReadout), QStringLiteral("  89.00000\u00B0 W"));
    QTest::mouseClick(longitude->downButton(), Qt::LeftButton);
    QTest::mouseClick(longitude->downButton(), Qt::LeftButton);
    QCOMPARE(text(kLongitudeDegrees), QStringLiteral(" -91"));
    // The Up key in the date edit steps the date.
    dialog.edit(kDateEdit)->setFocus();
    QTest::keyClick(dialog.edit(kDateEdit), Qt::Key_Up);
    QCOMPARE(text(kDateEdit), QStringLiteral("2012.27"));
    QTest::keyClick(dialog.edit(kDateEdit), Qt::Key_Down);
    QCOMPARE(text(kDateEdit), QStringLiteral("2011.27"));
    QCOMPARE(text(kZoneEdit), QStringLiteral(" 15"));  // 91 W lies in zone 15
    QTest::mouseClick(dialog.spinner(kZoneSpin)->downButton(), Qt::LeftButton);
    QCOMPARE(text(kZoneEdit), QStringLiteral(" 14"));
  }

  void typingAndLeavingAnEdit() {
    CNorvaneDlg& dialog = open();
    typeAndLeave(kLongitudeMinutes, QStringLiteral("30"), kLatitudeDegrees);
    QCOMPARE(text(kLongitudeReadout), QStringLiteral("  90.50000\u00B0 W"));
    QCOMPARE(text(kLongitudeMinutes), QStringLiteral("30.000"));
    typeAndLeave(kLongitudeDegrees, QStringLiteral("181"), kLatitudeDegrees);
    QCOMPARE(text(kLongitudeDegrees), QStringLiteral(" -90"));
    QVERIFY(dialog.isVisible());
  }

  void enterAppliesTheFocusedEdit() {
    CNorvaneDlg& dialog = open();
    QLineEdit* date = dialog.edit(kDateEdit);
    date->setFocus();
    date->selectAll();
    QTest::keyClicks(date, QStringLiteral("2040"));
    QTest::keyClick(date, Qt::Key_Return);
    QCOMPARE(text(kDateEdit), QStringLiteral("2030.00"));
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), 0);
    QVERIFY(settingsFile().isEmpty());
  }

  void datumListMovesThePlace() {
    CNorvaneDlg& dialog = open();
    dialog.datumList()->setFocus();
    QTest::keyClick(dialog.datumList(), Qt::Key_Down);
    QCOMPARE(dialog.datumList()->currentIndex(), 14);
    QCOMPARE(dialog.state().m_datumIndex, 14);
    QVERIFY(dialog.state().m_elevationKm != 0.0);
  }

  void doneSavesAndEnterOnDoneToo() {
    for (bool byEnter : {false, true}) {
      QFile::remove(m_iniPath);
      CNorvaneDlg& dialog = open();
      typeAndLeave(kLongitudeDegrees, QStringLiteral("0.5"), kLatitudeDegrees);
      dialog.zoomTrackbar()->setValue(1);
      dialog.state().m_view.m_scale = 1.05f;
      if (byEnter) {
        dialog.doneButton()->setFocus();
        QTest::keyClick(dialog.doneButton(), Qt::Key_Return);
      } else {
        QTest::mouseClick(dialog.doneButton(), Qt::LeftButton);
      }
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
      QVERIFY(!dialog.isVisible());
      const QByteArray saved = settingsFile();
      QVERIFY2(saved.contains("[3.0.0.0]"), saved.constData());
      QVERIFY(saved.contains("Lon=0\n"));
      QVERIFY(saved.contains("LonMin=30\n"));
      QVERIFY(saved.contains("Scale=105\n"));
      // Back again: 0 30' E on its own side, zoom 1.05.
      CNorvaneDlg& again = open();
      QCOMPARE(text(kLongitudeReadout), QStringLiteral("   0.50000\u00B0 E"));
      QCOMPARE(again.state().m_view.m_scale, 1.05f);
    }
  }

  void roundsToWholeMinutes() {
    open();
    typeAndLeave(kLongitudeDegrees, QStringLiteral("12"), kLatitudeDegrees);
    typeAndLeave(kLongitudeMinutes, QStringLiteral("59.7"), kLatitudeDegrees);
    QTest::mouseClick(m_dialog->doneButton(), Qt::LeftButton);
    open();
    QCOMPARE(text(kLongitudeDegrees), QStringLiteral("  13"));
    QCOMPARE(text(kLongitudeMinutes), QStringLiteral(" 0.000"));
  }

  void escapeExitAndCloseDoNotSave() {
    {
      CNorvaneDlg& dialog = open();
      typeAndLeave(kLongitudeDegrees, QStringLiteral("10"), kLatitudeDegrees);
      QTest::keyClick(&dialog, Qt::Key_Escape);
      QCOMPARE(dialog.result(), int(QDialog::Rejected));
      QVERIFY(!dialog.isVisible());
    }
    {
      CNorvaneDlg& dialog = open();
      typeAndLeave(kLongitudeDegrees, QStringLiteral("10"), kLatitudeDegrees);
      dialog.exitAction->trigger();
      QVERIFY(!dialog.isVisible());
    }
    {
      CNorvaneDlg& dialog = open();
      dialog.close();
      QVERIFY(!dialog.isVisible());
    }
    QVERIFY(settingsFile().isEmpty());
  }

  void exportWritesTheReport() {
    CNorvaneDlg& dialog = open();
    const QString path = m_dir.filePath(QStringLiteral("report.txt"));
    {
      QFile old(path);
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write(QByteArray(4000, 'x'));
    }
    int asked = 0;
    dialog.setExportPathChooser([&](QWidget*) {
      ++asked;
      return path;
    });
    dialog.exportAction->trigger();
    QCOMPARE(asked, 1);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes.count("\r\n"), kReportLineCount);
    QVERIFY(bytes.contains("\r\nMagnetic Model, " + QByteArray::fromStdString(Utf8FromWide(dialog.state().m_model->modelName)) +
                           "\r\nDeclination D, "));
    QVERIFY(bytes.contains("\r\nDeclination Change, "));
    QVERIFY(bytes.endsWith("\r\n"));
    QVERIFY(bytes.startsWith("Vanemark Calculator, 99 day of 2011\r\n"));
    QVERIFY(bytes.contains("Longtitude,  90.00000 degrees West\r\n"));
    QVERIFY(!bytes.contains('x'));
    // Cancel writes nothing.
    dialog.setExportPathChooser([](QWidget*) { return QString(); });
    QFile::remove(path);
    dialog.exportAction->trigger();
    QVERIFY(!QFile::exists(path));
  }

  // A click on the dialog outside its controls (its margin, a label) applies the edit
  // being typed, as Tab does; the focus stays in the edit.
  void clickOnTheMarginAppliesTheTypedEdit() {
    CNorvaneDlg& dialog = open();
    QWidget* client = dialog.globeView()->parentWidget();
    QLineEdit* date = dialog.edit(kDateEdit);
    date->selectAll();
    QTest::keyClicks(date, QStringLiteral("1999.5"));
    QCOMPARE(dialog.state().m_date, 2011 + 100 / 365.0);
    QTest::mouseClick(client, Qt::LeftButton, {}, QPoint(2, client->height() - 2));
    QCOMPARE(dialog.state().m_date, 1999.5);
    QCOMPARE(text(kDateEdit), QStringLiteral("1999.50"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(date));
    QCOMPARE(text(kDeclinationText), QString::fromStdString(dialog.state().text(kDeclinationText)));

    // A label passes its click to the dialog too.
    QLineEdit* degrees = dialog.edit(kLongitudeDegrees);
    degrees->setFocus();
    degrees->selectAll();
    QTest::keyClicks(degrees, QStringLiteral("12"));
    QLabel* readout = dialog.label(kLongitudeReadout);
    QTest::mouseClick(readout, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(text(kLongitudeReadout), QStringLiteral("  12.00000\u00B0 E"));
    // Nothing typed since: another click changes nothing.
    const QString zone = text(kZoneEdit);
    QTest::mouseClick(client, Qt::LeftButton, {}, QPoint(2, client->height() - 2));
    QCOMPARE(text(kZoneEdit), zone);
  }

  // A report or settings file that cannot be written is named in a message box with
  // the reason; no file is left.
  void failedWritesShowAMessageBox() {
    CNorvaneDlg& dialog = open();
    const QString path = m_dir.filePath(QStringLiteral("no such folder/report.txt"));
    dialog.setExportPathChooser([&](QWidget*) { return path; });
    QString shown, name;
    QTimer::singleShot(0, this, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      shown = box->text();
      name = box->objectName();
      box->accept();
    });
    dialog.exportAction->trigger();
    QCOMPARE(name, QStringLiteral("WriteFailedBox"));
    QCOMPARE(shown, QStringLiteral("Cannot write the report '%1': No such file or directory.").arg(path));
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("no such folder"))));
    QVERIFY(dialog.isVisible());

    // Done with settings whose folder does not exist: the box, then the dialog closes.
    const QString iniPath = m_dir.filePath(QStringLiteral("no such folder/Norvane.conf"));
    CNorvaneDlg& other = OpenDialog(iniPath, m_store, m_dialog);
    shown.clear();
    QTimer::singleShot(0, this, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        shown = box->text();
        box->accept();
      }
    });
    QTest::mouseClick(other.doneButton(), Qt::LeftButton);
    QCOMPARE(shown, QStringLiteral("Cannot write the settings file '%1': No such file or directory.").arg(iniPath));
    QVERIFY(!other.isVisible());
  }

  void mapInfoShowsTheProjectionAndModel() {
    CNorvaneDlg& dialog = open();
    QString caption, shown;
    QTimer::singleShot(0, this, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      caption = box->windowTitle();
      shown = box->text();
      box->accept();
    });
    dialog.mapInfoAction->trigger();
    QCOMPARE(caption, QStringLiteral("Vanemark Calucator"));
    QCOMPARE(shown, QString::fromStdString(MapInfoText(dialog.state())));
    QVERIFY(shown.contains(QStringLiteral("   Magenetic model: DGRF2010")));
  }

  void helpAndAbout() {
    CNorvaneDlg& dialog = open();
    dialog.contentsAction->trigger();
    HelpWindow* help = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* found = qobject_cast<HelpWindow*>(window); found && found->isVisible()) help = found;
    QVERIFY(help);
    // The help says what each catalogue of Options, Models is, which is the default, and
    // what the compass zones mean.
    const QString manual = help->toPlainText();
    for (const char* text : {"The models", "World Magnetic Model to 2030 (the default)", "Built-in Models 1600-2015",
                             "IGRF-14 1900-2030", "WMM High Resolution 2025-2030", "Caution zone", "Blackout zone",
                             "below 6000 nT", "below 2000 nT"})
      QVERIFY2(manual.contains(QString::fromLatin1(text)), text);
    QString title;
    QTimer::singleShot(0, this, [&] {
      if (auto* about = qobject_cast<CAboutDlg*>(QApplication::activeModalWidget())) {
        title = about->windowTitle();
        about->okButton->click();
      }
    });
    dialog.aboutAction->trigger();
    QCOMPARE(title, QStringLiteral("About Norvane"));
  }

  // Options, Models: four radio items, one checked; the choice is kept by Done.
  void todayAndModels() {
    CNorvaneDlg& dialog = open();
    typeAndLeave(kDateEdit, QStringLiteral("1700"), kLatitudeDegrees);
    QCOMPARE(text(kDateEdit), QStringLiteral("1700.00"));
    dialog.todayAction->trigger();
    QCOMPARE(text(kDateEdit), QStringLiteral("2011.27"));
    QCOMPARE(dialog.optionsMenu->actions().contains(dialog.modelsMenu->menuAction()), true);
    QCOMPARE(dialog.modelsMenu->actions().size(), 4);
    const QStringList titles = {QStringLiteral("Built-in Models 1600-2015"),
                                QStringLiteral("World Magnetic Model to 2030"), QStringLiteral("IGRF-14 1900-2030"),
                                QStringLiteral("WMM High Resolution 2025-2030")};
    // The titles, with a mnemonic each (the keyboard test checks them).
    for (int i = 0; i < 4; ++i) QCOMPARE(QString(dialog.modelActions[i]->text()).remove(QLatin1Char('&')), titles[i]);
    dialog.modelActions[2]->trigger();
    QVERIFY(dialog.modelActions[2]->isChecked());
    QVERIFY(!dialog.modelActions[1]->isChecked());
    QCOMPARE(dialog.state().m_catalogue, Catalogue::igrf);
    QCOMPARE(dialog.state().m_model->modelName, std::wstring(L"DGRF2010"));
    dialog.modelActions[0]->trigger();
    QCOMPARE(dialog.state().m_catalogue, Catalogue::builtin);
    QTest::mouseClick(dialog.doneButton(), Qt::LeftButton);
    QVERIFY(settingsFile().contains("Models=0\n"));
    CNorvaneDlg& again = open();
    QVERIFY(again.modelActions[0]->isChecked());
    again.modelActions[3]->trigger();
    QTest::mouseClick(again.doneButton(), Qt::LeftButton);
    QVERIFY(settingsFile().contains("Models=3\n"));
    QVERIFY(open().modelActions[3]->isChecked());
  }

  // Beneath the declination: its annual change and uncertainty in one label; near the
  // north magnetic pole the compass warning shows, with its reason as the tooltip.
  void annualChangeUncertaintyAndCompassWarning() {
    CNorvaneDlg& dialog = open();
    QLabel* trust = dialog.label(kDeclinationChangeText);
    QCOMPARE(dialog.label(kDeclinationUncertaintyText), trust);
    QCOMPARE(trust->text(), QString::fromStdString(dialog.state().text(kDeclinationChangeText) + "   " +
                                                   dialog.state().text(kDeclinationUncertaintyText)));
    QVERIFY(!trust->accessibleName().isEmpty());
    QVERIFY(trust->toolTip().contains(QStringLiteral("annual change")));
    QLabel* warning = dialog.label(kCompassZoneWarning);
    QVERIFY(warning->isHidden());
    // The strip lies below every control of the dialog's 286 x 349 units.
    QVERIFY(trust->geometry().top() >= dialog.doneButton()->geometry().bottom());
    QVERIFY(warning->geometry().top() >= dialog.zoomTrackbar()->geometry().bottom());

    typeAndLeave(kLongitudeDegrees, QStringLiteral("150.0"), kLatitudeDegrees);
    typeAndLeave(kLatitudeDegrees, QStringLiteral("86.0"), kDateEdit);
    typeAndLeave(kDateEdit, QStringLiteral("2026.5"), kLongitudeDegrees);
    QVERIFY(!warning->isHidden());
    QCOMPARE(warning->text(), QStringLiteral("Blackout zone: compass is unreliable"));
    QVERIFY(warning->toolTip().contains(QStringLiteral("below 2000 nT")));
    QVERIFY(!warning->accessibleName().isEmpty());
    QVERIFY(trust->text().contains(QStringLiteral("/yr")));
    QVERIFY(trust->text().contains(QStringLiteral("\u00B1 ")));
    // Back at 45 N the warning goes.
    typeAndLeave(kLatitudeDegrees, QStringLiteral("45.0"), kLongitudeDegrees);
    QVERIFY(warning->isHidden());
  }

  // The field panel shows the state's texts, each value's accessible name carries it, and
  // a typed elevation moves the field; the elevation is kept by Done.
  void fieldPanelAndElevation() {
    CNorvaneDlg& dialog = open();
    QVERIFY(dialog.fieldPanel()->geometry().left() >= dialog.globeView()->geometry().right());
    auto checkPanel = [&] {
      for (int row = 0; row < kPanelRowCount; ++row)
        for (int column : {kPanelValue, kPanelChange, kPanelUncertainty}) {
          const int id = PanelControl(column, row);
          QLabel* label = dialog.label(id);
          QVERIFY2(label, qPrintable(QString::number(id)));
          const QString text = QString::fromStdString(dialog.state().text(id));
          QCOMPARE(label->text(), text);
          QVERIFY(label->accessibleName().startsWith(QString::fromUtf8(PanelName(row))));
          QVERIFY(label->accessibleName().endsWith(QStringLiteral(": ") + text));
          QVERIFY(label->textInteractionFlags() & Qt::TextSelectableByMouse);
        }
      QCOMPARE(dialog.label(PanelControl(kPanelSide, kPanelDeclination))->text(),
               QString::fromStdString(dialog.state().text(PanelControl(kPanelSide, kPanelDeclination))));
    };
    checkPanel();
    QCOMPARE(dialog.label(kPanelModel)->text(), QString::fromStdWString(dialog.state().m_model->modelName));
    QVERIFY(!dialog.label(kPanelModel)->text().isEmpty());
    QVERIFY(dialog.label(PanelControl(kPanelValue, kPanelGridMagnetic))->toolTip().contains(QStringLiteral("grid bearing = magnetic bearing + angle")));
    const QString total = dialog.label(PanelControl(kPanelValue, kPanelTotal))->text();
    typeAndLeave(kElevationEdit, QStringLiteral("35"), kDateEdit);
    QCOMPARE(text(kElevationEdit), QStringLiteral(" 35.000"));
    QVERIFY(dialog.label(PanelControl(kPanelValue, kPanelTotal))->text() != total);
    checkPanel();
    typeAndLeave(kElevationEdit, QStringLiteral("650"), kDateEdit);  // beyond the models: refused
    QCOMPARE(text(kElevationEdit), QStringLiteral(" 35.000"));
    QTest::mouseClick(dialog.spinner(kElevationSpin)->upButton(), Qt::LeftButton);
    QCOMPARE(text(kElevationEdit), QStringLiteral(" 35.100"));
    QTest::mouseClick(dialog.doneButton(), Qt::LeftButton);
    QVERIFY(settingsFile().contains("ElevationMm=35100000\n"));
    QCOMPARE(open().edit(kElevationEdit)->text(), QStringLiteral(" 35.100"));
  }

  // Options, Legend: checked at start, greyed on the picture skins; on a field skin it
  // takes the legend off the globe's corner and puts it back, and Done keeps the choice.
  void legendItem() {
    CNorvaneDlg& dialog = open();
    QVERIFY(dialog.optionsMenu->actions().contains(dialog.legendAction));
    QCOMPARE(dialog.legendAction->text(), QStringLiteral("&Legend"));
    QVERIFY(dialog.legendAction->isChecked());
    QVERIFY(!dialog.legendAction->isEnabled());
    dialog.skinActions[kDeclinationSkin - 1]->trigger();
    QVERIFY(dialog.legendAction->isEnabled());
    const QImage withLegend = dialog.globe()->offscreen();
    dialog.legendAction->trigger();
    QVERIFY(!dialog.legendAction->isChecked());
    const QImage without = dialog.globe()->offscreen();
    const QRect corner(withLegend.width() - 40, withLegend.height() - 100, 30, 80);
    QVERIFY(withLegend.copy(corner) != without.copy(corner));
    QCOMPARE(withLegend.copy(0, 0, 100, 100), without.copy(0, 0, 100, 100));
    QTest::mouseClick(dialog.doneButton(), Qt::LeftButton);
    QVERIFY(settingsFile().contains("Legend=0\n"));
    CNorvaneDlg& again = open();
    QVERIFY(!again.legendAction->isChecked());
    again.legendAction->trigger();
    QCOMPARE(again.globe()->offscreen().copy(corner), withLegend.copy(corner));
  }

  // The mouse over the globe without a button shows the point under it and never moves
  // the place; leaving the view clears the line.
  void pointUnderTheMouse() {
    CNorvaneDlg& dialog = open();
    QLabel* pointer = dialog.label(kPointerText);
    QVERIFY(pointer);
    QCOMPARE(pointer->text(), QString());
    GlobeView* globe = dialog.globe();
    const QPoint centre(dialog.state().m_view.m_centreX, dialog.state().m_view.m_centreY);
    QTest::mouseMove(globe, centre);
    QTRY_COMPARE(pointer->text(), QStringLiteral("45.00\u00B0 N  90.00\u00B0 W"));
    QVERIFY(pointer->accessibleName().endsWith(pointer->text()));
    dialog.skinActions[kIntensitySkin - 1]->trigger();
    QTest::mouseMove(globe, centre + QPoint(40, -30));
    QTRY_VERIFY(pointer->text().contains(QStringLiteral("   F ")));
    PointerReadout readout;
    QCOMPARE(pointer->text(), QString::fromStdString(readout.text(dialog.state(), centre.x() + 40, centre.y() - 30)));
    QCOMPARE(text(kLongitudeReadout), QStringLiteral("  90.00000\u00B0 W"));  // the place stays
    QCOMPARE(text(kLatitudeReadout), QStringLiteral("  45.00000\u00B0 N"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(globe, &leave);
    QCOMPARE(pointer->text(), QString());
  }

  void screenshotsOfTheOtherLooks() {
    open();  // the settings the dialogs read
    QTemporaryDir shots;
    const QFont font = QApplication::font();
    const QStringList paths = SaveLookScreenshots(
        [this] { return std::make_unique<CNorvaneDlg>(*m_store, ClockReading{2011, 100}); }, shots.path());
    QStringList names;
    for (const QString& path : paths) names << QFileInfo(path).completeBaseName();
    QCOMPARE(names, QStringList({"norvane-dialog-10pt", "norvane-hover-10pt", "norvane-map-info-10pt",
                                 "norvane-about-10pt", "norvane-help-10pt", "norvane-history-10pt",
                                 "norvane-dialog-12pt", "norvane-hover-12pt", "norvane-map-info-12pt",
                                 "norvane-about-12pt", "norvane-help-12pt", "norvane-history-12pt",
                                 "norvane-dialog-dark", "norvane-hover-dark", "norvane-map-info-dark",
                                 "norvane-about-dark", "norvane-help-dark", "norvane-history-dark"}));
    // The About box's text grows with the font; the dark dialog is dark round the globe,
    // and so is the dark history chart.
    QVERIFY(QImage(paths[9]).width() > QImage(paths[3]).width());
    QVERIFY(QImage(paths[12]).pixelColor(QImage(paths[12]).width() - 3, QImage(paths[12]).height() - 3).lightness() < 0x60);
    const QImage darkHistory(paths[17]);
    int lightness = 0, samples = 0;
    for (int y = 0; y < darkHistory.height(); y += 7)
      for (int x = 0; x < darkHistory.width(); x += 7, ++samples) lightness += darkHistory.pixelColor(x, y).lightness();
    QVERIFY(samples > 0 && lightness / samples < 0x60);
    // The hover pictures show the declination skin with the point under the mouse.
    QVERIFY(QImage(paths[13]) != QImage(paths[12]));
    QCOMPARE(QApplication::font(), font);
  }
};

QTEST_MAIN(NorvaneDialogTest)
#include "norvane_dialog_test.moc"
