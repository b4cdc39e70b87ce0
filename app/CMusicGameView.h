// The main screen (view 3000): a full-screen view without a title bar whose content is the song
// library, the help page and the settings.
#pragma once

#include "app/CMusicGameContainer.h"
#include "ui/views/CYView.h"

class CMusicGameView : public CYView {
  YDECLARE_CLASS(CMusicGameView)

 public:
  CYContainer* GetContent() override { return &m_content; }
  CMusicGameContainer* GetScreen() { return &m_content; }

 private:
  CMusicGameContainer m_content;
};
