// The colours of the field skins: a ramp of 62 colours from magenta through blue, cyan
// and green to yellow, orange and red, and the band of the ramp for a declination or a
// total intensity.
#pragma once

#include <array>
#include <cstdint>

namespace norvane {

inline constexpr int kRampSize = 62;

// The ramp's colours as 24-bit 0xRRGGBB, index 0 (magenta) to 61 (red).
extern const std::array<std::uint32_t, kRampSize> kFieldRamp;

// The band of DECLINATION (radians): trunc(D * 96 / (pi/2) + 31) within 0..61, so one
// band per 15/16 degree, 31 for 0 <= D < 0.9375 deg, 61 from 28.125 deg, 0 below
// -28.125 deg. The undefined-angle marker of the field model falls in band 61.
int DeclinationBand(double declination);

// The band of TOTAL intensity (nT): trunc((F - 30000) * 62 / 30000) within 0..61, so one
// band per 483.9 nT, 0 below about 30484 nT, 61 from about 59516 nT.
int IntensityBand(double total);

// Where the bands lie, for a legend: the band position of a declination in DEGREES,
// DEGREES / 0.9375 + 31, and of a total intensity TOTAL (nT), (F - 30000) * 62 / 30000; a
// value lies in the band of its position's whole part (clamped to 0..61). And back: the
// value at which band position P begins.
double DeclinationBandPosition(double degrees);
double IntensityBandPosition(double total);
double DeclinationAtBandPosition(double position);
double IntensityAtBandPosition(double position);

// The colour of a field-skin pixel: the picture's colour exclusive-or the ramp colour
// of BAND, so that the white lines of the outline picture show the complement.
inline std::uint32_t FieldPixel(std::uint32_t pictureColour, int band) {
  return 0xFF000000u | ((pictureColour ^ kFieldRamp[band]) & 0x00FFFFFFu);
}

}  // namespace norvane
