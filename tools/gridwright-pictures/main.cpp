// Draws the pictures that the gridwright windows carry as resources: the button and
// menu glyphs in the 16-colour palette, the About box's description in Persian (headed
// by the program's icon in that palette) and its landscape picture. The application
// icon itself is the SVG drawing in gridwright/forms/icons (tools/render_icons.sh).
// Everything is computed, so running the tool again on the same fonts (the system's
// Noto Sans and Noto Naskh Arabic, Debian's fonts-noto-core) gives the same files.
//
//   cmake -S tools/gridwright-pictures -B build-pictures
//   cmake --build build-pictures
//   QT_QPA_PLATFORM=offscreen build-pictures/gridwright-pictures .
//
// The argument is the repository's root; the PNG files go to gridwright/forms/images.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "AboutText.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180;

// ---- The 16-colour palette ---------------------------------------------------------

const QColor kBlack(0x00, 0x00, 0x00);
const QColor kMaroon(0x80, 0x00, 0x00);
const QColor kGreen(0x00, 0x80, 0x00);
const QColor kOlive(0x80, 0x80, 0x00);
const QColor kNavy(0x00, 0x00, 0x80);
const QColor kPurple(0x80, 0x00, 0x80);
const QColor kTeal(0x00, 0x80, 0x80);
const QColor kSilver(0xC0, 0xC0, 0xC0);
const QColor kGray(0x80, 0x80, 0x80);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kLime(0x00, 0xFF, 0x00);
const QColor kYellow(0xFF, 0xFF, 0x00);
const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kFuchsia(0xFF, 0x00, 0xFF);
const QColor kAqua(0x00, 0xFF, 0xFF);
const QColor kWhite(0xFF, 0xFF, 0xFF);

const std::array<QColor, 16> kPalette = {kBlack, kMaroon, kGreen,  kOlive, kNavy, kPurple,
                                         kTeal,  kSilver, kGray,   kRed,   kLime, kYellow,
                                         kBlue,  kFuchsia, kAqua,  kWhite};

// Every pixel of a glyph either transparent or one of the sixteen colours.
QImage ToSixteenColours(const QImage& source) {
  QImage image = source.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = line[x];
      if (qAlpha(p) < 128) {
        line[x] = qRgba(0, 0, 0, 0);
        continue;
      }
      int best = 0;
      int bestDistance = 1 << 30;
      for (int i = 0; i < 16; ++i) {
        const QColor& c = kPalette[static_cast<size_t>(i)];
        const int dr = qRed(p) - c.red(), dg = qGreen(p) - c.green(), db = qBlue(p) - c.blue();
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
          bestDistance = d;
          best = i;
        }
      }
      line[x] = kPalette[static_cast<size_t>(best)].rgb();
    }
  }
  return image;
}

QImage Blank(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

// Fills the pixels of IMAGE for which SHADER returns a colour (an invalid colour leaves
// the pixel as it is). The shader gets the pixel's centre.
void Shade(QImage& image, const std::function<QColor(double x, double y)>& shader) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = shader(x + 0.5, y + 0.5);
      if (c.isValid()) image.setPixelColor(x, y, c);
    }
  }
}

// ---- Globe (UTM, window icon) ----------------------------------------------------------

struct TGlobeLook {
  bool zoneStrip = true;  // one UTM zone picked out in yellow, its central meridian in red
  double tilt = 20 * kDeg;  // the viewer's latitude
};

// Latitude and longitude (radians) under a point of the disc, or false off the globe.
bool GlobePoint(double nx, double ny, double tilt, double& lat, double& lon, double& z) {
  const double rr = nx * nx + ny * ny;
  if (rr > 1) return false;
  z = std::sqrt(1 - rr);
  // Rotate the view by the tilt about the x axis.
  const double y3 = -ny * std::cos(tilt) + z * std::sin(tilt);
  const double z3 = ny * std::sin(tilt) + z * std::cos(tilt);
  lat = std::asin(std::clamp(y3, -1.0, 1.0));
  lon = std::atan2(nx, z3);
  return true;
}

