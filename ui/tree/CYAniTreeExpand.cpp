/*
 * Animates one tree row opening or closing. OnBegin lists the node's later siblings with their
 * shown descendants, then one of three Begin methods works out the scroll target, the snapshot and
 * the travel in pixels. OnFrame derives the listed rows' places from their recorded starts, and
 * DrawChildren paints the matching strip of the snapshot. OnFinish settles the flags and leaves
 * the final places to the tree's Layout. SetNode has to come before the start: without a node
 * these steps return early.
 */
#include "ui/tree/CYAniTreeExpand.h"

#include "ui/graphics/CYCanvas.h"
#include "ui/tree/CYTreeCtrl.h"

YIMPLEMENT_CLASS(CYAniTreeExpand, CYAnimate)

namespace {

constexpr int kRowBlock = 32;

int Min(int a, int b) { return a < b ? a : b; }
int Max(int a, int b) { return a > b ? a : b; }
int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

CYAniTreeExpand::CYAniTreeExpand(CYTreeCtrl* tree) : CYAnimate(tree), m_rows(kRowBlock) {}

CYAniTreeExpand::~CYAniTreeExpand() = default;

void CYAniTreeExpand::SetNode(YTreeItem* node, int expand) {
  m_node = node;
  m_expand = expand ? 1 : 0;
}

CYTreeCtrl* CYAniTreeExpand::Tree() const {
  CYWindow* w = GetWindow();
  return w && w->IsKindOf(YRUNTIME_CLASS(CYTreeCtrl)) ? static_cast<CYTreeCtrl*>(w) : nullptr;
}

// Records rows from top to bottom, going down only into expanded ones. Tree() is used unchecked
// here, so the caller must have made sure that there is a tree.
void CYAniTreeExpand::CollectFollowing(YTreeItem* first) {
  CYTreeCtrl* tree = Tree();
  for (YTreeItem* row = tree->FirstShown(first); row;
       row = tree->FirstShown(tree->GetNextSibling(row))) {
    m_rows.Add(RowAt{row, row->y});
    if (row->flags & YTI_EXPANDED) CollectFollowing(tree->GetFirstChild(row));
  }
}

// The span of an expanded row moves by the same distance, so a held header keeps its offset inside
// it: y 120 in span 100 to 200, moved to 150, gives span 130 to 230.
void CYAniTreeExpand::MoveRow(YTreeItem* row, intptr_t y) {
  const intptr_t dy = y - row->y;
  row->y = y;
  if (row->flags & YTI_EXPANDED) {
    row->spanStart += dy;
    row->spanEnd += dy;
  }
}

void CYAniTreeExpand::ShiftListed(int dy) {
  for (int i = 0; i < m_rows.GetCount(); ++i) {
    RowAt* at = m_rows.GetAt(i);
    MoveRow(at->row, at->row->y - dy);
    // OnFrame starts from this recorded place, so without the change the first frame would put the
    // row back.
    at->y -= dy;
  }
}

void CYAniTreeExpand::TakeSnapshot(int y0, int height) {
  CYTreeCtrl* tree = Tree();
  YRect client;
  if (height <= 0 || !tree->GetClientRect(&client)) return;
  const int width = client.right - client.left;
  if (width <= 0 || !m_snapshot.Create(width, height, 24)) return;
  CYCanvas canvas;
  if (!canvas.BeginImage(&m_snapshot, client.left + static_cast<int>(m_node->x), client.top + y0))
    return;
  const YRect band{client.left, client.top + y0, client.right, client.top + y0 + height};
  tree->PaintLevel(&canvas, tree->GetFirstChild(m_node), 0, band);
  canvas.EndImage(canvas.GetDC());
}

void CYAniTreeExpand::OnBegin() {
  CYTreeCtrl* tree = Tree();
  YRect client;
  if (!tree || !m_node || !tree->GetClientRect(&client)) return;
  // From here on s is the scroll offset, H the client height and L the content height before the
  // change.
  int s = 0;
  tree->GetScrollPos(nullptr, &s);
  const int H = client.bottom - client.top;
  const int L = tree->GetContentHeightOfRows();
  m_startScroll = m_endScroll = s;
  m_rows.RemoveAll(nullptr, nullptr);
  // The list must be filled before the collapse branches run, because ShiftListed works on it.
  CollectFollowing(tree->GetNextSibling(m_node));
  if (m_expand) {
    // A closing row whose y differs from its spanStart is a sticky header held away from its
    // natural place, and needs the third variant.
    BeginExpand(s, H, L);
  } else if (m_node->y == m_node->spanStart) {
    BeginCollapse(s, H, L);
  } else {
    BeginCollapseHeld(s, H, L);
  }
  tree->Invalidate(nullptr);
}

void CYAniTreeExpand::BeginExpand(int s, int H, int L) {
  CYTreeCtrl* tree = Tree();
  YTreeItem* node = m_node;
  const int h = static_cast<int>(node->height);
  // K adds up the heights of the unbroken run of sticky ancestors, the room their headers take
  // above the row.
  int K = 0;
  if (tree->GetStyle() & YTCS_STICKY) {
    for (YTreeItem* a = tree->GetParentItem(node); a && (a->flags & YTI_STICKY);
         a = tree->GetParentItem(a))
      K += static_cast<int>(a->height);
  }
  const int y = static_cast<int>(node->y);
  const int y0 = y + h;
  node->spanStart = y;
  node->spanEnd = tree->LayoutLevel(tree->GetFirstChild(node), y0);
  const int span = static_cast<int>(node->spanEnd - node->spanStart);
  const int N = span - h;
  m_blockHeight = N;
  int end = s;
  // Chooses the scroll target. A row above the window is brought to its top. With H 400, s 100, y
  // 450 and a span of 120, the span ends at 570, so the target is 170. A block too tall to fit
  // puts the row right under the sticky headers.
  if (y < s) {
    end = y;
  } else if (span + K < H) {
    // The node, its children and the sticky headers fit: just enough to show the block's end.
    if (node->spanEnd > s + H) end = static_cast<int>(node->spanEnd) - H;
  } else {
    end = y - K;
  }
  m_endScroll = Clamp(end, 0, Max(0, L + N - H));
  // The snapshot must cover what shows at both the first and the last scroll offset, but no more
  // than the block itself.
  m_snapshotHeight = Min(N, Max(s + H - y0, m_endScroll + H - y0));
  TakeSnapshot(y0, m_snapshotHeight);
  m_travel = Min(N, m_snapshotHeight);
  m_remaining = m_travel;
  m_contentBefore = L;
  m_contentAfter = L + m_travel;
  node->flags |= YTI_ANIMATING | YTI_EXPANDED;
  // The content grows by the travel at the start; the final Layout sets the full height.
  tree->SetContentHeight(L + m_travel);
}

void CYAniTreeExpand::BeginCollapse(int s, int H, int L) {
  YTreeItem* node = m_node;
  const int h = static_cast<int>(node->height);
  const int y = static_cast<int>(node->y);
  const int y0 = y + h;
  const int N = static_cast<int>(node->spanEnd - node->spanStart) - h;
  m_blockHeight = N;
  // The greatest scroll offset once the block is gone: L 1400, H 400 and N 400 give 600.
  const int mx = Max(0, L - H - N);
  int end = 0;
  if (mx > 0) {
    if (y < s) {
      end = y;
    } else if (y0 > s + H) {
      end = y0 - H;
    } else {
      end = s;
    }
  }
  m_endScroll = Clamp(end, 0, mx);
  m_snapshotHeight = Min(N, Max(s + H - y0, m_endScroll + H - y0));
  m_stickyOffset = 0;
  TakeSnapshot(y0, m_snapshotHeight);
  // The rows below the visible part of the block start right below it.
  if (node->spanEnd > s + H) ShiftListed(static_cast<int>(node->spanEnd) - s - H);
  m_travel = Min(N, m_snapshotHeight);
  m_remaining = 0;
  m_contentBefore = L;
  m_contentAfter = L - N;
  node->flags |= YTI_ANIMATING;
}

// Closes a row held as a sticky header. The row goes back to spanStart and the scroll offset with
// it, so a header held at the window's top stays there. The listed rows move up by the same offset
// O to fit the new scroll position.
void CYAniTreeExpand::BeginCollapseHeld(int s, int H, int L) {
  CYTreeCtrl* tree = Tree();
  YTreeItem* node = m_node;
  const int h = static_cast<int>(node->height);
  const int y0 = static_cast<int>(node->y) + h;
  const int spanStart = static_cast<int>(node->spanStart);
  const int N = static_cast<int>(node->spanEnd) - spanStart - h;
  m_blockHeight = N;
  const int end = H < L - N ? spanStart : 0;
  m_endScroll = Clamp(end, 0, Max(0, L - H - N));
  const int O = static_cast<int>(node->y) - spanStart;
  m_stickyOffset = O;
  // Only N - O pixels of the block lie below the held header, so the snapshot can't be taller.
  m_snapshotHeight = Min(N - O, Max(s + H - y0, m_endScroll + H - y0));
  TakeSnapshot(y0, m_snapshotHeight);
  node->y = spanStart;
  if (node->spanEnd > s + H) {
    ShiftListed(static_cast<int>(node->spanEnd) + O - s - H);
  } else {
    ShiftListed(O);
  }
  m_travel = Min(N, m_snapshotHeight);
  m_remaining = 0;
  m_contentBefore = L;
  m_contentAfter = L - N;
  node->flags |= YTI_ANIMATING;
  m_startScroll = spanStart;
  tree->SetScrollPos(0, spanStart);
}

void CYAniTreeExpand::OnFrame(int perMille) {
  CYTreeCtrl* tree = Tree();
  if (!tree || !m_node) return;
  // The product is formed in 64 bits to avoid overflow. At 250 per mille of a travel of 200, b is
  // 50: an expansion has 150 remaining, a collapse 50. Working from the recorded starts keeps
  // rounding from adding up over the frames.
  const int b = static_cast<int>(static_cast<int64_t>(perMille) * m_travel / 1000);
  m_remaining = m_expand ? m_travel - b : b;
  for (int i = 0; i < m_rows.GetCount(); ++i) {
    RowAt* at = m_rows.GetAt(i);
    MoveRow(at->row, m_expand ? at->y + b : at->y - b);
  }
  if (m_startScroll != m_endScroll)
    tree->SetScrollPos(0, Interpolate(m_startScroll, m_endScroll, perMille));
  tree->Invalidate(nullptr);
}

void CYAniTreeExpand::DrawChildren(CYCanvas* canvas) {
  CYTreeCtrl* tree = Tree();
  YRect client;
  if (!tree || !m_node || !canvas || !tree->GetClientRect(&client)) return;
  YTreeItem* child = tree->FirstShown(tree->GetFirstChild(m_node));
  if (!child || m_remaining >= m_snapshotHeight || m_snapshot.GetHeight() <= 0) return;
  int s = 0;
  tree->GetScrollPos(nullptr, &s);
  // The strip is as high as the distance the rows below are from closed up, so its lower edge
  // keeps pace with them.
  const int rows = m_travel - m_remaining;
  canvas->DrawImage(client.left, client.top + static_cast<int>(child->y) - s,
                    client.right - client.left, rows, &m_snapshot, 0, 0);
}

void CYAniTreeExpand::OnFinish() {
  CYTreeCtrl* tree = Tree();
  YTreeItem* node = m_node;
  if (!tree || !node) return;
  node->flags &= ~static_cast<uintptr_t>(YTI_ANIMATING);
  if (m_expand) {
    // Also when stopped before its first step.
    node->flags |= YTI_EXPANDED;
  } else {
    node->flags &= ~static_cast<uintptr_t>(YTI_EXPANDED);
  }
  // The scroll offset and the expanded flag must be final before Layout, which descends only into
  // expanded rows and places sticky headers by the current offset.
  if (m_startScroll != m_endScroll) tree->SetScrollPos(0, m_endScroll);
  tree->Layout();
  tree->Invalidate(nullptr);
  // Cleared before the notification, so the animation no longer refers to the row while the parent
  // handles it; the local pointer carries it into the message.
  m_node = nullptr;
  if (m_expand) tree->NotifyParent(YTCN_EXPANDED, reinterpret_cast<intptr_t>(node), 0);
}
