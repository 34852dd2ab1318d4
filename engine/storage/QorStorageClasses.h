#pragma once
// The classes that engine/storage registers (see engine/core/QorClassTable.h).
#include "engine/core/QorClassTable.h"

QorClassTable qorStorageClasses();
