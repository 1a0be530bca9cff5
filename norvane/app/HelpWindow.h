// The help window of Help, Contents: the manual carried as a Qt resource, in a window a
// screen reader announces by its caption and whose page it reads as a document: a
// read-only text with a caret that the arrow keys move line by line and word by word.
#pragma once

#include <QMainWindow>

class QTextEdit;

namespace norvane {

inline constexpr const char* kManualResource = ":/norvane/help/manual.html";

class HelpWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  // The page: the manual, read-only.
  QTextEdit* page() const { return m_page; }
  QString toPlainText() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Follows the link HREF within the page: "#name" scrolls to the anchor.
  void followLink(const QString& href);

  QTextEdit* m_page;
};

}  // namespace norvane
