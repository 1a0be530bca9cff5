#include "HelpWindow.h"

#include <QUrl>

#include "AppIcon.h"

namespace norvane {

HelpWindow::HelpWindow(QWidget* parent) : QTextBrowser(parent) {
  setWindowTitle(QStringLiteral("Norvane Help"));
  setAccessibleName(QStringLiteral("Norvane Help"));
  setWindowIcon(NorvaneIcon());
  setOpenExternalLinks(false);
  document()->setDocumentMargin(12);
  setSource(QUrl(QString::fromLatin1(kManualUrl)));
  resize(560, 640);
}

}  // namespace norvane
