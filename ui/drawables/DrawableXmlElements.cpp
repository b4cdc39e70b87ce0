/*
 * Turns one child element of a drawable's XML into setter calls on that drawable. The entry
 * function at the end picks a helper by element name; colour and text helpers run after a runtime
 * class check, while the picture helpers make that check themselves. Each helper looks up its
 * attributes, starts from defaults for what is absent and hands the result to the drawable, so no
 * state is kept here between calls. Flag bits are merged with those the drawable already has, so
 * they add up over several elements.
 */
#include "ui/drawables/DrawableXmlElements.h"

#include "base/text/StrFunctionsA.h"
#include "base/text/TextConvert.h"
#include "base/xml/LengthUnits.h"
#include "base/xml/XmlValues.h"
#include "ui/drawables/CYColorDrawable.h"
#include "ui/drawables/CYIconDrawable.h"
#include "ui/drawables/CYImageDrawable.h"
#include "ui/drawables/CYTextDrawable.h"
#include "ui/graphics/Graphics.h"
#include "ui/images/ImageCache.h"

namespace {

// The drawable as a T when it is one (T's runtime record given by the caller), else null.
template <class T>
T* As(CYDrawable* drawable, const YRuntimeClass* record) {
  // The cast is sound only because the record matches T; nothing ties the two arguments together,
  // so a caller must name the same class in both. The drawable must not be null.
  return drawable->IsKindOf(record) ? static_cast<T*>(drawable) : nullptr;
}

// Lengths from a file are kept within the largest picture side, so that sums of insets and
// rectangle sides never overflow.
constexpr int kMaxLength = 16384;

// Limits a value to both signs of the maximum: 20000 becomes 16384 and -20000 becomes -16384.
int Clamp(int value) {
  return value < -kMaxLength ? -kMaxLength : value > kMaxLength ? kMaxLength : value;
}

void ClampAll(int* values, int count) {
  for (int i = 0; i < count; ++i) values[i] = Clamp(values[i]);
}

// Starts from four zeros, so a side that the parser leaves alone counts as no inset. Negative
// insets are let through down to the lower limit.
void ApplyInsets(CYDrawable* drawable, const YXmlAttrA* attrs, bool padding) {
  YRect rect{0, 0, 0, 0};
  ParseRectAttrsA(attrs, &rect);
  rect = YRect{Clamp(rect.left), Clamp(rect.top), Clamp(rect.right), Clamp(rect.bottom)};
  if (padding) {
    drawable->SetPadding(&rect);
  } else {
    drawable->SetMargin(&rect);
  }
}

// Builds the fill for one state. The fill belongs to the state named in the element, but the
// rounded-corner flags go to the drawable as a whole and so affect its other states too.
void ApplyMultiColor(CYColorDrawable* drawable, const YXmlAttrA* attrs) {
  YFillStyle fill{};
  fill.style = ParseGradientA(FindXmlAttr("mode", attrs)) |
               ParseOrientationA(FindXmlAttr("gradient", attrs));
  uint32_t colours[4] = {0, 0, 0, 0};
  ParseXmlColor4(FindXmlAttr("color", attrs), colours);
  fill.colour1 = colours[0];
  fill.colour2 = colours[1];
  fill.colour3 = colours[2];
  fill.colour4 = colours[3];
  // Line sizes travel in the third and fourth colour fields, so "lines" replaces whatever "color"
  // put there and has to be read after it. Negative sizes become 0.
  if (const char* lines = FindXmlAttr("lines", attrs)) {
    int sizes[2] = {0, 0};
    ParseXmlLength2(lines, sizes);
    ClampAll(sizes, 2);
    fill.colour3 = static_cast<uint32_t>(sizes[0] > 0 ? sizes[0] : 0);
    fill.colour4 = static_cast<uint32_t>(sizes[1] > 0 ? sizes[1] : 0);
  }
  const char* round = FindXmlAttr("round", attrs);
  if (round) {
    int corner[2] = {0, 0};
    // A single length serves both directions: one value of 8 gives corners 8 wide and 8 high.
    if (ParseXmlLength2(round, corner) == 1) corner[1] = corner[0];
    ClampAll(corner, 2);
    fill.cornerWidth = corner[0] > 0 ? corner[0] : 0;
    fill.cornerHeight = corner[1] > 0 ? corner[1] : 0;
  }
  // "redge" selects the corners to round; with "round" alone all four are rounded, and with
  // neither no corner flag is added.
  uint32_t corners = 0;
  if (const char* redge = FindXmlAttr("redge", attrs)) {
    corners = ParseCornerFlagsA(redge);
  } else if (round) {
    corners = YFS_ROUND_ALL;
  }
  drawable->SetFlags(drawable->GetFlags() | corners);
  drawable->SetStateFill(ParseDrawableStateA(FindXmlAttr("state", attrs)), &fill);
}

// Without attributes this gives a border 1 wide on all edges in the drawable's present border
// colours.
void ApplyBorder(CYColorDrawable* drawable, const YXmlAttrA* attrs) {
  int width = 1;
  if (const char* size = FindXmlAttr("size", attrs))
    width = Clamp(TruncateToInt(ParseXmlLength(size)));
  const char* edge = FindXmlAttr("edge", attrs);
  const uint32_t edges = edge ? ParseEdgeFlagsA(edge) : uint32_t(YFS_EDGE_ALL);
  uint32_t colours[4];
  // Seeded from the drawable, so a colour that the parser does not write keeps its present value
  // instead of turning into zero.
  for (int i = 0; i < 4; ++i) colours[i] = drawable->GetBorderColor(i);
  ParseXmlColor4(FindXmlAttr("color", attrs), colours);
  drawable->SetBorder(width, colours);
  drawable->SetFlags(drawable->GetFlags() | edges);
}

void ApplyTextColor(CYTextDrawable* drawable, const YXmlAttrA* attrs) {
  uint32_t colours[4];
  // When the parser reports no colour the array is not used and the drawable keeps its text
  // colours.
  if (ParseXmlColor4(FindXmlAttr("color", attrs), colours)) drawable->SetTextColors(colours);
}

void ApplyTextFont(CYTextDrawable* drawable, const YXmlAttrA* attrs) {
  const float size = ParseFontSizeA(FindXmlAttr("size", attrs));
  CYFont* font = GetFont(size, ParseBoolA(FindXmlAttr("bold", attrs)),
                         ParseBoolA(FindXmlAttr("underline", attrs)),
                         ParseBoolA(FindXmlAttr("italic", attrs)));
  // If no font can be had, the drawable keeps the one it has.
  if (font) drawable->SetFont(font);
}

// The picture elements' shared attributes.
struct PictureAttrs {
  // Meaningful only when hasSrc is true.
  YWCHAR src[YMAX_PATH];
  bool hasSrc;
  int density;
  // -1 marks an entry the element did not give.
  int patch[YNP_COUNT];
  int hasCenter;
};

// Fills every field except src, which is written only by the conversion. An absent, empty or
// unconvertible "src" all end as hasSrc false, and the later steps then work without a picture.
void ReadPictureAttrs(const YXmlAttrA* attrs, PictureAttrs* out) {
  const char* src = FindXmlAttr("src", attrs);
  out->hasSrc = src && *src && Utf8ToWide(src, -1, out->src, YMAX_PATH) > 0;
  out->density = ParseDensityA(FindXmlAttr("auto", attrs));
  // Must come before the parse, which may fill fewer entries than there are. The clamp afterwards
  // leaves -1 as it is.
  for (int& value : out->patch) value = -1;
  ParseXmlLength6(FindXmlAttr("ninepatch", attrs), out->patch);
  ClampAll(out->patch, YNP_COUNT);
  const char* hasCenter = FindXmlAttr("hascenter", attrs);
  out->hasCenter = hasCenter ? ParseBoolA(hasCenter) : 1;
}

void ApplyImage(CYDrawable* drawable, const YXmlAttrA* attrs) {
  PictureAttrs picture;
  ReadPictureAttrs(attrs, &picture);
  // A null image is still passed to the drawable below, so an element without a usable source also
  // replaces the earlier picture.
  CYImage* image = picture.hasSrc ? GetCachedImage(picture.src, -1, picture.density) : nullptr;
  YRect source{0, 0, 0, 0};
  int sides[4] = {0, 0, 0, 0};
  const YRect* rect = nullptr;
  // The source rectangle counts only with all four lengths; otherwise the drawable is given null
  // instead of a partly filled rectangle.
  if (ParseXmlLength4(FindXmlAttr("rect", attrs), sides) == 4) {
    ClampAll(sides, 4);
    source = YRect{sides[0], sides[1], sides[2], sides[3]};
    rect = &source;
  }
  if (auto* face = As<CYImageDrawable>(drawable, YRUNTIME_CLASS(CYImageDrawable))) {
    face->SetImage(image);
    face->SetSrcRect(rect);
    face->SetNinePatch(picture.patch, picture.hasCenter);
  } else if (auto* icon = As<CYIconDrawable>(drawable, YRUNTIME_CLASS(CYIconDrawable))) {
    icon->SetImage(image);
    // Icons take the image and source rectangle; the nine-patch values read above are not used for
    // them.
    icon->SetSrcRect(rect);
  }
}

// A list only when its cells cut the image into at least one cell of at least one pixel.
CYImgList* LoadList(const YXmlAttrA* attrs, const PictureAttrs& picture) {
  if (!picture.hasSrc) return nullptr;
  int first = 0, second = 0;
  const int counts = ParseInt2A(FindXmlAttr("count", attrs), &first, &second);
  // One number means rows in a single column, two mean columns then rows: 4 gives 1 x 4 cells, 3
  // and 2 give 3 x 2.
  const int columns = counts == 2 ? first : 1, rows = counts == 2 ? second : first;
  CYImgList* list = nullptr;
  if (counts > 0 && rows > 0) {
    list = GetCachedImgListGrid(columns, rows, picture.src, -1, picture.density);
  } else {
    int width = 0, height = 0;
    // The cell size is looked at only when "count" gives no positive number of rows, and it needs
    // both width and height.
    if (ParseInt2A(FindXmlAttr("size", attrs), &width, &height) == 2) {
      list = GetCachedImgList(width, height, picture.src, -1, picture.density);
    }
  }
  if (!list || list->GetCellCount() <= 0) return nullptr;
  int cw = 0, ch = 0;
  list->GetCellSize(&cw, &ch);
  return cw > 0 && ch > 0 ? list : nullptr;
}

void ApplyImgList(CYDrawable* drawable, const YXmlAttrA* attrs) {
  PictureAttrs picture;
  ReadPictureAttrs(attrs, &picture);
  CYImgList* list = LoadList(attrs, picture);
  // -1 stands for a cell that "index" does not set. As with a single image, a null list is still
  // handed on.
  int cells[4] = {-1, -1, -1, -1};
  if (const char* index = FindXmlAttr("index", attrs)) ParseInt4A(index, cells);
  if (auto* face = As<CYImageDrawable>(drawable, YRUNTIME_CLASS(CYImageDrawable))) {
    face->SetImgList(list, cells);
    face->SetNinePatch(picture.patch, picture.hasCenter);
  } else if (auto* icon = As<CYIconDrawable>(drawable, YRUNTIME_CLASS(CYIconDrawable))) {
    icon->SetImgList(list, cells);
  }
}

}  // namespace

