#pragma once
// Boss 09's one-shot effects: the figures of the opening procession, the blood of its death, and
// the smoke and rubble its hands throw at the sides.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEffWork.h"

namespace EffBs09 {

class cEffBs09Chase : public cEffWork {
public:
    using SPtr = QorTSharedPointer<cEffBs09Chase>;
    static constexpr uint8_t kWave = 9;
    static cEffBs09Chase* create(const QorVec3& pos, uint8_t index, uint8_t variant);
    cEffBs09Chase(const QorVec3& pos, uint8_t index, uint8_t variant);
    QorCo coActChase(QorTask::QorCoArgs& args);
};

class cEffBs09DieBlood : public cEffWork {
public:
    using SPtr = QorTSharedPointer<cEffBs09DieBlood>;
    static cEffBs09DieBlood* create(const QorVec3& pos, uint8_t index);
    cEffBs09DieBlood(const QorVec3& pos, uint8_t index);
    // Where splash index lands from the boss: a pattern of 20 places 16 apart.
    static QorVec3 scatter(uint8_t index);
    QorCo coActBlood(QorTask::QorCoArgs& args);
};

class cEffBs09Smoke : public cEffWork {
public:
    using SPtr = QorTSharedPointer<cEffBs09Smoke>;
    // Rides on the owner: a child of its task, placed relative to it.
    static cEffBs09Smoke* create(const QorVec3& localPos, cWork* owner, uint8_t arg);
    cEffBs09Smoke(const QorVec3& localPos, uint8_t arg);
    QorCo coActSmoke(QorTask::QorCoArgs& args);
};

class cEffBs09Piece : public cEffWork {
public:
    using SPtr = QorTSharedPointer<cEffBs09Piece>;
    static cEffBs09Piece* create(const QorVec3& pos, uint8_t arg);
    cEffBs09Piece(const QorVec3& pos, uint8_t arg);
    QorCo coActPiece(QorTask::QorCoArgs& args);
};

}  // namespace EffBs09
