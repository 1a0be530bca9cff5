#include "Screenshots.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QSlider>
#include <QTimer>
#include <algorithm>

#include "AboutDlg.h"
#include "GlobeView.h"
#include "HelpWindow.h"
#include "HistoryChartView.h"
#include "HistoryWindow.h"
#include "NorvaneDlg.h"
#include "control_ids.h"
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

// The mouse over the globe with no button down, a third of the way from its centre toward
// the view's top-right corner: the line of the point under it shows.
void HoverGlobe(CNorvaneDlg& dialog) {
  GlobeView* globe = dialog.globe();
  const QPointF at(globe->width() * 0.62, globe->height() * 0.38);
  QMouseEvent move(QEvent::MouseMove, at, globe->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(globe, &move);
}

// The declination skin with the mouse over the globe (its legend and the line of the point
// under the mouse), saved as NAME; the dialog's skin afterwards.
void SaveHover(Shooter& shooter, CNorvaneDlg& dialog, const QString& name) {
  const int skin = dialog.state().m_view.m_skin;
  dialog.skinActions[kDeclinationSkin - 1]->trigger();
  HoverGlobe(dialog);
  shooter.save(&dialog, name);
  if (skin >= kTopoSkin && skin <= kIntensitySkin) dialog.skinActions[skin - 1]->trigger();
}

// A dark desktop theme's palette (the colours of common dark themes).
QPalette DarkPalette() {
  QPalette dark;
  const QColor window(0x35, 0x35, 0x35), base(0x23, 0x23, 0x23), text(0xE8, 0xE8, 0xE8);
  const QColor disabledText(0x80, 0x80, 0x80);
  dark.setColor(QPalette::Window, window);
  dark.setColor(QPalette::WindowText, text);
  dark.setColor(QPalette::Base, base);
  dark.setColor(QPalette::AlternateBase, window);
  dark.setColor(QPalette::ToolTipBase, base);
  dark.setColor(QPalette::ToolTipText, text);
  dark.setColor(QPalette::PlaceholderText, disabledText);
  dark.setColor(QPalette::Text, text);
  dark.setColor(QPalette::Button, window);
  dark.setColor(QPalette::ButtonText, text);
  dark.setColor(QPalette::BrightText, Qt::red);
  dark.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
  dark.setColor(QPalette::Midlight, QColor(0x45, 0x45, 0x45));
  dark.setColor(QPalette::Mid, QColor(0x2A, 0x2A, 0x2A));
  dark.setColor(QPalette::Dark, QColor(0x20, 0x20, 0x20));
  dark.setColor(QPalette::Shadow, QColor(0x14, 0x14, 0x14));
  dark.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
  dark.setColor(QPalette::HighlightedText, Qt::white);
  dark.setColor(QPalette::Link, QColor(0x56, 0xA0, 0xE8));
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    dark.setColor(QPalette::Disabled, role, disabledText);
  return dark;
}

// The dialog and its boxes of one look, saved with SUFFIX.
void SaveLook(Shooter& shooter, const std::function<std::unique_ptr<CNorvaneDlg>()>& makeDialog,
              const QString& suffix) {
  const QString tail = QLatin1Char('-') + suffix;
  const std::unique_ptr<CNorvaneDlg> dialog = makeDialog();
  dialog->show();
  shooter.save(dialog.get(), QStringLiteral("norvane-dialog") + tail);
  SaveHover(shooter, *dialog, QStringLiteral("norvane-hover") + tail);
  {
    QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kMapInfoCaption),
                    QString::fromStdString(MapInfoText(dialog->state())), QMessageBox::Ok, dialog.get());
    box.show();
    shooter.save(&box, QStringLiteral("norvane-map-info") + tail);
  }
  {
    CAboutDlg about(dialog.get());
    about.show();
    shooter.save(&about, QStringLiteral("norvane-about") + tail);
  }
  {
    HelpWindow help;
    help.show();
    shooter.save(&help, QStringLiteral("norvane-help") + tail);
  }
  dialog->onHistory();
  shooter.save(dialog->historyWindow(), QStringLiteral("norvane-history") + tail);
  dialog->historyWindow()->close();
  dialog->hide();
}

}  // namespace

QStringList SaveLookScreenshots(const std::function<std::unique_ptr<CNorvaneDlg>()>& makeDialog,
                                const QString& directory) {
  Shooter shooter(directory);
  const QFont desktopFont = QApplication::font();
  const QPalette desktopPalette = QApplication::palette();
  for (const int points : {10, 12}) {
    QFont font = desktopFont;
    font.setPointSize(points);
    QApplication::setFont(font);
    SaveLook(shooter, makeDialog, QStringLiteral("%1pt").arg(points));
  }
  QApplication::setFont(desktopFont);
  QApplication::setPalette(DarkPalette());
  SaveLook(shooter, makeDialog, QStringLiteral("dark"));
  QApplication::setPalette(desktopPalette);
  return shooter.paths();
}

