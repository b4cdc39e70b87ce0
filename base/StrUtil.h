// The library's text functions in one include: wide and narrow terminated-text functions,
// number conversions and the formatter.
#pragma once

#include "base/StrFunctionsA.h"
#include "base/StrFunctionsW.h"
#include "base/StrDouble.h"
#include "base/StrFormat.h"
#include "base/StrNumber.h"
