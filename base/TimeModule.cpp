#include "base/ModuleHooks.h"

// Nothing to set up yet: the module keeps no state.
void TimeModuleInit(YHINSTANCE) {}
void TimeModuleTerm() {}
