/*
 * Draws the song library's rows and finds the preview button in them. DrawItem picks one of three
 * row painters from the item's flags and its catalogue record. Each painter draws the face first
 * and then narrows a rectangle called rest as texts and some icons take their space. LoadDefaults
 * fetches the images and badge drawables; until it has run, the painters leave those parts out.
 * They are held as counted references, which the destructor releases.
 */
#include "app/widgets/CSongListBox.h"

#include "app/widgets/CountBadge.h"
#include "songs/SongCatalogue.h"
#include "songs/SongInfo.h"
#include "ui/DeviceMetrics.h"
#include "ui/drawables/CYIconDrawable.h"
#include "ui/drawables/CYTextDrawable.h"
#include "ui/drawables/DrawableRegistry.h"
#include "ui/graphics/CYCanvas.h"
#include "ui/images/ImageCache.h"

YIMPLEMENT_CREATABLE(CSongListBox, CYListBox)

namespace {

const YWCHAR* const kFile = u"MgDrawable.xml";
constexpr uint32_t kStateBits = 0xF0000000;
constexpr uint32_t kRuleColour = 0xffd2d2d2;
constexpr int kPreviewMarginUnits = 4;  // 1 mm
constexpr int kStarsInsetUnits = 32;    // 8 mm
constexpr int kImageTypePng = 2;
constexpr int kImageFlags = 0x800;

// The user data is the address of a catalogue slot, and the slot holds the record pointer. Null
// therefore means either no slot or an empty one, and callers have to test for it.
SongInfo* RecordOf(const YListItem* item) {
  if (!item->userData) return nullptr;
  return *reinterpret_cast<SongInfo* const*>(item->userData);
}

uint32_t TextState(const YListItem* item) {
  // Only the top four flag bits go on to the drawable: flags of 0x80010003 give the state
  // 0x80000001.
  return (static_cast<uint32_t>(item->flags) & kStateBits) | 1;
}

// Measuring without text makes the height independent of the row's title, so the ruled lines are
// spaced alike from row to row. The drawable is left without a text.
int EmptyTextHeight(CYDrawable* text) {
  if (!text) return 0;
  static_cast<CYTextDrawable*>(text)->SetText(nullptr, 0);
  text->SetState(0);
  YSize s{0, 0};
  text->GetSize(&s);
  return s.cy;
}

// Draws text over rest, which then loses the text's space.
void DrawTextInto(CYCanvas* canvas, CYDrawable* drawable, const YWCHAR* text, int length,
                  uint32_t state, YRect* rest) {
  if (!drawable || !text) return;
  auto* t = static_cast<CYTextDrawable*>(drawable);
  t->SetText(text, length);
  t->SetState(state);
  YRect r = *rest;
  t->Draw(canvas, &r, rest);
  t->SetText(nullptr, 0);
}

int StrLength(const YWCHAR* s) {
  int n = 0;
  while (s && s[n]) ++n;
  return n;
}

// A cell at x, centred vertically in rect; returns the x after it.
int DrawCellCentred(CYCanvas* canvas, const CYImgList* list, int cell, int x, const YRect* rect) {
  // Without a list x comes back unchanged, so a mark that follows leaves no gap.
  if (!list) return x;
  int w = 0, h = 0;
  list->GetCellSize(&w, &h);
  canvas->DrawCell(x, rect->top + (rect->bottom - rect->top - h) / 2, list, cell);
  return x + w;
}

// Overwrites the slot without releasing what it held, so ReleaseHeld has to run first.
// HoldDrawable differs: it keeps a drawable it already has.
void HoldImgList(CYImgList** slot, CYImgList* list) {
  *slot = list;
  if (list) list->AddRef();
}

void HoldDrawable(CYDrawable** slot, const char* name) {
  if (*slot) return;
  *slot = GetDrawable(kFile, name);
  if (*slot) (*slot)->AddRef();
}

}  // namespace

