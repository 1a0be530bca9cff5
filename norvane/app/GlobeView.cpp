#include "GlobeView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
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
  // Tab reaches the view; a click leaves the focus where it is, so that a release off
  // the globe still applies the focused edit.
  setFocusPolicy(Qt::TabFocus);
  setAccessibleName(QStringLiteral("Globe: drag to turn, click to move the place"));
  setAccessibleDescription(QStringLiteral(
      "The place is at the centre. Arrow keys turn the globe, plus and minus zoom, Enter moves the place "
      "to the centre of the view."));
  m_state.m_drawGlobe = [this] { drawGlobe(); };
}

// The dialog's state is destroyed before its child widgets: the view leaves it alone.
GlobeView::~GlobeView() = default;

int GlobeView::setUp() {
  const int position = SetUpGlobeView(m_state, width(), height());
  m_setUp = true;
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
  if (!m_setUp) return;
  render();
  repaint();
}

// The state in the device pixels of the screen the view is on: the same picture as at
// one device pixel to the view's pixel, only finer.
void GlobeView::render() {
  const qreal ratio = devicePixelRatioF();
  const ViewState device = DevicePixelView(m_state.m_view, ratio);
  if (m_offscreen.width() != device.m_viewWidth || m_offscreen.height() != device.m_viewHeight ||
      m_offscreen.devicePixelRatio() != ratio) {
    m_offscreen = QImage(device.m_viewWidth, device.m_viewHeight, QImage::Format_RGB32);
    m_offscreen.setDevicePixelRatio(ratio);
  }
  if (m_loadedSkin != m_state.m_view.m_skin || m_loadedSkin == 0) loadPictures();
  const ViewState& view = m_state.m_view;
  const bool field = IsFieldSkin(view.m_skin);
  const bool wait = field && m_lastFieldMs > kVisibleWaitMs;
  if (wait) QApplication::setOverrideCursor(Qt::WaitCursor);
  QElapsedTimer timer;
  timer.start();

  const QImage& picture = UsesPictureFile(view.m_scale, !m_fileImage.isNull()) ? m_fileImage : m_mapImage;
  GlobeScene scene;
  scene.view = &device;
  scene.pixelRatio = ratio;
  scene.longitude = m_state.m_longitude;
  scene.latitude = m_state.m_latitude;
  scene.picture = PictureOf(picture);
  scene.starSeed = QTime::currentTime().second();
  scene.model = m_state.m_model.get();
  scene.elevationKm = m_state.m_elevationKm;
  scene.legend = view.m_legend;
  m_renderer.draw(BufferOf(m_offscreen), scene);
  ++m_redraws;

  if (field) m_lastFieldMs = timer.elapsed();
  if (wait) QApplication::restoreOverrideCursor();
}

void GlobeView::paintEvent(QPaintEvent*) {
  // Moved to a screen of another density: drawn afresh for it.
  if (m_setUp && m_offscreen.devicePixelRatio() != devicePixelRatioF()) render();
  QPainter painter(this);
  if (m_offscreen.isNull()) {
    painter.fillRect(rect(), Qt::black);
    return;
  }
  painter.drawImage(0, 0, m_offscreen);
  if (hasFocus()) {
    // The keyboard's focus: a frame in the highlight colour round the view.
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
  }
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
  // Without a button the mouse only points: the line of the point under it.
  if (event->buttons() == Qt::NoButton) emit pointerMoved(QString::fromStdString(m_pointer.text(m_state, p.x(), p.y())));
  const bool dragged = m_state.m_view.m_dragged;
  show(MoveGlobe(m_state, p.x(), p.y()));
  if (dragged && !m_state.m_view.m_dragged) emit stateChanged();  // a drag left the view: committed
}

void GlobeView::keyPressEvent(QKeyEvent* event) {
  GlobeKey key;
  switch (event->key()) {
    case Qt::Key_Left:
      key = GlobeKey::left;
      break;
    case Qt::Key_Right:
      key = GlobeKey::right;
      break;
    case Qt::Key_Up:
      key = GlobeKey::up;
      break;
    case Qt::Key_Down:
      key = GlobeKey::down;
      break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:  // + without Shift on most keyboards
      key = GlobeKey::zoomIn;
      break;
    case Qt::Key_Minus:
      key = GlobeKey::zoomOut;
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      key = GlobeKey::enter;
      break;
    default:
      return QWidget::keyPressEvent(event);
  }
  const int zoom = m_state.m_view.m_zoomPosition;
  PressGlobeKey(m_state, key);
  if (m_state.m_view.m_zoomPosition != zoom) emit zoomKeyed(m_state.m_view.m_zoomPosition);
  if (key == GlobeKey::enter) emit stateChanged();
  event->accept();
}

void GlobeView::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  emit pointerMoved(QString());
}

void GlobeView::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();  // the focus frame
}

void GlobeView::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  // The focus moving elsewhere in the dialog commits a turn the keys made; a menu or
  // another window taking it for a while does not.
  if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason &&
      m_state.m_view.m_turned) {
    LeaveGlobe(m_state);
    emit stateChanged();
  }
  update();
}

void GlobeView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  const QPoint p = event->position().toPoint();
  const FocusedControl focus = m_focusReader ? m_focusReader() : FocusedControl{};
  show(ReleaseGlobe(m_state, p.x(), p.y(), focus));
  emit stateChanged();
}

}  // namespace norvane
