#include "Screenshots.h"

#include <QDir>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QTimer>

#include "AboutDlg.h"
#include "HelpWindow.h"
#include "NorvaneDlg.h"
#include "report.h"

namespace norvane {

namespace {

// Lets the window system map and paint what was just shown.
void Settle() {
  for (int i = 0; i < 5; ++i) {
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
  }
}

class Shooter {
 public:
  explicit Shooter(const QString& directory) : m_dir(directory) { QDir().mkpath(directory); }

  void save(const QPixmap& picture, const QString& name) {
    const QString path = QDir(m_dir).absoluteFilePath(name + QStringLiteral(".png"));
    if (picture.save(path)) m_paths << path;
  }
  void save(QWidget* window, const QString& name) {
    Settle();
    save(window->grab(), name);
  }
  const QStringList& paths() const { return m_paths; }

 private:
  QString m_dir;
  QStringList m_paths;
};

}  // namespace

QStringList SaveScreenshots(CNorvaneDlg& dialog, const QString& directory) {
  Shooter shooter(directory);
  dialog.show();
  shooter.save(&dialog, QStringLiteral("norvane-dialog"));

  // Each menu open below its title, drawn over the dialog as the user sees it.
  const struct {
    QMenu* menu;
    const char* name;
  } menus[] = {{dialog.fileMenu, "norvane-menu-file"},
               {dialog.optionsMenu, "norvane-menu-options"},
               {dialog.helpMenu, "norvane-menu-help"}};
  for (const auto& entry : menus) {
    QMenuBar* bar = dialog.menuBar();
    const QRect title = bar->actionGeometry(entry.menu->menuAction());
    entry.menu->popup(bar->mapToGlobal(title.bottomLeft()));
    Settle();
    QPixmap picture = dialog.grab();
    const QPoint at = bar->mapTo(&dialog, title.bottomLeft());
    const QPixmap menu = entry.menu->grab();
    if (at.y() + menu.height() > picture.height()) {
      QPixmap taller(picture.width(), at.y() + menu.height());
      taller.fill(Qt::white);
      QPainter(&taller).drawPixmap(0, 0, picture);
      picture = taller;
    }
    QPainter(&picture).drawPixmap(at, menu);
    shooter.save(picture, QString::fromLatin1(entry.name));
    entry.menu->hide();
  }

  {
    QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kMapInfoCaption),
                    QString::fromStdString(MapInfoText(dialog.state())), QMessageBox::Ok, &dialog);
    box.show();
    shooter.save(&box, QStringLiteral("norvane-map-info"));
  }
  {
    CAboutDlg about(&dialog);
    about.show();
    shooter.save(&about, QStringLiteral("norvane-about"));
  }
  {
    HelpWindow help;
    help.show();
    shooter.save(&help, QStringLiteral("norvane-help"));
  }
  dialog.hide();
  return shooter.paths();
}

}  // namespace norvane
