// The runtime records of the selection screens' views.
#include "app/select/CSelectProgramView.h"
#include "app/select/CSelectTrackView.h"

YIMPLEMENT_CLASS(CSelectTrackView, CYView)
YIMPLEMENT_CLASS(CSelectProgramView, CYView)
