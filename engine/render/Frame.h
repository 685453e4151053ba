#pragma once
// A picture being drawn: RGBA pixels held in an SDL software surface (so a
// window can show it and a screenshot can save it), with a clip rectangle
// and the few raster operations the scene renderer needs. Pixel (0, 0) is
// the top-left corner; every operation blends over what is there.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

struct SDL_Surface;

namespace engine {

struct PixelRect {
  int x { 0 }, y { 0 }, width { 0 }, height { 0 };
  bool empty() const { return width <= 0 || height <= 0; }
  PixelRect intersect(PixelRect other) const;
  bool operator==(const PixelRect&) const = default;
};

// Straight (not premultiplied) 8-bit channels.
struct Rgba {
  std::uint8_t r { 255 }, g { 255 }, b { 255 }, a { 255 };
  bool operator==(const Rgba&) const = default;
};

// A source of pixels for a blit: tightly packed rows of 1 (alpha), 3 (RGB)
// or 4 (RGBA) bytes a pixel.
struct PixelSource {
  const std::uint8_t* pixels { nullptr };
  int width { 0 }, height { 0 };
  int channels { 4 };
  // Texture rows run bottom-up (row 0 is the picture's bottom).
  bool bottomUp { false };
};

// Where a blit reads and writes: a source rectangle in source pixels (its y
// counted from the top) drawn stretched over a destination rectangle in
// frame pixels, both fractional.
struct BlitArea {
  float sx { 0 }, sy { 0 }, sw { 0 }, sh { 0 };
  float dx { 0 }, dy { 0 }, dw { 0 }, dh { 0 };
};

class Frame {
public:
  // Null when the size is not positive or SDL cannot make the surface.
  static std::unique_ptr<Frame> create(int width, int height);
  ~Frame();
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;

  int width() const { return m_width; }
  int height() const { return m_height; }
  SDL_Surface* surface() const { return m_surface; }
  Rgba pixel(int x, int y) const;

  // Every later operation stays inside the clip (initially the whole frame).
  PixelRect clip() const { return m_clip; }
  void setClip(PixelRect clip);
  void resetClip() { m_clip = { 0, 0, m_width, m_height }; }

  // Sets every pixel, ignoring the clip.
  void clear(Rgba colour);
  void fill(PixelRect area, Rgba colour);
  // A frame of `thickness` pixels just inside the area.
  void outline(PixelRect area, Rgba colour, int thickness = 1);
  // Nearest-pixel stretch of the source, multiplied by `tint`; flips mirror
  // the source inside the destination. A grey blit takes each source pixel's
  // brightness alone (before the tint).
  void blit(const PixelSource& source, const BlitArea& area, Rgba tint, bool flipX = false,
            bool flipY = false, bool grey = false);
  // An 8-bit coverage mask (a glyph) at its own size, in `colour`.
  void blend(std::span<const std::uint8_t> coverage, int maskWidth, int maskHeight, int x, int y,
             Rgba colour);

  // PNG, written atomically; false when it cannot be written.
  bool savePng(const std::filesystem::path& file) const;
  // A copy stretched (or shrunk) to the size, each pixel blended from the
  // nearest four; null when that size cannot be made.
  std::unique_ptr<Frame> scaled(int width, int height) const;

private:
  Frame(SDL_Surface* surface, int width, int height);
  std::uint8_t* row(int y) const;

  SDL_Surface* m_surface { nullptr };
  int m_width { 0 };
  int m_height { 0 };
  PixelRect m_clip;
  std::vector<int> m_columns;
};

}  // namespace engine
