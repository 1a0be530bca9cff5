#include "LambertForm.h"

namespace gridwright {

TForm3::TForm3()
    : TCalcForm("Form3", QStringLiteral("Lambert  Projection"), kClientWidth, kClientHeight,
                Glyph(QStringLiteral("glyph-lambert"))) {
  move(269, 64);
}

}  // namespace gridwright
