#pragma once
// The base of the sub-screens that scenes open: a plain work of work kind 9.
#include "game/framework/work/cWork.h"

class cSubWork : public cWork {
public:
    using SPtr = QorTSharedPointer<cSubWork>;
    cSubWork();
    ~cSubWork() override;
};
