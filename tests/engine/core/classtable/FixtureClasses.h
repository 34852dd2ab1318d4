#pragma once
#include "engine/core/QorClassTable.h"

// The fixture library's table: one row, TableOnlyTask.
QorClassTable fixtureClasses();
