#include "game/gimmick/stage/Gmk07.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorSceneContext.h"
#include "engine/render/QorObjSeq.h"
#include "game/event/EventFunctions.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/SyncTimers.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/gimmick/stage/GmkSync.h"

namespace Gmk07Creator {

namespace {

constexpr const char* kInterval = "生成間隔時間";
constexpr const char* kFramesPerCell = "1セル移動時間(フレーム)";
// Labels are looked up one by one until the first missing one; no stage lays out more.
constexpr uint32_t kMaxPoints = 4096;

bool tenthIsZero(float v) { return static_cast<int32_t>(10.0f * v) == 0; }

}  // namespace

std::string railLabel(uint32_t rail, uint32_t point) {
    char text[32];
    std::snprintf(text, sizeof text, "Gmk07_%02x_%02x", rail, point);
    return text;
}

float railLength(const std::vector<QorVec3>& points) {
    float length = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) {
        const float dx = points[i].x - points[i - 1].x, dy = points[i].y - points[i - 1].y;
        if (!tenthIsZero(dy)) length += std::fabs(dy);
        else if (!tenthIsZero(dx)) length += std::fabs(dx);
    }
    return length;
}

cGmk07Creator::cGmk07Creator(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cGmkWork(static_cast<int32_t>(a), b, c, d, e, 3) {
    setPosition(position);
    sheetInterval_ = GmkSync::sheetValue(kSheetTitle, kInterval);
    framesPerCell = GmkSync::sheetValue(kSheetTitle, kFramesPerCell);
    subKind = kSubKind;
    for (uint32_t n = 0; n < kMaxPoints; ++n) {
        QorVec3 point;
        getSetLabelPoint(&point, railLabel(static_cast<uint32_t>(d), n).c_str());
        if (point.x == 0.0f && point.y == 0.0f) break;
        rail.push_back(QorVec3(point.x, point.y, 1.0f));
    }
    // A rail of one point, or of no length, gives a lift nothing to ride and its timing no
    // period: such a creator ends as one without points.
    if (rail.size() < 2 || !(railLength(rail) > 0.0f) || !(framesPerCell > 0.0f)) {
        requestEnd();
        return;
    }
    setPosition(rail[0]);
    startCo<&cGmk07Creator::syncCycleTime>(this, kGroupAction);
}

cGmk07Creator::~cGmk07Creator() = default;

QorCo cGmk07Creator::syncCycleTime(QorTask::QorCoArgs&) {
    const uint32_t timer = hashName(kSyncTimer);
    if (!hasSyncTimer(timer)) resetSyncTimer(timer);
    active = 0;
    const float length = railLength(rail);
    active = 1;
    totalTime = framesPerCell * length * 0.0625f;
    const float s = getSyncTimer(timer);
    const float t = GmkSync::phaseWithin(static_cast<float>(static_cast<uint32_t>(createWord2)), totalTime);
    interval_ = std::max({sheetInterval_, static_cast<float>(static_cast<uint32_t>(createWord1)), 1.0f});
    spawnTimer = GmkSync::phaseWithin(s + t, interval_);
    switchAction<&cGmk07Creator::move>(this);
    co_return;
}

QorCo cGmk07Creator::move(QorTask::QorCoArgs& args) {
    // The line lays out its lifts after the first step of its timer, in the same frame, so that a
    // lift it lays out has the age its twin on a line running all along has at that moment.
    bool laidOut = false;
    while (args.isEnd == 0) {
        spawnTimer += getDeltaTime();
        if (spawnTimer >= interval_) {
            spawnTimer = GmkSync::phaseWithin(spawnTimer, interval_);
            // The new lift left the first point when the timer ran round, which a step that is
            // not a whole frame puts a little before this frame.
            if (laidOut) spawnLift(spawnTimer);
        }
        if (!laidOut) {
            for (float k = 0.0f; interval_ * k + spawnTimer <= totalTime; k += 1.0f) spawnLift(interval_ * k + spawnTimer);
            laidOut = true;
        }
        co_await qorNextFrame();
    }
    co_return;
}

void cGmk07Creator::spawnLift(float start) {
    auto* lift = new Gmk07::cGmk07(QorTWeakPointer<cGmk07Creator>(this), getGroupLabel(), getPosition(), start);
    QorSSceneContext* contexts = QorSSceneContext::instance();
    QorObjParams* layer = contexts != nullptr ? contexts->getLayerParams(4) : nullptr;
    addChildWork(lift, layer != nullptr ? layer : static_cast<QorObjParams*>(this));
}

QorWorkBase::SPtr create(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d, uint32_t e) {
    return QorWorkBase::SPtr(new cGmk07Creator(position, a, b, c, d, e));
}

void registerGmk07ParamSheet() {
    std::vector<cParamEntry> entries(2);
    cParamEntry::initFloat(entries[0], kInterval, 220.0f);
    cParamEntry::initFloat(entries[1], kFramesPerCell, 36.0f);
    registerParamSheet(std::move(entries), kSheetTitle);
}

}  // namespace Gmk07Creator

