// The main view (id 3000) until the main screen exists: an empty page with the view background.
#pragma once

#include "ui/views/CYContainer.h"
#include "ui/views/CYView.h"

class CPlaceholderMainView : public CYView {
 public:
  CYContainer* GetContent() override { return &m_content; }

 private:
  CYContainer m_content;
};
