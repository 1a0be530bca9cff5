// TForm3: the Lambert conformal conic calculator window.
#pragma once

#include "FormKit.h"

namespace gridwright {

class TForm3 : public TCalcForm {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 461;
  static constexpr int kClientHeight = 302;

  TForm3();
};

}  // namespace gridwright