// The null test here is what lets the helpers use the drawable unchecked. Comparison returns 0 for
// equal names, and a name that matches none changes nothing.
void ApplyDrawableElement(CYDrawable* drawable, const char* name, const YXmlAttrA* attrs) {
  if (!drawable || !name) return;
  if (!StrCompareNoCaseA(name, "Margin")) {
    ApplyInsets(drawable, attrs, false);
  } else if (!StrCompareNoCaseA(name, "Padding")) {
    ApplyInsets(drawable, attrs, true);
  } else if (!StrCompareNoCaseA(name, "MultiColor")) {
    if (auto* colour = As<CYColorDrawable>(drawable, YRUNTIME_CLASS(CYColorDrawable)))
      ApplyMultiColor(colour, attrs);
  } else if (!StrCompareNoCaseA(name, "Border")) {
    if (auto* colour = As<CYColorDrawable>(drawable, YRUNTIME_CLASS(CYColorDrawable)))
      ApplyBorder(colour, attrs);
  } else if (!StrCompareNoCaseA(name, "TextColor")) {
    if (auto* text = As<CYTextDrawable>(drawable, YRUNTIME_CLASS(CYTextDrawable)))
      ApplyTextColor(text, attrs);
  } else if (!StrCompareNoCaseA(name, "TextFont")) {
    if (auto* text = As<CYTextDrawable>(drawable, YRUNTIME_CLASS(CYTextDrawable)))
      ApplyTextFont(text, attrs);
  } else if (!StrCompareNoCaseA(name, "Image")) {
    ApplyImage(drawable, attrs);
  } else if (!StrCompareNoCaseA(name, "ImgList")) {
    ApplyImgList(drawable, attrs);
  }
}
