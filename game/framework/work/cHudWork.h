#pragma once
// The base of the HUD widgets: a plain work of work kind 8.
#include "game/framework/work/cWork.h"

class cHudWork : public cWork {
public:
    using SPtr = QorTSharedPointer<cHudWork>;
    cHudWork();
    ~cHudWork() override;
};
