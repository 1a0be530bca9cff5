// TForm6: the Azimuth window (the direction from point i to point j, the Qibla with j
// at the Kaaba, relative to true and to magnetic north).
#pragma once

#include "FormKit.h"

namespace gridwright {

class TForm6 : public TCalcForm {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 483;
  static constexpr int kClientHeight = 583;
  // Client height of the short window, which shows only the upper group box.
  static constexpr int kShortClientHeight = 318;

  TForm6();
};

}  // namespace gridwright
