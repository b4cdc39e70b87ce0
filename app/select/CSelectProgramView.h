// The instrument selection screen (view 3006).
#pragma once

#include "app/select/CSelectProgramContainer.h"
#include "ui/views/CYView.h"

// Wraps the instrument page in a view; the content is a member and lives as long as the view.
class CSelectProgramView : public CYView {
  YDECLARE_CLASS(CSelectProgramView)

 public:
  CYContainer* GetContent() override { return &m_content; }

 private:
  CSelectProgramContainer m_content;
};
