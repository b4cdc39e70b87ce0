/*
 * Turns UTF-16 text into blended pixels. Create matches a font file, opens it as faces[0] and
 * derives the metrics. Measuring and drawing then send each code point through GlyphFor, which
 * falls back on MakeGlyph, which picks a face with FaceFor and renders into a cache. Because both
 * share that path, even a width query can open fallback faces and render glyphs. The caches and
 * the face list grow without locking, so one Font must not be used by two threads at once.
 */
#include "platform/gfx/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <cstring>
#include <unordered_map>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <vector>

#include "platform/gfx/FontMatch.h"
#include "platform/gfx/PixelMath.h"
#include "platform/gfx/Surface.h"
#include "platform/gfx/Utf16.h"

namespace plat {

namespace {

FT_Library Library() {
  // Runs once, on first use. A failure is remembered as null and not retried, so Create then
  // returns null every time.
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
    return lib;
  }();
  return library;
}

// The file description stays with the face: FaceFor compares it to avoid opening a file twice, and
// MakeGlyph reads its embolden flag.
struct Face {
  FontFile file;
  FT_Face face = nullptr;
};

// left is counted from the pen and top upwards from the baseline; coverage holds width bytes per
// row without padding. The zero defaults describe a glyph that draws nothing and does not move the
// pen.
struct Glyph {
  int advance = 0;
  int left = 0;
  int top = 0;
  int width = 0;
  int rows = 0;
  std::vector<uint8_t> coverage;
};

// Colour through a row of coverage over 32-bit pixels: colour x m + pixel x (255 - m), each
// product rounded as MulUn8, summed with saturation.
void BlendCoverageRow(uint32_t* row, const uint8_t* coverage, int count, uint32_t color) {
  int i = 0;
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128();
  const __m128i half = _mm_set1_epi16(0x0080), spread = _mm_set1_epi16(0x0101),
                full = _mm_set1_epi16(0x00ff);
  const __m128i colour =
      _mm_unpacklo_epi8(_mm_set1_epi32(int(color)), zero);  // two pixels, 16-bit lanes
  // Takes four pixels at a time; the scalar loop below finishes the remaining zero to three, or
  // the whole row without SSE2.
  for (; i + 4 <= count; i += 4) {
    uint32_t four;
    std::memcpy(&four, coverage + i, 4);
    if (four == 0) continue;
    if (four == 0xffffffffu) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_set1_epi32(int(color)));
      continue;
    }
    // Coverage of each pixel repeated over its four channels, in 16-bit lanes.
    __m128i m = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(four)), zero);  // m0 m1 m2 m3 as words
    m = _mm_unpacklo_epi16(m, m);                                       // m0 m0 m1 m1 m2 m2 m3 m3
    const __m128i mLo = _mm_unpacklo_epi32(m, m), mHi = _mm_unpackhi_epi32(m, m);
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
    auto mul = [&](__m128i a, __m128i b) {
      // The high half of t x 257 equals MulUn8's ((t >> 8) + t) >> 8, so both loops give the same
      // bytes. For 200 x 128, t is 25728 and the result 100. The largest t, 65153, still fits an
      // unsigned 16-bit lane.
      return _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(a, b), half), spread);
    };
    const __m128i lo = _mm_add_epi16(mul(colour, mLo),
                                     mul(_mm_unpacklo_epi8(dst, zero), _mm_sub_epi16(full, mLo)));
    const __m128i hi = _mm_add_epi16(mul(colour, mHi),
                                     mul(_mm_unpackhi_epi8(dst, zero), _mm_sub_epi16(full, mHi)));
    // Packing clamps each 16-bit sum to 255, which is the saturation that AddSaturated does in the
    // scalar loop.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < count; ++i) {
    const uint32_t m = coverage[i];
    if (m == 255) {
      row[i] = color;
    } else if (m) {
      row[i] = AddSaturated(MulPixel(color, m), MulPixel(row[i], 255 - m));
    }
  }
}