void DrawGlobe(QImage& image, double cx, double cy, double r, const TGlobeLook& look,
               double gridStep) {
  auto cell = [&](double x, double y, int& latCell, int& lonCell, double& lonOut, double& zOut) {
    double lat, lon, z;
    if (!GlobePoint((x - cx) / r, (y - cy) / r, look.tilt, lat, lon, z)) return false;
    latCell = static_cast<int>(std::floor(lat / gridStep));
    lonCell = static_cast<int>(std::floor(lon / gridStep));
    lonOut = lon;
    zOut = z;
    return true;
  };
  Shade(image, [&](double x, double y) -> QColor {
    const double d = std::hypot(x - cx, y - cy);
    if (d > r) return QColor();
    if (d > r - 1.1) return kNavy;
    int la, lo, la2, lo2, la3, lo3;
    double lon, z, lon2, z2, lon3, z3;
    cell(x, y, la, lo, lon, z);
    const bool right = cell(x + 1, y, la2, lo2, lon2, z2);
    const bool below = cell(x, y + 1, la3, lo3, lon3, z3);
    const double zoneWest = 6 * kDeg, zoneEast = 36 * kDeg, zoneMid = 21 * kDeg;
    if (look.zoneStrip) {
      if (right && ((lon < zoneMid) != (lon2 < zoneMid))) return kRed;
    }
    if ((right && lo != lo2) || (below && la != la3)) return kNavy;
    if (look.zoneStrip && lon >= zoneWest && lon < zoneEast) return z < 0.3 ? kOlive : kYellow;
    return z < 0.35 ? kTeal : kAqua;
  });
}

QImage GlyphUtm(int size) {
  QImage image = Blank(size, size);
  DrawGlobe(image, size / 2.0, size / 2.0, size / 2.0 - 1, TGlobeLook{}, size >= 24 ? 30 * kDeg : 90 * kDeg);
  return ToSixteenColours(image);
}

// ---- Lambert: a conic map sheet -------------------------------------------------------

// A point of the cone's sheet: radius RHO from the apex and angle THETA from the axis.
QPointF ConePoint(QPointF apex, double rho, double theta) {
  return apex + QPointF(rho * std::sin(theta), rho * std::cos(theta));
}

QImage GlyphLambert(int size) {
  QImage image = Blank(size, size);
  const double s = size / 32.0;
  const QPointF apex(size / 2.0, -15 * s);  // the cone's apex, above the picture
  const double r1 = 21 * s, r2 = 44 * s;    // inner and outer parallels of the sheet
  const double half = 36 * kDeg;
  const int meridians = size >= 24 ? 6 : 4;  // spaces between meridians
  const int parallels = size >= 24 ? 4 : 3;  // spaces between parallels
  auto sheet = [&](QPointF offset) {
    QPainterPath path;
    const int n = 48;
    for (int i = 0; i <= n; ++i) {
      const QPointF p = ConePoint(apex, r1, -half + 2 * half * i / n) + offset;
      i == 0 ? path.moveTo(p) : path.lineTo(p);
    }
    for (int i = n; i >= 0; --i) path.lineTo(ConePoint(apex, r2, -half + 2 * half * i / n) + offset);
    path.closeSubpath();
    return path;
  };
  auto arc = [&](QPainter& p, double rho) {
    const int n = 48;
    QPolygonF line;
    for (int i = 0; i <= n; ++i) line << ConePoint(apex, rho, -half + 2 * half * i / n);
    p.drawPolyline(line);
  };
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Qt::NoPen);
  p.setBrush(kGray);
  p.drawPath(sheet(QPointF(1.5 * s, 1.5 * s)));
  p.setBrush(kWhite);
  p.drawPath(sheet(QPointF()));
  p.setPen(QPen(kTeal, 1));
  for (int k = 1; k < meridians; ++k) {
    const double theta = -half + 2 * half * k / meridians;
    p.drawLine(ConePoint(apex, r1, theta), ConePoint(apex, r2, theta));
  }
  for (int k = 1; k < parallels; ++k) arc(p, r1 + (r2 - r1) * k / parallels);
  // The two standard parallels, where the cone cuts the ellipsoid.
  p.setPen(QPen(kRed, 1));
  arc(p, r1 + (r2 - r1) * 0.3);
  arc(p, r1 + (r2 - r1) * 0.7);
  p.setPen(QPen(kNavy, 1));
  p.setBrush(Qt::NoBrush);
  p.drawPath(sheet(QPointF()));
  p.end();
  return ToSixteenColours(image);
}

