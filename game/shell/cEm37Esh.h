#pragma once
// The bucket's stream: a column of 16-pixel pieces that build themselves downwards. The bucket
// makes the head and the first segment; every segment, grown into place, makes the next piece 16
// lower, and one that would lie in solid ground becomes the splash on the floor. Each piece
// grows, stands and drains for the same time. The pieces of one stream share a handler that the
// bucket owns: the list of its pieces and the clock by which they animate in step. A freezing hit
// on any piece freezes the stream (and the bucket while it pours); an ordinary hit on a frozen
// piece shatters it all. The magma splash throws small burning drops to both sides.
#include <cstdint>
#include <list>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

namespace Em37Esh {

class cEm37EshBase;

// What the pieces of one stream share; the bucket holds it, the pieces hold it weakly.
class Handler : public QorTSharedInstance<Handler> {
public:
    using SPtr = QorTSharedPointer<Handler>;
    // In creation order; entries of ended pieces read empty until the next pour clears the list.
    std::list<QorTWeakPointer<cEm37EshBase>> pieces;
    float sharedTime = 0.0f;  // frames

    // Some piece of the list is still alive.
    bool hasLivePiece() const;
};

// What a piece asks of the bucket that poured it, besides what every hit work answers.
class cEm37StreamOwner {
public:
    // 2 while the bucket pours.
    virtual int32_t getStreamPhase() const = 0;
    virtual Handler* freezeAllShells() = 0;
    virtual void defeatWithShells(float direction) = 0;

protected:
    ~cEm37StreamOwner() = default;
};

class cEm37EshBase : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEm37EshBase>;
    static constexpr float kPieceHeight = 16.0f;
    static constexpr int32_t kLayer = 14;

    cEm37EshBase(const QorVec3& pos, uint32_t dirFlags, int32_t variant, int32_t p1, int32_t p2, int32_t p3,
                 int32_t layer);
    ~cEm37EshBase() override;

    // Null leaves the piece without a stream.
    void setHandler(Handler* to);
    Handler* getHandler() const { return handler.get(); }

    void onDamage(DamageInfo& info) override;
    void onDamageFrozen(DamageInfo& info) override;
    void onFreezeEnd() override;

    virtual uint32_t getMoveStartAnim() const { return 0; }
    virtual uint32_t getMoveAnim() const { return 0; }
    virtual uint32_t getMoveEndAnim() const { return 0; }
    virtual uint32_t getDisappearAnim() const { return 0; }
    virtual bool isAnimSyncedToHandler() const { return true; }
    virtual void updateFreezeTable() {}
    virtual void onMoveStartDone() {}
    virtual void onMoveStartFrame(float, float) {}
    virtual void onMoveFrame(float, float) {}
    virtual void onMoveEndFrame(float, float) {}

    float pieceTime = 0.0f;
    float growTime = 0.0f;
    float startTime = 0.0f;
    QorTWeakPointer<Handler> handler;
    int32_t phase = 0;

protected:
    void setFreezeEntry(const FreezeSpriteEntry& entry);

private:
    void onFreezingHit();
    // Plays the label on part 0 and shows it; a label of 0 hides part 0.
    void showPhaseAnim(uint32_t label);
    QorCo postProc(QorTask::QorCoArgs& args);
    QorCo coActionMove(QorTask::QorCoArgs& args);
    QorCo coActionMove_Start(QorTask::QorCoArgs& args);
    QorCo coActionMove_Move(QorTask::QorCoArgs& args);
    QorCo coActionMove_End(QorTask::QorCoArgs& args);
    QorCo coActionDisappear(QorTask::QorCoArgs& args);
    QorCo coCheckOwnerAlive(QorTask::QorCoArgs& args);
};

// The top of the stream, at the bucket.
class cEm37EshHead : public cEm37EshBase {
public:
    using cEm37EshBase::cEm37EshBase;
    uint32_t getMoveStartAnim() const override;
    uint32_t getMoveAnim() const override;
    uint32_t getDisappearAnim() const override;
    void updateFreezeTable() override;
};

// A segment: it slides into place, makes the next piece below and drains.
class cEm37Esh : public cEm37EshBase {
public:
    using cEm37EshBase::cEm37EshBase;
    uint32_t getMoveStartAnim() const override;
    uint32_t getMoveAnim() const override;
    uint32_t getMoveEndAnim() const override;
    uint32_t getDisappearAnim() const override;
    void updateFreezeTable() override;
    void onMoveStartDone() override;
    void onMoveStartFrame(float t, float duration) override;
    void onMoveFrame(float t, float duration) override;
    void onMoveEndFrame(float t, float duration) override;
};

// Where the stream meets the ground; the magma one throws burning drops to both sides.
class cEm37EshGround : public cEm37EshBase {
public:
    using SPtr = QorTSharedPointer<cEm37EshGround>;
    static constexpr const char* kSplashSheet = "[EM]37b マグマバケツザコ";

    cEm37EshGround(const QorVec3& pos, uint32_t dirFlags, int32_t variant, int32_t p1, int32_t p2, int32_t p3,
                   int32_t layer);

    uint32_t getMoveStartAnim() const override;
    uint32_t getMoveAnim() const override;
    uint32_t getMoveEndAnim() const override;
    bool isAnimSyncedToHandler() const override { return false; }
    void updateFreezeTable() override;

    float splashDistance = 0.0f;
    float splashTime = 0.0f;
    float splashInterval = 0.0f;
    float splashSpread = 0.0f;

private:
    QorCo coCheckBootShell(QorTask::QorCoArgs& args);
};

}  // namespace Em37Esh
