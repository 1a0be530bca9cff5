#include "FormKit.h"

#include "FormUnits.h"

namespace gridwright {

TCalcForm::TCalcForm(const char* name, const QString& caption, int clientWidth, int clientHeight,
                     const QIcon& icon)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      events_(new TFormEvents(this)) {
  setObjectName(QString::fromLatin1(name));
  setWindowTitle(caption);
  setWindowIcon(icon);
  setAttribute(Qt::WA_QuitOnClose, false);
  setFixedSize(UnitsOf(this).Size(clientWidth, clientHeight));
}

void ShowModeless(QWidget* window) {
  if (window->isMinimized())
    window->showNormal();
  else
    window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace gridwright
