#pragma once
// The base of the boss rooms' gimmicks and scripted allies: a gimmick work with one word of its
// own, 0 when it is made, which none of them reads today.
#include <cstdint>

#include "game/framework/work/cGmkWork.h"

class cGmkBsWork : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cGmkBsWork>;
    using cGmkWork::cGmkWork;

    uint32_t bsWord = 0;
};
