/*
 * Runs a repeating wave over an area marked by two set labels. A per-frame area check builds a row
 * of hidden columns and hands over to two alternating actions: a wait, then a wave that warns,
 * triggers the columns from left to right and returns to the wait. The actions share `waitTime`,
 * which has to be set before the wait begins, and `signPending`, which links the wave to the
 * warning sound running beside it. The controller holds its columns only by weak pointer, so each
 * use tests for a column that has already gone.
 */
#include "game/gimmick/stage/Gmk59.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/QorHashName.h"
#include "game/app/cTaskCamera.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/gimmick/GimmickQueries.h"
#include "game/gimmick/stage/GmkSync.h"
#include "game/gimmick/HazardQueries.h"

namespace Gmk59 {

namespace {

constexpr const char* kOsb = "Bs_14.osb";
constexpr int32_t kLayer = 4;
constexpr uint32_t kGroupSign = 352;
constexpr uint16_t kBank = 0x8001;
constexpr float kNearMargin = 32.0f;
constexpr float kWarningEvery = 30.0f;
constexpr float kSecondSoundDelay = 77.0f;

// These strings are both the titles registered for the sheet and the keys `sheet` looks values up
// by, so a changed title changes both sides together. All four values are in frames.
const char* const kEntries[4] = {"最初の待機時間[フレーム]", "待機時間[フレーム]", "予兆時間[フレーム]",
                                 "津波発生の遅延[フレーム]"};
const float kDefaults[4] = {60.0f, 360.0f, 120.0f, 2.0f};
// Indexes `kEntries` and, through the registration loop, `kDefaults`; the three must keep the same
// order.
enum Entry { kFirstWait, kWait, kSignTime, kColumnDelay };

float sheet(Entry entry) { return GmkSync::sheetValue(kSheetTitle, kEntries[entry]); }

// Columns store the address of this record and of `kAttack`, so both have to outlive every column,
// as constants at namespace scope do.
const HitParam::LifeRecord kLife = {65535.0f, 0};
const HitParam::AttackEntry kAttack = {{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f};

void rumble(float power, float frames) { GmkQuery::rumbleAlivePlayers(power, frames, 1); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// A column

cTsunami::cTsunami(const QorVec3& position, uint32_t label) : cGmkWork(0, 0, 0, 0, label, 3) {
    subKind = kSubKind;
    setPosition(position);
    hits().params->lifeRecord = &kLife;
    hits().params->life = kLife.maxLife;
    hits().params->setAttackTable(&kAttack, 1);
    createObjSeq(kOsb, 6, 0);
    createObjSeq(kOsb, 22, 1);
    attachHitParamsToObjSeq(1);
    // A new column starts hidden and harmless, the same state `coActionStay` restores after a
    // wave, so one column can serve cycle after cycle.
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    visible = 0;
}

cTsunami::~cTsunami() = default;

void cTsunami::startTsunami() {
    switchAction<&cTsunami::coActionTsunami>(this);
}

QorCo cTsunami::coActionTsunami(QorTask::QorCoArgs& args) {
    hits().flags |= kHitActive;
    visible = 1;
    playObjSeq(hashName("hard_tsunami_b"), 0);
    playObjSeq(hashName("hard_tsunami_f"), 1);
    // Waiting for part 0 and then part 1 lasts as long as the longer animation: if part 1 finishes
    // first, its loop is passed at once. The hit stays active until both are done.
    for (uint32_t part : {0u, 1u}) {
        while (isObjSeqPlaying(part)) {
            if (args.isEnd != 0) co_return;
            co_await qorNextFrame();
        }
    }
    switchAction<&cTsunami::coActionStay>(this);
    co_return;
}

QorCo cTsunami::coActionStay(QorTask::QorCoArgs&) {
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    visible = 0;
    co_return;
}

// ---------------------------------------------------------------------------------------------
// The controller

cBody::cBody(uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e) : cGmkWork(static_cast<int32_t>(a), b, c, d, e, 3) {
    subKind = kSubKind;
    char name[32];
    // The two corners come from set labels numbered by `b`: 3 gives GMK59_AREA_LB_03 and
    // GMK59_AREA_RT_03. This is why `create` can ignore the position it is given.
    std::snprintf(name, sizeof name, "GMK59_AREA_LB_%02d", b);
    getSetLabelPosition(areaLeftBottom, name);
    std::snprintf(name, sizeof name, "GMK59_AREA_RT_%02d", b);
    getSetLabelPosition(areaRightTop, name);
    startCo<&cBody::coAreaCheck>(this, 96);
}

// The columns are separate objects in the scene layer, and the weak pointers here do not own them,
// so they have to be told to end.
cBody::~cBody() { clearTsunamis(); }

void cBody::createTsunamis() {
    clearTsunamis();
    // The right edge is exclusive: an area from x 100 to 172 gets columns at 100, 124 and 148. An
    // area whose right edge is not beyond its left gets none.
    for (float x = areaLeftBottom.x; x < areaRightTop.x; x += kColumnStep) {
        QorTSharedPointer<cTsunami> column(new cTsunami(QorVec3(x, areaLeftBottom.y + 24.0f, 0.0f), getGroupLabel()));
        // Only a column that joined the layer is listed; otherwise the local pointer was its one
        // owner here and lets it go.
        if (GmkQuery::joinSceneLayer(column.get(), kLayer)) columns.emplace_back(column.get());
    }
}

void cBody::clearTsunamis() {
    for (auto& column : columns) {
        if (cTsunami* c = column.get()) c->requestEnd();
    }
    columns.clear();
}

// True as soon as one present player's centre lies strictly inside the area widened by the margin.
// With a right edge at 200 and a margin of 32, x 231 counts and x 232 does not.
bool cBody::isPlayerWithin(float margin) const {
    for (uint32_t k = 0; k < 2; ++k) {
        if (cWorkLinks::players().isPlayerAbsent(k)) continue;
        const QorVec3 c = GmkQuery::playerCenter(k);
        if (areaLeftBottom.x - margin < c.x && c.x < areaRightTop.x + margin && areaLeftBottom.y - margin < c.y &&
            c.y < areaRightTop.y + margin)
            return true;
    }
    return false;
}

bool cBody::isPlayerInArea() const { return isPlayerWithin(0.0f); }
bool cBody::isPlayerNearArea() const { return isPlayerWithin(kNearMargin); }

// Also true when the list is empty or every column has gone, which is how clearing the columns
// silences the warning.
bool cBody::isNoTsunamiOnScreen() const {
    QorVec3 camera;
    getCameraPosition(camera);
    for (const auto& column : columns) {
        const cTsunami* c = column.get();
        if (c == nullptr) continue;
        if (isInScreenRangeOf(camera, c->getPosition())) return false;
    }
    return true;
}

void cBody::switchTo(bool wave) {
    if (wave) switchAction<&cBody::coActionTsunami>(this);
    else switchAction<&cBody::coActionStay>(this);
}

// Entry is tested against the bare area and exit against the wider one, so a player moving about
// on the edge does not restart the cycle each frame. `running` makes each change happen once.
QorCo cBody::coAreaCheck(QorTask::QorCoArgs& args) {
    while (args.isEnd == 0) {
        if (running == 0 && isPlayerInArea()) {
            running = 1;
            // Set before the switch, because the waiting action reads it. The first wait (60 by
            // default) is used once per entry; later rounds use the ordinary one (360 by default).
            waitTime = sheet(kFirstWait);
            createTsunamis();
            switchTo(false);
        } else if (running != 0 && !isPlayerNearArea()) {
            running = 0;
            clearTsunamis();
            // Stops the wait or wave in progress. The warning runs in a group of its own and ends
            // by itself once it finds no column on screen.
            stopCoroutines(kGroupAction);
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cBody::coActionStay(QorTask::QorCoArgs& args) {
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), waitTime);
    if (args.isEnd != 0) co_return;
    switchTo(true);
    co_return;
}

QorCo cBody::coActionTsunami(QorTask::QorCoArgs& args) {
    // Has to be 1 before the warning starts, since that coroutine quits as soon as it reads 0.
    signPending = 1;
    startCo<&cBody::coSoundTsunamiSign>(this, kGroupSign);
    float timer = sheet(kSignTime);
    // Counts down by elapsed time, not by passes. Each pass renews a rumble of 6 frames, so the
    // trembling has no gaps until the wave begins.
    while (timer > 0.0f) {
        if (args.isEnd != 0) co_return;
        timer -= getDeltaTime();
        rumble(0.25f, 6.0f);
        shakeCamera(0.1f, 6.0f);
        co_await qorNextFrame();
    }
    // A copy: a column that ends while the wave runs is only passed over.
    const std::vector<QorTWeakPointer<cTsunami>> wave = columns;
    for (const auto& column : wave) {
        if (args.isEnd != 0) co_return;
        if (cTsunami* c = column.get()) {
            // The first column found on screen when its turn comes plays the wave sounds and
            // clears the flag, which both silences the warning and keeps later columns from
            // repeating the sounds. If none is on screen the wave runs without them.
            if (signPending != 0 && isInScreenRange(c->getPosition())) {
                signPending = 0;
                GmkQuery::playSound(*this, kWaveCue, kBank);
                SePlayer second;
                playSe(second, kWaveSecondCue, kBank, kSecondSoundDelay);
            }
            c->startTsunami();
        }
        rumble(1.0f, 77.0f);
        shakeCamera(0.25f, 77.0f);
        // Runs for vanished columns too, so a gap in the row keeps its share of time. At the
        // default of 2 frames, ten columns take about 20 frames to set off.
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), sheet(kColumnDelay));
    }
    if (args.isEnd != 0) co_return;
    waitTime = sheet(kWait);
    switchTo(false);
    co_return;
}

QorCo cBody::coSoundTsunamiSign(QorTask::QorCoArgs& args) {
    // Zero makes the first warning sound on the first pass; each later one follows after 30 frames
    // of elapsed time.
    float countdown = 0.0f;
    while (args.isEnd == 0) {
        // Ends the warning for the rest of this round: a column that scrolls into view later does
        // not bring it back, only the next wave does.
        if (signPending == 0 || isNoTsunamiOnScreen()) co_return;
        countdown -= getDeltaTime();
        if (countdown <= 0.0f) {
            GmkQuery::playSound(*this, kWarningCue, kBank);
            countdown = kWarningEvery;
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorWorkBase::SPtr create(const QorVec3&, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d, uint32_t e) {
    return QorWorkBase::SPtr(new cBody(a, b, c, d, e));
}

void registerGmk59ParamSheet() {
    std::vector<cParamEntry> entries(4);
    for (size_t i = 0; i < entries.size(); ++i) cParamEntry::initFloat(entries[i], kEntries[i], kDefaults[i]);
    registerParamSheet(std::move(entries), kSheetTitle);
}

}  // namespace Gmk59
