// The inverse orthographic projection of the globe view: the geographic point under a
// view pixel, and the pixel of a plate carree picture that shows it.
#pragma once

#include "field_synthesis.h"

namespace norvane {

struct GeographicPoint {
  double longitude;  // radians, east positive; atan2's range shifted by the centre
  double latitude;   // radians, north positive
};

// The point under the view point at offset I right of and J above the centre of a globe
// of RADIUS pixels centred on (LONGITUDE0, LATITUDE0) (radians); valid when
// I^2 + J^2 < RADIUS^2:
//   v = sqrt(R^2 - i^2 - j^2),
//   longitude = atan2(v cos phi0 - j sin phi0, -i) + lambda0 - pi/2,
//   latitude = asin((j cos phi0 + v sin phi0) / R).
// The longitude is not wrapped (it lies within lambda0 - 3pi/2 .. lambda0 + pi/2). The
// sine of the latitude is held within -1..1: rounding can carry it a little beyond when
// the point lies on the line of sight through the pole.
GeographicPoint viewToGeographic(int radius, double longitude0, double latitude0, int i, int j);

// The same with v taken in single precision, as the click on the globe computes it.
GeographicPoint viewToGeographicSingle(int radius, double longitude0, double latitude0, int i, int j);

// viewToGeographic with the centre's sine and cosine taken once, for the loop over the
// pixels; gives the same numbers.
class GlobeProjection {
 public:
  GlobeProjection(int radius, double longitude0, double latitude0);
  GeographicPoint operator()(int i, int j) const;

  // The point under (I, J) as operator() gives it (POINT, the same numbers), and the
  // sines and cosines of its latitude and longitude from the projection's own algebra
  // (TRIG, latitude and longitude not wrapped): with p = (-i, v cos phi0 - j sin phi0)
  // the point's distance from the axis, cos(latitude) = |p| / R, and the longitude's
  // cosine and sine are those of p's direction turned by lambda0 - pi/2. They agree with
  // the sines and cosines of POINT's angles to rounding.
  void project(int i, int j, GeographicPoint& point, PointTrigonometry& trig) const;

 private:
  int radius_;
  double longitude0_;
  double sinLatitude0_;
  double cosLatitude0_;
  double sinLongitude0_;
  double cosLongitude0_;
};

// A longitude brought into -pi..pi: above pi 2pi is subtracted, below -pi it is added.
double WrapGlobeLongitude(double longitude);

// The column of a picture WIDTH pixels wide that shows LONGITUDE (radians, -pi..pi):
// trunc((lambda - pi) * W / (2 pi) + W), brought into 0..W-1 by whole turns.
int PictureColumn(double longitude, int width);

// The row of a picture HEIGHT pixels high that shows LATITUDE (radians):
// trunc(H - (phi - pi/2) * H / pi), brought into 0..H-1 by adding or subtracting H.
int PictureRow(double latitude, int height);

}  // namespace norvane
