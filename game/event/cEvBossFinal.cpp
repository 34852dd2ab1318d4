/*
 * Runs the scripted steps of a boss fight as coroutines that resume frame by frame, next to plain
 * helpers that finish within the call. The stairs coroutine works on the current scroll map: each
 * cell first loses its chips, then throws debris at the matching world position. The camera
 * coroutine plans its phases once, then moves the focus a little each frame. The standing figure
 * is held only by a weak pointer, so the methods reach it through a getter that filters out a
 * missing or ending one.
 */
#include "game/event/cEvBossFinal.h"

#include <cfloat>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/render/QorSScrollEng.h"
#include "game/app/cTaskCamera.h"
#include "game/boss/bs11/Bs11Sounds.h"
#include "game/boss/common/BossShared.h"
#include "game/event/EventFunctions.h"
#include "game/event/effects/cEff_Utility.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/work/cHitWork.h"
#include "game/framework/links/cWorkLinks.h"

namespace EventBoss {

namespace {

constexpr float kCell = 16.0f;
// Passed as the figure's nameHash, not as a layer index.
constexpr uint32_t kFigureLayerWord = 1;
constexpr int32_t kFigurePass = 7;

float lengthOfFinal(const QorVec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// The unit vector; the zero vector stays zero.
QorVec3 unitOf(const QorVec3& v) {
    const float length = lengthOfFinal(v);
    return length > 0.0f ? v * (1.0f / length) : QorVec3();
}

struct StairsLabels {
    uint32_t first[2] = {hashName("Map11_A_01"), hashName("Map11_A_02")};
    uint32_t second[2] = {hashName("Map11_B_01"), hashName("Map11_B_02")};
};
// Hashed once, on the first call. Static storage keeps the arrays valid after spawnStairsDebris
// stores a bare pointer to them.
const StairsLabels& stairsLabels() {
    static const StairsLabels labels;
    return labels;
}

// Chips count in cells, debris in world units: column 10, row 20 gives (160, 320, 0), with no half
// cell added.
void breakCell(int32_t column, int32_t row, const uint32_t labels[2]) {
    breakStairsChips(column, row);
    spawnStairsDebris(QorVec3(static_cast<float>(column) * kCell, static_cast<float>(row) * kCell, 0.0f), labels);
}

}  // namespace

void breakStairsChips(int32_t column, int32_t row) {
    QorSScrollEng* scrolls = QorSScrollEng::instance();
    QorScroll* scroll = scrolls != nullptr ? scrolls->getScroll() : nullptr;
    if (scroll == nullptr) return;
    for (uint32_t layer : kStairsLayers) {
        const uint16_t chip = scroll->getChip(layer, column, row);
        if (chip < kStairsChipFirst || chip > kStairsChipLast) continue;
        // Both results, 1873 and 0, lie outside 800-810, so breaking the same cell again changes
        // nothing.
        scroll->setChip(layer, column, row, chip == kStairsChipKept ? kStairsChipBroken : 0);
    }
}

void spawnStairsDebris(const QorVec3& position, const uint32_t labelPair[2]) {
    // Checked first, so that no pieces are created without a layer to take them.
    if (!BossShared::hasSceneLayer(EffBrokenPiece::cManager::kPieceLayer)) return;
    EffBrokenPiece::PieceSet set;
    set.osbName = cEvBossFinal::kDebrisOsb;
    set.labels = labelPair;
    // Must match the length of labelPair, which arrives as a pointer and carries no size.
    set.labelCount = 2;
    set.blink = 1;
    EffBrokenPiece::BurstParam burst;
    burst.count = 2;
    burst.speedMin = 0.8f;
    burst.speedMax = 1.0f;
    burst.gravity = 1;
    EffBrokenPiece::Origin origin;
    initBrokenPieceParam(origin);
    origin.position = position;
    EffBrokenPiece::cManager::SPtr pieces = createBrokenPieces(set, burst, origin);
    if (pieces) QorWorkBase::addToSceneLayer(pieces.get(), EffBrokenPiece::cManager::kPieceLayer, nullptr);
}

cEvBossFinal::cEvBossFinal(int32_t slotKey) : cManager(slotKey) {}

cEvBossFinal::~cEvBossFinal() {
    endBossStandEffect();
    bossStandEffect = nullptr;
}

// A boss that has been asked to end can still be reachable through the pointer, hence the second
// test.
cHitWork* cEvBossFinal::liveBoss() const {
    cHitWork* work = boss.get();
    return work != nullptr && work->endRequested == 0 ? work : nullptr;
}

FinalEffects::cEff_Utility* cEvBossFinal::getBossStandEffect() const {
    FinalEffects::cEff_Utility* figure = bossStandEffect.get();
    return figure != nullptr && figure->endRequested == 0 ? figure : nullptr;
}

void cEvBossFinal::createBossStandEffect(const QorVec3& position) {
    // The old figure must be ended before the pointer is overwritten, or this class could no
    // longer reach it.
    endBossStandEffect();
    FinalEffects::UtilityEffectParams figure;
    figure.type = FinalEffects::cEff_Utility::kBs11Stay;
    figure.position = position;
    figure.nameHash = kFigureLayerWord;
    figure.renderPass = kFigurePass;
    figure.duration = -1.0f;
    figure.clip = 1;
    bossStandEffect = FinalEffects::cEff_Utility::create(figure);
}

// Without a live figure the request is dropped, not remembered for the next one.
void cEvBossFinal::setBossStandEffectVisible(bool visible) {
    if (FinalEffects::cEff_Utility* figure = getBossStandEffect()) figure->visible = visible ? 1 : 0;
}

void cEvBossFinal::endBossStandEffect() {
    if (FinalEffects::cEff_Utility* figure = getBossStandEffect()) figure->requestEnd();
    bossStandEffect = nullptr;
}

QorCo cEvBossFinal::coDeadDemo(QorCoArgs&) {
    // The lambda captures this, so the manager must outlive the coroutine. A null flag word skips
    // only the bit; concluded is still set.
    auto cleanup = co_await qorCleanup([this] {
        if (uint32_t* flags = cWorkLinks::gameManager().playFlags()) *flags &= ~kPlayFlagBossDown;
        concluded = true;
    });
    co_return;
}

// Example: 100 units with distances 40 and 20 and speed 4 give 20 frames of speeding up at 0.2, 10
// of cruising over 40 units, and 10 of braking at -0.4, at a frame step of 1.
QorCo cEvBossFinal::coMoveCamera(QorCoArgscoMoveCamera& args) {
    const cTaskCamera::SPtr camera(getCurrentSceneCamera());
    if (!camera) co_return;
    const QorVec3 target = args.target;
    const float d = args.maxSpeed;
    camera->clearFixedPoint();
    QorVec3 point = camera->getPosition();
    const QorVec3 u = unitOf(target - point);
    bool accelerating = args.accelerationDistance > FLT_MIN;
    bool cruising = true;
    bool braking = args.decelerationDistance > FLT_MIN;
    float speed = 0.0f;
    float acceleration = 0.0f;
    float deceleration = 0.0f;
    QorVec3 accelerationEnd = target;
    QorVec3 cruiseStart = point;
    QorVec3 cruiseEnd = target;
    float cruiseTime = 0.0f;
    // Without a speed the point would never move: it is put on the target at once.
    if (d <= FLT_MIN) accelerating = cruising = braking = false;
    if (accelerating) {
        const float whole = lengthOfFinal(target - point);
        float a = args.accelerationDistance;
        if (whole >= a) {
            accelerationEnd = point + u * a;
        } else {
            // With only 30 units to go and a distance of 40, the acceleration is recomputed over
            // 30, so full speed is reached at the target and no other phase follows.
            a = whole;
            accelerationEnd = target;
            cruising = braking = false;
        }
        if (a > FLT_MIN) {
            // From v² = 2as: the rate that reaches speed d after exactly a units.
            acceleration = d * d / (2.0f * a);
            cruiseStart = accelerationEnd;
        } else {
            accelerating = false;
        }
    }
    if (braking) {
        const float rest = lengthOfFinal(target - cruiseStart);
        float b = args.decelerationDistance;
        // Too little room left for the full braking distance: cruising is dropped and the braking
        // is squeezed into the rest.
        if (rest < b) {
            cruising = false;
            b = rest;
        }
        if (b > FLT_MIN) {
            deceleration = d * d / (-2.0f * b);
            cruiseEnd = target - u * b;
        } else {
            braking = false;
        }
    }
    // A speed of zero has already cleared cruising, so this never divides by it.
    if (cruising) cruiseTime = lengthOfFinal(cruiseEnd - cruiseStart) / d;

    for (;;) {
        const float s = getSceneFrameStep();
        if (accelerating) {
            speed += acceleration * s;
            if (speed >= d) {
                speed = d;
                // Frame steps don't add up to the exact distance (38 of 40 units in the example),
                // so the phase ends by snapping to its planned point.
                point = accelerationEnd;
                accelerating = false;
            } else {
                point = point + u * (speed * s);
            }
        } else if (cruising) {
            cruiseTime -= s;
            if (cruiseTime <= 0.0f) {
                point = cruiseEnd;
                cruising = false;
            } else {
                point = point + u * (speed * s);
            }
        } else if (braking) {
            speed += deceleration * s;
            if (speed <= 0.0f) break;
            point = point + u * (speed * s);
        } else {
            break;
        }
        camera->setFocus(point);
        co_await qorNextFrame();
    }
    // Braking lowers the speed before moving and so stops short, at 18 of 20 units in the example;
    // this closes the gap.
    camera->setFocus(target);
    co_return;
}

// From column 10, row 20 with step +1 the cells are (10,20), (11,20), (11,19), (12,19) and so on
// to (16,15). args.columnStep is read after waits, so args must stay alive until the end.
QorCo cEvBossFinal::coScrollStairsBreak(QorCoArgscoScrollStairsBreak& args) {
    int32_t column = args.column;
    int32_t row = args.row;
    // Asked only once: a boss that ends later doesn't stop the stairs from breaking.
    if (cHitWork* work = liveBoss()) playBs11StairsBreakSound(work);
    const StairsLabels& labels = stairsLabels();
    for (int32_t steps = kStairsSteps;;) {
        breakCell(column, row, labels.first);
        column += args.columnStep;
        co_await qorCall<&cEventBase::coWaitProc>(this, kStairsCellWait);
        breakCell(column, row, labels.second);
        row -= 1;
        co_await qorCall<&cEventBase::coWaitProc>(this, kStairsCellWait);
        // Tested after the second wait, so the coroutine ends only once the last cell has had its
        // pause.
        if (--steps <= 0) break;
        co_await qorNextFrame();
    }
    co_return;
}

}  // namespace EventBoss
