// A class with static registration and no table row: in a static library nothing pulls its object
// file into the test program, so its descriptor never exists there.
#include "engine/core/QorClass.h"
#include "engine/core/QorTask.h"

class UnlistedTask : public QorTask {
    QOR_CLASS_PROTOTYPE()
};

QOR_CLASS_DECLARATION(UnlistedTask, QorTaskNode, QorTask)
