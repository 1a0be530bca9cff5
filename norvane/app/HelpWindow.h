// The help window of Help, Contents: the manual carried as a Qt resource.
#pragma once

#include <QTextBrowser>

namespace norvane {

inline constexpr const char* kManualUrl = "qrc:/norvane/help/manual.html";

class HelpWindow : public QTextBrowser {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget* parent = nullptr);
};

}  // namespace norvane
