/*
 * Draws text by looking each character up in a table of glyph pictures and setting a square of
 * pixels for each '#' in them. A character without a glyph draws nothing but still takes its cell,
 * so PixelTextWidth() can work from the number of characters alone. Clipping is left to
 * PixelBuffer::set(), so a text may start or end outside the buffer.
 */
#include "pixel_font.h"

namespace norvane {

namespace {

// The rows run from top to bottom. Each string must have kGlyphWidth characters, since
// DrawPixelText() reads that many without looking for the string's end.
struct Glyph {
  char32_t code;
  const char* rows[kGlyphHeight];  // '#' set, '.' clear, kGlyphWidth each
};

// Drawn after the dot-matrix characters of the common 5 x 7 display controllers.
constexpr Glyph kGlyphs[] = {
    {U'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {U'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {U'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {U'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {U'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {U'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {U'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {U'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {U'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {U'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {U' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
    {U'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {U'-', {".....", ".....", ".....", ".###.", ".....", ".....", "....."}},
    {U'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {U'(', {"...#.", "..#..", ".#...", ".#...", ".#...", "..#..", "...#."}},
    {U')', {".#...", "..#..", "...#.", "...#.", "...#.", "..#..", ".#..."}},
    {U'<', {"...#.", "..#..", ".#...", "#....", ".#...", "..#..", "...#."}},
    {U'>', {".#...", "..#..", "...#.", "....#", "...#.", "..#..", ".#..."}},
    {U'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {U'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {U'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {U'n', {".....", ".....", "#.##.", "##..#", "#...#", "#...#", "#...#"}},
    {U'\u00B0', {".##..", "#..#.", "#..#.", ".##..", ".....", ".....", "....."}},
    {U'\u2265', {"#....", ".##..", "...##", ".##..", "#....", ".....", "#####"}},
};

// The search goes through the table from its start, so new glyphs can be added at any place in it.
const Glyph* GlyphOf(char32_t code) {
  for (const Glyph& glyph : kGlyphs)
    if (glyph.code == code) return &glyph;
  return nullptr;
}

}  // namespace

bool HasPixelGlyph(char32_t code) { return GlyphOf(code) != nullptr; }

int PixelTextWidth(std::u32string_view text, int scale) {
  // Three characters at scale 2 take 3 * 6 * 2 - 2 = 34 pixels. The empty text is a case of its
  // own because the formula would give it a negative width.
  return text.empty() ? 0 : static_cast<int>(text.size()) * kGlyphAdvance * scale - scale;
}

void DrawPixelText(const PixelBuffer& buffer, int x, int y, std::u32string_view text, std::uint32_t colour, int scale) {
  // A scale of 0 or less would leave every square without pixels.
  if (scale < 1) scale = 1;
  for (char32_t code : text) {
    if (const Glyph* glyph = GlyphOf(code)) {
      for (int row = 0; row < kGlyphHeight; ++row)
        for (int column = 0; column < kGlyphWidth; ++column) {
          // Clear pixels are skipped, not painted, so what lies behind the text shows through.
          if (glyph->rows[row][column] != '#') continue;
          // One glyph pixel becomes a square: at scale 3 the pixel in column 2 covers x + 6 to x +
          // 8.
          for (int dy = 0; dy < scale; ++dy)
            for (int dx = 0; dx < scale; ++dx)
              buffer.set(x + column * scale + dx, y + row * scale + dy, colour);
        }
    }
    x += kGlyphAdvance * scale;
  }
}

}  // namespace norvane
