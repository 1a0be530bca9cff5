/*
 * Builds a fixed-size, non-modal window whose constructor does nearly all the work: it scales
 * design coordinates through one units object, places the child widgets, wires the clicks and
 * centres the window. Clicks on the panel and on the version label go through TFormEvents to two
 * handlers that both reveal a photograph hidden at construction. The OK button uses an ordinary Qt
 * signal and only hides the window.
 */
#include "AboutBox.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "AboutText.h"
#include "FormNames.h"
#include "GridwrightIcon.h"

namespace gridwright {

namespace {

// A panel with a lowered outer and a raised inner bevel.
class TPanel : public QFrame {
 public:
  using QFrame::QFrame;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QColor dark = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    // Draws a one-pixel frame just inside r. The bottom and right lines come second, so their
    // colour wins at the two corners shared with the top and left lines.
    auto bevel = [&](QRect r, const QColor& topLeft, const QColor& bottomRight) {
      painter.setPen(topLeft);
      painter.drawLine(r.topLeft(), r.topRight());
      painter.drawLine(r.topLeft(), r.bottomLeft());
      painter.setPen(bottomRight);
      painter.drawLine(r.bottomLeft(), r.bottomRight());
      painter.drawLine(r.topRight(), r.bottomRight());
    };
    const QRect outer = rect();
    bevel(outer, dark, light);
    // One pixel further in with the colours swapped: for a 483 by 417 panel the outer ring runs
    // from (0, 0) to (482, 416), this one from (1, 1) to (481, 415).
    bevel(outer.adjusted(1, 1, -1, -1), light, dark);
  }
};

}  // namespace

TAboutBox::TAboutBox() : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QStringLiteral("About"));
  setWindowIcon(GridwrightIcon());
  setModal(false);
  // Qt leaves this window out when it decides whether the last window has closed and the
  // application should quit.
  setAttribute(Qt::WA_QuitOnClose, false);
  const TFormUnits units = UnitsOf(this);
  setFixedSize(units.Size(kClientWidth, kClientHeight));

  Panel1 = new TPanel(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(units.Rect(6, 0, 483, 417));

  // The description at its natural size in design pixels, so that it grows with the
  // window's units.
  Image2 = new QLabel(Panel1);
  Image2->setObjectName(QStringLiteral("Image2"));
  Image2->setGeometry(units.Rect(24, 8, 441, 297));
  Image2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  const QPixmap description = Picture(QStringLiteral("about-description"));
  Image2->setPixmap(units.Scale() == 1.0
                        ? description
                        : description.scaled(units.Size(description.width(), description.height()),
                                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation));

  // What the picture says, for screen readers.
  QStringList described = {QString::fromUtf8(kAboutSubtitle)};
  for (const char* line : kAboutLines) described << QString::fromUtf8(line);
  SetAccessibleName(Image2, QString::fromUtf8(kAboutTitle) + QStringLiteral(" (") +
                                QString::fromLatin1(kAboutLatinTitle) + QStringLiteral(")"),
                    described.join(QLatin1Char('\n')));

  Image1 = new QLabel(Panel1);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(units.Rect(333, 304, 145, 110));
  Image1->setAlignment(Qt::AlignCenter);
  // Needs the geometry set above, since it fits the picture to the label's size. In a 145 by 110
  // label a square picture becomes 110 by 110, and the alignment centres it.
  Image1->setPixmap(Picture(QStringLiteral("about-photograph"))
                        .scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  // An explicit hide keeps the label hidden when Qt shows the dialog with its other children.
  Image1->hide();
  SetAccessibleName(Image1, QStringLiteral("Photograph"));

  Label1 = AddLabel(Panel1, "Label1", 104, 366,
                    QStringLiteral("Product Name : Gridwright  ( Utm .. Azimuth  )"));
  // Kept clear of the photograph's corner when it is shown.
  QFont tight = Label1->font();
  tight.setLetterSpacing(QFont::AbsoluteSpacing, -0.25);
  Label1->setFont(tight);
  // The label must be measured again because the letter spacing changed its text width.
  Label1->adjustSize();
  Version = AddLabel(Panel1, "Version", 104, 388, QStringLiteral("Version :  1, 2"));

  OKButton = AddButton(this, "OKButton", 231, 420, 75, kButtonHeight, QStringLiteral("OK"));
  OKButton->setAutoDefault(true);
  OKButton->setDefault(true);
  SetAccessibleName(OKButton, QStringLiteral("OK"), QStringLiteral("Closes the About box"));

  auto* events = new TFormEvents(this);
  events->SetDefaultButton(OKButton);
  events->OnClick(Panel1, [this] { Panel1Click(); });
  events->OnClick(Version, [this] { VersionClick(); });
  events->Install();
  connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);

  // Without a primary screen the position is left to the window system.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
}

void TAboutBox::ShowPhotograph() { Image1->show(); }
void TAboutBox::Panel1Click() { ShowPhotograph(); }
void TAboutBox::VersionClick() { ShowPhotograph(); }
// The photograph's own visibility is untouched, so once revealed it is still there when this same
// object is shown again.
void TAboutBox::OKButtonClick() { hide(); }

}  // namespace gridwright
