// The track selection screen (view 3004).
#pragma once

#include "app/select/CSelectTrackContainer.h"
#include "ui/views/CYView.h"

// Holds the track selection content as a member, so the content lives exactly as long as its view.
class CSelectTrackView : public CYView {
  YDECLARE_CLASS(CSelectTrackView)

 public:
  CYContainer* GetContent() override { return &m_content; }

 private:
  CSelectTrackContainer m_content;
};
