#pragma once
// The classes that engine/core registers (see QorClassTable.h).
#include "engine/core/QorClassTable.h"

QorClassTable qorCoreClasses();
