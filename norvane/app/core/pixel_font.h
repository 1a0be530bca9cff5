// A small bitmap font for text drawn into the globe view's pixel buffer (the field skins'
// legend), so that the window and norvane-cli render draw the same pixels without a font
// engine: glyphs of 5 x 7 pixels on a cell 6 pixels wide, each pixel a SCALE x SCALE
// square.
//
// It holds the characters the legend writes: the digits, the blank, + - . ( ) < > and the
// letters D F T n, with the degree sign U+00B0 and the sign U+2265 (greater than or
// equal to). Any other character is drawn as a blank cell.
#pragma once

#include <cstdint>
#include <string_view>

#include "pixel_buffer.h"

namespace norvane {

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;
inline constexpr int kGlyphAdvance = 6;  // the glyph and one blank column

// Whether the font has a glyph for CODE (a Unicode code point).
bool HasPixelGlyph(char32_t code);

// The width in pixels of TEXT (code points) at SCALE: the cells of its characters less
// the blank column after the last; 0 for an empty text.
int PixelTextWidth(std::u32string_view text, int scale);

// Draws TEXT with its top-left corner at (X, Y) in COLOUR at SCALE (at least 1); only the
// glyphs' set pixels are written, and pixels outside BUFFER are left out.
void DrawPixelText(const PixelBuffer& buffer, int x, int y, std::u32string_view text, std::uint32_t colour, int scale);

}  // namespace norvane
