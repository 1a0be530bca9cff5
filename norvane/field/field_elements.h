// The field elements derived from the north, east and down components of the field:
// the one rule shared by the field models and the field samplers.
#pragma once

namespace norvane {

// Horizontal and total intensity (nT), inclination and declination (radians).
struct FieldElements {
  double horizontal;
  double total;
  double inclination;  // positive downward
  double declination;  // positive east of north
};

// Derives the elements from X (north), Y (east) and Z (down), nT. The angles are the
// undefined marker kUndefinedAngle when they cannot be determined: both when F < 1e-4 nT,
// the declination when H < 1e-4 nT. The declination is the half-angle form
// 2 atan2(Y, H + X), except where the field points so nearly south that H + X < 200 nT:
// there the half-angle form loses accuracy and the declination is atan2(Y, X).
FieldElements DeriveFieldElements(double x, double y, double z);

// The declination and the total intensity alone, as DeriveFieldElements gives them (the
// same bits), for a caller that needs no more: a picture of the field.
struct DeclinationAndTotal {
  double declination;
  double total;
};
DeclinationAndTotal DeriveDeclinationAndTotal(double x, double y, double z);

}  // namespace norvane
