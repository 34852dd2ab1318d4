/*
 * Runs a stream of water as a chain of segments that create one another. The source makes a wide
 * fall and waits until its count of live segments is back at zero; a segment's destructor lowers
 * that count. A segment moves its head through the map and lays its pieces out behind it, and on
 * landing or at an edge it asks the source for the next segment before it drains. Pieces derive
 * their damage flag and water box from whether their main sprite is shown, so the segment steers
 * them through setShown. While a piece is frozen the segment's action coroutine stands still.
 */
#include "game/gimmick/stage/Gmk43.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "engine/render/QorObjSeq.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/gimmick/stage/GmkSync.h"
#include "game/gimmick/HazardQueries.h"

namespace Gmk43 {

namespace {

constexpr const char* kOsb = "Set43_01.osb";
// This name and the next are lookup keys: the getters and registerGmk43ParamSheet must use the
// same text.
constexpr const char* kInterval = "水流が消えてから次が出る時間";
constexpr const char* kSpeed = "移動速度";
constexpr int32_t kLayer = 4;
constexpr uint32_t kLandingKind = 9;
constexpr uint32_t kCornerKind = 10;
constexpr uint32_t kFallCells = 0x200000;
constexpr uint32_t kSlideCells = 0x12000000;
constexpr float kNever = QorObjMotion::kNeverEnds;
constexpr uint32_t kWalls = cHitWork::kMoveWallRight | cHitWork::kMoveWallLeft;
// The segment's body passes the solid boxes that carry this bit.
constexpr uint32_t kPassedBoxes = 0x20000;

// The order is load-bearing: heads, loops and tails each follow the order of Mode, so a segment
// finds its loop at mode + 3 and its tail at mode + 6. A slide (2) uses 2, 5 and 8. kLandingKind
// and kCornerKind index the last two.
const char* const kKindNames[kKindCount] = {"2cell_FallHead", "1cell_FallHead", "SlideHead",
                                            "2cell_FallLoop", "1cell_FallLoop", "SlideLoop",
                                            "2cell_FallTail", "1cell_FallTail", "SlideTail",
                                            "Landing",        "Corner"};

const cHitWork::FreezeBox kIceBlock = {0.0f, 0.0f, 16.0f, 16.0f};
const HitParam::LifeRecord kLife = {1.0f, 0};
// Reached only by freezing attacks until frozen, guarded on both sides; frozen for 600 frames.
const HitParam::DefenceEntry kDefence = {100.0f, {0.0f, 0.0f, 1.0f}, 1.0f, 0x2c, 1.0f, 0.0f};

struct KindLabels {
    uint32_t main[kKindCount];
    uint32_t front[kKindCount];
    cHitWork::FreezeSpriteEntry freeze[kKindCount];
};

// Built once on first use and kept for the whole run, because pieces store pointers into the
// freeze entries. Kind 2 gives the labels SlideHead, SlideHead_Front, Freeze_SlideHead and
// Recovery_SlideHead.
const KindLabels& labels() {
    static const KindLabels table = [] {
        KindLabels out{};
        for (uint32_t k = 0; k < kKindCount; ++k) {
            const std::string name = kKindNames[k];
            out.main[k] = hashName(name.c_str());
            out.front[k] = hashName((name + "_Front").c_str());
            out.freeze[k] = {&kIceBlock,  1, 0, hashName(("Freeze_" + name).c_str()),
                             hashName(("Recovery_" + name).c_str()), 0x01010010, 0};
        }
        return out;
    }();
    return table;
}

float speedParam() { return cGmk43CreateManager::getStreamSpeedParam(); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// The source

cGmk43CreateManager::cGmk43CreateManager(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d,
                                         uint32_t e)
    : cGmkWork(static_cast<int32_t>(a), b, c, d, e, 3) {
    subKind = kSubKind;
    setPosition(position);
    switchAction<&cGmk43CreateManager::coActionManager>(this);
}

cGmk43CreateManager::~cGmk43CreateManager() = default;

float cGmk43CreateManager::getStreamIntervalParam() { return GmkSync::sheetValue(kSheetTitle, kInterval); }
float cGmk43CreateManager::getStreamSpeedParam() { return GmkSync::sheetValue(kSheetTitle, kSpeed); }

// Builds a segment, counts it and puts it in the scene layer. The caller gets a plain pointer
// without ownership, so it is kept in weak pointers.
cGmk43WaterManager* cGmk43CreateManager::createWaterManager(const QorVec3& position, uint32_t mode, uint32_t direction,
                                                            cGmk43WaterManager* previous) {
    QorTSharedPointer<cGmk43WaterManager> segment(new cGmk43WaterManager(
        position, direction, this, previous, mode, createWord1, createWord2, createWord3, getGroupLabel()));
    // Without a scene to hold it the segment goes again at once, and the count with it.
    liveStreams += 1;
    if (!GmkQuery::joinSceneLayer(segment.get(), kLayer)) return nullptr;
    // Has to follow the segment's own join, or the end piece would stand ahead of it in the layer.
    segment->joinEndPiece();
    return segment.get();
}

QorCo cGmk43CreateManager::coActionManager(QorTask::QorCoArgs& args) {
    while (args.isEnd == 0) {
        createWaterManager(getPosition(), kFallWide, 0, nullptr);
        // A segment creates its successors before it drains and ends, so the count does not fall
        // to zero between two links of a chain.
        while (liveStreams != 0) {
            co_await qorNextFrame();
            if (args.isEnd != 0) co_return;
        }
        // createWord1 adds a delay for this placement: with the registered default of 60 and a
        // word of 30 the wait is 90.
        const float wait = getStreamIntervalParam() + static_cast<float>(static_cast<uint32_t>(createWord1));
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), wait);
    }
    co_return;
}

// ---------------------------------------------------------------------------------------------
// A segment

cGmk43WaterManager::cGmk43WaterManager(const QorVec3& position, uint32_t direction, cGmk43CreateManager* source,
                                       cGmk43WaterManager* upstream, uint32_t mode, int32_t b, int32_t c, int32_t d,
                                       uint32_t e)
    : cGmkWork(static_cast<int32_t>(mode), b, c, d, e, 3), creator(source), previous(upstream) {
    subKind = kSubKind;
    setPosition(position);
    movement().directionFlags = direction;
    movement().flags |= kMoveMap;
    movement().flags &= ~kMoveWallColumns;
    movement().body = {.anchorX = 0.0f, .anchorY = 0.0625f, .width = 16.0f, .height = 14.0f,
                       .probeColumns = 2, .probeRows = 2, .skipMask = kPassedBoxes};
    movement().outOfRangeX = 128.0f;
    movement().outOfRangeY = 128.0f;
    for (uint32_t i = 0; i < kPieceCount; ++i) {
        // Piece 0 is the head and piece 6 the tail; the five between them share the loop kind.
        const uint32_t kind = i == 0 ? mode : i == kPieceCount - 1 ? mode + 6 : mode + 3;
        auto* part = new cGmk43WaterParts(QorVec3(), direction, i, kind, this, mode, b, c, d, e, true);
        addChildWork(part, nullptr);
        pieces[i] = part;
    }
    if (mode == kFallThin || mode == kSlide) {
        // The end piece marks where the segment began: a corner above a thin fall, a landing
        // splash under a slide. It takes a world position and is no child of the segment. A wide
        // fall has none, so code using endPiece must accept null.
        auto* end = new cGmk43WaterParts(position, direction, 0, mode == kFallThin ? kCornerKind : kLandingKind, this,
                                         mode, b, c, d, e, false);
        if (QorObjSeq* seq = end->getObjSeq(0)) seq->setRenderPass(14);
        // endPiece is weak, so this reference keeps the piece alive until joinEndPiece hands it to
        // the layer.
        unjoinedEnd_ = QorTSharedPointer<cGmk43WaterParts>(end);
        endPiece = end;
    }
    // Done after the end piece is made, so the corner stays at the edge while the fall starts 4
    // lower. It also precedes the action, which takes its start height from this position.
    if (mode == kFallThin) setPosition(position + QorVec3(0.0f, -4.0f, 0.0f));
    if (mode == kSlide) switchAction<&cGmk43WaterManager::coActionMove>(this);
    else switchAction<&cGmk43WaterManager::coActionFall>(this);
    startCo<&cGmk43WaterManager::coPsotCheck>(this, kGroupPost);
}

cGmk43WaterManager::~cGmk43WaterManager() {
    for (auto& p : pieces) {
        if (cGmk43WaterParts* part = p.get()) part->requestEnd();
    }
    // The end piece lives in the layer on its own, so it has to be told to end along with the
    // segment.
    if (cGmk43WaterParts* end = endPiece.get()) end->requestEnd();
    // The source may be gone before its segments, in which case there is no count left to lower.
    if (cGmk43CreateManager* source = creator.get()) {
        if (source->liveStreams > 0) source->liveStreams -= 1;
    }
}

void cGmk43WaterManager::joinEndPiece() {
    if (unjoinedEnd_) GmkQuery::joinSceneLayer(unjoinedEnd_.get(), kLayer);
    unjoinedEnd_ = nullptr;
}

// Looks at the seven pieces and not at the end piece; a piece that no longer exists counts as not
// frozen.
bool cGmk43WaterManager::isAnyPieceFrozen() const {
    for (const auto& p : pieces) {
        if (const cGmk43WaterParts* part = p.get(); part != nullptr && part->isFrozen()) return true;
    }
    return false;
}

uint32_t cGmk43WaterManager::shownPieceCount() const {
    uint32_t n = 0;
    for (const auto& p : pieces) {
        if (const cGmk43WaterParts* part = p.get(); part != nullptr && part->isShown()) ++n;
    }
    return n;
}

uint32_t cGmk43WaterManager::lastShownIndex() const {
    uint32_t last = 0;
    for (uint32_t i = 0; i < kPieceCount; ++i) {
        if (const cGmk43WaterParts* part = piece(i); part != nullptr && part->isShown()) last = i;
    }
    return last;
}

// Pieces carry speeds of their own while draining, so stopping the segment alone would leave them
// moving.
void cGmk43WaterManager::stopAllMotion() {
    clearSpeeds();
    for (auto& p : pieces) {
        if (cGmk43WaterParts* part = p.get()) part->clearSpeeds();
    }
    if (cGmk43WaterParts* end = endPiece.get()) end->clearSpeeds();
}

void cGmk43WaterManager::freezeEveryPiece() {
    for (auto& p : pieces) {
        if (cGmk43WaterParts* part = p.get()) part->freezePiece();
    }
    if (cGmk43WaterParts* end = endPiece.get()) end->freezePiece();
}

// Compares world heights, looking one step ahead. With the end piece at y = 100 and speed 3, it
// ends once the tail is below 95, as 92 > y - 3.
void cGmk43WaterManager::endPieceTestFall(float speed) {
    const cGmk43WaterParts* tail = piece(kPieceCount - 1);
    cGmk43WaterParts* end = endPiece.get();
    if (tail == nullptr || end == nullptr) return;
    if (end->getPosition().y - 8.0f > tail->getPosition().y + getPosition().y - speed) end->requestEnd();
}

void cGmk43WaterManager::endPieceTestSlide(float speed) {
    const cGmk43WaterParts* tail = piece(kPieceCount - 1);
    cGmk43WaterParts* end = endPiece.get();
    if (tail == nullptr || end == nullptr) return;
    // The tail's x is relative, so the segment's is added, plus one step in the flow direction.
    // Flowing right at speed 3 towards an end piece at 100, the test passes from 97 on.
    const float v = tail->getPosition().x + getPosition().x + sign() * speed;
    const bool passed = (movement().directionFlags & 1u) != 0 ? end->getPosition().x >= v : v >= end->getPosition().x;
    if (passed) end->requestEnd();
}

// The head stays visible at the resting place while pieces arriving behind it vanish into it. The
// tail is the last to arrive, so its true result tells the caller that the segment is empty.
bool cGmk43WaterManager::settle(cGmk43WaterParts& part, const QorVec3& at) {
    part.clearSpeeds();
    part.setPosition(at);
    if (part.index != 0) part.setShown(false);
    return part.index == kPieceCount - 1;
}

// Keeps pieces that still lie behind the segment's origin hidden, with one step of lead. Flowing
// right from 100 at speed 3, a piece at 98 passes (101 > 100) and one at 97 does not.
bool cGmk43WaterManager::passedStart(const cGmk43WaterParts& part, float startX, float speed) const {
    const float x = part.getPosition().x + getPosition().x;
    return (movement().directionFlags & 1u) != 0 ? startX > x - speed : x + speed > startX;
}

// Three phases: fall until the ground is reached, lay out the pieces and start the slides, then
// drain. The falling and draining loops check for a freeze before doing anything else, so a held
// fall neither lands nor drains.
QorCo cGmk43WaterManager::coActionFall(QorTask::QorCoArgs& args) {
    const float start = getPosition().y;
    // Falling.
    for (;;) {
        if (args.isEnd != 0) co_return;
        if (isHeld()) {
            clearSpeeds();
            co_await qorNextFrame();
            continue;
        }
        if (isOnGround()) break;
        const float s = speedParam();
        // Set anew each frame, because a hold clears the speed and the sheet value is read again
        // each time.
        setSpeed(QorObjMotion::kPositionY, -s, kNever);
        // The distance poured so far, capped at the segment's full length of 7 * 16 = 112.
        const float fallen = std::min(std::fabs(start - getPosition().y), 112.0f);
        for (uint32_t i = 0; i < kPieceCount; ++i) {
            cGmk43WaterParts* part = piece(i);
            if (part == nullptr) continue;
            const float step = 16.0f * static_cast<float>(i);
            // Pieces with room sit at their 16-unit step; the others wait at the source's height
            // and appear in the last 8 units before their step. With fallen = 40, pieces 0 to 2
            // sit at 0, 16 and 32, piece 3 shows at 40 and piece 4 is hidden.
            if (fallen >= step) {
                part->setPosition(QorVec3(0.0f, step, 0.0f));
                part->setShown(true);
            } else {
                part->setPosition(QorVec3(0.0f, fallen, 0.0f));
                part->setShown(fallen >= step - 8.0f);
            }
        }
        endPieceTestFall(s);
        co_await qorNextFrame();
    }
    // Landing: the pieces stack up from the head, those above the source stay hidden.
    clearSpeeds();
    {
        const float s = speedParam();
        for (uint32_t i = 0; i < kPieceCount; ++i) {
            cGmk43WaterParts* part = piece(i);
            if (part == nullptr) continue;
            part->setShown(false);
            part->setPosition(QorVec3(0.0f, 16.0f * static_cast<float>(i), 0.0f));
            if (start > part->getPosition().y + getPosition().y - s) part->setShown(true);
        }
        if (cGmk43CreateManager* source = creator.get()) {
            // Slides start slightly above the landing point and settle under gravity in
            // coActionMove.
            const QorVec3 at = getPosition() + QorVec3(0.0f, 0.1f, 0.0f);
            if (mode() == kFallWide) {
                // The wide fall covers two cells, so it splits into a left slide (direction 1) and
                // a right one, each 8 off the centre. A thin fall goes on in the direction it
                // already had.
                next[0] = source->createWaterManager(at + QorVec3(-8.0f, 0.0f, 0.0f), kSlide, 1, this);
                next[1] = source->createWaterManager(at + QorVec3(8.0f, 0.0f, 0.0f), kSlide, 0, this);
            } else {
                next[0] = source->createWaterManager(at, kSlide, movement().directionFlags, this);
            }
        }
    }
    // Draining into the head.
    for (;;) {
        if (args.isEnd != 0) co_return;
        if (isHeld()) {
            clearSpeeds();
            co_await qorNextFrame();
            continue;
        }
        const float s = speedParam();
        bool done = false;
        for (uint32_t i = 0; i < kPieceCount; ++i) {
            cGmk43WaterParts* part = piece(i);
            if (part == nullptr) continue;
            // After a short fall some pieces are still above the source; they appear as they sink
            // past it.
            if (start > part->getPosition().y + getPosition().y - s) part->setShown(true);
            if (part->getPosition().y - s <= 0.0f) {
                // settle stands before the || so that it runs for every arriving piece even once
                // done is true.
                done = settle(*part, QorVec3()) || done;
            } else {
                // The segment now stands still, so this speed moves the piece towards the head at
                // relative height 0.
                part->setSpeed(QorObjMotion::kPositionY, -s, kNever);
            }
        }
        endPieceTestFall(s);
        if (done) {
            requestEnd();
            co_return;
        }
        co_await qorNextFrame();
    }
}

// Drops to the floor under gravity, slides until a wall or an edge stops it, then drains. Gravity
// is switched off before sliding, so leaving the floor shows up as isOnGround turning false.
QorCo cGmk43WaterManager::coActionMove(QorTask::QorCoArgs& args) {
    const float startX = getPosition().x;
    const float g = sign();
    movement().flags |= kMoveGravity;
    while (!isOnGround()) {
        if (args.isEnd != 0) co_return;
        co_await qorNextFrame();
    }
    movement().flags &= ~kMoveGravity;
    setSpeed(QorObjMotion::kPositionY, 0.0f, kNever);
    // Sliding.
    for (;;) {
        if (args.isEnd != 0) co_return;
        const float s = speedParam();
        if (isHeld()) {
            clearSpeeds();
            // The end piece is still tested while held, so one the tail has already passed can go.
            endPieceTestSlide(s);
            co_await qorNextFrame();
            continue;
        }
        // Tested after the hold, so a frozen slide neither pours over an edge nor starts to drain.
        if (!isOnGround() || (movement().flags & kWalls) != 0) break;
        setSpeed(QorObjMotion::kPositionX, g * s, kNever);
        for (uint32_t i = 0; i < kPieceCount; ++i) {
            cGmk43WaterParts* part = piece(i);
            if (part == nullptr) continue;
            part->setShown(false);
            // Pieces trail against the flow: for a slide to the left, piece 2 sits at +32, for one
            // to the right at -32.
            const float h = (part->movement().directionFlags & 1u) != 0 ? 1.0f : -1.0f;
            part->setPosition(QorVec3(16.0f * static_cast<float>(i) * h, 0.0f, 0.0f));
            if (passedStart(*part, startX, s)) part->setShown(true);
        }
        endPieceTestSlide(s);
        co_await qorNextFrame();
    }
    // Over an edge the water pours on, a little lower; at a wall it only drains.
    clearSpeeds();
    // A wall takes precedence: if the slide is off the ground and at a wall in the same frame, no
    // fall is made.
    const bool wall = (movement().flags & kWalls) != 0;
    if (!wall) {
        if (cGmk43CreateManager* source = creator.get())
            next[0] = source->createWaterManager(getPosition(), kFallThin, movement().directionFlags, this);
    }
    // At an edge the pieces gather 8 behind the segment's position, at a wall right on it. Flowing
    // right over an edge at speed 3, a piece settles at -8 once its x is -11 or more; flowing left
    // the signs are mirrored.
    const float e = wall ? 0.0f : 8.0f;
    for (;;) {
        if (args.isEnd != 0) co_return;
        if (isHeld()) {
            clearSpeeds();
            co_await qorNextFrame();
            continue;
        }
        const float s = speedParam();
        bool done = false;
        for (uint32_t i = 0; i < kPieceCount; ++i) {
            cGmk43WaterParts* part = piece(i);
            if (part == nullptr) continue;
            if (passedStart(*part, startX, s)) part->setShown(true);
            const float x = part->getPosition().x;
            const bool arrived = (movement().directionFlags & 1u) != 0 ? e >= x - s : x + s >= -e;
            if (arrived) {
                // As in the fall, settle comes first so that no arriving piece is skipped.
                done = settle(*part, QorVec3(-(e * g), 0.0f, 0.0f)) || done;
            } else {
                part->setSpeed(QorObjMotion::kPositionX, g * s, kNever);
            }
        }
        endPieceTestSlide(s);
        if (done) {
            requestEnd();
            co_return;
        }
        co_await qorNextFrame();
    }
}

// ---------------------------------------------------------------------------------------------
// A piece

cGmk43WaterParts::cGmk43WaterParts(const QorVec3& position, uint32_t direction, uint32_t pieceIndex,
                                   uint32_t pieceKind, cGmk43WaterManager* owner, uint32_t mode, int32_t b,
                                   int32_t c, int32_t d, uint32_t e, bool relative)
    : cGmkWork(static_cast<int32_t>(mode), b, c, d, e, 3),
      index(pieceIndex),
      kind(pieceKind < kKindCount ? pieceKind : 0),
      manager(owner),
      relative_(relative) {
    subKind = kSubKind;
    setPosition(position);
    movement().directionFlags = direction;
    if (mode == kSlide) {
        // The low two bits of c (direction 0) or d (otherwise) go into bits 26 and 27, which
        // kSlideCells leaves clear. A value of 2 gives 0x1a000000.
        const int32_t bits = (direction == 0 ? c : d) & 3;
        const float box[4] = {0.0f, 0.0f, 16.0f, 17.0f};
        addObjAdjust(box, kSlideCells | (static_cast<uint32_t>(bits) << 26), 0);
    } else {
        const float box[4] = {0.0f, 0.0f, mode == kFallWide ? 32.0f : 16.0f, 16.0f};
        addObjAdjust(box, kFallCells, 0);
    }
    // The box starts switched off and solid_ has to agree, because setSolid does nothing when the
    // state looks unchanged.
    setObjAdjustActive(false, 0);
    solid_ = false;
    hits().flags &= static_cast<uint8_t>(~kHitFlash);
    hits().params->lifeRecord = &kLife;
    hits().params->life = kLife.maxLife;
    hits().params->setDefenceTable(&kDefence, 1);
    freezing().sprites = &labels().freeze[kind];
    freezing().spriteCount = 1;
    createObjSeq(kOsb, 13, 0);
    // Hits are tied to the main sprite in slot 0; slot 1 holds the front sprite, which is drawn in
    // addition.
    attachHitParamsToObjSeq(0);
    createObjSeq(kOsb, 21, 1);
    playKind();
    startCo<&cGmk43WaterParts::coCheck>(this, 96);
    startCo<&cGmk43WaterParts::coPostCheck>(this, kGroupPost);
}

cGmk43WaterParts::~cGmk43WaterParts() = default;

void cGmk43WaterParts::playKind() {
    playObjSeq(labels().main[kind], 0);
    playObjSeq(labels().front[kind], 1);
}

void cGmk43WaterParts::setSolid(bool on) {
    if (on == solid_) return;
    solid_ = on;
    setObjAdjustActive(on, 0);
}

void cGmk43WaterParts::setShown(bool shown) {
    setObjSeqVisible(shown, 0);
    setObjSeqVisible(shown, 1);
}

// Child pieces store offsets, so the water box needs the segment's position added: a segment at
// (100, 50) with a piece at (0, 32) gives (100, 82). End pieces already hold world positions.
QorVec3 cGmk43WaterParts::getSolidBoxOrigin() {
    const cGmk43WaterManager* owner = manager.get();
    if (!relative_ || owner == nullptr) return getPosition();
    return owner->getPosition() + getPosition();
}

// Turns visibility into behaviour each frame: a hidden piece takes no damage and has no water box,
// and a frozen one keeps its damage flag but loses the box.
QorCo cGmk43WaterParts::coCheck(QorTask::QorCoArgs& args) {
    while (args.isEnd == 0) {
        freezing().spriteCount = 1;
        const bool shown = isShown();
        if (shown) hits().flags |= kHitDamage;
        else hits().flags &= static_cast<uint8_t>(~kHitDamage);
        setSolid(shown && !isFrozen());
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cGmk43WaterParts::coPostCheck(QorTask::QorCoArgs& args) {
    while (args.isEnd == 0) {
        // setShown switches both sprites together, so the front one is put right here afterwards:
        // it must be off while the piece is frozen.
        setObjSeqVisible(isShown() && !isFrozen(), 1);
        co_await qorNextFrame();
    }
    co_return;
}

// Stage placement makes just the source; segments and pieces come from it at run time.
QorWorkBase::SPtr create(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d, uint32_t e) {
    return QorWorkBase::SPtr(new cGmk43CreateManager(position, a, b, c, d, e));
}

// Registers the defaults, an interval of 60 and a speed of 3, under the title the two getters read
// from.
void registerGmk43ParamSheet() {
    std::vector<cParamEntry> entries(2);
    cParamEntry::initFloat(entries[0], kInterval, 60.0f);
    cParamEntry::initFloat(entries[1], kSpeed, 3.0f);
    registerParamSheet(std::move(entries), kSheetTitle);
}

}  // namespace Gmk43