// Font units to pixels. Adding half an em before the division rounds non-negative values to
// nearest: 1900 units at 16 pixels and 2048 per em give 31424 / 2048, so 15. The product is 64-bit
// so that it cannot overflow.
int ScaleRounded(int value, int pixels, int unitsPerEm) {
  return int((int64_t{value} * pixels + unitsPerEm / 2) / unitsPerEm);
}

}  // namespace

struct Font::Impl {
  std::vector<std::unique_ptr<Face>> faces;  // [0] is the font's own
  std::unordered_map<char32_t, int> faceOf;  // which face draws a character; -1 for none
  // Keyed by face number and glyph index. Map nodes keep their address when the table grows, which
  // lets byCodePoint hold plain pointers into it.
  std::unordered_map<uint64_t, Glyph> glyphs;
  int underlineTop = 0;  // below the baseline
  int underlineHeight = 1;

  ~Impl() {
    for (auto& f : faces) FT_Done_Face(f->face);
  }

  // The face joins the list only after every step that can fail, so the destructor finds just open
  // faces. Faces are appended and not removed, which keeps the indexes stored in faceOf and in the
  // glyph keys valid.
  bool Open(const FontFile& file, int pixelHeight) {
    auto face = std::make_unique<Face>();
    face->file = file;
    if (FT_New_Face(Library(), file.path.c_str(), file.index, &face->face) != 0) return false;
    if (FT_Set_Pixel_Sizes(face->face, 0, pixelHeight) != 0) {
      FT_Done_Face(face->face);
      return false;
    }
    if (file.hasMatrix) {
      // Fontconfig's doubles become 16.16 fixed point, so a slant of 0.2 is 13107. FreeType
      // applies the matrix to each glyph loaded from this face later.
      FT_Matrix m{FT_Fixed(file.xx * 65536), FT_Fixed(file.xy * 65536), FT_Fixed(file.yx * 65536),
                  FT_Fixed(file.yy * 65536)};
      FT_Set_Transform(face->face, &m, nullptr);
    }
    faces.push_back(std::move(face));
    return true;
  }

  // Tries the font's own face, then the remembered answer, then the open fallbacks, and only then
  // fontconfig. A result of -1 is remembered too, so a character that no font has costs one match.
  int FaceFor(char32_t cp, const FontSpec& spec) {
    if (FT_Get_Char_Index(faces[0]->face, cp)) return 0;
    auto found = faceOf.find(cp);
    if (found != faceOf.end()) return found->second;
    // A fallback face already open usually has its neighbours too (a CJK face has them all);
    // asking fontconfig for every new character of a long text would cost a match each.
    for (size_t i = 1; i < faces.size(); ++i) {
      if (FT_Get_Char_Index(faces[i]->face, cp)) return faceOf[cp] = int(i);
    }
    int which = -1;
    FontFile file;
    if (MatchFontFileFor(spec.family, spec.bold, spec.italic, cp, &file)) {
      for (size_t i = 0; i < faces.size(); ++i) {
        if (faces[i]->file.path == file.path && faces[i]->file.index == file.index) which = int(i);
      }
      if (which < 0 && Open(file, spec.pixelHeight)) which = int(faces.size() - 1);
      // The face's own character map has the last word, since fontconfig's answer comes from its
      // separate record of the font.
      if (which >= 0 && !FT_Get_Char_Index(faces[which]->face, cp)) which = -1;
    }
    faceOf[cp] = which;
    return which;
  }

  std::unordered_map<char32_t, const Glyph*> byCodePoint;  // glyphs never move once made

  // The caches do not include the style or size in their keys, so spec must be the same on every
  // call for one Impl.
  const Glyph* GlyphFor(char32_t cp, const FontSpec& spec) {
    auto known = byCodePoint.find(cp);
    if (known != byCodePoint.end()) return known->second;
    const Glyph* glyph = MakeGlyph(cp, spec);
    byCodePoint.emplace(cp, glyph);
    return glyph;
  }

