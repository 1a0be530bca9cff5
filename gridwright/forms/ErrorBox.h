// The error box that ends a handler whose computation raised an error.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace gridwright {

// The caption of every error box.
inline constexpr const char* kErrorBoxCaption = "Gridwright";

// The text the box shows for MESSAGE: the message with a full stop appended unless it
// already ends with "." or with a character that sorts before it (a blank, "!", ")", ...).
QString ErrorBoxText(const QString& message);

// Where error boxes go. The default shows a modal message box with a critical icon;
// a test installs a sink that records the text instead of blocking on a dialog.
using TErrorBoxSink = std::function<void(QWidget* parent, const QString& text)>;

// Replaces the sink; an empty function restores the message box. Returns the old sink.
TErrorBoxSink SetErrorBoxSink(TErrorBoxSink sink);

// Shows ErrorBoxText(MESSAGE) over PARENT.
void ShowErrorBox(QWidget* parent, const QString& message);

}  // namespace gridwright
