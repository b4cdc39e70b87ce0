// The main screen's children and pages: their drawables, the tool bar's tabs, the settings list
// with the skins, the help text by locale, the layout, and the folders of the song library.
#include "app/CMusicGameContainer.h"
#include "app/CMusicGameView.h"
#include "app/SkinList.h"
#include "base/files/FileFunctions.h"
#include "base/text/StringResource.h"
#include "songs/SongFiles.h"
#include "songs/UserData.h"
#include "ui/DeviceMetrics.h"
#include "ui/drawables/CYDrawable.h"
#include "ui/drawables/DrawableRegistry.h"
#include "ui/graphics/CYCanvas.h"
#include "ui/images/ImageCache.h"

YIMPLEMENT_CLASS(CMusicGameContainer, CYContainer)
YIMPLEMENT_CLASS(CMusicGameView, CYView)

int HelpPressCount = 0;

namespace {

constexpr const YWCHAR* kDrawables = u"MgDrawable.xml";
constexpr int kImageTypePng = 2;
constexpr int kImageFlags = 0x800;
constexpr int kTabIconSize = 36;
// Tab ids and their icon cells, top to bottom.
constexpr struct {
  uint32_t id;
  // Cells do not follow the tab order: the help tab stands last but uses cell 1.
  int cell;
} kTabs[] = {{7596, 0}, {7597, 2}, {7598, 3}, {7599, 4}, {kHelpTabId, 1}};
// Focusable pages that scroll vertically and paint their whole area.
constexpr uint32_t kPageFlags = 0x62900000;
constexpr uint32_t kToolBarFlags = 0x60100000;
constexpr uint32_t kToolBarStyle = 0x59;
constexpr uint32_t kSettingsStyle = 0x41;
// The settings list's header and spacer rows: 5 mm.
constexpr int kSettingsGroupUnits = 20;
constexpr uint32_t kHeaderRow = uint32_t{YSLI_HEADER} | YLI_BORROWED_TEXT;
constexpr uint32_t kFolderRow = YLI_BORROWED_TEXT;
constexpr uint32_t kSongRow = uint32_t{YLI_BORROWED_TEXT} | YLI_TEXT_STYLE2;
constexpr uint32_t kSkinRow = uint32_t{YLI_BOX_RADIO} | YLI_BORROWED_TEXT;

// Only `a` is folded to lower case, so `b` must be given in lower case. "zh-CN" matches "zh-cn",
// while "zh-TW" fails at the t. Both names must end together to match.
bool SameLocaleName(const YWCHAR* a, const char* b) {
  for (;; ++a, ++b) {
    YWCHAR x = *a;
    YWCHAR y = static_cast<unsigned char>(*b);
    if (x >= u'A' && x <= u'Z') x = static_cast<YWCHAR>(x - u'A' + u'a');
    if (x != y) return false;
    if (!x) return true;
  }
}

// A null text equals nothing, not even another null.
bool SameText(const YWCHAR* a, const YWCHAR* b) {
  if (!a || !b) return false;
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}

}  // namespace

CMusicGameContainer::CMusicGameContainer() = default;

CMusicGameContainer::~CMusicGameContainer() {
  // Ended while the members still exist, because the server client calls back into this screen.
  m_server.EndTransfer();
  if (m_background) m_background->Release();
}

// The result lives in one shared buffer, so use it before the next call overwrites it. Emptying
// the buffer first gives an empty text if the load writes nothing.
const YWCHAR* CMusicGameContainer::GetStringById(unsigned id) {
  static YWCHAR buffer[128];
  buffer[0] = 0;
  LoadStringResourceBuf(id, buffer, 128);
  return buffer;
}