namespace Gmk07 {

namespace {

constexpr const char* kOsb = "Set07_01.osb";
const float kBox[4] = {0.0f, 0.0f, 32.0f, 16.0f};
constexpr uint32_t kSolidFlags = 0x10000;

}  // namespace

cGmk07::cGmk07(const QorTWeakPointer<Gmk07Creator::cGmk07Creator>& owner, uint32_t groupLabel,
               const QorVec3& position, float start)
    : cGmkWork(0, 0, 0, 0, groupLabel, 3), creator(owner), time(start) {
    subKind = Gmk07Creator::kSubKind;
    createObjSeq(kOsb, 14, 0);
    playObjSeq(hashName("Move"), 0);
    setPosition(position);
    placeOnRail();
    movement().flags |= kMoveMap;
    visible = 1;
    movement().body.anchorX = 0.0f;
    movement().body.anchorY = 0.0f;
    movement().body.width = 32.0f;
    movement().body.height = 16.0f;
    movement().body.probeColumns = 2;
    movement().body.probeRows = 2;
    addObjAdjust(kBox, kSolidFlags, 0);
    attachHitParamsToObjSeq(0);
    switchAction<&cGmk07::actionIn>(this);
}

cGmk07::~cGmk07() = default;

bool cGmk07::placeOnRail() {
    const Gmk07Creator::cGmk07Creator* owner = creator.get();
    if (owner == nullptr || owner->rail.size() < 2) return false;
    const std::vector<QorVec3>& P = owner->rail;
    const float travelled = time * 16.0f / owner->framesPerCell;
    float sum = 0.0f;
    for (size_t i = 1; i < P.size(); ++i) {
        sum += std::fabs(std::trunc(P[i].x - P[i - 1].x)) + std::fabs(std::trunc(P[i].y - P[i - 1].y));
        if (sum <= travelled) continue;
        const float rest = sum - travelled;
        target = static_cast<uint32_t>(i);
        direction = P[i] - P[i - 1];
        QorVec3 at = P[i];
        if (direction.x < 0.0f) at.x += rest;
        else if (direction.x > 0.0f) at.x -= rest;
        else if (direction.y < 0.0f) at.y += rest;
        else if (direction.y > 0.0f) at.y -= rest;
        setPosition(at);
        return false;
    }
    target = static_cast<uint32_t>(P.size() - 1);
    direction = P.back() - P[P.size() - 2];
    setPosition(P.back());
    return true;
}

bool cGmk07::creatorGone() const {
    const Gmk07Creator::cGmk07Creator* owner = creator.get();
    return owner == nullptr || owner->endRequested != 0;
}

float cGmk07::play(const char* label) {
    QorObjSeq::QorPlayer* player = playObjSeq(hashName(label), 0);
    return player != nullptr ? player->length : 0.0f;
}

void cGmk07::setRailSpeed() {
    const Gmk07Creator::cGmk07Creator* owner = creator.get();
    if (owner == nullptr) return;
    const float v = 16.0f / owner->framesPerCell;
    if (direction.x < 0.0f) {
        motion.stopMove(1);
        setSpeed(0, -v, QorObjMotion::kNeverEnds);
    }
    if (direction.x > 0.0f) {
        motion.stopMove(1);
        setSpeed(0, v, QorObjMotion::kNeverEnds);
    }
    if (direction.y < 0.0f) {
        motion.stopMove(0);
        setSpeed(1, -v, QorObjMotion::kNeverEnds);
    }
    if (direction.y > 0.0f) {
        motion.stopMove(0);
        setSpeed(1, v, QorObjMotion::kNeverEnds);
    }
}

QorCo cGmk07::actionIn(QorTask::QorCoArgs& args) {
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), play("Move"));
    if (args.isEnd != 0) co_return;
    // The rail follower starts with the move and runs before it in each frame, so that a lift
    // arriving at the last point as its time runs out leaves through its out animation.
    switchAction<&cGmk07::actPostProc>(this);
    startCo<&cGmk07::actionMove>(this, kGroupAction);
    co_return;
}

QorCo cGmk07::actionMove(QorTask::QorCoArgs& args) {
    while (args.isEnd == 0) {
        const Gmk07Creator::cGmk07Creator* owner = creator.get();
        if (creatorGone() || owner->active == 0) {
            requestEnd();
            co_return;
        }
        // The time is tested before it advances: a frame's ride lands after this step, so a lift
        // reaching the last point as its time runs out still leaves through its out animation.
        if (time >= owner->totalTime) {
            requestEnd();
            co_return;
        }
        time += getDeltaTime();
        if (isOnGround()) {
            switchAction<&cGmk07::actBound>(this);
            co_return;
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cGmk07::actPostProc(QorTask::QorCoArgs& args) {
    if (creatorGone()) {
        requestEnd();
        co_return;
    }
    placeOnRail();
    setRailSpeed();
    while (args.isEnd == 0) {
        if (creatorGone()) {
            requestEnd();
            co_return;
        }
        if (creator.get()->active != 0) {
            // The place comes from the time on the rail rather than from the sum of the frames'
            // rides, so that lifts of lines placed apart stand exactly where their twins stand
            // and a step that is not a whole frame still turns at every corner. The speed stays
            // on for the frame's ride against the map.
            const uint32_t before = target;
            if (placeOnRail()) {
                switchAction<&cGmk07::actionOut>(this);
                co_return;
            }
            if (target != before) setRailSpeed();
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cGmk07::actionOut(QorTask::QorCoArgs& args) {
    motion.stopPositionMoves();
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), play("Out"));
    if (args.isEnd != 0) co_return;
    requestEnd();
    co_return;
}

QorCo cGmk07::actBound(QorTask::QorCoArgs& args) {
    if (creatorGone()) {
        requestEnd();
        co_return;
    }
    play("Break");
    setSpeed(1, 1.0f, QorObjMotion::kNeverEnds);
    co_await qorNextFrame();
    if (args.isEnd != 0) co_return;
    movement().flags &= ~kMoveMap;
    movement().flags |= kMoveGravity;
    setObjAdjustActive(false, 0);
    while (isInScreenRange(getPosition())) {
        co_await qorNextFrame();
        if (args.isEnd != 0) co_return;
    }
    requestEnd();
    co_return;
}

}  // namespace Gmk07
