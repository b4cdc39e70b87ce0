// A tree row opening or closing: the rows below it slide while a snapshot of its children block
// is uncovered from the top (expanding) or covered from the bottom (collapsing), with the scroll
// offset moving so that the opened block shows. The final places come from the tree's layout at
// the end; an expansion tells the tree's parent 1798 only then.
#pragma once

#include "base/containers/CYArrayT.h"
#include "ui/animations/CYAnimate.h"
#include "ui/images/CYImage.h"

class CYCanvas;
class CYTreeCtrl;
struct YTreeItem;

class CYAniTreeExpand : public CYAnimate {
  YDECLARE_CLASS(CYAniTreeExpand)

 public:
  explicit CYAniTreeExpand(CYTreeCtrl* tree);
  ~CYAniTreeExpand() override;

  // expand 1 opens the node, 0 closes it.
  void SetNode(YTreeItem* node, int expand);
  // The tree's rows are about to go: the animation ends without touching them.
  void ForgetNode() { m_node = nullptr; }
  YTreeItem* GetNode() const { return m_node; }

  void OnBegin() override;
  void OnFrame(int perMille) override;
  void OnFinish() override;

  // Paints the uncovered part of the snapshot where the node's children are (the tree calls it in
  // place of painting them while the node has YTI_ANIMATING).
  void DrawChildren(CYCanvas* canvas);

 private:
  struct RowAt {
    YTreeItem* row;
    intptr_t y;  // its y at the start
  };

  CYTreeCtrl* Tree() const;
  // Every non-hidden row after the node in its level, each followed by its shown descendants.
  void CollectFollowing(YTreeItem* first);
  void MoveRow(YTreeItem* row, intptr_t y);
  // Moves the listed rows up by dy, their recorded places too.
  void ShiftListed(int dy);
  // The top `height` pixel rows of the children block from content y `y0`, as they are laid out.
  void TakeSnapshot(int y0, int height);
  void BeginExpand(int s, int H, int L);
  void BeginCollapse(int s, int H, int L);
  void BeginCollapseHeld(int s, int H, int L);

  int m_startScroll = 0;
  int m_endScroll = 0;
  CYImage m_snapshot;
  YTreeItem* m_node = nullptr;
  CYArrayT<RowAt> m_rows;
  int m_expand = 1;
  int m_blockHeight = 0;     // N: the height of the node's children block
  int m_travel = 0;          // T
  int m_snapshotHeight = 0;  // S
  int m_stickyOffset = 0;
  int m_remaining = 0;
  int m_contentBefore = 0;
  int m_contentAfter = 0;
};
