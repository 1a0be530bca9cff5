/*
 * Loads the manual into a read-only text page and makes its links work. The constructor installs
 * this window as event filter on both the page and its viewport. Left-button releases over a link
 * and Enter on a selected link both end in followLink, which scrolls within the same page.
 */
#include "HelpWindow.h"

#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextEdit>

#include "AppIcon.h"

namespace norvane {

HelpWindow::HelpWindow(QWidget* parent) : QMainWindow(parent), m_page(new QTextEdit(this)) {
  setWindowTitle(QStringLiteral("Norvane Help"));
  setWindowIcon(NorvaneIcon());
  m_page->setObjectName(QStringLiteral("ManualPage"));
  m_page->setAccessibleName(QStringLiteral("Norvane manual"));
  m_page->setReadOnly(true);
  // A page a reader moves through with the caret (arrows, Ctrl+arrows, Home, End) and
  // whose links Tab reaches and Enter follows.
  m_page->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard |
                                  Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  m_page->document()->setDocumentMargin(12);
  QFile manual(QString::fromLatin1(kManualResource));
  // If the resource cannot be opened, the page stays empty and the window still opens.
  if (manual.open(QIODevice::ReadOnly)) m_page->setHtml(QString::fromUtf8(manual.readAll()));
  // A QTextEdit gets its mouse events on the viewport and its key events on itself, so the filter
  // must sit on both.
  m_page->viewport()->installEventFilter(this);
  m_page->installEventFilter(this);
  setCentralWidget(m_page);
  resize(560, 640);
}

QString HelpWindow::toPlainText() const { return m_page->toPlainText(); }

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_page->viewport() && event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QString href = m_page->anchorAt(mouse->position().toPoint());
    // A drag that selects text may end over a link; the selection test keeps that release from
    // being taken for a click.
    if (mouse->button() == Qt::LeftButton && !href.isEmpty() && !m_page->textCursor().hasSelection()) {
      followLink(href);
      return true;
    }
  }
  if (watched == m_page && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Tab selects a link; Enter follows it.
    const QString href = m_page->textCursor().charFormat().anchorHref();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !href.isEmpty()) {
      followLink(href);
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void HelpWindow::followLink(const QString& href) {
  // "#zone" scrolls to the anchor "zone". Other links do nothing here, though eventFilter has
  // already consumed the event.
  if (href.startsWith(QLatin1Char('#'))) m_page->scrollToAnchor(href.mid(1));
}

}  // namespace norvane
