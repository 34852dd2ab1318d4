/*
 * Launches streams of clouds that cross the screen in a straight line or hop along a surface on an
 * arc. The controller decodes its creation words and the parameter sheet, sets its markers, waits
 * to be on screen, waits for a player in its region, and then launches. Clouds read direction,
 * speed and arc from the controller through a weak pointer and end themselves once it is gone. The
 * controller holds them weakly too and drops dead entries before walking its list. A separate loop
 * for shaking and sound runs beside the launch and rest actions and reads the state they share.
 */
#include "game/gimmick/stage/Gmk52.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/app/cTaskCamera.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/gimmick/GimmickQueries.h"
#include "game/gimmick/stage/GmkSync.h"
#include "game/gimmick/HazardQueries.h"

namespace Gmk52 {

namespace {

constexpr const char* kOsb = "Set52_01.osb";
constexpr int32_t kLayer = 4;
// A coroutine group apart from the unit's action, so that coOnDestroy can stop the controller
// check by itself.
constexpr uint32_t kGroupReference = 96;
constexpr float kHalfUnit = 24.0f;
constexpr float kMarkerMargin = 80.0f;
constexpr float kSoundPeriod = 19.0f;

// The names are the lookup keys of the sheet, and their order is shared with kDefaults and Entry.
// Inserting a row in one of the three without the others makes sheet() read the wrong value:
// kWallHeight is 7, which is the eighth name and the default of 11 cells, 176 pixels.
const char* const kEntries[10] = {
    "2回目以降の起動予兆",
    "[通常直線型]移動速度",
    "[プロミネンス型]移動時間",
    "[プロミネンス型][地上/天井][セル]始終距離",
    "[プロミネンス型][地上/天井][セル]軌道高さ",
    "[プロミネンス型][地上/天井]誤差定数",
    "[プロミネンス型][左壁/右壁][セル]始終距離",
    "[プロミネンス型][左壁/右壁][セル]軌道高さ",
    "[プロミネンス型][左壁/右壁]誤差定数",
    "振動幅",
};
const float kDefaults[10] = {60.0f, 8.0f, 45.5f, 14.0f, 8.0f, 6.0f, 9.0f, 11.0f, 3.0f, 0.5f};
enum Entry {
    kWarning, kStraightSpeed, kArcTime, kFlatDistance, kFlatHeight, kFlatOvershoot, kWallDistance, kWallHeight,
    kWallOvershoot, kShake
};

float sheet(Entry entry) { return GmkSync::sheetValue(kSheetTitle, kEntries[entry]); }

// Indexed by variant. 0x11000100 is timed, downward and straight; 0x14010200 is timed, leftward
// and an arc off the ground. Variants 0 to 5 are straight and 6 to 13 are arcs; 1 and 3 are
// endless, the others timed.
const uint32_t kFlags[14] = {
    0x11000100, 0x21000100, 0x12000100, 0x22000100, 0x14000100, 0x18000100, 0x14010200,
    0x18010200, 0x14020200, 0x18020200, 0x11040200, 0x12040200, 0x11080200, 0x12080200,
};

// Units keep a pointer to this record rather than a copy, so it has to outlive them.
const HitParam::LifeRecord kLife = {1.0f, 0};
const HitParam::AttackEntry kAttack = {{5.0f, 5.0f, 5.0f}, 8, 0, 6.0f};

constexpr uint32_t kMapAndGravity = cHitWork::kMoveMap | cHitWork::kMoveSolidBoxes | cHitWork::kMoveGravity;

// Within the screen's half-extents, a unit's half size and a margin taken off.
bool isUnitOnScreen(const QorVec3& p, float margin) {
    return isInScreenRange(p, kHalfUnit + margin, kHalfUnit + margin);
}

}  // namespace

uint32_t variantFlags(uint32_t variant) { return variant < 14 ? kFlags[variant] : 0u; }

// The top four bits give the sign and the next twelve the cells. For 0x10030002 this returns -48,
// and regionY, which reads the lower half the same way, returns 32.
float regionX(uint32_t word) {
    const float cells = static_cast<float>((word >> 16) & 0xfffu) * 16.0f;
    return word >= 0x10000000u ? -cells : cells;
}

float regionY(uint32_t word) {
    const float cells = static_cast<float>(word & 0xfffu) * 16.0f;
    return (word & 0xf000u) != 0 ? -cells : cells;
}

// ---------------------------------------------------------------------------------------------
// A cloud or a marker

cGmk52Unit::cGmk52Unit(const QorVec3& position, uint32_t kind, cGmk52Controller* owner, uint32_t label)
    : cGmkWork(static_cast<int32_t>(kind), 0, 0, 0, label, 6), variant(kind), controller(owner) {
    setPosition(position);
    movement().centerOffset = QorVec3();
    setupUnit();
    // Chosen last, so that coOnCreate finds the position, hit data and animation already set up.
    switchAction<&cGmk52Unit::coOnCreate>(this);
}

cGmk52Unit::~cGmk52Unit() { controller = nullptr; }

bool cGmk52Unit::isClipToPlayArea() { return true; }

void cGmk52Unit::setupUnit() {
    subKind = kSubKind;
    createObjSeq(kOsb, variant == 1 ? 9 : 14, 0);
    hits().params->lifeRecord = &kLife;
    hits().params->life = kLife.maxLife;
    hits().params->setAttackTable(&kAttack, 1);
    hits().attackMask = 5;
    attachHitParamsToObjSeq(0);
    movement().flags &= ~kMapAndGravity;
    // Clouds can hit; markers share all the other hit data but have their hits switched off.
    if (variant == 0) hits().flags |= kHitActive;
    else hits().flags &= static_cast<uint8_t>(~kHitActive);
}

// Sets up the motion from the controller's values: half 0 starts it, half 1 replaces the movement
// along the surface for the way down. Without a controller, or with flags that are neither
// straight nor arc, the unit gets no motion.
void cGmk52Unit::setupMove(uint32_t half) {
    const cGmk52Controller* c = controller.get();
    if (c == nullptr) return;
    if ((c->flags & kStraight) != 0) {
        setSpeed(QorObjMotion::kPositionX, c->direction.x * c->travelSpeed, QorObjMotion::kNeverEnds);
        setSpeed(QorObjMotion::kPositionY, c->direction.y * c->travelSpeed, QorObjMotion::kNeverEnds);
        return;
    }
    if (!c->isArcType()) return;
    // Along the surface the cloud speeds up to half way and slows down to the far point; away
    // from it, one turning curve carries it up to the peak and back.
    const bool flat = (c->flags & (kGround | kCeiling)) != 0;
    const int32_t along = flat ? QorObjMotion::kPositionX : QorObjMotion::kPositionY;
    const int32_t across = flat ? QorObjMotion::kPositionY : QorObjMotion::kPositionX;
    const float alongDirection = flat ? c->direction.x : c->direction.y;
    const float acrossNormal = flat ? c->normal.y : c->normal.x;
    // Signed length of one half. With the flat defaults it is (6 + 224) * 0.5 = 115 pixels,
    // covered in 22.75 frames, so both halves together make 230.
    const float reach = (c->overshoot + c->distance) * 0.5f * alongDirection;
    const float halfTime = c->arcTime * 0.5f;
    if (half == 0) {
        // Has to be stored before the motion starts, because the second half measures what is left
        // from this point.
        launchAlong_ = motion.component(along);
        motion.startMove(along, QorObjMotion::kAccelerate, 0, reach, halfTime);
        motion.startMove(across, QorObjMotion::kDecelerateEndless, 0, c->height * acrossNormal, halfTime);
    } else {
        // The first half is cut short when its last fraction of a frame has not run yet; the
        // second covers what is left, so that the cloud always lands D + E past its start.
        const float rest = launchAlong_ + reach * 2.0f - motion.component(along);
        // The movement across the surface is not restarted here; the curve begun in the first half
        // goes on through the second.
        motion.startMove(along, QorObjMotion::kDecelerate, 0, rest, halfTime + 1.0f);
    }
}

// Without a controller the time is not up; coReferenceCheck ends the unit in that case.
bool cGmk52Unit::isArcTimeUp() const {
    const cGmk52Controller* c = controller.get();
    return c != nullptr && elapsed >= c->arcTime;
}

bool cGmk52Unit::isMovingAway() const {
    const cGmk52Controller* c = controller.get();
    if (c == nullptr) return false;
    QorVec3 camera;
    getCameraPosition(camera);
    const QorVec3 p = getPosition();
    // The direction has one component that is not zero, so the other product is 0 and cannot make
    // this true. A cloud moving right counts as moving away once it is to the right of the camera.
    return c->direction.x * (p.x - camera.x) > 0.0f || c->direction.y * (p.y - camera.y) > 0.0f;
}

bool cGmk52Unit::isOffScreen(float margin) const { return !isUnitOnScreen(getPosition(), margin); }

// An arc ends by time, wherever it is. A straight cloud must be off screen and moving away as
// well, or one launched outside the screen would end before it had crossed it.
bool cGmk52Unit::isMoveFinished() const {
    const cGmk52Controller* c = controller.get();
    if (c != nullptr && c->isArcType()) return isArcTimeUp();
    return isMovingAway() && isOffScreen(0.0f);
}

QorCo cGmk52Unit::coOnCreate(QorTask::QorCoArgs&) {
    playObjSeq(hashName("Region"), 0);
    startCo<&cGmk52Unit::coReferenceCheck>(this, kGroupReference);
    // A marker gets no action after this one. It stands still until the controller ends it or the
    // reference check finds the controller gone.
    if (variant == 0) switchAction<&cGmk52Unit::coMoveLoop>(this);
    co_return;
}

// The controller's destructor only clears its list of clouds, so this check is what ends clouds
// that outlive it.
QorCo cGmk52Unit::coReferenceCheck(QorTask::QorCoArgs& args) {
    while (args.isEnd == 0) {
        if (controller.get() == nullptr) {
            switchAction<&cGmk52Unit::coOnDestroy>(this);
            co_return;
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cGmk52Unit::coOnDestroy(QorTask::QorCoArgs&) {
    // A straight or arc move can finish while the controller still lives, and then the check is
    // still running and has to be stopped here.
    stopCoroutines(kGroupReference);
    requestEnd();
    co_return;
}

QorCo cGmk52Unit::coMoveLoop(QorTask::QorCoArgs& args) {
    setupMove(0);
    bool secondHalf = false;
    while (args.isEnd == 0) {
        // Tested before the frame is counted. With an arc time of 45.5, elapsed reaches 46 on the
        // 46th pass and the cloud ends on the 47th.
        if (isMoveFinished()) {
            switchAction<&cGmk52Unit::coOnDestroy>(this);
            co_return;
        }
        elapsed += 1.0f;
        const cGmk52Controller* c = controller.get();
        // With an arc time of 45.5 this holds first when elapsed becomes 23. The flag keeps the
        // second half from being started again on later passes, which would stretch the remaining
        // way each time.
        if (c != nullptr && c->isArcType() && !secondHalf && elapsed >= c->arcTime * 0.5f) {
            secondHalf = true;
            setupMove(1);
        }
        co_await qorNextFrame();
    }
    co_return;
}

// ---------------------------------------------------------------------------------------------
// The controller

cGmk52Controller::cGmk52Controller(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cGmkWork(static_cast<int32_t>(a), b, c, d, e, 3) {
    // The order matters: readParamSheet takes the start point from the position and chooses sheet
    // entries and directions by the flags.
    setPosition(position);
    setupVariantFlags(a);
    readParamSheet();
    subKind = kSubKind;
    movement().flags &= ~kMapAndGravity;
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    visible = 0;
    switchAction<&cGmk52Controller::coOnCreate>(this);
}

// Markers are asked to end here. Clouds are just forgotten and end through their own reference
// check.
cGmk52Controller::~cGmk52Controller() {
    if (cGmk52Unit* marker = startMarker.get()) marker->requestEnd();
    if (isArcType()) {
        if (cGmk52Unit* marker = endMarker.get()) marker->requestEnd();
    }
    units.clear();
    currentUnit = nullptr;
    startMarker = nullptr;
    endMarker = nullptr;
}

void cGmk52Controller::setupVariantFlags(uint32_t variant) { flags = variantFlags(variant); }

void cGmk52Controller::readParamSheet() {
    // The creation words are made unsigned before they are split, so a set top bit is not spread
    // by the shift. A first word of 0x003C0078 gives a launch time of 120 and a rest of 60.
    const auto b = static_cast<uint32_t>(createWord1);
    const auto c = static_cast<uint32_t>(createWord2);
    const auto d = static_cast<uint32_t>(createWord3);
    launchTime = static_cast<float>(b & 0xffffu);
    restInterval = static_cast<float>(b >> 16);
    regionOffset = QorVec3(regionX(c), regionY(c), 0.0f);
    regionSize = QorVec3(regionX(d), regionY(d), 0.0f);

    warning = sheet(kWarning);
    straightSpeed = sheet(kStraightSpeed);
    arcTime = sheet(kArcTime);
    if (isArcType()) {
        const bool flat = (flags & (kGround | kCeiling)) != 0;
        // Distance and height are given in 16-pixel cells, the overshoot directly in pixels. The
        // flat defaults become 224, 128 and 6.
        distance = sheet(flat ? kFlatDistance : kWallDistance) * 16.0f;
        height = sheet(flat ? kFlatHeight : kWallHeight) * 16.0f;
        overshoot = sheet(flat ? kFlatOvershoot : kWallOvershoot);
    }
    shakeAmplitude = sheet(kShake);

    // The region's corner lies half a cell inside the offset, on the side it grows from.
    const float x0 = regionOffset.x + (regionSize.x >= 0.0f ? -8.0f : 8.0f);
    // The bounds are relative to the controller, whose position is passed along when they are
    // tested. With offset 0, a width of 48 spans -8 to 40 and a width of -48 spans -40 to 8; min
    // and max put the edges in order for either sign.
    const float y0 = regionOffset.y + (regionSize.y >= 0.0f ? -8.0f : 8.0f);
    regionLeft = std::min(x0, x0 + regionSize.x);
    regionRight = std::max(x0, x0 + regionSize.x);
    regionTop = std::min(y0, y0 + regionSize.y);
    regionBottom = std::max(y0, y0 + regionSize.y);

    // Vertical flags are tested first, and anything without down, up or left goes right, including
    // a flags word of 0.
    if ((flags & kDown) != 0) direction = QorVec3(0.0f, -1.0f, 0.0f);
    else if ((flags & kUp) != 0) direction = QorVec3(0.0f, 1.0f, 0.0f);
    else direction = QorVec3((flags & kLeft) != 0 ? -1.0f : 1.0f, 0.0f, 0.0f);
    travelSpeed = straightSpeed;

    startPoint = getPosition();
    if (isArcType()) {
        endPoint = startPoint + direction * distance;
        if ((flags & kGround) != 0) normal = QorVec3(0.0f, 1.0f, 0.0f);
        else if ((flags & kCeiling) != 0) normal = QorVec3(0.0f, -1.0f, 0.0f);
        else normal = QorVec3((flags & kLeftWall) != 0 ? 1.0f : -1.0f, 0.0f, 0.0f);
        // An arc time of zero gives speed 0 instead of a division by zero.
        travelSpeed = arcTime > 0.0f ? distance / arcTime : 0.0f;
    }
}

// The local pointer is the one strong reference made here, so a unit that cannot join the layer is
// given up on return. Callers store the result in weak pointers and have to accept null.
cGmk52Unit* cGmk52Controller::makeUnit(const QorVec3& at, uint32_t variant) {
    cGmk52Unit::SPtr unit(new cGmk52Unit(at, variant, this, getGroupLabel()));
    if (!GmkQuery::joinSceneLayer(unit.get(), kLayer)) return nullptr;
    return unit.get();
}

void cGmk52Controller::createMarkers() {
    startMarker = makeUnit(startPoint, 1);
    if (isArcType()) endMarker = makeUnit(endPoint, 1);
}

// On failure currentUnit keeps its old value, so the launch loop can try again on a later pass.
// The cloud starts at the current position while the spacing is measured from startPoint, so the
// two must stay equal.
void cGmk52Controller::spawnUnit() {
    cGmk52Unit* unit = makeUnit(getPosition(), 0);
    if (unit == nullptr) return;
    currentUnit = unit;
    units.emplace_back(unit);
}

bool cGmk52Controller::purgeUnitList() {
    units.remove_if([](const QorTWeakPointer<cGmk52Unit>& u) { return u.get() == nullptr; });
    return units.empty();
}

void cGmk52Controller::endUnitsAndMarkers() {
    // Dead entries go first, because the loop below uses the pointers without testing them.
    purgeUnitList();
    for (auto& u : units) u.get()->requestEnd();
    if (cGmk52Unit* marker = startMarker.get()) marker->requestEnd();
    if (isArcType()) {
        if (cGmk52Unit* marker = endMarker.get()) marker->requestEnd();
    }
}

// Also purges the list, which coShakeLoop relies on. Clouds are tested with 24 pixels, markers
// with 24 + 80 = 104.
bool cGmk52Controller::isAllOffScreen() {
    purgeUnitList();
    for (const auto& u : units) {
        if (isUnitOnScreen(u.get()->getPosition(), 0.0f)) return false;
    }
    if (const cGmk52Unit* marker = startMarker.get()) {
        if (isUnitOnScreen(marker->getPosition(), kMarkerMargin)) return false;
    }
    if (isArcType()) {
        if (const cGmk52Unit* marker = endMarker.get()) {
            if (isUnitOnScreen(marker->getPosition(), kMarkerMargin)) return false;
        }
    }
    return true;
}

// Compares only the newest cloud with the start point, which spaces the stream one unit size
// apart: at a speed of 8 a step, the next cloud can follow after six steps. A newest cloud that
// has ended leaves the point clear.
bool cGmk52Controller::isLaunchPointClear() const {
    const cGmk52Unit* unit = currentUnit.get();
    if (unit == nullptr) return true;
    const QorVec3 v = unit->getPosition() - startPoint;
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z) >= kUnitSize;
}

QorCo cGmk52Controller::coOnCreate(QorTask::QorCoArgs& args) {
    createMarkers();
    const uint32_t episode = getCurrentEpisode();
    // In these episodes the markers just made are ended again and no further action is chosen, so
    // the controller stays idle.
    if (episode == 1 || episode == 2) {
        endUnitsAndMarkers();
        co_return;
    }
    co_await qorCall<&cGmk52Controller::coActiveLoop>(this);
    if (args.isEnd != 0) co_return;
    switchAction<&cGmk52Controller::coWaitLoop>(this);
    co_return;
}

QorCo cGmk52Controller::coActiveLoop(QorTask::QorCoArgs& args) {
    while (args.isEnd == 0 && activated == 0) {
        const QorVec3 p = getPosition();
        // A unit-sized box standing on the controller's position.
        if (isInScreenRange(QorVec3(p.x, p.y + kHalfUnit, p.z), kHalfUnit, kHalfUnit)) {
            activated = 1;
            break;
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cGmk52Controller::coWaitLoop(QorTask::QorCoArgs& args) {
    while (args.isEnd == 0) {
        // The loop has no exit of its own on success; coSightOnce ends the wait by switching the
        // action.
        startCo<&cGmk52Controller::coSightOnce>(this, kGroupAction);
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cGmk52Controller::coSightOnce(QorTask::QorCoArgs&) {
    const QorVec3 p = getPosition();
    for (uint32_t k = 0; k < 2 && sighted == 0; ++k)
        if (GmkQuery::isPresentPlayerInRect(k, p, regionLeft, regionTop, regionRight, regionBottom)) sighted = 1;
    if (sighted == 0) co_return;
    // Runs in its own group rather than as an action, so it goes on while the action changes
    // between launching and resting.
    startCo<&cGmk52Controller::coShakeLoop>(this, kGroupPost);
    switchAction<&cGmk52Controller::coAtkLoop>(this);
    co_return;
}

QorCo cGmk52Controller::coAtkLoop(QorTask::QorCoArgs& args) {
    // The first cloud leaves at once. The spacing test in the loop then finds it still at the
    // start point and holds back the next.
    spawnUnit();
    float timer = 0.0f;
    while (args.isEnd == 0) {
        // A launch time of 0 without the endless flag means a single cloud: the action ends here
        // and no rest period follows.
        if ((flags & kEndless) == 0 && !(launchTime > 0.0f)) co_return;
        if (isLaunchPointClear()) spawnUnit();
        if ((flags & kTimed) != 0) {
            // Tested before the time is added, so a launch time of 120 at a step of 1 gives 120
            // full passes. Endless variants lack the timed flag and do not get here.
            if (launchTime <= timer) {
                switchAction<&cGmk52Controller::coIntervalLoop>(this);
                co_return;
            }
            timer += getDeltaTime();
        }
        co_await qorNextFrame();
    }
    co_return;
}

// The rest state is kept in members because coShakeLoop reads it to tremble during the warning. A
// rest interval of 0 skips the loop and launches again straight away.
QorCo cGmk52Controller::coIntervalLoop(QorTask::QorCoArgs& args) {
    resting = 1;
    restTimer = 0.0f;
    bool warned = false;
    while (restInterval > restTimer) {
        if (args.isEnd != 0) co_return;
        restTimer += getDeltaTime();
        // With a rest of 180, a warning of 60 and a step of 1, the marker changes when the timer
        // reaches 121. A rest shorter than the warning changes it on the first pass.
        if (warning > restInterval - restTimer && !warned) {
            if (cGmk52Unit* marker = startMarker.get()) marker->playObjSeq(hashName("Region_standby"), 0);
            warned = true;
        }
        co_await qorNextFrame();
    }
    if (args.isEnd != 0) co_return;
    restTimer = 0.0f;
    if (cGmk52Unit* marker = startMarker.get()) marker->playObjSeq(hashName("Region"), 0);
    resting = 0;
    switchAction<&cGmk52Controller::coAtkLoop>(this);
    co_return;
}

QorCo cGmk52Controller::coShakeLoop(QorTask::QorCoArgs& args) {
    const float period = kSoundPeriod;
    // Starting at the full period makes the sounds play on the first pass with clouds on screen.
    float soundTimer = kSoundPeriod;
    while (args.isEnd == 0) {
        if (!isAllOffScreen()) {
            // Valid because isAllOffScreen has just removed the dead entries; otherwise ended
            // clouds would keep the shaking going.
            const bool cloudsOut = !units.empty();
            if (cloudsOut || (resting != 0 && warning > restInterval - restTimer)) {
                shakeCamera(shakeAmplitude, 1.0f);
                GmkQuery::rumbleAlivePlayers(0.5f, 1.0f, 1);
            }
            if (cloudsOut) {
                // The pass that plays the sounds adds no time, so at a step of 1 they repeat every
                // 20 passes.
                if (period > soundTimer) {
                    soundTimer += getDeltaTime();
                } else {
                    soundTimer = 0.0f;
                    GmkQuery::playSound(*this, kSoundCueA, kSoundBankA);
                    GmkQuery::playSound(*this, kSoundCueB, kSoundBankB);
                }
            }
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cGmk52Controller::coOnDestroy(QorTask::QorCoArgs&) {
    stopCoroutines(kGroupPost);
    endUnitsAndMarkers();
    requestEnd();
    co_return;
}

// The type id is not used; the byte a selects the variant, and values above 13 give a flags word
// of 0.
QorWorkBase::SPtr create(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d, uint32_t e) {
    return QorWorkBase::SPtr(new cGmk52Controller(position, a, b, c, d, e));
}

void registerGmk52ParamSheet() {
    std::vector<cParamEntry> entries(10);
    for (size_t i = 0; i < entries.size(); ++i) cParamEntry::initFloat(entries[i], kEntries[i], kDefaults[i]);
    registerParamSheet(std::move(entries), kSheetTitle);
}

}  // namespace Gmk52
