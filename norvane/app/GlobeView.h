// The globe view (1034) of the norvane dialog: owns the off-screen picture and the
// world pictures, has the renderer draw the dialog's state into the picture (in the
// screen's device pixels, so that it is sharp on a high-density screen) and paints it in
// one step; passes the mouse and, once Tab gives it the focus, the keys to the state's
// globe events and shows the cursor they ask for.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "dialog_state.h"
#include "globe_events.h"
#include "globe_renderer.h"
#include "pointer_readout.h"

namespace norvane {

class GlobeView : public QWidget {
  Q_OBJECT

 public:
  // The view of STATE; it becomes STATE's drawGlobe. STATE outlives the view's use (the
  // dialog owns both).
  explicit GlobeView(DialogState& state, QWidget* parent = nullptr);
  ~GlobeView() override;

  // The view's set-up once it has its size: the geometry from the state's scale, the
  // pictures of the skin and the off-screen picture. Returns the trackbar position.
  int setUp();

  // drawGlobe: renders the state into the off-screen picture and shows it.
  void drawGlobe();

  // The skin's pictures are read afresh before the next redraw (a skin command).
  void reloadPictures() { m_loadedSkin = 0; }

  // The focused control and its text, for a release that applies it.
  void setFocusReader(std::function<FocusedControl()> reader) { m_focusReader = std::move(reader); }

  // The off-screen picture: the view's size times the device pixel ratio, with that
  // ratio.
  const QImage& offscreen() const { return m_offscreen; }
  int redrawCount() const { return m_redraws; }
  // Whether the picture file of the skin loaded (m_fileImageStatus 0).
  bool pictureFileLoaded() const { return !m_fileImage.isNull(); }

 signals:
  // The mouse or a key ran an update flow: the dialog copies the written texts.
  void stateChanged();
  // + or - moved the zoom to trackbar position POSITION: the dialog's trackbar shows it.
  void zoomKeyed(int position);
  // The mouse moved with no button down, or left the view: TEXT is the line for the point
  // under it (pointer_readout.h), empty off the globe.
  void pointerMoved(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void loadPictures();
  void render();
  void show(ViewCursor cursor);

  DialogState& m_state;
  GlobeRenderer m_renderer;
  bool m_setUp = false;
  QImage m_offscreen;  // the view's size in device pixels, Format_RGB32
  QImage m_mapImage;   // the skin's built-in picture
  QImage m_fileImage;  // the skin's picture file (current directory or installed), null when none read
  int m_loadedSkin = 0;
  int m_redraws = 0;
  qint64 m_lastFieldMs = 0;  // time of the last field-skin redraw
  std::function<FocusedControl()> m_focusReader;
  PointerReadout m_pointer;
};

}  // namespace norvane
