/*
 * Builds a row of solid footings and runs each one as a small state machine: rise, stand or hover,
 * break and regrow, and pass through the death scythe. An action coroutine does the moving, while
 * a watcher beside it turns requests in the shared block into action switches. The block belongs
 * to the master; children reach it through a weak pointer and end themselves when the master is
 * gone. Break and regrow requests are bits that stay set until the footing clears them, so one
 * made in the middle of another step is not lost.
 */
#include "game/gimmick/bossroom/bs09/cGmkBs09Footing.h"

#include <cstdio>

#include "engine/core/QorHashName.h"
#include "game/boss/bs09/cBs09.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/sheets/cParamSheet.h"

namespace GmkBs09 {

namespace {

using M = QorObjMotion;

// Entries are found by the hash of their Japanese name, so the names in this code must match the
// sheet to the character, full-width brackets and slashes included.
const uint32_t kSheet = hashName("[BS]09_ベルゼブブ第２形態P1");
// Indices alternate left and right outwards from the centre, while the sheet numbers run from left
// to right: index 0 in the centre reads entry 6, index 1 on its left reads 5, and index 11 far to
// the left reads 0.
constexpr uint32_t kParameterNumbers[] = {6, 5, 7, 4, 8, 3, 9, 2, 10, 1, 11, 0, 12};
constexpr const char* kBlockLabels[cGmkBs09Footing::kCount] = {
    "block_1cellA", "block_1cellB", "block_1cellC", "block_2cellA", "block_2cellB",
    "block_2cellC", "block_2cellA", "block_2cellB", "block_2cellC", "block_2cellA",
    "block_2cellB", "block_2cellC", "block_2cellA", "block_2cellC", "block_2cellA"};

float sheetFloat(const char* name) { return getParamValue(kSheet, hashName(name)); }

uint32_t numberedEntry(const char* format, uint32_t number) {
    char name[96];
    std::snprintf(name, sizeof name, format, static_cast<int>(number));
    return hashName(name);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The row's layout

float cGmkBs09Footing::xOffset(uint8_t index) {
    // Odd indices go left and even ones right, k steps out. The first three blocks are 16 wide and
    // the others 32, and the - 24 makes them touch: index 2 stands at 16 and reaches to 24, and
    // index 4 stands at 2 * 32 - 24 = 40 and begins at 24.
    const int k = (index + 1) / 2;
    const float magnitude = index < 3 ? static_cast<float>(k * 16) : static_cast<float>(k * 32 - 24);
    return index % 2 == 1 ? -magnitude : magnitude;
}

// Indices 12, 13 and 14 share entry 12, and with it one height and one hover setting.
uint32_t cGmkBs09Footing::parameterNumber(uint8_t index) { return kParameterNumbers[index < 12 ? index : 12]; }

const char* cGmkBs09Footing::blockLabel(uint8_t index) { return kBlockLabels[index < kCount ? index : 0]; }

float cGmkBs09Footing::height() const {
    return getParamValue(kSheet, numberedEntry("足場の高さ%d", parameterNumber(index())));
}
int16_t cGmkBs09Footing::hoverWidth() const {
    // One entry holds both values: element 0 is the width, element 1 the first direction.
    return getParamValueShort(kSheet, numberedEntry("足場の移動幅／初期方向 %d", parameterNumber(index())), 0);
}
int16_t cGmkBs09Footing::hoverDirection() const {
    return getParamValueShort(kSheet, numberedEntry("足場の移動幅／初期方向 %d", parameterNumber(index())), 1);
}

// While this runs, the master's block and a child's link to its master are not yet constructed, so
// nothing in here may call block() or hasLink(). height() works, since it needs just the index
// that the cGmkWork constructor has stored.
cGmkBs09Footing::cGmkBs09Footing(const QorVec3& build, uint8_t i, bool isHard)
    : cGmkWork(0, i, isHard ? 1 : 0, 0, 0, 3) {
    baseHeight = build.y;
    subKind = kTypeWord;
    movement().flags &= ~static_cast<uint32_t>(kMoveMap | kMoveSolidBoxes);
    const float box[4] = {0.0f, 0.0f, i < 3 ? 16.0f : 32.0f, 32.0f};
    addObjAdjust(box, 0x10, 0);
    setObjAdjustActive(true, 0);
    createObjSeq("Set57_01.osb", 14, 0);
    playObjSeq(hashName(blockLabel(i)), 0);
    // Starts 152 below the standing height, the distance that cActAppear climbs.
    setPosition(QorVec3(build.x + xOffset(i), build.y + height() - 152.0f, build.z));
    // These stay hidden until the death scythe, so the row first shows 13 footings, or 11 on hard.
    if (i == 13 || i == 14 || (isHard && (i == 9 || i == 10)))
        switchAction<&cGmkBs09Footing::cActRegenerateWait>(this);
    else
        switchAction<&cGmkBs09Footing::cActAppear>(this);
}

void cGmkBs09Footing::placeAtHeight(float y) {
    const QorVec3 p = getPosition();
    setPosition(QorVec3(p.x, y, p.z));
}

// ---------------------------------------------------------------------------------------------
// The shared state, seen from one footing

void cGmkBs09Footing::reportTrackedHeight() {
    BS09::Bs09FootingBlock* b = block();
    // Only the footing named by trackedIndex writes, so the others can call this each frame
    // without disturbing the value.
    if (b != nullptr && b->trackedIndex == index()) b->trackedHeight = getPosition().y;
}
uint8_t cGmkBs09Footing::getDeathScytheStage() {
    const BS09::Bs09FootingBlock* b = block();
    return b != nullptr ? b->deathScytheStage : 0;
}
uint8_t cGmkBs09Footing::getHoldMode() {
    const BS09::Bs09FootingBlock* b = block();
    return b != nullptr ? b->holdMode : 0;
}
void cGmkBs09Footing::addStandingCount() {
    // The master sets the count back to 1 each frame, and each child that stands or waits hidden
    // adds 1: 15 with the full row, 12 with three children broken. This holds as long as the reset
    // comes before the additions within a frame.
    if (BS09::Bs09FootingBlock* b = block()) ++b->standingCount;
}
bool cGmkBs09Footing::isAppearSignalled() {
    const BS09::Bs09FootingBlock* b = block();
    return b != nullptr && b->appearSignal != 0;
}
bool cGmkBs09Footing::isBroken() {
    const BS09::Bs09FootingBlock* b = block();
    return b != nullptr && (b->brokenBits >> index() & 1u) != 0;
}
bool cGmkBs09Footing::isBreakRequested() {
    const BS09::Bs09FootingBlock* b = block();
    return b != nullptr && (b->breakRequestBits >> index() & 1u) != 0;
}
void cGmkBs09Footing::clearBreakRequest() {
    if (BS09::Bs09FootingBlock* b = block()) b->breakRequestBits &= static_cast<uint16_t>(~(1u << index()));
}
void cGmkBs09Footing::clearBrokenAndRegrow() {
    // Both bits go together: a regrow bit left set would end the wait of the next break at once.
    if (BS09::Bs09FootingBlock* b = block()) {
        b->brokenBits &= static_cast<uint16_t>(~(1u << index()));
        b->regrowBits &= static_cast<uint16_t>(~(1u << index()));
    }
}
bool cGmkBs09Footing::isRegrowRequested() {
    const BS09::Bs09FootingBlock* b = block();
    return b != nullptr && (b->regrowBits >> index() & 1u) != 0;
}

bool cGmkBs09Footing::isFloatHeld(uint8_t phase) {
    if (!hasLink()) return false;
    const uint8_t mode = getHoldMode();
    const bool down = hoverDirection() == 1;
    // The phase is the quarter just finished: 0 ends at the top of the swing, 2 at the bottom. a
    // is the extreme this footing reaches first and b the opposite one, so mode 1 holds at the
    // first, mode 2 at the second and mode 3 at either. With direction 1 the first quarter goes
    // down, and mode 1 therefore holds it at the bottom.
    const uint8_t a = down ? 2 : 0, b = down ? 0 : 2;
    switch (mode) {
    case 1: return phase == a;
    case 2: return phase == b;
    case 3: return phase == a || phase == b;
    default: return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Rising and standing

void cGmkBs09Footing::startStay() {
    // The centre is tested first, so a direction in its sheet entry does not make it hover.
    if (index() == 0) switchAction<&cGmkBs09Footing::cActCenterStay>(this);
    else if (hoverDirection() == 0) switchAction<&cGmkBs09Footing::cActFixedStay>(this);
    else switchAction<&cGmkBs09Footing::cActFlotingStay>(this);
}

QorCo cGmkBs09Footing::cActAppear(QorTask::QorCoArgs&) {
    // A child also gives up while it waits or rises: a master gone before the row stood would
    // leave it below its place for ever, its box on.
    const auto orphaned = [this] { return index() != 0 && !hasLink(); };
    while (!isAppearSignalled()) {
        if (orphaned()) break;
        co_await qorNextFrame();
    }
    // Footings 3 and up wait by their index, so the rise ripples outwards, while 0 to 2 start
    // together.
    if (!orphaned() && index() >= 3) co_await qorCall<&QorWorkBase::waitProc>(this, static_cast<float>(index()));
    // 152 / 120 a frame over 120 frames makes up the 152 the constructor took off.
    if (!orphaned()) setSpeed(M::kPositionY, 152.0f / 120.0f, 120.0f);
    while (!orphaned() && hasSpeed(M::kPositionY)) co_await qorNextFrame();
    if (orphaned()) {
        requestEnd();
        co_return;
    }
    // Sets the exact height, free of any rounding gathered during the rise.
    placeAtHeight(baseHeight + height());
    // The watcher starts once the footing is in place. A break requested earlier has kept its bit
    // and is taken up then.
    if (index() == 0) startCo<&cGmkBs09Footing::cPreCenter>(this, kGroupWatch);
    else startCo<&cGmkBs09Footing::cPreChild>(this, kGroupWatch);
    startStay();
    co_return;
}

QorCo cGmkBs09Footing::cPreCenter(QorTask::QorCoArgs&) {
    for (;;) {
        if (BS09::Bs09FootingBlock* b = block()) {
            // Restarts at 1 for the centre itself, also while it is broken, because this watcher
            // runs on beside the action.
            b->standingCount = 1;
            if (isBreakRequested()) {
                // Cleared before the switch, or the next frame would start the same break again.
                clearBreakRequest();
                switchAction<&cGmkBs09Footing::cActCenterBroken>(this);
            }
            if (b->deathScytheStage == 1) {
                // Moving the stage from 1 to 2 makes the centre join just once and shows that it
                // has. The action then waits for stages 3, 4 and 0 in turn.
                b->deathScytheStage = 2;
                switchAction<&cGmkBs09Footing::cActDeathScythe>(this);
            }
        }
        co_await qorNextFrame();
    }
}

QorCo cGmkBs09Footing::cPreChild(QorTask::QorCoArgs&) {
    for (;;) {
        if (isBreakRequested()) {
            clearBreakRequest();
            switchAction<&cGmkBs09Footing::cActBroken>(this);
        }
        // A child does not change the stage, which stays above 0 for many frames, so its own mark
        // keeps it from restarting the scythe in each of them.
        if (getDeathScytheStage() != 0 && scytheStarted == 0) {
            scytheStarted = 1;
            switchAction<&cGmkBs09Footing::cActDeathScythe>(this);
        }
        co_await qorNextFrame();
    }
}

QorCo cGmkBs09Footing::cActCenterStay(QorTask::QorCoArgs&) {
    // The centre never reports its height: over it the lance goes by the last height reported.
    for (;;) co_await qorNextFrame();
}

QorCo cGmkBs09Footing::cActFixedStay(QorTask::QorCoArgs&) {
    for (;;) {
        if (!hasLink()) {
            requestEnd();
            co_return;
        }
        addStandingCount();
        reportTrackedHeight();
        co_await qorNextFrame();
    }
}

QorCo cGmkBs09Footing::cActFlotingStay(QorTask::QorCoArgs&) {
    // The hover runs in a group of its own beside this action. The cleanup stops it when the stay
    // is left, so a broken or darkened footing begins no further quarter.
    auto cleanup = co_await qorCleanup([this] { stopCoroutines(kGroupHover); });
    startCo<&cGmkBs09Footing::cSubActFlotingMove>(this, kGroupHover);
    for (;;) {
        if (!hasLink()) {
            requestEnd();
            co_return;
        }
        addStandingCount();
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cGmkBs09Footing::cSubActFlotingMove(QorTask::QorCoArgs&) {
    // The swing goes a quarter of the sheet's width to either side of the standing height: a width
    // of 64 gives 16 up and 16 down.
    const float amplitude = static_cast<float>(hoverWidth()) * 0.25f;
    // The phase is advanced before the first move, so 3 begins with quarter 0, upwards, and 1
    // begins with quarter 2, downwards.
    uint8_t phase = hoverDirection() == -1 ? 3 : 1;
    // Each quarter slows towards an extreme or speeds up back to the middle. The four signs add up
    // to zero, so a full cycle ends where it began.
    static constexpr struct {
        float sign;
        int32_t curve;
    } kQuarters[4] = {{1.0f, M::kDecelerate}, {-1.0f, M::kAccelerate}, {-1.0f, M::kDecelerate}, {1.0f, M::kAccelerate}};
    for (;;) {
        // A new quarter waits for the last to run out, so a hold takes effect at an extreme and
        // not in mid-swing. The period is read again for each quarter.
        if (!hasSpeed(M::kPositionY) && !isFloatHeld(phase)) {
            phase = static_cast<uint8_t>((phase + 1) % 4);
            const float quarter = sheetFloat("足場の移動周期") * 0.25f;
            motion.startMove(M::kPositionY, kQuarters[phase].curve, 0, kQuarters[phase].sign * amplitude, quarter);
        }
        reportTrackedHeight();
        co_await qorNextFrame();
    }
}

// ---------------------------------------------------------------------------------------------
// Broken and regrowing

QorCo cGmkBs09Footing::cActBroken(QorTask::QorCoArgs&) {
    co_await qorCall<&cGmkBs09Footing::brokenBody>(this, false);
    co_return;
}

QorCo cGmkBs09Footing::cActCenterBroken(QorTask::QorCoArgs&) {
    co_await qorCall<&cGmkBs09Footing::brokenBody>(this, true);
    co_return;
}

// Shared by both break actions; the centre differs in its debris, its starting height and when its
// box returns. The bits are cleared last, after the climb.
QorCo cGmkBs09Footing::brokenBody(QorCoArgsbrokenBody& args) {
    const bool centre = args.centre;
    setObjAdjustActive(false, 0);
    visible = 0;
    if (!centre) spawnBs09FootingDebris(getPosition());
    co_await qorCall<&QorWorkBase::waitProc>(this, 60.0f);
    // A child is placed from its standing height and not from where it broke, so a hover offset
    // drops out and a climb of 120 brings it home.
    placeAtHeight(centre ? getPosition().y - 120.0f : baseHeight + height() - 120.0f);
    while (!isRegrowRequested()) {
        if (!hasLink()) {
            requestEnd();
            co_return;
        }
        co_await qorNextFrame();
    }
    setObjAdjustActive(false, 0);
    visible = 1;
    const float regrow = sheetFloat(hard() ? "足場復活までの時間（難）" : "足場復活までの時間（通常）");
    // The climb is 120 whatever the time: a sheet value of 60 gives 2 a frame.
    setSpeed(M::kPositionY, 120.0f / regrow, regrow);
    // A child's box is 32 high, so 136 below the camera its upper edge is level with the bottom of
    // the 240-high view, and above that it turns solid. The centre's limit lies lower, so it can
    // be solid further out of view.
    const float below = centre ? 240.0f : 120.0f + 16.0f;
    while (hasSpeed(M::kPositionY)) {
        QorVec3 camera;
        getCameraPosition(camera);
        if (getPosition().y > camera.y - below) setObjAdjustActive(true, 0);
        co_await qorNextFrame();
    }
    placeAtHeight(baseHeight + height());
    // Done once the footing is back in place; until then it still reads as broken.
    clearBrokenAndRegrow();
    startStay();
    co_return;
}

void spawnBs09FootingDebris(const QorVec3& position) {
    // Static, so the pointer stored in the set stays valid after this function returns.
    static const uint32_t labels[2] = {hashName("Map08_B_01"), hashName("Map08_B_02")};
    EffBrokenPiece::PieceSet set;
    set.osbName = "Set02_01.osb";
    set.labels = labels;
    set.labelCount = 2;
    set.blink = 1;
    EffBrokenPiece::BurstParam param;
    param.count = 2;
    param.rangeX = 16.0f;
    param.rangeY = 16.0f;
    param.speedMin = 0.8f;
    param.speedMax = 1.0f;
    param.mapCollision = 0;
    param.gravity = 1;
    param.bounce = 0;
    EffBrokenPiece::Origin origin;
    origin.position = QorVec3(position.x, position.y, 0.0f);
    origin.velocity = QorVec3(0.0f, 2.0f, 0.0f);
    // Tested before the burst is made, so nothing is created without the layer.
    if (!BossShared::hasSceneLayer(EffBrokenPiece::cManager::kPieceLayer)) return;
    EffBrokenPiece::cManager::SPtr burst = createBrokenPieces(set, param, origin);
    if (burst) QorWorkBase::addToSceneLayer(burst.get(), EffBrokenPiece::cManager::kPieceLayer, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Waiting hidden, and the death scythe

QorCo cGmkBs09Footing::cActRegenerateWait(QorTask::QorCoArgs&) {
    // No watcher runs during this wait, so a hidden footing answers no break request.
    setObjAdjustActive(false, 0);
    visible = 0;
    for (;;) {
        if (!hasLink()) {
            requestEnd();
            co_return;
        }
        if (getDeathScytheStage() != 0) {
            // The watcher sets the joined mark when it first runs, and starts the scythe over then.
            startCo<&cGmkBs09Footing::cPreChild>(this, kGroupWatch);
            switchAction<&cGmkBs09Footing::cActDeathScythe>(this);
            co_return;
        }
        // Counted although hidden, which keeps these from looking like broken footings in the
        // total.
        addStandingCount();
        co_await qorNextFrame();
    }
}

QorCo cGmkBs09Footing::cActDeathScythe(QorTask::QorCoArgs&) {
    // Each wait also ends when the link is lost, so hasLink() has to be tested again before the
    // next step.
    const auto waitWhile = [this](auto&& condition) -> bool { return hasLink() && condition(); };
    // The three colours start together with the same length, so waiting for the blue track covers
    // them all.
    for (int32_t c : {M::kModColorR, M::kModColorG, M::kModColorB}) motion.startMove(c, M::kAccelerate, 1, 0.0f, 10.0f);
    while (waitWhile([this] { return motion.hasTrack(M::kModColorB); })) co_await qorNextFrame();
    while (waitWhile([this] { return getDeathScytheStage() < 3; })) co_await qorNextFrame();
    if (!hasLink()) {
        requestEnd();
        co_return;
    }
    setObjAdjustActive(false, 0);
    // The lower base is kept: a base of 500 becomes 260, and later regrowth ends at the new height
    // too.
    baseHeight -= 240.0f;
    visible = 0;
    while (waitWhile([this] { return getDeathScytheStage() < 4; })) co_await qorNextFrame();
    if (!hasLink()) {
        requestEnd();
        co_return;
    }
    // No new hover quarter may start on the y channel that the climb is about to use.
    stopCoroutines(kGroupHover);
    // Starts 120 under the new place, and 0.8 a frame for 150 frames covers just that. Box and
    // visibility come back for every footing that gets here, so those that were waiting hidden now
    // join the row.
    placeAtHeight(baseHeight + height() - 120.0f);
    setObjAdjustActive(true, 0);
    visible = 1;
    for (int32_t c : {M::kModColorR, M::kModColorG, M::kModColorB}) motion.startMove(c, M::kAccelerate, 1, 1.0f, 1.0f);
    setSpeed(M::kPositionY, 0.8f, 150.0f);
    while (waitWhile([this] { return hasSpeed(M::kPositionY); })) co_await qorNextFrame();
    if (hasLink()) placeAtHeight(baseHeight + height());
    while (waitWhile([this] { return getDeathScytheStage() != 0; })) co_await qorNextFrame();
    if (!hasLink()) {
        requestEnd();
        co_return;
    }
    // The stage is back at 0 here. Until then the footings stand still and the children add
    // nothing to the count.
    startStay();
    co_return;
}

// ---------------------------------------------------------------------------------------------
// The master and the children

cGmkBs09FootingMaster::cGmkBs09FootingMaster(const QorVec3& build, bool isHard, BS09::cBs09* owner)
    : cGmkBs09Footing(build, 0, isHard), boss(owner) {
    hardFlag = isHard ? 1 : 0;
    // Until a footing reports, the lance compares with the row's own height.
    trackedHeight = baseHeight;
    trackedIndex = 0;
}

void cGmkBs09FootingMaster::reportTrackedHeight() {
    if (trackedIndex == index()) trackedHeight = getPosition().y;
}

cGmkBs09FootingChild::cGmkBs09FootingChild(const QorVec3& build, uint8_t i, bool isHard, cGmkBs09FootingMaster* m)
    : cGmkBs09Footing(build, i, isHard), master(m) {}

cGmkBs09FootingMaster* createBs09FootingMaster(const QorVec3& bossPosition, bool hard, BS09::cBs09* boss) {
    if (!BossShared::hasSceneLayer(cGmkBs09Footing::kLayer)) return nullptr;
    const QorVec3 build(bossPosition.x, bossPosition.y + sheetFloat("ボスから足場の位置"), bossPosition.z);
    cGmkBs09FootingMaster::SPtr master(new cGmkBs09FootingMaster(build, hard, boss));
    QorWorkBase::addToSceneLayer(master.get(), cGmkBs09Footing::kLayer, nullptr);
    // The children come after the master because each takes a pointer to it.
    for (uint8_t i = 1; i < cGmkBs09Footing::kCount; ++i) {
        cGmkBs09FootingChild::SPtr child(new cGmkBs09FootingChild(build, i, hard, master.get()));
        QorWorkBase::addToSceneLayer(child.get(), cGmkBs09Footing::kLayer, nullptr);
    }
    return master.get();
}

}  // namespace GmkBs09