void CMusicGameContainer::LoadDefaults(uint32_t style) {
  CYContainer::LoadDefaults(style);
  m_settingsList.SetFaceDrawable(GetDrawable(kDrawables, "MgSetListFace"));
  m_settingsList.SetText1Drawable(GetDrawable(kDrawables, "MgSetListText1"));
  m_settingsList.SetText2Drawable(GetDrawable(kDrawables, "MgSetListText2"));
  m_settingsList.SetGroupItemFaceDrawable(GetDrawable(kDrawables, "MgSetListGroupItemFace"));
  m_settingsList.SetGroupItemTextDrawable(GetDrawable(kDrawables, "MgSetListGroupItemText"));
  // The qualified name picks the button group's own version, whatever the tool bar's class
  // declares.
  m_toolBar.CYButtonGroup::SetBkgndDrawable(GetDrawable(kDrawables, "MgSongToolBarBkgnd"));
  m_toolBar.SetFaceDrawable(GetDrawable(kDrawables, "MgSongToolBarFace"));
  m_toolBar.SetCheckedFaceDrawable(GetDrawable(kDrawables, "MgSongToolBarCheck"));
  m_toolBar.SetIconDrawable(GetDrawable(kDrawables, "MgSongToolBarIcon"));
  m_helpLabel.SetBkgndDrawable(GetDrawable(kDrawables, "MgSongListBkgnd"));
  m_settingsList.SetBkgndDrawable(GetDrawable(kDrawables, "MgSongListBkgnd"));
  // Fetched once only: the destructor releases one reference, so a second call must not add
  // another.
  if (!m_background) {
    m_background = GetDrawable(kDrawables, "MgSongBkgnd");
    if (m_background) m_background->AddRef();
  }

  m_toolBar.LoadDefaults(1);
  m_songList.LoadDefaults(0);
  m_helpLabel.LoadDefaults(0);
  m_settingsList.LoadDefaults(1);

  // The tool bar comes before the song list, because ReloadSongList attaches folders to its
  // buttons and shows the tab that LoadToolBar makes current.
  LoadToolBar();
  LoadSettingsList();
  LoadHelpText();
  ReloadSongList();
}

void CMusicGameContainer::LoadToolBar() {
  m_toolBar.SetRedraw(0);
  m_toolBar.RemoveAllItems();
  CYImgList* icons =
      GetCachedImgList(kTabIconSize, kTabIconSize, u"TbIcons.png", kImageTypePng, kImageFlags);
  for (const auto& tab : kTabs) {
    const int index = m_toolBar.AddItem(0, tab.id);
    const int cells[4] = {tab.cell, tab.cell, tab.cell, tab.cell};
    if (index >= 0 && icons) m_toolBar.SetItemIcon(index, icons, cells);
  }
  YSize size{0, 0};
  // The size of the first button serves for the whole bar.
  if (m_toolBar.MeasureItem(0, &size)) m_toolBar.SetItemSize(size.cx, size.cy);
  m_currentTab = 0;
  m_toolBar.SetItemCheck(0, 1);
  m_toolBar.SetRedraw(1);
}

void CMusicGameContainer::LoadSettingsList() {
  m_settingsList.SetRedraw(0);
  m_settingsList.DeleteAllItems();
  const int groupHeight = UnitsToPixels(kSettingsGroupUnits, 0);
  int row = m_settingsList.AddItem(YLI_GROUP_HEADER);
  m_settingsList.SetItemText(row, GetStringById(3021), -1, nullptr, 0);
  m_settingsList.SetItemHeight(row, groupHeight);
  // The skins start right below the header. With three skins the header is row 0, the skins are
  // rows 1 to 3 and the closing spacer is row 4; OnSettingsChange tells them apart by this start
  // and the count.
  m_firstSkinRow = m_settingsList.GetItemCount();
  m_skinCount = 0;
  YSize measured{0, 0};
  m_settingsList.Measure(&measured);
  for (SkinInfo* skin = GetSkinList(); skin; skin = skin->next) {
    row = m_settingsList.AddItem(kSkinRow);
    if (row < 0) break;
    m_settingsList.SetItemText(row, skin->name, -1, skin->description, -1);
    // The row keeps a bare pointer that OnSettingsChange reads back, so the skin list must outlive
    // the rows.
    m_settingsList.SetItemData(row, reinterpret_cast<uintptr_t>(skin));
    // Compared by folder, which is also what OnSettingsChange stores, and not by the displayed
    // name.
    if (SameText(skin->folder, GetSkinName())) m_settingsList.SetItemCheck(row, 1);
    CYStringW thumb(u"skins/");
    thumb.Append(skin->folder, -1);
    thumb.Append(u"/thumb.png", -1);
    CYImage* image = GetCachedImage(thumb, kImageTypePng, kImageFlags);
    // A skin without its own picture gets the common one.
    if (!image) image = GetCachedImage(u"thumb.png", kImageTypePng, kImageFlags);
    if (image) m_settingsList.SetItemImage(row, image);
    int height = measured.cy;
    // The taller of text and picture decides: a measured height of 60 with a picture of 96 gives
    // 96.
    if (image && image->GetHeight() > height) height = image->GetHeight();
    m_settingsList.SetItemHeight(row, height);
    // Counted after the row exists, so a failed AddItem leaves the count equal to the rows really
    // added.
    ++m_skinCount;
  }
  row = m_settingsList.AddItem(YLI_GROUP_HEADER);
  m_settingsList.SetItemHeight(row, groupHeight);
  m_settingsList.SetRedraw(1);
}

