/*
 * Draws into an SDL surface by direct access to its bytes. fill(), blit() and blend() first cut
 * their area to m_clip, which stays within the frame, so their pixel loops need no bounds checks;
 * outline() is built from fill(). clear(), savePng() and scaled() work on the whole surface
 * whatever the clip. Translucent pixels are mixed with integer arithmetic that divides by 255
 * through shifts.
 */
#include "engine/render/Frame.h"

#include <SDL.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/io/Files.h"

namespace engine {

namespace {

// x * a / 255, rounded, for bytes.
inline std::uint32_t mul255(std::uint32_t x, std::uint32_t a) {
  // For 255 * 255, v is 65153; adding v >> 8 (254) gives 65407, and the last shift gives 255, so
  // full times full stays full.
  const std::uint32_t v = x * a + 128;
  return (v + (v >> 8)) >> 8;
}

// Blends a straight-alpha colour of coverage `a` (0..255) over the pixel.
inline void blendPixel(std::uint8_t* p, std::uint32_t r, std::uint32_t g, std::uint32_t b,
                       std::uint32_t a) {
  if (a == 0) return;
  if (a == 255) {
    p[0] = std::uint8_t(r), p[1] = std::uint8_t(g), p[2] = std::uint8_t(b), p[3] = 255;
    return;
  }
  const std::uint32_t ia = 255 - a;
  // The two shares are at most a and ia, which add up to 255, so no sum overflows a byte. An
  // opaque pixel stays opaque: a = 128 gives 128 + 127 = 255.
  p[0] = std::uint8_t(mul255(r, a) + mul255(p[0], ia));
  p[1] = std::uint8_t(mul255(g, a) + mul255(p[1], ia));
  p[2] = std::uint8_t(mul255(b, a) + mul255(p[2], ia));
  p[3] = std::uint8_t(a + mul255(p[3], ia));
}

}  // namespace

// Rectangles that only touch, such as columns 0 to 9 and 10 to 19, give a size of zero, never a
// negative one.
PixelRect PixelRect::intersect(PixelRect o) const {
  const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  const int x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
  if (x1 <= x0 || y1 <= y0) return { x0, y0, 0, 0 };
  return { x0, y0, x1 - x0, y1 - y0 };
}

std::unique_ptr<Frame> Frame::create(int width, int height) {
  // The upper limit keeps the pixels of a frame within 16384 * 16384 * 4 = 2^30 bytes.
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return nullptr;
  // ABGR8888 keeps the bytes of a pixel in R, G, B, A order in memory on
  // little-endian machines, which is what PNG wants.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  return std::unique_ptr<Frame>(new Frame(s, width, height));
}

Frame::Frame(SDL_Surface* surface, int width, int height)
    : m_surface(surface), m_width(width), m_height(height), m_clip { 0, 0, width, height } {}

// The frame owns the surface, so a pointer taken from surface() is dead after this.
Frame::~Frame() {
  SDL_FreeSurface(m_surface);
}

// Rows are stepped by pitch, since SDL may pad them beyond width * 4 bytes. y is not checked here.
std::uint8_t* Frame::row(int y) const {
  return static_cast<std::uint8_t*>(m_surface->pixels) + std::ptrdiff_t(y) * m_surface->pitch;
}

// Outside the frame the answer is transparent black.
Rgba Frame::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return { 0, 0, 0, 0 };
  const std::uint8_t* p = row(y) + x * 4;
  return { p[0], p[1], p[2], p[3] };
}

// A clip wholly outside the frame becomes empty, and clipped drawing then does nothing.
void Frame::setClip(PixelRect clip) {
  m_clip = clip.intersect({ 0, 0, m_width, m_height });
}

void Frame::clear(Rgba c) {
  for (int y = 0; y < m_height; ++y) {
    std::uint8_t* p = row(y);
    for (int x = 0; x < m_width; ++x, p += 4) p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
  }
}

