/*
 * Pairs a FreeType face with a HarfBuzz font built on it. shape() turns text into glyph indices
 * and pen positions, then fetches each mask through glyph(), while advance() measures single
 * characters apart from shaping. All three share the face's one current size, so each sets the
 * size it needs before it loads or shapes.
 */
#include "engine/render/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Console.h"

namespace engine {

namespace {
// Advances are read at this size and scaled: large enough that rounding of
// the hinted outlines does not show in the measure.
constexpr int kMeasureSize = 256;
}  // namespace

struct FontFace::Impl {
  FT_Library library { nullptr };
  FT_Face face { nullptr };
  hb_font_t* font { nullptr };
  hb_buffer_t* buffer { nullptr };
  // The order matters: the HarfBuzz font refers to the face, and FT_Done_FreeType destroys the
  // faces its library still has, so it comes last. The null tests let a half-finished open() clean
  // up too.
  ~Impl() {
    if (buffer) hb_buffer_destroy(buffer);
    if (font) hb_font_destroy(font);
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

std::unique_ptr<FontFace> FontFace::open(const std::filesystem::path& file) {
  std::unique_ptr<FontFace> f(new FontFace);
  f->m_impl = std::make_unique<Impl>();
  Impl& impl = *f->m_impl;
  if (FT_Init_FreeType(&impl.library) != 0 ||
      FT_New_Face(impl.library, file.string().c_str(), 0, &impl.face) != 0 ||
      !FT_IS_SCALABLE(impl.face)) {
    Console::error("font " + file.string() + ": cannot be opened as a scalable font");
    return nullptr;
  }
  const float units = float(impl.face->units_per_EM);
  // The line is fontSize * 1.2 high; the baseline sits where the font's
  // ascent falls inside that, centred on the spare room.
  const float asc = float(impl.face->ascender) / units;
  // FreeType gives the descender as negative below the baseline, hence the sign change.
  const float desc = float(-impl.face->descender) / units;
  // With an ascent of 0.9 and a descent of 0.2 the spare room is 0.1, so the baseline lies at 0.9
  // + 0.05 = 0.95.
  f->m_ascent = asc + (1.2f - (asc + desc)) / 2;
  // The HarfBuzz font takes its scale from the face's current size, so a size must be set before
  // it is created.
  f->setPixelSize(kMeasureSize);
  impl.font = hb_ft_font_create_referenced(impl.face);
  impl.buffer = hb_buffer_create();
  return f;
}

FontFace* FontFace::defaultFace() {
  static std::unique_ptr<FontFace> face = [] {
    auto f = open(ENGINE_DEFAULT_FONT);
    return f;
  }();
  return face.get();
}

// Defined here because unique_ptr needs the complete Impl to delete it.
FontFace::~FontFace() = default;

void FontFace::setPixelSize(int pixelSize) {
  if (m_pixelSize == pixelSize) return;
  FT_Set_Pixel_Sizes(m_impl->face, 0, FT_UInt(pixelSize));
  // HarfBuzz keeps its own scale; without this call it would go on shaping at the previous size.
  if (m_impl->font) hb_ft_font_changed(m_impl->font);
  m_pixelSize = pixelSize;
}

// linearHoriAdvance is in 16.16 fixed-point pixels: 10485760 / 65536 is 160 pixels, and 160 / 256
// gives 0.625 of the font size. A character the font lacks is measured as glyph 0, and a failed
// load is cached as 0.
float FontFace::advance(char32_t c) {
  if (const auto it = m_advances.find(c); it != m_advances.end()) return it->second;
  FT_Face face = m_impl->face;
  float a = 0;
  setPixelSize(kMeasureSize);
  const FT_UInt index = FT_Get_Char_Index(face, c);
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0)
    a = float(face->glyph->linearHoriAdvance) / 65536.0f / float(kMeasureSize);
  m_advances.emplace(c, a);
  return a;
}

const FontFace::Glyph* FontFace::glyph(std::uint32_t index, int pixelSize) {
  // The size fills the upper 32 bits and the index the lower, so one glyph at two sizes gets two
  // entries.
  const std::uint64_t key = (std::uint64_t(pixelSize) << 32) | index;
  if (const auto it = m_glyphs.find(key); it != m_glyphs.end()) return &it->second;
  setPixelSize(pixelSize);
  Glyph g;
  FT_Face face = m_impl->face;
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
    const FT_Bitmap& bm = face->glyph->bitmap;
    // Any other pixel format, like a failed load, leaves an empty mask, which is cached as well
    // and not tried again.
    if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
      g.width = int(bm.width);
      g.height = int(bm.rows);
      g.left = face->glyph->bitmap_left;
      g.top = face->glyph->bitmap_top;
      g.coverage.resize(std::size_t(g.width) * std::size_t(g.height));
      // FreeType's rows lie pitch bytes apart, while coverage is packed at width bytes a row.
      for (int y = 0; y < g.height; ++y)
        std::copy_n(bm.buffer + std::ptrdiff_t(y) * bm.pitch, g.width,
                    g.coverage.data() + std::ptrdiff_t(y) * g.width);
    }
  }
  // Map nodes stay put when the table grows, so the pointers held in Placed remain valid as long
  // as this face lives.
  return &m_glyphs.emplace(key, std::move(g)).first->second;
}

// The result is a member that the next call overwrites, so use or copy it before shaping again.
// Sizes above 1024 are shaped and placed at 1024.
const std::vector<FontFace::Placed>& FontFace::shape(std::string_view text, int pixelSize) {
  m_placed.clear();
  if (text.empty() || pixelSize <= 0) return m_placed;
  pixelSize = std::min(pixelSize, 1024);
  setPixelSize(pixelSize);
  hb_buffer_t* buffer = m_impl->buffer;
  hb_buffer_reset(buffer);
  hb_buffer_add_utf8(buffer, text.data(), int(text.size()), 0, int(text.size()));
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(m_impl->font, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
  // Pen positions are kept here, since glyph() may change the size the
  // shaper reads.
  std::vector<std::pair<float, std::uint32_t>> pens(count);
  float pen = 0;
  for (unsigned i = 0; i < count; ++i) {
    // After shaping, codepoint holds a glyph index. Positions are in 1/64 pixel: an advance of 640
    // moves the pen 10 pixels, and an offset of 32 on the next glyph puts it at 10.5 without
    // moving the pen.
    pens[i] = { pen + float(pos[i].x_offset) / 64.0f, info[i].codepoint };
    pen += float(pos[i].x_advance) / 64.0f;
  }
  std::vector<std::uint32_t> clusters(count);
  for (unsigned i = 0; i < count; ++i) clusters[i] = info[i].cluster;
  for (unsigned i = 0; i < count; ++i)
    m_placed.push_back({ glyph(pens[i].second, pixelSize), pens[i].first, clusters[i] });
  return m_placed;
}

}  // namespace engine