CSongListBox::~CSongListBox() {
  ReleaseHeld();
  if (m_badgeFace) m_badgeFace->Release();
  if (m_badgeText) m_badgeText->Release();
}

void CSongListBox::ReleaseHeld() {
  // Each slot is also cleared, so the destructor or a later LoadDefaults cannot release the same
  // list twice.
  for (CYImgList** slot : {&m_songButtons, &m_stars, &m_instruments}) {
    if (*slot) (*slot)->Release();
    *slot = nullptr;
  }
}

void CSongListBox::LoadDefaults(uint32_t style) {
  SetBkgndDrawable(GetDrawable(kFile, "MgSongListBkgnd"));
  SetFaceDrawable(GetDrawable(kFile, "MgSongListFace"));
  SetText1Drawable(GetDrawable(kFile, "MgSongListText1"));
  SetText2Drawable(GetDrawable(kFile, "MgSongListText2"));
  CYListBox::LoadDefaults(style);
  HoldDrawable(&m_badgeFace, "MgUpdateNumFace");
  HoldDrawable(&m_badgeText, "MgUpdateNumText");
  // A second call must not leak the lists of the first.
  ReleaseHeld();
  HoldImgList(&m_songButtons, GetCachedImgList(40, 40, u"SongBtn.png", kImageTypePng, kImageFlags));
  HoldImgList(&m_stars, GetCachedImgListGrid(1, 3, u"Star.png", kImageTypePng, kImageFlags));
  HoldImgList(&m_instruments,
              GetCachedImgListGrid(1, 17, u"Program.png", kImageTypePng, kImageFlags));
}

int CSongListBox::HitTestPart(int index, int x, int y) {
  const YListItem* item = GetItem(index);
  YRect r;
  if (item && m_songButtons && !(item->flags & (YSLI_HEADER | YSLI_SECOND_HEADER)) &&
      GetItemRect(index, &r) == 3) {
    const SongInfo* song = RecordOf(item);
    // Folder rows have no preview button. A row without a record counts as a song row, the same
    // choice that DrawItem makes.
    if (!song || !song->folder) {
      int w = 0, h = 0;
      m_songButtons->GetCellSize(&w, &h);
      const int m = UnitsToPixels(kPreviewMarginUnits, 1);
      // With a row ending at 320, a margin of 6 and a cell 40 wide, x from 274 to 313 hits the
      // button. As y is not tested here, the row's whole height counts.
      if (x >= r.right - m - w && x < r.right - m) return YLBP_EXTRA;
    }
  }
  return CYListBox::HitTestPart(index, x, y);
}

void CSongListBox::DrawRuledLines(CYCanvas* canvas, const YRect* rect) {
  const int h = EmptyTextHeight(GetText1Drawable());
  const int top = rect->top + (rect->bottom - rect->top - h) / 2;
  const int bottom = top + h;
  const int w = rect->right - rect->left;
  canvas->SetPen(kRuleColour, 1);
  // The lower quarter is measured up from the bottom, which keeps the grid symmetric when the
  // height does not divide by 4: a height of 42 gives lines at 0, 10, 21, 32 and 42 from the top.
  for (int y : {top, top + h / 4, top + h / 2, bottom - h / 4, bottom}) {
    canvas->DrawLineXY(rect->left, y, rect->right, y);
  }
  for (int x :
       {rect->left, rect->left + w / 4, rect->left + w / 2, rect->right - w / 4, rect->right}) {
    canvas->DrawLineXY(x, top, x, bottom);
  }
}

