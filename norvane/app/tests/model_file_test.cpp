// File, Open Model File and Close Model File driven as a user drives them, offscreen,
// with the settings in a temporary INI file: a published coefficient file serves its
// years, a broken one is named in a box and changes nothing, the file is remembered, and
// a remembered file that no longer serves falls back to the catalogue with one message.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QMap>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "NorvaneDlg.h"
#include "open_dialog.h"
#include "report.h"

using namespace norvane;

namespace {

const QString kPublishedFile = QStringLiteral(NORVANE_TEST_WMM2025_COF);

// Watches for message boxes while it lives, and closes each, keeping its object name and
// text: the boxes a dialog shows while the test waits.
class BoxWatcher {
 public:
  BoxWatcher() {
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      names << box->objectName();
      texts << box->text();
      box->accept();
    });
    m_timer.start(10);
  }
  QStringList names, texts;

 private:
  QTimer m_timer;
};

}  // namespace

class ModelFileTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TestDialog> m_test;

  CNorvaneDlg& open() { return m_test->open(); }
  QString modelName() { return QString::fromStdWString(m_test->dialog().state().m_model->modelName); }
  // Whether the model in use is the model file's: the published file's model bears the
  // catalogue's label, WMM2025.
  bool fromTheFile() {
    const DialogState& state = m_test->dialog().state();
    return state.m_modelFile && state.m_model->catalogueRow == state.m_modelFile->row;
  }
  QString text(int id) {
    if (QLineEdit* edit = m_test->dialog().edit(id)) return edit->text();
    return m_test->dialog().label(id)->text();
  }
  QByteArray settingsFile() const {
    QFile file(m_test->settingsPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // A copy of the published file in the test's folder, named NAME.
  QString copyOfThePublishedFile(const QString& name) {
    const QString path = m_test->path(name);
    QFile::remove(path);
    if (!QFile::copy(kPublishedFile, path)) qWarning("cannot copy the coefficient file");
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return path;
  }

 private slots:
  void init() { m_test = std::make_unique<TestDialog>(); }
  void cleanup() { m_test.reset(); }

  void theFileMenuOpensAndClosesAModelFile() {
    CNorvaneDlg& dialog = open();
    QVERIFY(!dialog.closeModelAction->isEnabled());
    dialog.applyEditText(kDateEdit, QStringLiteral("2026.5"));
    QCOMPARE(modelName(), QStringLiteral("WMM2025"));
    const QString catalogueDeclination = text(kDeclinationText);

    dialog.setModelFileChooser([](QWidget*) { return kPublishedFile; });
    dialog.openModelAction->trigger();
    QCOMPARE(modelName(), QStringLiteral("WMM2025"));
    QVERIFY(fromTheFile());
    QCOMPARE(text(kPanelModel), QStringLiteral("WMM2025"));
    // The same coefficients, the same field.
    QCOMPARE(text(kDeclinationText), catalogueDeclination);
    QVERIFY(dialog.closeModelAction->isEnabled());
    QCOMPARE(dialog.closeModelAction->text(), QStringLiteral("&Close Model File (WMM-2025)"));
    const QString info = QString::fromStdString(MapInfoText(dialog.state()));
    QVERIFY2(info.contains(QStringLiteral("   Magenetic model: WMM2025\n")), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("Model file: %1: WMM-2025, released 11/13/2024, for 2025.0 to 2030.0")
                               .arg(kPublishedFile)),
             qPrintable(info));
    // Before its epoch the catalogue serves.
    dialog.applyEditText(kDateEdit, QStringLiteral("2024.5"));
    QCOMPARE(modelName(), QStringLiteral("WMM2020"));
    QVERIFY(!fromTheFile());
    dialog.applyEditText(kDateEdit, QStringLiteral("2027"));
    QCOMPARE(modelName(), QStringLiteral("WMM2025"));
    QVERIFY(fromTheFile());

    // A cancelled choice changes nothing.
    dialog.setModelFileChooser([](QWidget*) { return QString(); });
    dialog.openModelAction->trigger();
    QCOMPARE(modelName(), QStringLiteral("WMM2025"));
    QVERIFY(fromTheFile());

    dialog.closeModelAction->trigger();
    QCOMPARE(modelName(), QStringLiteral("WMM2025"));
    QVERIFY(!dialog.closeModelAction->isEnabled());
    QCOMPARE(dialog.closeModelAction->text(), QStringLiteral("&Close Model File"));
  }

  void aBrokenFileIsNamedInABoxAndChangesNothing() {
    CNorvaneDlg& dialog = open();
    const QString broken = copyOfThePublishedFile(QStringLiteral("broken.COF"));
    {
      QFile file(broken);
      QVERIFY(file.open(QIODevice::ReadWrite));
      QByteArray bytes = file.readAll();
      bytes.replace("  1  1   -1410.8", "  1  2   -1410.8");  // line 3
      file.resize(0);
      file.write(bytes);
    }
    dialog.setModelFileChooser([&](QWidget*) { return kPublishedFile; });
    dialog.openModelAction->trigger();
    dialog.applyEditText(kDateEdit, QStringLiteral("2026.25"));
    const QString before = text(kDeclinationText);

    BoxWatcher boxes;
    dialog.setModelFileChooser([&](QWidget*) { return broken; });
    dialog.openModelAction->trigger();
    QCOMPARE(boxes.names, QStringList{QStringLiteral("ModelFileBox")});
    QCOMPARE(boxes.texts.front(), QStringLiteral("The model file cannot be used:\n%1:3: degree and order 1 2 are out "
                                                 "of range: expected 1 <= n <= 133 and 0 <= m <= n\nThe models stay "
                                                 "as they were.")
                                      .arg(broken));
    // The file before stays in use.
    QCOMPARE(QString::fromStdString(dialog.state().m_modelFile->path), kPublishedFile);
    QCOMPARE(modelName(), QStringLiteral("WMM2025"));
    QVERIFY(fromTheFile());
    QCOMPARE(text(kDeclinationText), before);
    QCOMPARE(text(kDateEdit), QStringLiteral("2026.25"));
  }

  void theFileIsRememberedAndOneThatNoLongerServesFallsBack() {
    const QString path = copyOfThePublishedFile(QStringLiteral("WMM with blanks.COF"));
    {
      CNorvaneDlg& dialog = open();
      dialog.setModelFileChooser([&](QWidget*) { return path; });
      dialog.openModelAction->trigger();
      QTest::mouseClick(dialog.doneButton(), Qt::LeftButton);
    }
    QVERIFY2(settingsFile().contains(("ModelFile=" + QFile::encodeName(path)).constData()), settingsFile().constData());
    {
      // The next start opens it again, without a word.
      BoxWatcher boxes;
      CNorvaneDlg& dialog = open();
      dialog.showStartUpMessage();
      QTest::qWait(50);
      QVERIFY(boxes.names.isEmpty());
      QVERIFY(dialog.state().m_modelFile.has_value());
      QCOMPARE(QString::fromStdString(dialog.state().m_modelFile->name), QStringLiteral("WMM-2025"));
      QVERIFY(dialog.closeModelAction->isEnabled());
      m_test->reset();
    }
    // The file loses its end line: the next start says so once and uses the catalogue.
    {
      QFile file(path);
      QVERIFY(file.open(QIODevice::ReadWrite));
      QByteArray bytes = file.readAll();
      bytes.truncate(bytes.indexOf("9999"));
      file.resize(0);
      file.write(bytes);
    }
    BoxWatcher boxes;
    CNorvaneDlg& dialog = open();
    dialog.showStartUpMessage();
    dialog.showStartUpMessage();  // once
    QCOMPARE(boxes.names, QStringList{QStringLiteral("ModelFileBox")});
    QCOMPARE(boxes.texts.front(),
             QStringLiteral("The model file of the last session cannot be used (%1:91: no end line: the file ends "
                            "without the line of nines after its last term); the models of the catalogue are used: "
                            "World Magnetic Model to 2030.")
                 .arg(path));
    QVERIFY(!dialog.state().m_modelFile);
    QVERIFY(!dialog.closeModelAction->isEnabled());
    QCOMPARE(dialog.state().m_catalogue, Catalogue::current);
    // Done forgets it.
    QTest::mouseClick(dialog.doneButton(), Qt::LeftButton);
    QVERIFY(settingsFile().contains("ModelFile=\n"));
  }

  // Each item of the File menu has its own access key.
  void theFileMenusMnemonicsStayUnique() {
    CNorvaneDlg& dialog = open();
    QMap<QChar, int> uses;
    const auto keyOf = [](const QAction* action) {
      const QString item = action->text();
      const qsizetype amp = item.indexOf(QLatin1Char('&'));
      return amp < 0 || amp + 1 >= item.size() ? QChar() : item.at(amp + 1).toLower();
    };
    for (QAction* action : dialog.fileMenu->actions())
      if (!action->isSeparator()) ++uses[keyOf(action)];
    for (QAction* action : {dialog.openModelAction, dialog.closeModelAction})
      QVERIFY2(!keyOf(action).isNull() && uses.value(keyOf(action)) == 1, qPrintable(action->text()));
    QVERIFY(dialog.openModelAction->text().startsWith(QStringLiteral("&Open Model File")));
  }
};

QTEST_MAIN(ModelFileTest)
#include "model_file_test.moc"
