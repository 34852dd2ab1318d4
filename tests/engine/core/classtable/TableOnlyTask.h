#pragma once
// A class that only the fixture table refers to: no test names this header's object file.
#include "engine/core/QorClass.h"
#include "engine/core/QorTask.h"

class TableOnlyTask : public QorTask {
    QOR_CLASS_PROTOTYPE()
};
