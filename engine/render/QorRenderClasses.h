#pragma once
// The classes that engine/render registers (see engine/core/QorClassTable.h).
#include "engine/core/QorClassTable.h"

QorClassTable qorRenderClasses();
