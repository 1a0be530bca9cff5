#include "magnet2.h"

#include <algorithm>

#include "model_catalogue.h"

namespace norvane {

magnet2::magnet2(float evaluationDate, double pointLongitude, double pointLatitude, double pointElevation,
                 std::wstring* ownerMessage, Catalogue catalogue)
    : magnet1(ownerMessage) {
  load(*SelectModel(ModelKind::extrapolated, evaluationDate, catalogue));
  date = evaluationDate;
  longitude = pointLongitude;
  latitude = pointLatitude;
  elevation = pointElevation;
  evaluate(ownerMessage);
}

void magnet2::prepareCoefficients() {
  const int mainN = std::clamp(mainDegree, 0, 12);
  const int svN = std::clamp(svDegree, 0, 12);
  const int mainCount = mainN * (mainN + 2);
  const int svCount = svN * (svN + 2);
  // Years from the epoch, single precision like the date.
  const float years = date - epoch;
  // Coefficients above the secular variation's degree keep their epoch values; secular
  // variation above the main field's degree starts from zero.
  for (int i = svCount; i < mainCount; ++i) coefficients[i] = mainCoefficients[i];
  for (int i = mainCount; i < svCount; ++i) coefficients[i] = years * secondCoefficients[i];
  for (int i = 0; i < std::min(mainCount, svCount); ++i)
    coefficients[i] = mainCoefficients[i] + years * secondCoefficients[i];
  degree = std::max(mainN, svN);
}

}  // namespace norvane
