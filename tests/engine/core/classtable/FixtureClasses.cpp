/*
 * Keeps the class rows in static storage and hands them out as a table.
 */
#include "tests/engine/core/classtable/FixtureClasses.h"

#include "tests/engine/core/classtable/TableOnlyTask.h"

namespace {
const QorClassRow kRows[] = {QOR_CLASS_ROW(TableOnlyTask)};
} // namespace

QorClassTable fixtureClasses() { return kRows; }
