/*
 * Defines the class descriptor of TableOnlyTask, which the fixture table's row refers to.
 */
#include "tests/engine/core/classtable/TableOnlyTask.h"

QOR_CLASS_DECLARATION(TableOnlyTask, QorTaskNode, QorTask)
