// The play screen (view 3001): a view whose content hosts the game.
#pragma once

#include "app/CPlayGameContainer.h"
#include "ui/views/CYView.h"

class CPlayGameView : public CYView {
 public:
  CYContainer* GetContent() override { return &m_content; }
  CPlayGameContainer* GetGame() { return &m_content; }

 private:
  CPlayGameContainer m_content;
};
