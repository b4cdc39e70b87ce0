// The library's text functions in one include: wide and narrow terminated-text functions,
// number conversions and the formatter.
#pragma once

#include "base/text/StrFunctionsA.h"
#include "base/text/StrFunctionsW.h"
#include "base/text/StrDouble.h"
#include "base/text/StrFormat.h"
#include "base/text/StrNumber.h"