void Frame::fill(PixelRect area, Rgba c) {
  const PixelRect r = area.intersect(m_clip);
  if (r.empty() || c.a == 0) return;
  if (c.a == 255) {
    std::uint32_t packed;
    const std::uint8_t bytes[4] = { c.r, c.g, c.b, c.a };
    // Copying the bytes keeps them in R, G, B, A order in memory whatever the machine's byte
    // order.
    std::memcpy(&packed, bytes, 4);
    for (int y = r.y; y < r.y + r.height; ++y) {
      auto* p = reinterpret_cast<std::uint32_t*>(row(y) + r.x * 4);
      std::fill_n(p, r.width, packed);
    }
    return;
  }
  // One colour over many pixels: its share of each channel is the same
  // everywhere, so only the pixel's own share is worked out per pixel.
  const std::uint32_t a = c.a, ia = 255 - a;
  // The 128 is the rounding term of mul255, added ahead, so the sum is rounded once. blendPixel
  // rounds both shares and can differ by one: 1 over 2 at a = 128 gives 1 here and 2 there.
  const std::uint32_t cr = c.r * a + 128, cg = c.g * a + 128, cb = c.b * a + 128,
                      ca = 255 * a + 128;
  auto div255 = [](std::uint32_t v) { return std::uint8_t((v + (v >> 8)) >> 8); };
  for (int y = r.y; y < r.y + r.height; ++y) {
    std::uint8_t* p = row(y) + r.x * 4;
    for (int x = 0; x < r.width; ++x, p += 4) {
      p[0] = div255(cr + p[0] * ia);
      p[1] = div255(cg + p[1] * ia);
      p[2] = div255(cb + p[2] * ia);
      p[3] = div255(ca + p[3] * ia);
    }
  }
}

// A 10 by 6 area with t = 2 gets two bars of 10 by 2 and two sides of 2 by 2. The sides run only
// between the bars, so a translucent colour is not blended twice at the corners.
void Frame::outline(PixelRect a, Rgba c, int t) {
  if (a.empty()) return;
  t = std::clamp(t, 1, std::min(a.width, a.height));
  fill({ a.x, a.y, a.width, t }, c);
  if (a.height > t) fill({ a.x, a.y + a.height - t, a.width, t }, c);
  const int inner = a.height - 2 * t;
  if (inner <= 0) return;
  fill({ a.x, a.y + t, t, inner }, c);
  if (a.width > t) fill({ a.x + a.width - t, a.y + t, t, inner }, c);
}