void CMusicGameContainer::LoadHelpText() {
  YWCHAR locale[16] = {};
  // Other locales, including other Chinese ones, and a locale that cannot be read get
  // HelpText.xml.
  const bool chinese = GetUserLocaleName(locale) && SameLocaleName(locale, "zh-cn");
  m_helpLabel.LoadFile(chinese ? u"HelpTextZh.xml" : u"HelpText.xml");
}

int CMusicGameContainer::OnCreate() {
  if (!CYContainer::OnCreate()) return 0;
  m_songList.Create(0, kSongListId, this, kPageFlags);
  m_helpLabel.Create(0, kHelpLabelId, this, kPageFlags);
  m_helpLabel.Show(0);
  m_settingsList.Create(kSettingsStyle, kSettingsListId, this, kPageFlags);
  m_settingsList.Show(0);
  m_toolBar.Create(kToolBarStyle, kToolBarId, this, kToolBarFlags);
  // Drawing stays off until OnSize has placed the bar and turns it on again.
  m_toolBar.SetRedraw(0);
  m_preview.SetObserver(this);
  // Without a sound device the screen still works; previews are silent.
  (void)m_preview.OpenSynth(u"mgres", 44100, 3, 4410);
  m_previewing = nullptr;
  return 1;
}

void CMusicGameContainer::OnSize() {
  CYContainer::OnSize();
  YRect client;
  if (!GetClientRect(&client)) return;
  YSize bar{0, 0};
  m_toolBar.Measure(&bar);
  // The bar takes its measured width at the left and the pages take the rest: with a client width
  // of 1000 and a bar of 100, the content runs from 100 to 1000.
  m_contentRect = {client.left + bar.cx, client.top, client.right, client.bottom};
  m_pageRect = m_contentRect;
  // The pages shrink by the background's margins, while OnPaint draws it over the full content
  // area, so its border stays visible around them.
  if (m_background) m_background->DeflateRect(&m_pageRect);
  m_songList.Move(&m_pageRect);
  m_settingsList.Move(&m_pageRect);
  m_helpLabel.Move(&m_pageRect);
  const YRect strip{client.left, client.top, client.left + bar.cx, client.bottom};
  m_toolBar.Move(&strip);
  m_toolBar.SetRedraw(1);
}

void CMusicGameContainer::OnPaint(CYCanvas* canvas) {
  CYContainer::OnPaint(canvas);
  if (m_background) m_background->Draw(canvas, &m_contentRect, nullptr);
}

void CMusicGameContainer::ReloadSongList() {
  // The rows and the tabs point at records of the catalogue that is about to go.
  StopPreview();
  for (int i = 0; i < m_toolBar.GetItemCount(); ++i) m_toolBar.SetItemData(i, 0);
  m_songList.SetRedraw(0);
  m_songList.DeleteAllItems();
  LoadSongList();
  CountSongsToDownload(nullptr);
  SongTree* tree = GetSongTree();
  SongInfo** node = tree ? tree->GetFirst() : nullptr;
  // Tabs take the top-level folders in catalogue order; with too few folders the remaining tabs
  // hold null and show an empty list.
  for (int i = 0; i < kFolderTabs; ++i) {
    m_tabFolders[i] = node;
    if (node && i < m_toolBar.GetItemCount())
      m_toolBar.SetItemData(i, reinterpret_cast<uintptr_t>(node));
    if (node) node = tree->GetNext(node);
  }
  // Forgotten before ShowFolder runs, which would otherwise write the scroll position into a
  // record of the old catalogue.
  m_shownFolder = nullptr;
  ShowFolder(m_currentTab, 1);
  m_toolBar.Invalidate(nullptr);
}

