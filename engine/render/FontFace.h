#pragma once
// One font file opened with FreeType and shaped with HarfBuzz: the
// advances interface text is measured with while drawing is on, and the
// glyph masks it is drawn with, cached by glyph and pixel size.
//
// The default face is the Korean-capable font the build names (fonts-nanum);
// every text draws with it, whatever font resource its widget names, since
// the built-in font resources carry no outlines.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class FontFace {
public:
  struct Glyph {
    int width { 0 }, height { 0 };
    // From the pen position on the baseline to the mask's top-left corner.
    int left { 0 }, top { 0 };
    std::vector<std::uint8_t> coverage;
  };
  struct Placed {
    const Glyph* glyph { nullptr };
    // Pen position of the glyph, in pixels from the run's start.
    float x { 0 };
    // Index into the shaped text's bytes of the character it came from.
    std::uint32_t cluster { 0 };
  };

  // Null, with a log line, when the file cannot be opened as a font.
  static std::unique_ptr<FontFace> open(const std::filesystem::path& file);
  // The build's font, opened once; null (logged once) when it is missing.
  static FontFace* defaultFace();
  ~FontFace();

  // The advance of one character in units of the font size (an "A" of a
  // 20-unit text is advance('A') * 20 wide).
  float advance(char32_t c);
  // Distance from the top of a line to its baseline, in units of the size.
  float ascent() const { return m_ascent; }

  // The glyphs of one line of text at a pixel size, in drawing order.
  const std::vector<Placed>& shape(std::string_view text, int pixelSize);

private:
  FontFace() = default;
  const Glyph* glyph(std::uint32_t index, int pixelSize);
  void setPixelSize(int pixelSize);

  struct Impl;
  std::unique_ptr<Impl> m_impl;
  float m_ascent { 0.8f };
  int m_pixelSize { 0 };
  std::unordered_map<char32_t, float> m_advances;
  std::unordered_map<std::uint64_t, Glyph> m_glyphs;
  std::vector<Placed> m_placed;
};

}  // namespace engine
