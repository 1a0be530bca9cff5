/*
 * Lays out a fixed-size dialog with an icon, two texts and a default OK button that closes it
 * through accept().
 */
#include "AboutDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "AppIcon.h"

namespace norvane {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("About Norvane"));
  auto* icon = new QLabel(this);
  // 48 by 48 is in logical pixels; passing the device pixel ratio keeps the icon sharp on scaled
  // screens.
  icon->setPixmap(NorvaneIcon().pixmap(QSize(48, 48), devicePixelRatioF()));
  auto* name = new QLabel(QStringLiteral("<b>Norvane</b> Version %1").arg(QLatin1String(kNorvaneVersion)), this);
  auto* what = new QLabel(QStringLiteral("The magnetic declination and the UTM grid convergence\n"
                                         "for a place and a date, from built-in field models."),
                          this);
  okButton = new QPushButton(QStringLiteral("OK"), this);
  okButton->setDefault(true);
  connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QGridLayout(this);
  layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
  layout->addWidget(name, 0, 1);
  layout->addWidget(what, 1, 1);
  layout->addWidget(okButton, 0, 2, Qt::AlignTop);
  // Ties the dialog's size to the layout's size hint, so it fits its texts and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace norvane