  const Glyph* MakeGlyph(char32_t cp, const FontSpec& spec) {
    int which = FaceFor(cp, spec);
    if (which < 0) which = 0;  // the own face's missing-glyph box
    Face& face = *faces[which];
    FT_UInt index = FT_Get_Char_Index(face.face, cp);
    // Characters that map to the same glyph share one entry; all those without a face share index
    // 0 of face 0. Face 1 with index 36 gives 0x100000024.
    uint64_t key = (uint64_t(which) << 32) | index;
    auto found = glyphs.find(key);
    if (found != glyphs.end()) return &found->second;
    Glyph glyph;
    // The slot belongs to the face and the next load overwrites it, so the pixels are copied out
    // below.
    FT_GlyphSlot slot = face.face->glyph;
    if (FT_Load_Glyph(face.face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) == 0) {
      // The linear advance is unhinted 16.16 pixels, and adding 0x8000 rounds it: 8.6 becomes 9.
      glyph.advance = int((slot->linearHoriAdvance + 0x8000) >> 16);
      if (face.file.embolden) {
        // Outline units are 1/64 pixel, so 64 thickens by one pixel, horizontally only, and the
        // advance grows to match.
        FT_Outline_EmboldenXY(&slot->outline, 64, 0);
        glyph.advance += 1;
      }
      if (FT_Render_Glyph(slot, FT_RENDER_MODE_LIGHT) == 0) {
        const FT_Bitmap& bm = slot->bitmap;
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        glyph.width = int(bm.width);
        glyph.rows = int(bm.rows);
        glyph.coverage.resize(size_t(glyph.width) * glyph.rows);
        for (int y = 0; y < glyph.rows; ++y) {
          const uint8_t* src = bm.buffer + y * bm.pitch;
          for (int x = 0; x < glyph.width; ++x) {
            // One-bit rows store the leftmost pixel in the high bit: x = 10 is bit 5 of byte 1.
            // Set bits become 255, so drawing handles only one coverage form.
            uint8_t v = bm.pixel_mode == FT_PIXEL_MODE_MONO
                            ? ((src[x >> 3] >> (7 - (x & 7))) & 1) * 255
                            : src[x];
            glyph.coverage[size_t(y) * glyph.width + x] = v;
          }
        }
      }
    }
    // A glyph that failed to load or render is cached as well, and is not tried again.
    return &glyphs.emplace(key, std::move(glyph)).first->second;
  }
};

Font::Font(const FontSpec& spec) : m_spec(spec), m_impl(std::make_unique<Impl>()) {}

Font::~Font() = default;

std::unique_ptr<Font> Font::Create(const FontSpec& spec) {
  if (spec.pixelHeight < 1 || spec.pixelHeight > 1024 || !Library()) return nullptr;
  FontFile file;
  if (!MatchFontFile(spec.family, spec.bold, spec.italic, &file)) return nullptr;
  std::unique_ptr<Font> font(new Font(spec));
  if (!font->m_impl->Open(file, spec.pixelHeight)) return nullptr;
  FT_Face face = font->m_impl->faces[0]->face;
  const int px = spec.pixelHeight;
  // The fallback keeps the divisions in ScaleRounded from dividing by zero when a face reports no
  // em size.
  const int upem = face->units_per_EM ? face->units_per_EM : 2048;
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // FreeType marks a missing OS/2 table with version 0xFFFF. Windows descent is positive downwards
  // while the face's descender is normally negative, hence the minus sign in the other branch.
  if (os2 && os2->version != 0xFFFF && (os2->usWinAscent || os2->usWinDescent)) {
    font->m_ascent = ScaleRounded(os2->usWinAscent, px, upem);
    font->m_descent = ScaleRounded(os2->usWinDescent, px, upem);
  } else {
    font->m_ascent = ScaleRounded(face->ascender, px, upem);
    font->m_descent = ScaleRounded(-face->descender, px, upem);
  }
  int thickness = ScaleRounded(face->underline_thickness, px, upem);
  font->m_impl->underlineHeight = thickness < 1 ? 1 : thickness;
  int position = ScaleRounded(-face->underline_position, px, upem);
  // At least one pixel down, so the underline never touches the baseline row itself.
  font->m_impl->underlineTop = position < 1 ? 1 : position;
  return font;
}

