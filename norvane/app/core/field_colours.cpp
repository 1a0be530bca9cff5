/*
 * Maps a declination or a total intensity linearly to a position on a 62-colour ramp. The two band
 * functions cut that position to a valid ramp index, while the position functions and their
 * inverses leave it unclamped, so that a legend can place values between bands. Each scale is
 * written out in three formulas, which must change together or the legend no longer matches the
 * skin.
 */
#include "field_colours.h"

#include <numbers>

namespace norvane {

namespace {

// Components must lie in 0 to 255: nothing is masked, so a larger one would spill into its
// neighbour.
constexpr std::uint32_t C(int r, int g, int b) {
  return (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b);
}

// Clamps before the conversion, so that no value (a NaN included) overflows the int.
int Band(double index) {
  // The negated test is also true for a NaN, which index < 0.0 would let through to the cast.
  if (!(index >= 0.0)) return 0;
  if (index >= kRampSize - 1) return kRampSize - 1;
  return static_cast<int>(index);
}

}  // namespace

const std::array<std::uint32_t, kRampSize> kFieldRamp = {
    C(236, 8, 184),   C(228, 16, 192),  C(220, 24, 200),  C(212, 28, 208),  C(204, 28, 216),
    C(196, 28, 224),  C(184, 28, 232),  C(164, 28, 236),  C(148, 28, 236),  C(132, 28, 236),
    C(112, 28, 236),  C(92, 28, 236),   C(72, 28, 236),   C(48, 28, 236),   C(32, 28, 236),
    C(24, 52, 236),   C(20, 84, 236),   C(16, 116, 236),  C(12, 132, 236),  C(12, 148, 232),
    C(12, 156, 224),  C(12, 172, 212),  C(12, 188, 196),  C(12, 196, 176),  C(16, 204, 156),
    C(20, 208, 140),  C(24, 216, 116),  C(28, 224, 28),   C(28, 228, 28),   C(28, 232, 28),
    C(28, 232, 28),   C(52, 232, 28),   C(84, 228, 28),   C(116, 224, 28),  C(136, 224, 28),
    C(160, 220, 24),  C(180, 216, 24),  C(200, 212, 20),  C(216, 208, 16),  C(220, 204, 12),
    C(224, 196, 12),  C(228, 192, 12),  C(232, 192, 12),  C(236, 184, 12),  C(236, 172, 12),
    C(236, 156, 12),  C(236, 136, 12),  C(236, 116, 12),  C(236, 108, 12),  C(236, 100, 12),
    C(236, 96, 12),   C(236, 88, 12),   C(236, 80, 12),   C(236, 72, 12),   C(236, 64, 12),
    C(236, 56, 12),   C(236, 52, 12),   C(240, 44, 12),   C(244, 36, 12),   C(244, 32, 12),
    C(248, 28, 12),   C(252, 24, 12),
};

int DeclinationBand(double declination) {
  // Adding 31 before the cut keeps the bands beside zero equally wide: -0.5 degrees gives 30.47,
  // band 30.
  const double index = declination * 96 / (std::numbers::pi / 2) + 31;
  return Band(index);
}

int IntensityBand(double total) { return Band((total - 30000) * 62 / 30000); }

// 96 bands to a quarter turn: 0.9375 degrees each.
double DeclinationBandPosition(double degrees) { return degrees * 96 / 90 + 31; }
double IntensityBandPosition(double total) { return (total - 30000) * 62 / 30000; }
// Position 61 gives 28.125 degrees, position 1 gives -28.125.
double DeclinationAtBandPosition(double position) { return (position - 31) * 90 / 96; }
double IntensityAtBandPosition(double position) { return 30000 + position * 30000 / 62; }

}  // namespace norvane
