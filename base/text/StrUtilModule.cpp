#include "base/core/ModuleHooks.h"

// Nothing to set up yet: the module keeps no state.
void StrUtilModuleInit(YHINSTANCE) {}
void StrUtilModuleTerm() {}
