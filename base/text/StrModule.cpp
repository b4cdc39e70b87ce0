#include "base/core/ModuleHooks.h"

// Nothing to set up yet: the module keeps no state.
void StrModuleInit(YHINSTANCE) {}
void StrModuleTerm() {}