// ---- TM: a sheet with the transverse graticule ----------------------------------------

QImage GlyphTm(int size) {
  QImage image = Blank(size, size);
  const double s = size / 32.0;
  const QRectF sheet(std::round(3 * s), std::round(2 * s), std::round(25 * s), std::round(27 * s));
  const double shadow = std::max(1.0, std::round(1.5 * s));
  const double step = (size >= 24 ? 30 : 45) * kDeg;
  // Spherical transverse Mercator, scaled so that +-1.1 across and +-1.35 up and down
  // fill the sheet.
  auto plane = [&](double lat, double lon) {
    const double x = std::atanh(std::cos(lat) * std::sin(lon));
    const double y = std::atan2(std::tan(lat), std::cos(lon));
    return QPointF(sheet.center().x() + x / 1.1 * sheet.width() / 2,
                   sheet.center().y() - y / 1.35 * sheet.height() / 2);
  };
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Qt::NoPen);
  p.setBrush(kGray);
  p.drawRect(sheet.translated(shadow, shadow));
  p.setBrush(kWhite);
  p.drawRect(sheet);
  p.setClipRect(sheet.adjusted(1, 1, -1, -1));
  p.setPen(QPen(kTeal, 1));
  for (int k = -2; k <= 2; ++k) {  // meridians, curving away from the central one
    if (k == 0) continue;
    QPolygonF line;
    for (int i = -80; i <= 80; ++i) line << plane(i * kDeg, k * step);
    p.drawPolyline(line);
  }
  for (int k = -2; k <= 2; ++k) {  // parallels, bowing toward the poles
    QPolygonF line;
    for (int i = -80; i <= 80; ++i) line << plane(k * step, i * kDeg);
    p.drawPolyline(line);
  }
  p.setPen(QPen(kRed, 1));
  p.drawLine(QPointF(sheet.center().x(), sheet.top()), QPointF(sheet.center().x(), sheet.bottom()));
  p.setClipping(false);
  p.setPen(QPen(kNavy, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(sheet.adjusted(0, 0, -1, -1));
  p.end();
  return ToSixteenColours(image);
}

// ---- Azimuth: a compass with the direction of the Qibla ------------------------------

QImage GlyphAzimuth(int size) {
  QImage image = Blank(size, size);
  const double c = size / 2.0;
  const double r = size / 2.0 - 1;
  Shade(image, [&](double x, double y) -> QColor {
    const double d = std::hypot(x - c, y - c);
    if (d > r) return QColor();
    if (d > r - 2.2) return kNavy;
    if (d > r - 3.2) return kGray;
    return kWhite;
  });
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  // Ticks every 45 degrees, longer at the four cardinal points.
  for (int k = 0; k < 8; ++k) {
    const double a = k * 45 * kDeg;
    const double inner = (k % 2 == 0) ? r - 7 : r - 5;
    p.setPen(QPen(k % 2 == 0 ? kNavy : kGray, 1));
    p.drawLine(QPointF(c + inner * std::sin(a), c - inner * std::cos(a)),
               QPointF(c + (r - 3) * std::sin(a), c - (r - 3) * std::cos(a)));
  }
  // The needle: red toward north, silver toward south.
  const double w = 3.2;
  const double len = r - 5;
  p.setPen(Qt::NoPen);
  p.setBrush(kRed);
  p.drawPolygon(QPolygonF({QPointF(c, c - len), QPointF(c - w, c), QPointF(c + w, c)}));
  p.setBrush(kSilver);
  p.drawPolygon(QPolygonF({QPointF(c, c + len), QPointF(c - w, c), QPointF(c + w, c)}));
  p.setPen(QPen(kMaroon, 1));
  p.drawLine(QPointF(c, c - len + 1), QPointF(c, c - 1));
  // The direction of the Qibla from Tehran, about 218.5 degrees, in green.
  const double a = 218.5 * kDeg;
  const QPointF tip(c + (r - 4) * std::sin(a), c - (r - 4) * std::cos(a));
  p.setPen(QPen(kGreen, 2, Qt::SolidLine, Qt::SquareCap));
  p.drawLine(QPointF(c, c), tip);
  const QPointF back(-std::sin(a), std::cos(a));
  const QPointF side(std::cos(a), std::sin(a));
  p.setPen(Qt::NoPen);
  p.setBrush(kGreen);
  p.drawPolygon(QPolygonF({tip + back * 0.5, tip + back * 6 + side * 3.5, tip + back * 6 - side * 3.5}));
  p.setBrush(kBlack);
  p.drawEllipse(QPointF(c, c), 1.5, 1.5);
  p.end();
  return ToSixteenColours(image);
}

// ---- Exit: an open door with an arrow leaving it --------------------------------------

QImage GlyphExit(int size) {
  QImage image = Blank(size, size);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.scale(size / 32.0, size / 32.0);
  // Door frame and the dark room behind the door.
  p.setPen(QPen(kMaroon, 1));
  p.setBrush(kBlack);
  p.drawRect(4, 3, 15, 26);
  p.setBrush(kMaroon);
  p.setPen(Qt::NoPen);
  p.drawRect(3, 2, 17, 2);
  p.drawRect(3, 2, 2, 28);
  p.drawRect(18, 2, 2, 28);
  // The open door, seen at an angle.
  p.setBrush(kOlive);
  p.setPen(QPen(kBlack, 1));
  p.drawPolygon(QPolygon({QPoint(5, 4), QPoint(12, 7), QPoint(12, 31), QPoint(5, 28)}));
  p.setPen(Qt::NoPen);
  p.setBrush(kYellow);
  p.drawRect(10, 17, 1, 2);
  // The arrow.
  p.setBrush(kRed);
  p.setPen(QPen(kMaroon, 1));
  p.drawPolygon(QPolygon({QPoint(14, 13), QPoint(22, 13), QPoint(22, 8), QPoint(30, 16),
                          QPoint(22, 24), QPoint(22, 19), QPoint(14, 19)}));
  p.end();
  return ToSixteenColours(image);
}

// ---- Small glyphs: retry, OK, arrows -------------------------------------------------

QImage GlyphRetry() {
  QImage image = Blank(16, 16);
  const double c = 7.5;
  // A ring open at the top right, running clockwise from 50 to 320 degrees (0 at the
  // top), whose end carries the arrowhead.
  Shade(image, [&](double x, double y) -> QColor {
    const double d = std::hypot(x - c, y - c);
    double a = std::atan2(x - c, -(y - c)) / kDeg;
    if (a < 0) a += 360;
    if (d >= 3.5 && d <= 6.3 && a >= 50 && a <= 320) return d < 4.5 ? kLime : kGreen;
    return QColor();
  });
  const double end = 320 * kDeg;
  const QPointF at(c + 4.9 * std::sin(end), c - 4.9 * std::cos(end));
  const QPointF ahead(std::cos(end), std::sin(end));  // clockwise tangent
  const QPointF out(std::sin(end), -std::cos(end));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Qt::NoPen);
  p.setBrush(kGreen);
  p.drawPolygon(QPolygonF({at + ahead * 5.0, at + out * 4.2, at - out * 4.2}));
  p.end();
  return ToSixteenColours(image);
}

