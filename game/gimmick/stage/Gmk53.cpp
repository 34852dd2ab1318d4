/*
 * Sends one large body across the screen after the player, in two forms that share this code and
 * differ in their parameter sheets. The controller waits to be on screen, then for a player in its
 * sight region, and then creates the body just outside the screen edge. From then on it rides on
 * the camera while side loops shake the screen and watch the active area. When the camera leaves
 * that area, the controller ends the body and itself. Areas and the stop point come from numbered
 * set labels.
 */
#include "game/gimmick/stage/Gmk53.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/app/cTaskCamera.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/gimmick/GimmickQueries.h"
#include "game/gimmick/stage/Gmk52.h"
#include "game/gimmick/stage/GmkSync.h"
#include "game/gimmick/HazardQueries.h"

namespace Gmk53 {

namespace {

constexpr int32_t kLayer = 4;
constexpr uint32_t kGroupWatch = 96;
constexpr float kSoundPeriod = 16.0f;

// One parameter under its lookup name, with a default for each form. Rows marked secondOnly are
// left out of the first form's sheet.
struct SheetEntry {
    const char* name;
    float form0;
    float form1;
    bool secondOnly;
};

// Both sheets in registration order; the second sheet alone has the three slow-down entries.
const SheetEntry kEntries[kSheetCountB] = {
    {"[通常移動]初速度", 0.0f, 1.0f, false},
    {"[通常移動]加速度", 0.02f, 0.02f, false},
    {"[通常移動]最大速度", 1.5f, 2.5f, false},
    {"[通常移動][セル]減速開始距離", 0.0f, 2.0f, true},
    {"[通常移動][セル]最大速度復帰距離", 0.0f, 6.0f, true},
    {"[通常移動]減速時最大速度", 0.0f, 2.0f, true},
    {"[通常移動]第二軸速度係数", 0.005f, 0.005f, false},
    {"[ノックバック][セル]最小距離", 1.0f, 1.0f, false},
    {"[ノックバック][セル]最大距離", 10.0f, 10.0f, false},
    {"[ノックバック][セル]距離定数", 1.0f, 1.0f, false},
    {"[ノックバック]距離係数", 0.5f, 0.5f, false},
    {"[ノックバック]初速度", 4.0f, 4.0f, false},
    {"[ノックバック]再稼働時間", 30.0f, 30.0f, false},
    {"[反撃行動][セル]判定距離", 35.0f, 18.0f, false},
    {"[反撃行動][セル]目標距離定数", 0.0f, 0.0f, false},
    {"[反撃行動]予兆時間", 90.0f, 30.0f, false},
    {"[反撃行動]移動速度", 5.0f, 5.0f, false},
    {"[後方移動][セル]距離定数", 2.0f, 2.0f, false},
    {"[下からタイプ][通常移動]初速度", 0.0f, 0.0f, false},
    {"[下からタイプ][通常移動]加速度", 0.01f, 0.02f, false},
    {"[下からタイプ][通常移動]最大速度", 0.5f, 1.5f, false},
    {"[下からタイプ][通常移動]第二軸速度係数", 0.003f, 0.005f, false},
    {"[下からタイプ][ノックバック][セル]最小距離", 3.0f, 1.0f, false},
    {"[下からタイプ][ノックバック][セル]最大距離", 10.0f, 10.0f, false},
    {"[下からタイプ][ノックバック][セル]距離定数", 1.0f, 1.0f, false},
    {"[下からタイプ][ノックバック]距離係数", 0.5f, 0.5f, false},
    {"[下からタイプ][ノックバック]初速度", 2.0f, 4.0f, false},
    {"[下からタイプ][ノックバック]再稼働時間", 90.0f, 30.0f, false},
    {"振動幅", 0.5f, 0.5f, false},
};

// Positions in kEntries, not in a registered sheet: kCrossFactor is 6 here but sits at index 3 in
// the first form's sheet. Values are looked up by name, so the difference does no harm.
enum Entry : uint32_t {
    kStartSpeed = 0, kAcceleration, kHighestSpeed, kSlowDownDistance, kRecoveryDistance, kSlowSpeed, kCrossFactor,
    kKnockBackSmallest, kKnockBackLargest, kKnockBackBase, kKnockBackFactor, kKnockBackStartSpeed, kRecoveryFrames,
    kCounterDistance, kCounterTarget, kTremblingFrames, kCounterSpeed, kBackMoveDistance,
    // The twin of the first of the ten movement and knock-back entries that rise from below.
    kFromBelow = 18,
    kShake = 28,
};

void registerSheet(uint32_t form) {
    // The table has 29 rows, three of them for the second form alone, so the first sheet must have
    // room for 26. A new row needs the matching count raised, since the loop below writes without
    // a bounds check.
    std::vector<cParamEntry> entries(form == 0 ? kSheetCountA : kSheetCountB);
    size_t n = 0;
    for (const SheetEntry& e : kEntries) {
        if (e.secondOnly && form == 0) continue;
        cParamEntry::initFloat(entries[n++], e.name, form == 0 ? e.form0 : e.form1);
    }
    registerParamSheet(std::move(entries), form == 0 ? kSheetTitleA : kSheetTitleB);
}

}  // namespace

// Variants 0, 1 and 2 go right, left and down; every other value goes up.
QorVec3 travelDirection(uint32_t variant) {
    switch (variant) {
        case 0: return QorVec3(1.0f, 0.0f, 0.0f);
        case 1: return QorVec3(-1.0f, 0.0f, 0.0f);
        case 2: return QorVec3(0.0f, -1.0f, 0.0f);
        default: return QorVec3(0.0f, 1.0f, 0.0f);
    }
}

cGmk53Controller::cGmk53Controller(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e,
                                   uint32_t formWord)
    : cGmkWork(static_cast<int32_t>(a), b, c, d, e, 3), form(formWord), variant(a) {
    setPosition(position);
    // Relies on form and variant from the initialiser list, which select the sheet and the entries
    // read from it.
    readParamSheet();
    subKind = kSubKind;
    movement().flags &= ~(cHitWork::kMoveMap | cHitWork::kMoveSolidBoxes | cHitWork::kMoveGravity);
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    visible = 0;
    switchAction<&cGmk53Controller::coOnCreate>(this);
}

// Forgets the body without ending it; that is done by coOnDestroy.
cGmk53Controller::~cGmk53Controller() { body = nullptr; }

void cGmk53Controller::readParamSheet() {
    const auto b = static_cast<uint32_t>(createWord1);
    // One word holds both sizes in signed cells: 0x00050003 gives 80 by 48 pixels.
    sightSize = QorVec3(Gmk52::regionX(b), Gmk52::regionY(b), 0.0f);

    const char* title = form == 0 ? kSheetTitleA : kSheetTitleB;
    const auto value = [title](uint32_t entry) { return GmkSync::sheetValue(title, kEntries[entry].name); };
    // Rising from below reads its own ten movement and knock-back entries.
    const auto moving = [&](uint32_t entry) {
        if (variant != 3) return value(entry);
        // The three slow-down entries have no twin, so entries after them move back by 3:
        // kCrossFactor 6 becomes 21 and kRecoveryFrames 12 becomes 27. Entries 3 to 5, or 13 and
        // up, must not go through here, as they would land on unrelated rows; 13 would give 28,
        // the shake.
        const uint32_t twin = entry <= kHighestSpeed ? kFromBelow + entry : kFromBelow + entry - 3;
        return value(twin);
    };
    startSpeed = moving(kStartSpeed);
    acceleration = moving(kAcceleration);
    highestSpeed = moving(kHighestSpeed);
    crossFactor = moving(kCrossFactor);
    // The first form's sheet lacks these three entries, so its fields are left untouched.
    if (form != 0) {
        slowDownDistance = value(kSlowDownDistance) * 16.0f;
        recoveryDistance = value(kRecoveryDistance) * 16.0f;
        slowSpeed = value(kSlowSpeed);
    }
    knockBackSmallest = moving(kKnockBackSmallest) * 16.0f;
    knockBackLargest = moving(kKnockBackLargest) * 16.0f;
    knockBackBase = moving(kKnockBackBase);
    knockBackFactor = moving(kKnockBackFactor);
    knockBackStartSpeed = moving(kKnockBackStartSpeed);
    recoveryFrames = moving(kRecoveryFrames);
    // Counter, trembling and back-move values are shared by all variants, so they are read without
    // the twin lookup. The default counter distance is 35 cells, 560 pixels, in the first form and
    // 18 cells, 288 pixels, in the second.
    counterDistance = value(kCounterDistance) * 16.0f;
    counterTarget = value(kCounterTarget) * 16.0f;
    tremblingFrames = value(kTremblingFrames);
    counterSpeed = value(kCounterSpeed);
    backMoveDistance = value(kBackMoveDistance) * 16.0f;
    shakeAmplitude = value(kShake);

    labelNumber = static_cast<uint32_t>(createWord2) & 0xffu;

    // The region's corner lies half a cell inside the controller, on the side it grows from.
    const float x0 = sightSize.x >= 0.0f ? -8.0f : 8.0f;
    const float y0 = sightSize.y >= 0.0f ? -8.0f : 8.0f;
    // The bounds are relative to the controller. A width of -80 starts at 8 and gives -72 to 8; a
    // width of 80 gives -8 to 72.
    regionLeft = std::min(x0, x0 + sightSize.x);
    regionRight = std::max(x0, x0 + sightSize.x);
    regionTop = std::min(y0, y0 + sightSize.y);
    regionBottom = std::max(y0, y0 + sightSize.y);

    // Comes after labelNumber is set, because the label names are built from it.
    readSetLabels();
}

// Builds the area between two labels whose names end in the label number, such as
// cGmk53_Active_Start_3. If either is missing, the result is a default Area.
Area cGmk53Controller::readArea(const char* startName, const char* endName) const {
    const std::string n = std::to_string(labelNumber);
    QorVec3 start, end;
    if (!findSetLabelPosition(start, (std::string(startName) + n).c_str()) ||
        !findSetLabelPosition(end, (std::string(endName) + n).c_str()))
        return Area();
    // The whole 16-pixel cells of both labels.
    Area area;
    area.x = start.x - 8.0f;
    area.y = start.y - 8.0f;
    // Half a cell is added on both sides. Labels at x 100 and 196 give an area from 92 with a
    // width of 112, seven cells. The start label must have the smaller x and y, or the size can
    // turn negative.
    area.width = (end.x + 8.0f) - area.x;
    area.height = (end.y + 8.0f) - area.y;
    return area;
}

void cGmk53Controller::readBreakArea() { breakArea = readArea("cGmk53_Break_Start_", "cGmk53_Break_End_"); }

void cGmk53Controller::readActiveArea() { activeArea = readArea("cGmk53_Active_Start_", "cGmk53_Active_End_"); }

void cGmk53Controller::readSetLabels() {
    readBreakArea();
    readActiveArea();
    QorVec3 stop;
    const bool found = findSetLabelPosition(stop, ("cGmk53_Stop_" + std::to_string(labelNumber)).c_str());
    // A found label gives its x and y with z set to 1; a missing one leaves a default vector.
    stopPoint = found ? QorVec3(stop.x, stop.y, 1.0f) : QorVec3();
}

// Refreshes direction and spawn point on every call, but creates a body only when none is alive.
// The point is taken from the camera at this moment, not from where the controller was placed.
void cGmk53Controller::spawnUnit() {
    direction = travelDirection(variant);
    QorVec3 camera;
    getCameraPosition(camera);
    // The whole square just outside the screen edge behind the travel direction.
    spawnPoint = QorVec3(camera.x - direction.x * (kHalfSize + kScreenRangeX),
                         camera.y - direction.y * (kHalfSize + kScreenRangeY), camera.z);
    // Keeps the controller to one body at a time.
    if (body.get() != nullptr) return;
    cGmk53Unit::SPtr unit(new cGmk53Unit(spawnPoint, this, getGroupLabel()));
    // If the body cannot join the layer it is given up and body stays empty, so coShakeLoop
    // remains silent.
    if (!GmkQuery::joinSceneLayer(unit.get(), kLayer)) return;
    body = unit.get();
}

void cGmk53Controller::endUnit() {
    if (cGmk53Unit* unit = body.get()) unit->requestEnd();
}

QorCo cGmk53Controller::coOnCreate(QorTask::QorCoArgs& args) {
    const uint32_t episode = getCurrentEpisode();
    // In these episodes no further action is chosen, and the controller stays idle without a body.
    if (episode == 1 || episode == 2) co_return;
    co_await qorCall<&cGmk53Controller::coActiveLoop>(this);
    if (args.isEnd != 0) co_return;
    switchAction<&cGmk53Controller::coWaitLoop>(this);
    co_return;
}

QorCo cGmk53Controller::coActiveLoop(QorTask::QorCoArgs& args) {
    while (args.isEnd == 0) {
        // A controller already marked as activated skips the screen test.
        if (activated != 0 || isInScreenRange(getPosition())) {
            activated = 1;
            break;
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cGmk53Controller::coWaitLoop(QorTask::QorCoArgs& args) {
    while (args.isEnd == 0) {
        // A successful sighting leaves this loop through the switch of action in coSightOnce.
        startCo<&cGmk53Controller::coSightOnce>(this, kGroupAction);
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cGmk53Controller::coSightOnce(QorTask::QorCoArgs&) {
    // The sight region is placed at the controller's own position, which is valid only until
    // coChk_AlivePos starts moving it with the camera.
    const QorVec3 p = getPosition();
    for (uint32_t k = 0; k < 2 && sighted == 0; ++k)
        if (GmkQuery::isPresentPlayerInRect(k, p, regionLeft, regionTop, regionRight, regionBottom)) sighted = 1;
    if (sighted == 0) co_return;
    // These loops run in groups of their own, so they go on after coAtkOnce has finished its
    // single step.
    startCo<&cGmk53Controller::coShakeLoop>(this, kGroupPost);
    startCo<&cGmk53Controller::coActiveCheck>(this, kGroupWatch);
    startCo<&cGmk53Controller::coChk_AlivePos>(this, kGroupWatch);
    switchAction<&cGmk53Controller::coAtkOnce>(this);
    co_return;
}

// Spawns once and chooses no further action, so a body that ends is not replaced.
QorCo cGmk53Controller::coAtkOnce(QorTask::QorCoArgs&) {
    spawnUnit();
    co_return;
}

// The one place here that leads to coOnDestroy: leaving the active area by even a single frame
// ends the controller for good.
QorCo cGmk53Controller::coActiveCheck(QorTask::QorCoArgs& args) {
    while (args.isEnd == 0) {
        QorVec3 camera;
        getCameraPosition(camera);
        if (!activeArea.contains(camera.x, camera.y)) {
            switchAction<&cGmk53Controller::coOnDestroy>(this);
            co_return;
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cGmk53Controller::coChk_AlivePos(QorTask::QorCoArgs& args) {
    // Riding on the camera keeps the controller inside the set layer's range for good.
    while (args.isEnd == 0) {
        QorVec3 camera;
        getCameraPosition(camera);
        setPosition(camera);
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cGmk53Controller::coShakeLoop(QorTask::QorCoArgs& args) {
    const float period = kSoundPeriod;
    // A full timer plays the sounds on the first pass with a living body. After that they repeat
    // every 17 passes at a step of 1, since the pass that plays them adds no time.
    float soundTimer = kSoundPeriod;
    while (args.isEnd == 0) {
        if (body.get() != nullptr) {
            shakeCamera(shakeAmplitude, 1.0f);
            if (period > soundTimer) {
                soundTimer += getDeltaTime();
            } else {
                soundTimer = 0.0f;
                GmkQuery::playSound(*this, kSoundCueA, kSoundBankA);
                GmkQuery::playSound(*this, kSoundCueB, kSoundBankB);
            }
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cGmk53Controller::coOnDestroy(QorTask::QorCoArgs&) {
    // The shaking is stopped first, then the body is asked to end before the controller gives
    // itself up, because the destructor would not end it.
    stopCoroutines(kGroupPost);
    endUnit();
    requestEnd();
    co_return;
}

QorWorkBase::SPtr createForm0(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d,
                              uint32_t e) {
    // The last argument fixes the form for the controller's lifetime; the type id is not used.
    return QorWorkBase::SPtr(new cGmk53Controller(position, a, b, c, d, e, 0));
}

QorWorkBase::SPtr createForm1(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d,
                              uint32_t e) {
    return QorWorkBase::SPtr(new cGmk53Controller(position, a, b, c, d, e, 1));
}

void registerGmk53AParamSheet() { registerSheet(0); }

void registerGmk53BParamSheet() { registerSheet(1); }

}  // namespace Gmk53
