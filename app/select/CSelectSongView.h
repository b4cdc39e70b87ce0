// The song selection screen (view 3002): an empty page whose Back button closes it.
#pragma once

#include "ui/views/CYContainer.h"
#include "ui/views/CYView.h"

class CSelectSongContainer : public CYContainer {
  YDECLARE_CLASS(CSelectSongContainer)

 public:
  // Not handled: the view closes itself.
  int OnBack() override { return 0; }
  void OnTitleCommand(intptr_t param) override;
};

class CSelectSongView : public CYView {
  YDECLARE_CLASS(CSelectSongView)

 public:
  CYContainer* GetContent() override { return &m_content; }

 private:
  CSelectSongContainer m_content;
};