void Frame::blit(const PixelSource& src, const BlitArea& area, Rgba tint, bool flipX, bool flipY,
                 bool grey) {
  if (!src.pixels || src.width <= 0 || src.height <= 0 || area.dw <= 0 || area.dh <= 0) return;
  if (tint.a == 0) return;
  // Both edges are rounded and the size is their difference, so neighbours meet without a gap or
  // overlap: 0.4 plus 10.2 covers columns 0 to 10, and a blit starting at 10.6 begins at 11.
  const PixelRect dst { int(std::floor(area.dx + 0.5f)), int(std::floor(area.dy + 0.5f)),
                        int(std::floor(area.dx + area.dw + 0.5f)) - int(std::floor(area.dx + 0.5f)),
                        int(std::floor(area.dy + area.dh + 0.5f)) -
                            int(std::floor(area.dy + 0.5f)) };
  const PixelRect r = dst.intersect(m_clip);
  if (r.empty()) return;
  const float stepX = area.sw / area.dw, stepY = area.sh / area.dh;
  const bool solidTint = tint.r == 255 && tint.g == 255 && tint.b == 255;
  const int ch = src.channels;
  // The source column of each destination column, worked out once a blit.
  m_columns.resize(std::size_t(r.width));
  for (int x = 0; x < r.width; ++x) {
    // Samples at pixel centres, measured from the unrounded dx. Stretching 4 source pixels over 8
    // gives a step of 0.5: columns 0, 1 and 2 read 0.25, 0.75 and 1.25, so source pixels 0, 0 and
    // 1. Flipped, column 0 reads 3.75, pixel 3.
    float u = (float(r.x + x) + 0.5f - area.dx) * stepX;
    if (flipX) u = area.sw - u;
    // Rounded edges can reach just past the source, hence the clamp. The stored value is a byte
    // offset, already multiplied by the channels.
    m_columns[std::size_t(x)] = std::clamp(int(area.sx + u), 0, src.width - 1) * ch;
  }
  for (int y = r.y; y < r.y + r.height; ++y) {
    float v = (float(y) + 0.5f - area.dy) * stepY;
    if (flipY) v = area.sh - v;
    int sy = std::clamp(int(area.sy + v), 0, src.height - 1);
    // Up to here sy counts from the picture's top; only now is it turned into a storage row.
    if (src.bottomUp) sy = src.height - 1 - sy;
    const std::uint8_t* srow = src.pixels + std::ptrdiff_t(sy) * src.width * ch;
    std::uint8_t* p = row(y) + r.x * 4;
    for (int x = 0; x < r.width; ++x, p += 4) {
      const std::uint8_t* s = srow + m_columns[std::size_t(x)];
      std::uint32_t sr, sg, sb, sa;
      // A one-channel source counts as white with its byte as alpha, so the tint alone gives the
      // colour.
      if (ch == 4)
        sr = s[0], sg = s[1], sb = s[2], sa = s[3];
      else if (ch == 3)
        sr = s[0], sg = s[1], sb = s[2], sa = 255;
      else
        sr = sg = sb = 255, sa = s[0];
      // The weights add up to 256, so white stays at 255.
      if (grey) sr = sg = sb = (sr * 77 + sg * 150 + sb * 29 + 128) >> 8;
      if (!solidTint) sr = mul255(sr, tint.r), sg = mul255(sg, tint.g), sb = mul255(sb, tint.b);
      blendPixel(p, sr, sg, sb, mul255(sa, tint.a));
    }
  }
}

void Frame::blend(std::span<const std::uint8_t> coverage, int mw, int mh, int x0, int y0,
                  Rgba c) {
  // A mask with fewer bytes than its stated size is not drawn at all.
  if (mw <= 0 || mh <= 0 || coverage.size() < std::size_t(mw) * std::size_t(mh)) return;
  const PixelRect r = PixelRect { x0, y0, mw, mh }.intersect(m_clip);
  if (r.empty()) return;
  for (int y = r.y; y < r.y + r.height; ++y) {
    // Skips the clipped part of the mask: with x0 = -3 and a clip starting at 0, reading begins at
    // mask column 3.
    const std::uint8_t* m = coverage.data() + std::ptrdiff_t(y - y0) * mw + (r.x - x0);
    std::uint8_t* p = row(y) + r.x * 4;
    for (int x = 0; x < r.width; ++x, p += 4) blendPixel(p, c.r, c.g, c.b, mul255(m[x], c.a));
  }
}

bool Frame::savePng(const std::filesystem::path& file) const {
  std::vector<std::uint8_t> bytes;
  // Having no capture, the lambda converts to the plain function pointer stb takes; the vector
  // travels as the context.
  auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* b = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), b, b + size);
  };
  if (!stbi_write_png_to_func(append, &bytes, m_width, m_height, 4, m_surface->pixels,
                              m_surface->pitch))
    return false;
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  return files::writeAtomic(file, std::span<const std::uint8_t>(bytes));
}

std::unique_ptr<Frame> Frame::scaled(int width, int height) const {
  std::unique_ptr<Frame> out = create(width, height);
  if (!out) return nullptr;
  if (SDL_SoftStretchLinear(m_surface, nullptr, out->m_surface, nullptr) != 0) {
    // The fallback must copy alpha as it is; with blending on, translucent pixels would be mixed
    // with the new surface's blank ones.
    SDL_SetSurfaceBlendMode(m_surface, SDL_BLENDMODE_NONE);
    if (SDL_BlitScaled(m_surface, nullptr, out->m_surface, nullptr) != 0) return nullptr;
  }
  return out;
}

}  // namespace engine