const std::string& Font::FilePath() const { return m_impl->faces[0]->file.path; }

int Font::CharWidth(char32_t codePoint) { return m_impl->GlyphFor(codePoint, m_spec)->advance; }

// Sums the same advances as Draw, so the width equals what Draw returns for the same text.
int Font::TextWidth(const char16_t* text, int length) {
  length = Utf16Length(text, length);
  int width = 0;
  for (int i = 0; i < length;) width += CharWidth(NextCodePoint(text, length, &i));
  return width;
}

std::string Font::FileFor(char32_t codePoint) {
  int which = m_impl->FaceFor(codePoint, m_spec);
  return which < 0 ? std::string() : m_impl->faces[which]->file.path;
}

int Font::Draw(Surface& surface, const Rect& clip, int x, int y, const char16_t* text, int length,
               uint32_t colorRef) {
  length = Utf16Length(text, length);
  // Every pixel written lies in this box, so a clip larger than the surface cannot lead outside
  // its rows.
  const Rect box = Intersect(clip, Rect{0, 0, surface.Width(), surface.Height()});
  const uint32_t color = OpaquePixelFromColorRef(colorRef);
  const int bytes = surface.BytesPerPixel();
  const int baseline = y + m_ascent;
  // Blends one pixel at either depth. A 24-bit pixel is read as opaque, and the alpha of the
  // result is dropped when it is stored.
  auto blend = [&](int px, int py, uint32_t m) {
    uint8_t* row = surface.Row(py) + px * bytes;
    uint32_t d = bytes == 4
                     ? *reinterpret_cast<uint32_t*>(row)
                     : 0xff000000u | (uint32_t{row[2]} << 16) | (uint32_t{row[1]} << 8) | row[0];
    uint32_t out = m == 255 ? color : AddSaturated(MulPixel(color, m), MulPixel(d, 255 - m));
    if (bytes == 4) {
      *reinterpret_cast<uint32_t*>(row) = out;
    } else {
      row[0] = uint8_t(out);
      row[1] = uint8_t(out >> 8);
      row[2] = uint8_t(out >> 16);
    }
  };
  int pen = x;
  for (int i = 0; i < length;) {
    const Glyph* g = m_impl->GlyphFor(NextCodePoint(text, length, &i), m_spec);
    Rect r = Intersect(MakeRect(pen + g->left, baseline - g->top, g->width, g->rows), box);
    for (int py = r.top; py < r.bottom; ++py) {
      // Offset so that surface x indexes the row directly: with the glyph's left edge at 30,
      // cov[30] is its first column.
      const uint8_t* cov =
          g->coverage.data() + size_t(py - (baseline - g->top)) * g->width - (pen + g->left);
      if (bytes == 4) {
        BlendCoverageRow(surface.Row32(py) + r.left, cov + r.left, r.Width(), color);
        continue;
      }
      for (int px = r.left; px < r.right; ++px) {
        if (const uint32_t m = cov[px]) blend(px, py, m);
      }
    }
    pen += g->advance;
  }
  // Drawn last and solid, over any descenders, across the full advance rather than the inked
  // width.
  if (m_spec.underline && pen > x) {
    Rect r = Intersect(
        MakeRect(x, baseline + m_impl->underlineTop, pen - x, m_impl->underlineHeight), box);
    for (int py = r.top; py < r.bottom; ++py) {
      for (int px = r.left; px < r.right; ++px) blend(px, py, 255);
    }
  }
  return pen - x;
}

}  // namespace plat
