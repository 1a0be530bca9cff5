#include "Screenshots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "AboutBox.h"
#include "AzimuthForm.h"
#include "ErrorBox.h"
#include "GridwrightApp.h"
#include "LambertForm.h"
#include "MainWindow.h"
#include "TmForm.h"
#include "UtmForm.h"

namespace gridwright {

namespace {

class TShooter {
 public:
  explicit TShooter(const QString& directory) : dir_(directory) { QDir().mkpath(directory); }

  // Lets the window system map and paint what was just shown.
  static void Settle() {
    for (int i = 0; i < 5; ++i) {
      QEventLoop loop;
      QTimer::singleShot(20, &loop, &QEventLoop::quit);
      loop.exec();
    }
  }

  void Save(QWidget* window, const QString& name) {
    Settle();
    const QString path = QDir(dir_).absoluteFilePath(name + QStringLiteral(".png"));
    if (window->grab().save(path)) paths_ << path;
  }

  const QStringList& Paths() const { return paths_; }

 private:
  QString dir_;
  QStringList paths_;
};

void ChooseOtherEllipsoid(QComboBox* combo) {
  combo->setCurrentIndex(combo->findText(QStringLiteral("Other Ellipsoid"), Qt::MatchExactly));
}

}  // namespace

QStringList SaveScreenshots(TGridwrightApp& app, const QString& directory) {
  TShooter shooter(directory);
  TForm1* main = app.Form1();
  app.Start();
  shooter.Save(main, QStringLiteral("gridwright-main"));

  // The Coordinate Conversion menu, as the menu bar opens it.
  QMenu* menu = main->CoordinateConversion1;
  auto* firstRow = main->MainMenu1->findChild<QMenuBar*>(QStringLiteral("MenuRow1"));
  menu->popup(firstRow->mapToGlobal(firstRow->actionGeometry(menu->menuAction()).bottomLeft()));
  shooter.Save(menu, QStringLiteral("gridwright-menu"));
  menu->hide();

  main->About1->trigger();
  shooter.Save(app.AboutBox(), QStringLiteral("gridwright-about"));
  app.AboutBox()->VersionClick();
  shooter.Save(app.AboutBox(), QStringLiteral("gridwright-about-photograph"));
  app.AboutBox()->OKButton->click();

  main->BitBtn1->click();
  shooter.Save(app.Form2(), QStringLiteral("gridwright-utm"));
  ChooseOtherEllipsoid(app.Form2()->ComboBox1);
  shooter.Save(app.Form2(), QStringLiteral("gridwright-utm-other-ellipsoid"));

  // The error box of a bad number, shown as a window of its own instead of blocking.
  const TErrorBoxSink previous = SetErrorBoxSink([&](QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Critical, QString::fromLatin1(kErrorBoxCaption), text,
                    QMessageBox::Ok, parent);
    box.show();
    shooter.Save(&box, QStringLiteral("gridwright-error-box"));
  });
  SetEditText(app.Form2()->Ed8, QStringLiteral("3948l84.6"));
  app.Form2()->BitBtn5->click();
  SetErrorBoxSink(previous);

  main->BitBtn3->click();
  shooter.Save(app.Form4(), QStringLiteral("gridwright-tm"));
  ChooseOtherEllipsoid(app.Form4()->ComboBox1);
  shooter.Save(app.Form4(), QStringLiteral("gridwright-tm-other-ellipsoid"));

  main->BitBtn2->click();
  shooter.Save(app.Form3(), QStringLiteral("gridwright-lambert"));
  ChooseOtherEllipsoid(app.Form3()->ComboBox1);
  shooter.Save(app.Form3(), QStringLiteral("gridwright-lambert-other-ellipsoid"));

  main->BitBtn4->click();
  shooter.Save(app.Form6(), QStringLiteral("gridwright-azimuth"));
  // The reverse-direction row and the variation table, as a double-click on the upper
  // group box and the button it reveals show them.
  app.Form6()->GB3DblClick();
  app.Form6()->BitBtn3->click();
  shooter.Save(app.Form6(), QStringLiteral("gridwright-azimuth-tall"));

  return shooter.Paths();
}

}  // namespace gridwright