void CMusicGameContainer::ShowFolder(int tab, int force) {
  if (!force && tab == m_shownTab) return;
  SongInfo** node = GetTabFolder(tab);
  // The folder being left remembers its scroll position in its own record, and the end of this
  // method restores it when the folder is shown again.
  if (m_shownFolder) {
    int x = 0, y = 0;
    m_songList.GetScrollPos(&x, &y);
    (*m_shownFolder)->scrollPosition = y;
  }
  // The rows go; a preview must not keep one of them.
  StopPreview();
  m_shownTab = tab;
  m_shownFolder = node;
  m_songList.SetRedraw(0);
  m_songList.StopAnimation();
  m_songList.DeleteAllItems();
  if (node) {
    SongTree* tree = GetSongTree();
    CYImgList* icons = m_songList.GetSongButtons();
    int row = m_songList.AddItem(kHeaderRow);
    m_songList.SetItemText(row, nullptr, 0, (*node)->title, -1);
    m_songList.SetItemIcon(row, icons, YSBC_HEADER);
    m_songList.SetItemData(row, reinterpret_cast<uintptr_t>(node));
    // The header works as the way up, so it is enabled only where a parent exists.
    m_songList.EnableItem(row, tree->GetParent(node) != nullptr);
    for (SongInfo** child = tree->GetFirstChild(node); child; child = tree->GetNext(child)) {
      SongInfo* song = *child;
      if (!song || !song->title || !song->title[0]) continue;
      // A missing file marks the song, and a later click or preview then starts a download instead
      // of opening it.
      if (!song->folder && song->label == 0 && !ResolveSongFile(song->fileName, nullptr))
        song->needsDownload = 1;
      row = m_songList.AddItem(song->folder ? kFolderRow : kSongRow);
      if (row < 0) break;
      m_songList.SetItemText(row, song->title, -1, nullptr, 0);
      m_songList.SetItemIcon(row, icons, song->folder ? YSBC_FOLDER : YSBC_SONG);
      // This is the address of the tree's record pointer, not the song itself. SongOfRow
      // dereferences it once more, and the tree needs it to find the parent.
      m_songList.SetItemData(row, reinterpret_cast<uintptr_t>(child));
    }
    YSize measured{0, 0};
    m_songList.Measure(&measured);
    m_songList.SetRowHeight(measured.cy);
    int cellWidth = 0, cellHeight = 0;
    if (icons) icons->GetCellSize(&cellWidth, &cellHeight);
    // Multiplied before dividing, since 2 / 3 alone is 0 in whole numbers: a cell height of 50
    // gives 33.
    m_songList.SetItemHeight(0, cellHeight * 2 / 3);
  }
  m_songList.SetRedraw(1);
  // Done last, when the rows and their heights are set.
  if (node && (*node)->scrollPosition) m_songList.SetScrollPos(0, (*node)->scrollPosition);
}

void CMusicGameContainer::ShowPage(CYWindow* page) {
  CYWindow* pages[] = {&m_songList, &m_helpLabel, &m_settingsList};
  for (CYWindow* p : pages) p->Show(p == page ? 1 : 0);
}

// Moves only the mark; the caller must show the matching page.
void CMusicGameContainer::CheckTab(int tab) {
  m_currentTab = tab;
  // Tab 5 (settings) has no button; checking it clears the others.
  for (int i = 0; i < m_toolBar.GetItemCount(); ++i) m_toolBar.SetItemCheck(i, i == tab ? 1 : 0);
  m_toolBar.Invalidate(nullptr);
}