QImage GlyphOk() {
  QImage image = Blank(16, 16);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(kGreen, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.drawPolyline(QPolygon({QPoint(2, 8), QPoint(6, 12), QPoint(13, 3)}));
  p.setPen(QPen(kLime, 1));
  p.drawPolyline(QPolygon({QPoint(2, 7), QPoint(6, 11), QPoint(13, 2)}));
  p.end();
  return ToSixteenColours(image);
}

QImage GlyphArrow(bool pointsRight) {
  QImage image = Blank(16, 16);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  if (!pointsRight) {
    p.translate(16, 0);
    p.scale(-1, 1);
  }
  p.setPen(QPen(kNavy, 1));
  p.setBrush(kBlue);
  p.drawPolygon(QPolygon({QPoint(1, 6), QPoint(8, 6), QPoint(8, 2), QPoint(14, 8), QPoint(8, 14),
                          QPoint(8, 10), QPoint(1, 10)}));
  p.setPen(QPen(kAqua, 1));
  p.drawLine(2, 7, 8, 7);
  p.end();
  return ToSixteenColours(image);
}

// A sheet with table lines and a double chevron: the lower half of the Azimuth window
// opened (DOWN) or closed.
QImage GlyphTable(bool down) {
  QImage image = Blank(32, 32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(kGray, 1));
  p.setBrush(kGray);
  p.drawRect(5, 3, 17, 22);
  p.setPen(QPen(kNavy, 1));
  p.setBrush(kWhite);
  p.drawRect(3, 1, 17, 22);
  p.setPen(QPen(kTeal, 1));
  for (int y = 6; y <= 20; y += 4) p.drawLine(5, y, 18, y);
  p.drawLine(9, 3, 9, 21);
  p.setPen(QPen(kRed, 1));
  p.drawLine(5, 4, 18, 4);
  const QColor fill = down ? kGreen : kMaroon;
  const QColor light = down ? kLime : kRed;
  for (int k = 0; k < 2; ++k) {
    const int dir = down ? 1 : -1;
    const int y0 = down ? 16 + 7 * k : 29 - 7 * k;  // the arms' open end
    p.setPen(QPen(fill, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPolyline(QPolygon({QPoint(18, y0), QPoint(24, y0 + 6 * dir), QPoint(30, y0)}));
    p.setPen(QPen(light, 1));
    p.drawLine(QPoint(18, y0 - dir), QPoint(24, y0 + 5 * dir));
  }
  p.end();
  return ToSixteenColours(image);
}

// The program's icon in the palette, for the About description: the globe under a grid
// sheet, as the SVG drawing of gridwright/forms/icons shows it.
QImage IconGridwright(int size) {
  QImage image = Blank(size, size);
  const double s = size / 32.0;
  TGlobeLook look;
  look.zoneStrip = false;
  DrawGlobe(image, 13 * s, 13 * s, 12.5 * s, look, 30 * kDeg);
  const QRectF sheet(14 * s, 14 * s, 16 * s, 16 * s);
  Shade(image, [&](double x, double y) -> QColor {
    if (!sheet.contains(x, y)) return QColor();
    const double u = x - sheet.left(), v = y - sheet.top();
    if (u < 1 || v < 1 || u > sheet.width() - 1 || v > sheet.height() - 1) return kBlack;
    const double cellSize = 5 * s;
    if (std::fmod(u, cellSize) < 1 || std::fmod(v, cellSize) < 1) return kRed;
    return kYellow;
  });
  return ToSixteenColours(image);
}

// ---- About box: the description -------------------------------------------------------

void DrawRtlLine(QPainter& p, const QRectF& rect, const QString& text, const QFont& font,
                 const QColor& color, Qt::Alignment align = Qt::AlignRight) {
  p.setFont(font);
  p.setPen(color);
  QTextOption option(align | Qt::AlignVCenter);
  option.setTextDirection(Qt::RightToLeft);
  option.setWrapMode(QTextOption::NoWrap);
  p.drawText(rect, text, option);
}

QImage AboutDescription(const QImage& icon) {
  QImage image(443, 294, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  QLinearGradient paper(0, 0, 0, 294);
  paper.setColorAt(0, QColor(0xFD, 0xFA, 0xF1));
  paper.setColorAt(1, QColor(0xF1, 0xE8, 0xD2));
  p.fillRect(image.rect(), paper);
  p.setPen(QPen(QColor(0x1F, 0x3B, 0x6E), 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(3, 3, 437, 288));
  p.setPen(QPen(QColor(0x8C, 0x6D, 0x2F), 1));
  p.drawRect(QRectF(7.5, 7.5, 428, 279));

  const QColor ink(0x22, 0x22, 0x22);
  const QColor navy(0x1F, 0x3B, 0x6E);
  const QColor accent(0x8C, 0x2F, 0x1F);
  QFont title;
  title.setFamilies({QStringLiteral("Noto Naskh Arabic")});
  title.setPixelSize(25);
  title.setBold(true);
  QFont latinTitle;
  latinTitle.setFamilies({QStringLiteral("Noto Sans")});
  latinTitle.setPixelSize(15);
  latinTitle.setBold(true);
  QFont body;
  body.setFamilies({QStringLiteral("Noto Naskh Arabic"), QStringLiteral("Noto Sans")});
  body.setPixelSize(14);
  QFont bodyBold = body;
  bodyBold.setBold(true);

  // Heading: the icon at the left, the name in Persian at the right, in Latin below it.
  p.drawImage(QRect(22, 20, 48, 48), icon.scaled(48, 48, Qt::KeepAspectRatio, Qt::FastTransformation));
  DrawRtlLine(p, QRectF(80, 14, 340, 40), QString::fromUtf8(gridwright::kAboutTitle), title, navy);
  p.setFont(latinTitle);
  p.setPen(navy);
  p.drawText(QRectF(80, 50, 340, 20), Qt::AlignRight | Qt::AlignVCenter, QString::fromLatin1(gridwright::kAboutLatinTitle));
  DrawRtlLine(p, QRectF(24, 74, 396, 26), QString::fromUtf8(gridwright::kAboutSubtitle), bodyBold, accent);
  p.setPen(QPen(QColor(0x8C, 0x6D, 0x2F), 1));
  p.drawLine(QPointF(24, 104), QPointF(420, 104));

  double y = 110;
  for (const char* line : gridwright::kAboutLines) {
    DrawRtlLine(p, QRectF(24, y, 396, 24), QString::fromUtf8(line), body, ink);
    y += 24;
  }
  p.end();
  return image;
}

// ---- About box: the landscape picture -------------------------------------------------

// A small deterministic random generator, so that the picture is the same on every run.
class TRandom {
 public:
  explicit TRandom(uint32_t seed) : state_(seed) {}
  double Next() {  // in [0, 1)
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) / 16777216.0;
  }

 private:
  uint32_t state_;
};

// A mountain ridge by midpoint displacement: heights at 2^levels + 1 points.
std::vector<double> Ridge(TRandom& random, int levels, double roughness, double first, double last) {
  const int n = (1 << levels) + 1;
  std::vector<double> h(static_cast<size_t>(n));
  h.front() = first;
  h.back() = last;
  double amplitude = 1;
  for (int step = n - 1; step > 1; step /= 2) {
    for (int i = step / 2; i < n; i += step) {
      const double mid = (h[static_cast<size_t>(i - step / 2)] + h[static_cast<size_t>(i + step / 2)]) / 2;
      h[static_cast<size_t>(i)] = mid + (random.Next() * 2 - 1) * amplitude;
    }
    amplitude *= roughness;
  }
  return h;
}

QPainterPath RidgePath(const std::vector<double>& h, double width, double base, double scale,
                       double bottom) {
  QPainterPath path;
  const double dx = width / static_cast<double>(h.size() - 1);
  path.moveTo(0, bottom);
  for (size_t i = 0; i < h.size(); ++i) path.lineTo(static_cast<double>(i) * dx, base - h[i] * scale);
  path.lineTo(width, bottom);
  path.closeSubpath();
  return path;
}

QImage AboutLandscape() {
  const int w = 640, h = 480;
  QImage image(w, h, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  TRandom random(20240611u);

  // Evening sky with the sun low in the west.
  QLinearGradient sky(0, 0, 0, 330);
  sky.setColorAt(0.0, QColor(0x1B, 0x2A, 0x55));
  sky.setColorAt(0.45, QColor(0x4A, 0x6F, 0xA5));
  sky.setColorAt(0.8, QColor(0xE9, 0xA8, 0x6B));
  sky.setColorAt(1.0, QColor(0xF6, 0xD3, 0x8E));
  p.fillRect(0, 0, w, 330, sky);
  QRadialGradient glow(QPointF(130, 262), 190);
  glow.setColorAt(0, QColor(255, 236, 180, 220));
  glow.setColorAt(0.2, QColor(255, 210, 140, 110));
  glow.setColorAt(1, QColor(255, 190, 120, 0));
  p.fillRect(0, 0, w, 330, glow);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 247, 222));
  p.drawEllipse(QPointF(130, 262), 16, 16);

  // Three ranges, the far one pale, with a snow-capped cone in the middle range.
  {
    const auto far = Ridge(random, 7, 0.55, 0.2, 0.4);
    p.setBrush(QColor(0x8E, 0x8F, 0xB6));
    p.drawPath(RidgePath(far, w, 300, 40, h));
  }
  {
    // A volcano: a cone with a broad base, roughened a little.
    QPainterPath cone;
    cone.moveTo(190, 365);
    auto noise = Ridge(random, 6, 0.5, 0, 0);
    const int n = static_cast<int>(noise.size());
    for (int i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / (n - 1);
      const double x = 190 + t * 420;
      const double peak = 1 - std::abs(t - 0.5) * 2;  // 0 at the feet, 1 at the top
      const double height = std::pow(std::max(0.0, peak), 1.7) * 205 + noise[static_cast<size_t>(i)] * 4;
      cone.lineTo(x, 365 - std::min(height, 196.0));
    }
    cone.lineTo(610, 365);
    cone.closeSubpath();
    QLinearGradient rock(0, 180, 0, 340);
    rock.setColorAt(0, QColor(0x6D, 0x62, 0x78));
    rock.setColorAt(1, QColor(0x4B, 0x47, 0x60));
    p.setBrush(rock);
    p.drawPath(cone);
    // Snow above a ragged line.
    p.save();
    p.setClipPath(cone);
    QPainterPath snow;
    snow.moveTo(300, 0);
    auto snowLine = Ridge(random, 5, 0.6, 0, 0);
    for (size_t i = 0; i < snowLine.size(); ++i) {
      const double t = static_cast<double>(i) / static_cast<double>(snowLine.size() - 1);
      snow.lineTo(300 + t * 240, 222 + snowLine[i] * 10 + std::abs(t - 0.5) * 24);
    }
    snow.lineTo(540, 0);
    snow.closeSubpath();
    QLinearGradient white(380, 180, 470, 240);
    white.setColorAt(0, QColor(0xFF, 0xF4, 0xE8));
    white.setColorAt(1, QColor(0xC9, 0xC3, 0xD6));
    p.setBrush(white);
    p.drawPath(snow);
    p.restore();
  }
  {
    const auto near = Ridge(random, 7, 0.6, 0.3, 0.6);
    QLinearGradient hills(0, 290, 0, 380);
    hills.setColorAt(0, QColor(0x5C, 0x4E, 0x45));
    hills.setColorAt(1, QColor(0x3C, 0x33, 0x2E));
    p.setBrush(hills);
    p.drawPath(RidgePath(near, w, 352, 34, h));
  }
  // The plain, warm in the evening light.
  QLinearGradient plain(0, 350, 0, h);
  plain.setColorAt(0, QColor(0x9C, 0x7A, 0x4F));
  plain.setColorAt(1, QColor(0x5E, 0x45, 0x2B));
  p.setBrush(plain);
  p.drawRect(QRectF(0, 360, w, h - 360));
  {
    const auto edge = Ridge(random, 7, 0.5, 0, 0);
    p.drawPath(RidgePath(edge, w, 362, 3, 370));
  }

  // A survey instrument on its tripod in the foreground.
  const QColor dark(0x1E, 0x1A, 0x17);
  const QColor metal(0x3A, 0x3A, 0x3F);
  const QPointF head(470, 338);
  p.setPen(QPen(QColor(0x7A, 0x52, 0x2A), 6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(head, QPointF(420, 462));
  p.drawLine(head, QPointF(520, 462));
  p.drawLine(head, QPointF(478, 470));
  p.setPen(QPen(dark, 2));
  p.drawLine(QPointF(445, 400), QPointF(496, 400));
  p.setPen(Qt::NoPen);
  p.setBrush(metal);
  p.drawRoundedRect(QRectF(448, 326, 44, 14), 3, 3);  // tribrach
  p.setBrush(QColor(0xC8, 0xA4, 0x2A));
  p.drawRoundedRect(QRectF(452, 282, 36, 46), 5, 5);  // standards
  p.setBrush(dark);
  p.drawRoundedRect(QRectF(440, 290, 60, 18), 7, 7);  // telescope
  p.setBrush(QColor(0x9F, 0xC4, 0xE0));
  p.drawEllipse(QPointF(441, 299), 4, 8);              // objective lens
  p.setBrush(metal);
  p.drawEllipse(QPointF(470, 316), 6, 6);              // horizontal circle knob
  // A ranging pole far out on the plain.
  p.setPen(QPen(QColor(0xD8, 0x2A, 0x1F), 3));
  p.drawLine(QPointF(206, 352), QPointF(206, 378));
  p.setPen(QPen(QColor(0xF4, 0xF0, 0xE6), 3));
  for (int k = 0; k < 3; ++k) p.drawLine(QPointF(206, 355 + 8 * k), QPointF(206, 358 + 8 * k));
  p.end();

  // A little film grain.
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const int g = static_cast<int>((random.Next() - 0.5) * 8);
      const QRgb c = line[x];
      line[x] = qRgb(std::clamp(qRed(c) + g, 0, 255), std::clamp(qGreen(c) + g, 0, 255),
                     std::clamp(qBlue(c) + g, 0, 255));
    }
  }
  return image;
}

bool Save(const QImage& image, const QString& dir, const char* name) {
  const QString path = QDir(dir).filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
  if (!image.save(path, "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

// The families the pictures are drawn in, from the system's fonts (Debian's
// fonts-noto-core), so that the same fonts give the same files.
bool HaveFonts() {
  bool ok = true;
  for (const char* family : {"Noto Sans", "Noto Naskh Arabic"}) {
    if (!QFontDatabase::hasFamily(QString::fromLatin1(family))) {
      std::fprintf(stderr, "the font family %s is missing (Debian package fonts-noto-core)\n", family);
      ok = false;
    }
  }
  return ok;
}

}  // namespace

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: gridwright-pictures REPOSITORY_ROOT\n");
    return 2;
  }
  const QDir root(QString::fromLocal8Bit(argv[1]));
  if (!HaveFonts()) return 1;
  const QString out = root.filePath(QStringLiteral("gridwright/forms/images"));
  QDir().mkpath(out);

  bool ok = true;
  ok &= Save(GlyphUtm(32), out, "glyph-utm");
  ok &= Save(GlyphLambert(32), out, "glyph-lambert");
  ok &= Save(GlyphTm(32), out, "glyph-tm");
  ok &= Save(GlyphAzimuth(32), out, "glyph-azimuth");
  ok &= Save(GlyphExit(32), out, "glyph-exit");
  ok &= Save(GlyphUtm(16), out, "menu-utm");
  ok &= Save(GlyphLambert(16), out, "menu-lambert");
  ok &= Save(GlyphTm(16), out, "menu-tm");
  ok &= Save(GlyphRetry(), out, "retry");
  ok &= Save(GlyphOk(), out, "ok");
  ok &= Save(GlyphArrow(true), out, "arrow-forward");
  ok &= Save(GlyphArrow(false), out, "arrow-inverse");
  ok &= Save(GlyphTable(true), out, "table-open");
  ok &= Save(GlyphTable(false), out, "table-close");
  ok &= Save(AboutDescription(IconGridwright(48)), out, "about-description");
  ok &= Save(AboutLandscape(), out, "about-photograph");
  return ok ? 0 : 1;
}
