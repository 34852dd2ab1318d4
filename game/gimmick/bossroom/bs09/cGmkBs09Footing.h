#pragma once
// The fifteen floating footings of boss 09's room: they rise into place when the boss signals,
// some hover up and down, break when the boss strikes them and regrow when it says so, and in
// its death scythe go dark, vanish and come back one screen lower. The centre footing (the
// master) holds the shared state the boss steers the row by; the others forward to it.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/boss/bs09/cBs09RoomLinks.h"
#include "game/framework/work/cGmkWork.h"

namespace GmkBs09 {

class cGmkBs09Footing : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cGmkBs09Footing>;
    static constexpr int32_t kLayer = 4;
    static constexpr uint32_t kTypeWord = 42;
    static constexpr int kCount = 15;
    static constexpr uint32_t kGroupHover = 129;
    static constexpr uint32_t kGroupWatch = 96;

    cGmkBs09Footing(const QorVec3& buildPoint, uint8_t index, bool hard);

    // Where footing index stands from the build point, which sheet entries it reads, what it draws.
    static float xOffset(uint8_t index);
    static uint32_t parameterNumber(uint8_t index);
    static const char* blockLabel(uint8_t index);
    // Its height above the base, and its hover width and first direction (0 a fixed footing).
    float height() const;
    int16_t hoverWidth() const;
    int16_t hoverDirection() const;

    // The shared state (the master's own, or the master's for a child); null without it.
    virtual BS09::Bs09FootingBlock* block() = 0;
    virtual bool hasLink() = 0;
    virtual void reportTrackedHeight();

    uint8_t getDeathScytheStage();
    uint8_t getHoldMode();
    void addStandingCount();
    bool isAppearSignalled();
    bool isBroken();
    bool isBreakRequested();
    void clearBreakRequest();
    void clearBrokenAndRegrow();
    bool isRegrowRequested();
    bool isFloatHeld(uint8_t phase);

    uint8_t index() const { return static_cast<uint8_t>(createWord1); }
    bool hard() const { return createWord2 != 0; }

    float baseHeight = 0.0f;
    // A child's own mark that it has joined the death scythe.
    uint8_t scytheStarted = 0;

    QorCo cActAppear(QorTask::QorCoArgs& args);
    QorCo cPreCenter(QorTask::QorCoArgs& args);
    QorCo cPreChild(QorTask::QorCoArgs& args);
    QorCo cActCenterStay(QorTask::QorCoArgs& args);
    QorCo cActFixedStay(QorTask::QorCoArgs& args);
    QorCo cActFlotingStay(QorTask::QorCoArgs& args);
    QorCo cSubActFlotingMove(QorTask::QorCoArgs& args);
    QorCo cActBroken(QorTask::QorCoArgs& args);
    QorCo cActCenterBroken(QorTask::QorCoArgs& args);
    QorCo cActRegenerateWait(QorTask::QorCoArgs& args);
    QorCo cActDeathScythe(QorTask::QorCoArgs& args);

protected:
    // The stay of a footing in place: centre, fixed or hovering.
    void startStay();
    void placeAtHeight(float y);
    // The shared broken coroutine: the centre footing drops from where it is and throws no debris.
    class QorCoArgsbrokenBody : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgsbrokenBody(bool c) : centre(c) {}
        bool centre;
    };
    QorCo brokenBody(QorCoArgsbrokenBody& args);
};

class cGmkBs09FootingMaster : public cGmkBs09Footing, public BS09::Bs09FootingBlock {
public:
    using SPtr = QorTSharedPointer<cGmkBs09FootingMaster>;
    cGmkBs09FootingMaster(const QorVec3& buildPoint, bool hard, BS09::cBs09* boss);

    BS09::Bs09FootingBlock* block() override { return this; }
    bool hasLink() override { return boss.get() != nullptr; }
    void reportTrackedHeight() override;

    QorTWeakPointer<cWork> boss;
};

class cGmkBs09FootingChild : public cGmkBs09Footing {
public:
    using SPtr = QorTSharedPointer<cGmkBs09FootingChild>;
    cGmkBs09FootingChild(const QorVec3& buildPoint, uint8_t index, bool hard, cGmkBs09FootingMaster* master);

    BS09::Bs09FootingBlock* block() override { return master.get(); }
    bool hasLink() override { return master.get() != nullptr; }

    QorTWeakPointer<cGmkBs09FootingMaster> master;
};

// Builds the row below the boss on scene layer 4; the master, or null without that layer.
cGmkBs09FootingMaster* createBs09FootingMaster(const QorVec3& bossPosition, bool hard, BS09::cBs09* boss);
// One burst of a broken footing's pieces on the effects' layer.
void spawnBs09FootingDebris(const QorVec3& position);

}  // namespace GmkBs09
