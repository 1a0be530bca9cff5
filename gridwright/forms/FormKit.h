// The parts every gridwright window is built from, gathered for the windows: the
// controls (FormControls.h), the painted decorations (FormDecorations.h), the
// ellipsoid controls (EllipsoidControls.h), the window events (FormEvents.h), and the
// window frame itself, declared here.
#pragma once

#include <QIcon>
#include <QString>
#include <QWidget>

#include "EllipsoidControls.h"
#include "FormControls.h"
#include "FormDecorations.h"
#include "FormEvents.h"
#include "FormUnits.h"

namespace gridwright {

// A calculator window: fixed client size (in the units of its font, FormUnits.h),
// caption, icon, system menu and minimise box only. Closing it hides it; the same instance shows again with its texts.
class TCalcForm : public QWidget {
  Q_OBJECT

 public:
  TCalcForm(const char* name, const QString& caption, int clientWidth, int clientHeight,
            const QIcon& icon);

  TFormEvents* Events() const { return events_; }

 private:
  TFormEvents* events_;
};

// Shows WINDOW without blocking the others, or brings it to the front when it is open.
void ShowModeless(QWidget* window);

}  // namespace gridwright
