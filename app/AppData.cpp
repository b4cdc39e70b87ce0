/*
 * Tears down the stores in one call, the skin list last.
 */
#include "app/AppData.h"

#include "app/SkinList.h"
#include "songs/InstrumentList.h"
#include "songs/UserData.h"

void FreeAppData() {
  FreeInstrumentList();
  FreeUserData();
  FreeSkinList();
}
