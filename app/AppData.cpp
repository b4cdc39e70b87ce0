#include "app/AppData.h"

#include "app/InstrumentList.h"
#include "app/SkinList.h"
#include "app/UserData.h"

void FreeAppData() {
  FreeInstrumentList();
  FreeUserData();
  FreeSkinList();
}