QStringList SaveScreenshots(CNorvaneDlg& dialog, const QString& directory) {
  Shooter shooter(directory);
  dialog.show();
  shooter.save(&dialog, QStringLiteral("norvane-dialog"));

  // Each menu open below its title, drawn over the dialog as the user sees it, and the
  // Models submenu of Options open beside it.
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
    if (entry.menu == dialog.optionsMenu) {
      const QRect item = entry.menu->actionGeometry(dialog.modelsMenu->menuAction());
      dialog.modelsMenu->popup(entry.menu->mapToGlobal(item.topRight()));
      Settle();
      const QPixmap submenu = dialog.modelsMenu->grab();
      const QPoint subAt = at + item.topRight();
      QPixmap wider(std::max(picture.width(), subAt.x() + submenu.width()),
                    std::max(picture.height(), subAt.y() + submenu.height()));
      wider.fill(Qt::white);
      QPainter painter(&wider);
      painter.drawPixmap(0, 0, picture);
      painter.drawPixmap(subAt, submenu);
      painter.end();
      shooter.save(wider, QStringLiteral("norvane-menu-options-models"));
      dialog.modelsMenu->hide();
    }
    entry.menu->hide();
  }

  // The globe in each skin, then the intensity skin zoomed in as far as it goes, the
  // declination skin of the high-resolution model; the dialog's own skin, zoom and
  // models afterwards.
  {
    const int skin = dialog.state().m_view.m_skin;
    const int zoom = dialog.zoomTrackbar()->value();
    for (int i = 0; i < 5; ++i) {
      dialog.skinActions[i]->trigger();
      shooter.save(&dialog, QStringLiteral("norvane-skin%1").arg(i + 1));
    }
    HoverGlobe(dialog);
    shooter.save(&dialog, QStringLiteral("norvane-skin5-hover"));
    dialog.zoomTrackbar()->setValue(100);
    shooter.save(&dialog, QStringLiteral("norvane-skin5-zoom6"));
    dialog.skinActions[0]->trigger();
    dialog.graticuleAction->trigger();
    shooter.save(&dialog, QStringLiteral("norvane-skin1-zoom6-no-graticule"));
    dialog.graticuleAction->trigger();
    SaveHover(shooter, dialog, QStringLiteral("norvane-hover"));
    // The declination skin of the high-resolution model (WMMHR2025 from 2025), at zoom 1
    // and 6; then the catalogue the dialog had.
    int catalogue = 0;
    for (int i = 0; i < 4; ++i)
      if (dialog.modelActions[i]->isChecked()) catalogue = i;
    dialog.modelActions[3]->trigger();
    dialog.skinActions[3]->trigger();
    dialog.zoomTrackbar()->setValue(0);
    shooter.save(&dialog, QStringLiteral("norvane-skin4-hr"));
    dialog.zoomTrackbar()->setValue(100);
    shooter.save(&dialog, QStringLiteral("norvane-skin4-hr-zoom6"));
    dialog.modelActions[catalogue]->trigger();
    dialog.zoomTrackbar()->setValue(zoom);
    if (skin >= 1 && skin <= 5) dialog.skinActions[skin - 1]->trigger();
  }
  // The history at the place: the declination with the cursor on the dialog's date; the
  // total intensity with the cursor moved back by the keys; the inclination with the
  // high-resolution models.
  {
    dialog.onHistory();
    HistoryWindow* history = dialog.historyWindow();
    shooter.save(history, QStringLiteral("norvane-history"));
    history->chart()->setFocus();
    for (int i = 0; i < 12; ++i) {
      QKeyEvent pageUp(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
      QApplication::sendEvent(history->chart(), &pageUp);
    }
    history->elementList()->setCurrentIndex(3);
    shooter.save(history, QStringLiteral("norvane-history-total-cursor"));
    int catalogue = 0;
    for (int i = 0; i < 4; ++i)
      if (dialog.modelActions[i]->isChecked()) catalogue = i;
    dialog.modelActions[3]->trigger();
    history->elementList()->setCurrentIndex(1);
    shooter.save(history, QStringLiteral("norvane-history-hr-inclination"));
    dialog.modelActions[catalogue]->trigger();
    history->elementList()->setCurrentIndex(0);
    history->close();
  }
  // Near the north magnetic pole (86 N 150 E): the compass zone's warning, and Map Info
  // with it; the place is put back afterwards.
  const QString longitude = dialog.edit(kLongitudeDegrees)->text();
  const QString latitude = dialog.edit(kLatitudeDegrees)->text();
  dialog.applyEditText(kLongitudeDegrees, QStringLiteral("150.0"));
  dialog.applyEditText(kLatitudeDegrees, QStringLiteral("86.0"));
  shooter.save(&dialog, QStringLiteral("norvane-compass-warning"));
  {
    QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kMapInfoCaption),
                    QString::fromStdString(MapInfoText(dialog.state())), QMessageBox::Ok, &dialog);
    box.show();
    shooter.save(&box, QStringLiteral("norvane-map-info-compass-warning"));
  }
  dialog.applyEditText(kLongitudeDegrees, longitude);
  dialog.applyEditText(kLatitudeDegrees, latitude);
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
