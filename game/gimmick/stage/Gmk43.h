#pragma once
// Falling water: a source pours one stream at a time. A stream is a chain of segments (a fall two
// cells or one cell wide, or a slide along the floor), each of seven pieces that trail its head
// at 16-unit steps; a fall that lands splits into slides, a slide that runs off an edge pours on
// as a thinner fall, and every segment drains into its head and ends. The source waits for the
// whole chain to end before the next stream. A freezing attack turns the chain into ice, piece
// by piece and segment by segment; a hit on the ice shatters it the same way.
#include <array>
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"

namespace Gmk43 {

constexpr const char* kSheetTitle = "[Gmk]43 落ちる水流";
constexpr uint32_t kSubKind = 32;
constexpr uint32_t kPieceCount = 7;
constexpr uint32_t kKindCount = 11;
constexpr uint32_t kNoOrigin = 7;

enum Mode : uint32_t { kFallWide = 0, kFallThin = 1, kSlide = 2 };
enum Source : uint32_t { kFromHit = 0, kFromDownstream = 1, kFromUpstream = 2 };

class cGmk43WaterManager;
class cGmk43WaterParts;

// The placed source.
class cGmk43CreateManager : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cGmk43CreateManager>;

    cGmk43CreateManager(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);
    ~cGmk43CreateManager() override;

    // direction bit 0: flowing left. Null without a scene to join.
    cGmk43WaterManager* createWaterManager(const QorVec3& position, uint32_t mode, uint32_t direction,
                                           cGmk43WaterManager* previous);
    static float getStreamIntervalParam();
    static float getStreamSpeedParam();

    // Segments made and not yet destroyed.
    int32_t liveStreams = 0;

private:
    QorCo coActionManager(QorTask::QorCoArgs& args);
};

// One segment of a stream.
class cGmk43WaterManager : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cGmk43WaterManager>;

    class QorCoArgscoFreezingStart : public QorTask::QorCoArgs {
    public:
        QorCoArgscoFreezingStart(uint32_t o, int32_t s, float d) : origin(o), step(s), delay(d) {}
        uint32_t origin;
        int32_t step;
        float delay;
    };
    using QorCoArgscoFreezingDead = QorCoArgscoFreezingStart;
    class QorCoArgscoDelayPartsFreezing : public QorTask::QorCoArgs {
    public:
        QorCoArgscoDelayPartsFreezing(uint32_t o, float d, float s) : origin(o), delay(d), spread(s) {}
        uint32_t origin;
        float delay;
        float spread;
    };
    class QorCoArgscoActionDead : public QorTask::QorCoArgs {
    public:
        QorCoArgscoActionDead(uint32_t o, float d) : origin(o), delay(d) {}
        uint32_t origin;
        float delay;
    };

    cGmk43WaterManager(const QorVec3& position, uint32_t direction, cGmk43CreateManager* creator,
                       cGmk43WaterManager* previous, uint32_t mode, int32_t b, int32_t c, int32_t d, uint32_t e);
    ~cGmk43WaterManager() override;

    uint32_t mode() const { return static_cast<uint32_t>(createWord0); }
    bool isAnyPieceFrozen() const;
    void startFreezing(uint32_t source, uint32_t index, float delay);
    void startBreaking(uint32_t source, uint32_t index, float delay);

    // The end piece joins the layer behind its segment, so that in each frame it is stepped after
    // the segment that freezes or ends it.
    void joinEndPiece();
    cGmk43WaterParts* piece(uint32_t index) const { return index < kPieceCount ? pieces[index].get() : nullptr; }
    // Pieces that exist and show their main sprite.
    uint32_t shownPieceCount() const;

    QorTWeakPointer<cGmk43CreateManager> creator;
    QorTWeakPointer<cGmk43WaterManager> previous;
    std::array<QorTWeakPointer<cGmk43WaterManager>, 2> next;
    std::array<QorTWeakPointer<cGmk43WaterParts>, kPieceCount> pieces;
    QorTWeakPointer<cGmk43WaterParts> endPiece;
    uint8_t frozen = 0;
    uint8_t freezing = 0;
    uint8_t broken = 0;
    float freezeDelay = 0.0f;
    uint32_t freezeOrigin = kNoOrigin;
    // The ice platform over the shown pieces is up.
    bool iceBox = false;

private:
    QorCo coActionFall(QorTask::QorCoArgs& args);
    QorCo coActionMove(QorTask::QorCoArgs& args);
    QorCo coPsotCheck(QorTask::QorCoArgs& args);
    QorCo coFreezingStart(QorCoArgscoFreezingStart& args);
    QorCo coFreezingDead(QorCoArgscoFreezingDead& args);
    QorCo coDelayPartsFreezing(QorCoArgscoDelayPartsFreezing& args);
    QorCo coActionDead(QorCoArgscoActionDead& args);

    bool isHeld() const { return isAnyPieceFrozen() || frozen != 0; }
    float sign() const { return (movement().directionFlags & 1u) != 0 ? -1.0f : 1.0f; }
    // The highest index of a piece that exists and is shown; 0 for none.
    uint32_t lastShownIndex() const;
    void stopAllMotion();
    void freezeEveryPiece();
    // The fall's end piece ends once the tail has poured past it.
    void endPieceTestFall(float speed);
    void endPieceTestSlide(float speed);
    bool passedStart(const cGmk43WaterParts& part, float startX, float speed) const;
    // A drained piece at its resting place, hidden unless it is the head; true for the tail.
    static bool settle(cGmk43WaterParts& part, const QorVec3& at);
    float takeRequest(uint32_t index, float delay);
    void updateIceBox();
    // Bursts and ends one piece.
    static void shatter(cGmk43WaterParts* part);

    QorTSharedPointer<cGmk43WaterParts> unjoinedEnd_;
};

// One 16-unit piece of a segment (its position is relative to the segment), or a segment's end
// piece (placed in the layer on its own).
class cGmk43WaterParts : public cGmkWork {
public:
    using SPtr = QorTSharedPointer<cGmk43WaterParts>;

    cGmk43WaterParts(const QorVec3& position, uint32_t direction, uint32_t index, uint32_t kind,
                     cGmk43WaterManager* manager, uint32_t mode, int32_t b, int32_t c, int32_t d, uint32_t e,
                     bool relative);
    ~cGmk43WaterParts() override;

    void freezePiece();
    bool isShown() const { return isObjSeqVisible(0); }
    void setShown(bool shown);

    void onGuard(DamageInfo& info) override;
    void onDamageFrozen(DamageInfo& info) override;
    void onFreezeStart() override;
    void onFreezeEnd() override;
    QorVec3 getSolidBoxOrigin() override;

    uint32_t index = 0;
    uint32_t kind = 0;
    QorTWeakPointer<cGmk43WaterManager> manager;

private:
    QorCo coCheck(QorTask::QorCoArgs& args);
    QorCo coPostCheck(QorTask::QorCoArgs& args);
    void playKind();
    // The water box, switched only on a change.
    void setSolid(bool on);
    bool relative_ = true;
    bool solid_ = false;
};

QorWorkBase::SPtr create(const QorVec3& position, uint32_t typeId, uint8_t a, int32_t b, int32_t c, int32_t d,
                         uint32_t e);
void registerGmk43ParamSheet();

}  // namespace Gmk43
