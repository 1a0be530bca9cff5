#include "AzimuthForm.h"

namespace gridwright {

TForm6::TForm6()
    : TCalcForm("Form6", QStringLiteral("Azimuth"), kClientWidth, kShortClientHeight,
                Glyph(QStringLiteral("glyph-azimuth"))) {
  move(269, 64);
}

}  // namespace gridwright