int CSongListBox::DrawIcon(CYCanvas* canvas, const YListItem* item, CYImgList* list, int cell,
                           const YRect* rect, YRect* rest) {
  auto* icon = static_cast<CYIconDrawable*>(GetIconDrawable());
  if (!icon || !list) return 0;
  const int cells[4] = {cell, cell, cell, cell};
  icon->SetImgList(list, cells);
  const uint32_t flags = static_cast<uint32_t>(item->flags);
  icon->SetState((flags & kStateBits) | ((flags & YLI_TEXT_STYLE2) ? 2 : 1));
  YRect r = *rect;
  icon->Draw(canvas, &r, rest);
  // The one icon drawable serves all rows, and even two images of the same song row, so it is
  // emptied after each use.
  icon->SetImgList(nullptr, cells);
  return 1;
}

void CSongListBox::DrawItem(CYCanvas* canvas, YListItem* item, const YRect* rect) {
  if (!canvas || !item || !rect || rect->bottom <= rect->top) return;
  // The header bits are tested before the record, because a header row carries a folder's record
  // too and would otherwise be drawn as a folder row.
  if (item->flags & YSLI_HEADER) {
    DrawHeaderRow(canvas, item, rect, true);
  } else if (item->flags & YSLI_SECOND_HEADER) {
    DrawHeaderRow(canvas, item, rect, false);
  } else if (const SongInfo* info = RecordOf(item); info && info->folder) {
    DrawFolderRow(canvas, item, rect);
  } else {
    DrawSongRow(canvas, item, rect);
  }
}

void CSongListBox::DrawSongRow(CYCanvas* canvas, YListItem* item, const YRect* rect) {
  // A press on the preview button presses neither the row nor the button.
  if (item->flags & YLI_PART32_PRESSED) item->flags &= ~uintptr_t{YLI_PRESSED};
  const int index = static_cast<int>(item - GetItem(0));
  // The press bit was cleared in the item itself and not in a copy, so the face, the ruled lines
  // and later draws find the row unpressed.
  DrawFace(canvas, index, item, rect);
  if (!(item->flags & YLI_PRESSED)) DrawRuledLines(canvas, rect);
  const SongInfo* song = RecordOf(item);
  // The image serves here only as a sign that the row has a button; the picture comes from
  // m_songButtons. A previewing row shows its own cell alone, any other the song cell with the
  // instrument family drawn over it.
  if (item->image) {
    if (item->flags & YSLI_PREVIEWING) {
      DrawIcon(canvas, item, m_songButtons, YSBC_PREVIEWING, rect, nullptr);
    } else {
      DrawIcon(canvas, item, m_songButtons, YSBC_SONG, rect, nullptr);
      // prg comes from a song list that may be downloaded: a family outside the image is skipped.
      const int family = song ? song->prg / 8 : -1;
      // Eight programs share a cell: prg 40 gives 5 and prg 127 gives 15. A row without a record
      // has -1, which this test refuses.
      if (m_instruments && family >= 0 && family < m_instruments->GetCellCount()) {
        DrawIcon(canvas, item, m_instruments, family, rect, nullptr);
      }
    }
  }
  YRect rest = *rect;
  rest.right -= UnitsToPixels(kStarsInsetUnits, 1);
  if (m_stars && song) {
    int w = 0, h = 0;
    m_stars->GetCellSize(&w, &h);
    int cells[5];
    StarCellsForScore(song->GetBestScore(), cells);
    // Stars 20 wide with rest.right at 300 start at 200, 220, 240, 260 and 280, on the row's
    // bottom edge. They take nothing from rest.
    for (int i = 0; i < 5; ++i)
      canvas->DrawCell(rest.right - (5 - i) * w, rest.bottom - h, m_stars, cells[i]);
  }
  // Kept from before the title is drawn: the marks start where the title ends, but are centred on
  // the full height of the row.
  const YRect band = rest;
  DrawTextInto(canvas, GetText1Drawable(), item->text1, static_cast<int>(item->text1Length),
               TextState(item), &rest);
  if (!song) return;
  int x = rest.left;
  // The lyrics mark moves x on, so the download mark stands beside it or, without lyrics, right
  // after the title.
  if (song->ly) x = DrawCellCentred(canvas, m_songButtons, YSBC_LYRICS, x, &band);
  if (song->needsDownload) DrawCellCentred(canvas, m_songButtons, YSBC_DOWNLOAD, x, &band);
}

