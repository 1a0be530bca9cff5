/*
 * Turns an error message into a modal box, or hands it to the installed sink, which is one static
 * shared by the whole program.
 */
#include "ErrorBox.h"

#include <QMessageBox>

#include <utility>

namespace gridwright {

namespace {

TErrorBoxSink& Sink() {
  static TErrorBoxSink sink;
  return sink;
}

}  // namespace

QString ErrorBoxText(const QString& message) {
  // "Bad value" becomes "Bad value." while "Bad value!" stays; an empty message becomes ".", and
  // testing for it first keeps back() off an empty string.
  if (!message.isEmpty() && message.back() <= QChar(u'.')) return message;
  return message + u'.';
}

TErrorBoxSink SetErrorBoxSink(TErrorBoxSink sink) { return std::exchange(Sink(), std::move(sink)); }

void ShowErrorBox(QWidget* parent, const QString& message) {
  const QString text = ErrorBoxText(message);
  if (Sink()) {
    Sink()(parent, text);
    return;
  }
  QMessageBox box(QMessageBox::Critical, QString::fromLatin1(kErrorBoxCaption), text, QMessageBox::Ok,
                  parent);
  box.exec();
}

}  // namespace gridwright
