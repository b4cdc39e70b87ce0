// The list's own animations: a row expanding to show its attachment while another collapses, and
// a swiped row sliding open or closed, or shrinking away when it is deleted.
#pragma once

#include "ui/animations/CYAnimate.h"

class CYListBox;

class CYAniListBoxExpand : public CYAnimate {
  YDECLARE_CLASS(CYAniListBoxExpand)

 public:
  explicit CYAniListBoxExpand(CYListBox* list);
  // -1: none. The attachment heights are taken from the attachments' content heights.
  void SetItems(int collapse, int expand);

  void OnBegin() override;
  void OnFrame(int perMille) override;
  void OnFinish() override;

 private:
  CYListBox* List() const;
  void Apply(int perMille);

  int m_startScroll = 0;
  int m_endScroll = 0;
  int m_expand = -1;
  int m_expandHeight = 0;
  int m_collapse = -1;
  int m_collapseHeight = 0;
};

class CYAniListBoxDelete : public CYAnimate {
  YDECLARE_CLASS(CYAniListBoxDelete)

 public:
  explicit CYAniListBoxDelete(CYListBox* list);
  void SetSlide(int item, int from, int to);
  void SetDelete(int item);

  void OnBegin() override;
  void OnFrame(int perMille) override;
  void OnFinish() override;

 private:
  CYListBox* List() const;

  int m_mode = 0;  // 0 slide, 1 delete
  int m_item = -1;
  int m_from = 0;
  int m_to = 0;
  int m_width = 0;
  int m_height = 0;
};