void CSongListBox::DrawFolderRow(CYCanvas* canvas, YListItem* item, const YRect* rect) {
  const int index = static_cast<int>(item - GetItem(0));
  DrawFace(canvas, index, item, rect);
  if (!(item->flags & YLI_PRESSED)) DrawRuledLines(canvas, rect);
  YRect rest = *rect;
  if (CYDrawable* face = GetFaceDrawable()) face->DeflateRect(&rest);
  auto* list = static_cast<CYImgList*>(item->image);
  const bool isList = list && list->IsKindOf(YRUNTIME_CLASS(CYImgList));
  if (isList) DrawIcon(canvas, item, list, static_cast<int>(item->cell), rect, &rest);
  // Read before the title moves rest.left, since the badge's right edge belongs at the icon's
  // right edge. Without an icon this is the left edge inside the face.
  const int iconRight = rest.left;
  DrawTextInto(canvas, GetText1Drawable(), item->text1, static_cast<int>(item->text1Length),
               TextState(item), &rest);
  const SongInfo* folder = RecordOf(item);
  if (folder && folder->songsToDownload > 0 && m_badgeText) {
    DrawCountBadge(canvas, m_badgeFace, m_badgeText, folder->songsToDownload, iconRight, rect->top,
                   true, nullptr);
  }
}

void CSongListBox::DrawHeaderRow(CYCanvas* canvas, YListItem* item, const YRect* rect,
                                 bool withPath) {
  const int index = static_cast<int>(item - GetItem(0));
  DrawFace(canvas, index, item, rect);
  if (withPath) {
    const int unit = UnitsToPixels(1, 1);
    const int y = rect->bottom + unit;
    canvas->SetPen(kRuleColour, unit);
    canvas->DrawLineXY(rect->left, y, rect->right - 2 * unit, y);
  } else if (!(item->flags & YLI_PRESSED)) {
    DrawRuledLines(canvas, rect);
  }
  YRect rest = *rect;
  if (CYDrawable* face = GetFaceDrawable()) face->DeflateRect(&rest);
  auto* list = static_cast<CYImgList*>(item->image);
  const bool isList = list && list->IsKindOf(YRUNTIME_CLASS(CYImgList));
  if (isList) DrawIcon(canvas, item, list, static_cast<int>(item->cell), rect, &rest);
  const uint32_t state = TextState(item);
  if (!withPath) {
    DrawTextInto(canvas, GetText1Drawable(), item->text1, static_cast<int>(item->text1Length),
                 state, &rest);
    return;
  }
  SongInfo** node = reinterpret_cast<SongInfo**>(item->userData);
  const SongInfo* folder = node ? *node : nullptr;
  const SongTree* tree = GetSongTree();
  // The tree is asked with the slot's address, not with the record, so node has to be the row's
  // user data itself.
  SongInfo** parentNode = (node && tree) ? tree->GetParent(node) : nullptr;
  const SongInfo* parent = parentNode ? *parentNode : nullptr;
  CYDrawable* text2 = GetText2Drawable();
  // A folder with a parent reads as parent, dash, folder; one without shows its title alone. Each
  // call goes on where the one before left rest.
  if (parent) {
    DrawTextInto(canvas, text2, parent->title, StrLength(parent->title), state, &rest);
    DrawTextInto(canvas, text2, u"-", 1, state, &rest);
  }
  if (folder) DrawTextInto(canvas, text2, folder->title, StrLength(folder->title), state, &rest);
  // The parent mark appears only when there is a level above, and its cell comes from the row's
  // own image list.
  if (parent && isList) DrawCellCentred(canvas, list, YSBC_PARENT, rest.left, rect);
}
