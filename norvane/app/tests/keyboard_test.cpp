// The norvane dialog from the keyboard alone: every item of every menu is reached with
// Alt and the menu's mnemonic, then the item's own, each mnemonic unique in its menu.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QtTest>

#include "NorvaneDlg.h"
#include "open_dialog.h"

using namespace norvane;

namespace {

// The mnemonic letter of TEXT ("E&xit": X), or 0.
int MnemonicKey(const QString& text) {
  const QKeySequence key = QKeySequence::mnemonic(text);
  return key.isEmpty() ? 0 : key[0].key();
}

// The items of MENU that a user can choose (no separators).
QList<QAction*> Items(const QMenu* menu) {
  QList<QAction*> items;
  for (QAction* action : menu->actions())
    if (!action->isSeparator() && action->isVisible()) items << action;
  return items;
}

}  // namespace

class KeyboardTest : public QObject {
  Q_OBJECT

 private:
  TestDialog m_test;

  // Opens the menu at PATH (the menu bar's item, then the items of submenus) with its
  // mnemonics, from the dialog; returns the menu that is then open.
  QMenu* openMenu(CNorvaneDlg& dialog, const QList<QAction*>& path) {
    if (!dialog.isVisible()) dialog.show();
    QApplication::setActiveWindow(&dialog);
    if (!QTest::qWaitForWindowActive(&dialog)) return nullptr;
    QTest::keyClick(&dialog, static_cast<Qt::Key>(MnemonicKey(path.first()->text())), Qt::AltModifier);
    for (qsizetype i = 1; i < path.size(); ++i) {
      QWidget* open = QApplication::activePopupWidget();
      if (!open) return nullptr;
      QTest::keyClick(open, static_cast<Qt::Key>(MnemonicKey(path[i]->text())));
    }
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return menu == path.last()->menu() ? menu : nullptr;
  }

  // Every item of the menu at PATH and of its submenus, chosen by its mnemonic.
  void chooseEveryItem(CNorvaneDlg& dialog, const QList<QAction*>& path, QStringList& reached) {
    QMenu* menu = path.last()->menu();
    QSet<int> keys;
    for (QAction* item : Items(menu)) {
      const int key = MnemonicKey(item->text());
      QVERIFY2(key != 0, qPrintable(item->text() + QStringLiteral(" has no mnemonic")));
      QVERIFY2(!keys.contains(key), qPrintable(item->text() + QStringLiteral(" shares its mnemonic")));
      keys << key;
      if (item->menu()) {
        chooseEveryItem(dialog, QList<QAction*>(path) << item, reached);
        continue;
      }
      QMenu* open = openMenu(dialog, path);
      QVERIFY2(open, qPrintable(path.last()->text()));
      QSignalSpy triggered(item, &QAction::triggered);
      QTest::keyClick(open, static_cast<Qt::Key>(key));
      QCOMPARE(triggered.count(), 1);
      QVERIFY(!QApplication::activePopupWidget());  // the menu closed
      reached << item->text();
    }
  }

 private slots:
  void cleanup() { m_test.reset(); }

  void everyMenuItemByItsMnemonic() {
    CNorvaneDlg& dialog = m_test.open();
    dialog.setExportPathChooser([](QWidget*) { return QString(); });  // File, Export: cancelled
    // File, Open Model File: the published WMM2025 file, which File, Close Model File
    // (enabled only with a model file open) then closes.
    dialog.setModelFileChooser([](QWidget*) { return QStringLiteral(NORVANE_TEST_WMM2025_COF); });
    // The boxes that the items open (Map Info, About) are closed as they appear.
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&dialog] {
      if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget()); box && box != &dialog) box->reject();
    });
    closer.start(20);
    QSet<int> menuKeys;
    QStringList reached;
    for (QAction* menuItem : dialog.menuBar()->actions()) {
      const int key = MnemonicKey(menuItem->text());
      QVERIFY2(key != 0 && !menuKeys.contains(key), qPrintable(menuItem->text()));
      menuKeys << key;
      chooseEveryItem(dialog, {menuItem}, reached);
      if (QTest::currentTestFailed()) return;
    }
    QCOMPARE(reached, QStringList({"&Today", "&Export", "&Open Model File\u2026", "&Close Model File", "E&xit", "&Copy", "&Graditude", "&Topo Skin", "&Space Skin",
                                   "&Nations Skin", "&Declination Skin", "&Intensity Skin", "&Legend",
                                   "&Built-in Models 1600-2015", "&World Magnetic Model to 2030",
                                   "&IGRF-14 1900-2030", "WMM &High Resolution 2025-2030", "Declination o&ver Time",
                                   "&Contents", "Map &Info",
                                   "&About"}));
    // Each did its work: the last skin and model chosen are checked.
    QVERIFY(dialog.skinActions[4]->isChecked());
    QCOMPARE(dialog.state().m_catalogue, Catalogue::hr);
    QVERIFY(!dialog.state().m_modelFile);  // opened, then closed
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window != &dialog && window->windowTitle() == QStringLiteral("Norvane Help")) window->close();
  }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
