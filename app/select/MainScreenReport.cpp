/*
 * Looks the main view up by its id at each call, so no selection screen has to keep a pointer to
 * it.
 */
#include "app/select/MainScreenReport.h"

#include "app/select/SelectScreenIds.h"
#include "ui/views/CYContainer.h"
#include "ui/views/CYView.h"
#include "ui/views/ViewStack.h"

void ReportToMainScreen(uint32_t id, int code, intptr_t param) {
  CYView* main = FindView(kMainScreenViewId);
  CYContainer* content = main ? main->GetContent() : nullptr;
  if (content) content->OnCommand(id, code, param);
}
