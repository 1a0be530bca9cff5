#include "GlobeView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QTime>

#include "view_geometry.h"
#include "world_pictures.h"

namespace norvane {

namespace {

// A field-skin redraw that took longer than this shows the wait cursor the next time.
constexpr qint64 kVisibleWaitMs = 100;

}  // namespace

GlobeView::GlobeView(DialogState& state, QWidget* parent) : QWidget(parent), m_state(state) {
  setObjectName(QStringLiteral("GlobeView"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  m_state.m_drawGlobe = [this] { drawGlobe(); };
}

// The dialog's state is destroyed before its child widgets: the view leaves it alone.
GlobeView::~GlobeView() = default;

int GlobeView::setUp() {
  const int position = SetUpGlobeView(m_state, width(), height());
  m_offscreen = QImage(width(), height(), QImage::Format_RGB32);
  m_offscreen.fill(Qt::black);
  loadPictures();
  return position;
}

void GlobeView::loadPictures() {
  const int skin = m_state.m_view.m_skin;
  m_mapImage = BuiltInWorldPicture(PictureNumber(skin));
  m_fileImage = ReadSkinPictureFile(skin, InstalledPictureFolder());
  m_loadedSkin = skin;
}

void GlobeView::drawGlobe() {
  if (m_offscreen.isNull()) return;  // before the set-up
  if (m_loadedSkin != m_state.m_view.m_skin || m_loadedSkin == 0) loadPictures();
  const ViewState& view = m_state.m_view;
  const bool field = IsFieldSkin(view.m_skin);
  const bool wait = field && m_lastFieldMs > kVisibleWaitMs;
  if (wait) QApplication::setOverrideCursor(Qt::WaitCursor);
  QElapsedTimer timer;
  timer.start();

  const QImage& picture = UsesPictureFile(view.m_scale, !m_fileImage.isNull()) ? m_fileImage : m_mapImage;
  GlobeScene scene;
  scene.view = &view;
  scene.longitude = m_state.m_longitude;
  scene.latitude = m_state.m_latitude;
  scene.picture = PictureOf(picture);
  scene.starSeed = QTime::currentTime().second();
  scene.model = m_state.m_model.get();
  scene.elevationKm = m_state.m_elevationKm;
  m_renderer.draw(BufferOf(m_offscreen), scene);
  ++m_redraws;

  if (field) m_lastFieldMs = timer.elapsed();
  if (wait) QApplication::restoreOverrideCursor();
  repaint();
}

void GlobeView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (m_offscreen.isNull()) {
    painter.fillRect(rect(), Qt::black);
    return;
  }
  painter.drawImage(0, 0, m_offscreen);
}

void GlobeView::show(ViewCursor cursor) {
  switch (cursor) {
    case ViewCursor::keep:
      break;
    case ViewCursor::arrow:
      setCursor(Qt::ArrowCursor);
      break;
    case ViewCursor::pointingHand:
      setCursor(Qt::PointingHandCursor);
      break;
    case ViewCursor::grabbingHand:
      setCursor(Qt::ClosedHandCursor);
      break;
  }
}

void GlobeView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  const QPoint p = event->position().toPoint();
  show(PressGlobe(m_state, p.x(), p.y()));
}

void GlobeView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  const bool dragged = m_state.m_view.m_dragged;
  show(MoveGlobe(m_state, p.x(), p.y()));
  if (dragged && !m_state.m_view.m_dragged) emit stateChanged();  // a drag left the view: committed
}

void GlobeView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  const QPoint p = event->position().toPoint();
  const FocusedControl focus = m_focusReader ? m_focusReader() : FocusedControl{};
  show(ReleaseGlobe(m_state, p.x(), p.y(), focus));
  emit stateChanged();
}

}  // namespace norvane
