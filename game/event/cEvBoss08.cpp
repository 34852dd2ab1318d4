/*
 * Runs the event around the fly-swarm boss: up to thirty flies gather into an outline, the boss
 * shows itself and fights, and its death drops the floor and moves the players to the next room.
 * coActionBossEvent awaits the phases one after another. Within them battleState passes the turn
 * between event and boss: the event writes one state, then waits in a frame loop for the state
 * that answers it. Flies, columns and the falling floor piece are tasks of their own that may end
 * before the event does, so they are held through weak pointers and tested before use.
 */
#include "game/event/cEvBoss08.h"

#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/render/QorSScrollEng.h"
#include "engine/render/QorScroll.h"
#include "game/app/SceneFunctions.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/boss/bs08/Bs08SwarmCount.h"
#include "game/boss/bs08/cBs08.h"
#include "game/boss/common/BossShared.h"
#include "game/event/EventFunctions.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cVibrationLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace EventBoss {

namespace {

// Separate ids let coAppear remove the flies' rumble without touching those of the shaking and the
// floor.
const uint32_t kVibFlies = hashName("cEvBoss08_Flies 移動");
const uint32_t kVibShake = hashName("cEvBoss08 移動");
const uint32_t kVibFloor = hashName("cEvBoss08 足場破壊");
const uint32_t kBossOpen = hashName("Boss_Open");
const uint32_t kBossReset = hashName("Boss_Reset");

// Entry i is the gap between wave i + 1 and wave i + 2, so the waves close up until they are 10
// apart.
constexpr float kWaveDelays[16] = {60, 50, 40, 30, 20, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10};
// Places across the screen in cells of 16 units from its left edge. The first four rise one at a
// time; the last two, near the edges, rise together.
constexpr float kColumnX[6] = {6.0f, 21.0f, 11.0f, 16.0f, 1.5f, 25.5f};
// The wait before each step of coAct_SummonSvorm, counted from the step before. Five waits serve
// six columns because the last step raises two.
constexpr float kColumnDelays[5] = {60, 60, 60, 15, 90};
// Players and camera share x 29160 with kCameraFocus in cEvBoss09, so the next event opens centred
// on this spot. Move one and the others must follow.
const QorVec3 kNextRoomPlayers(29160.0f, 1128.0f, 0.0f);
const QorVec3 kNextRoomCamera(29160.0f, 992.0f, 0.0f);

// Null until setBs08ColumnFactory installs one; until then the death scene keeps its timing but
// raises no columns.
Bs08ColumnFactory gColumnFactory = nullptr;

// Looked up afresh at each use instead of being kept. Callers must test the result, which is null
// when there is no scroll engine.
QorScroll* currentScroll() {
    QorSScrollEng* scrolls = QorSScrollEng::instance();
    return scrolls != nullptr ? scrolls->getScroll() : nullptr;
}

QorVec3 cameraPosition() {
    QorVec3 camera;
    getSceneCameraPosition(&camera);
    return camera;
}

// The sound handle is a local dropped on return, so a cue started here can't be stopped later
// through it.
void playCue(cWork& work, uint32_t label, uint32_t bank) {
    cWork::SePlayer dropped;
    work.playSe(dropped, label, bank, 0.0f);
}

// The label's point, or "Start0" when it is missing.
QorVec3 labelOrStart(const char* name) {
    QorVec3 out;
    if (!findSetLabelPosition(out, name)) getSetLabelPosition(out, "Start0");
    out.z = 1.0f;
    return out;
}

// The first sequence plays from creation, the second from the end of the wait in coChk_Color.
struct FlyLabels {
    const char* first;
    const char* second;
};
// Variants are small whole numbers held as floats, so == compares them exactly. 4 and any value
// not listed take the last pair.
FlyLabels flyLabels(float variant) {
    if (variant == 1.0f) return {"demo_shell_1cell1", "demo_shell_1cell2"};
    if (variant == 2.0f) return {"flies_par_a", "shell"};
    if (variant == 3.0f) return {"demo_shell_3cell1", "demo_shell_3cell2"};
    return {"demo_shell_4cell1", "demo_shell_4cell2"};
}

}  // namespace

// Each row holds start x and y in cells, the wave and the variant. Rows must stay in ascending
// wave order: coAppear looks only at the next row, so a late wave placed early would hold back
// everything after it. The row number is also the index into the boss's outline points, so moving
// a row changes where its fly goes.
const cEvBoss08::FlyEntry cEvBoss08::kFlyTable[kFlyCount] = {
    {10.0f, 4.5f, 1, 1}, {16.0f, 7.5f, 2, 1},  {9.5f, 7.5f, 3, 2},   {14.5f, 4.5f, 4, 2},  {15.0f, 9.5f, 5, 2},
    {8.5f, 5.0f, 6, 3},  {19.5f, 7.5f, 7, 3},  {4.0f, 8.5f, 8, 3},   {9.0f, 2.0f, 8, 1},   {17.0f, 5.5f, 8, 2},
    {4.5f, 5.5f, 9, 4},  {9.5f, 1.5f, 9, 2},   {21.0f, 6.5f, 9, 2},  {17.0f, 8.0f, 10, 1}, {8.0f, 7.0f, 10, 1},
    {16.5f, 3.5f, 10, 4}, {8.0f, 5.0f, 11, 1}, {22.0f, 9.5f, 11, 1}, {1.5f, 7.0f, 11, 2},  {14.0f, 8.0f, 11, 4},
    {1.0f, 9.0f, 12, 2}, {6.5f, 8.0f, 12, 3},  {18.5f, 9.5f, 12, 3}, {19.5f, 5.0f, 12, 3}, {18.5f, 18.5f, 13, 4},
    {6.0f, 3.5f, 13, 2}, {11.0f, 7.0f, 13, 1}, {10.5f, 2.5f, 13, 4}, {22.5f, 5.5f, 13, 1}, {22.5f, 9.0f, 13, 4},
};

// ---------------------------------------------------------------------------------------------
// The flies

cEvBoss08_Flies::cEvBoss08_Flies(const Record& r, int32_t i) : cDemoWork(Bs08::cBs08::kOsbName, 17), record(r), index(i) {
    setPosition(record.start);
    playSeq(hashName(flyLabels(record.variant).first));
    // Counted up here and down in the destructor, so the count includes flies that are already
    // playing their vanishing sequence.
    ++Bs08::liveSwarmShellCount;
    switchAction<&cEvBoss08_Flies::coOnCreate>(this);
    playCue(*this, 0xd2eea04du, 0x8002);
    playCue(*this, 0xd2efe91eu, 0x8004);
}

cEvBoss08_Flies::~cEvBoss08_Flies() { --Bs08::liveSwarmShellCount; }

// Returns false and leaves out untouched when the outline has no point for this index, so the
// outline may hold fewer points than there are flies.
bool cEvBoss08_Flies::appearOffset(QorVec3& out) const {
    const auto& points = Bs08::cBs08::flyAppearPoints;
    if (index < 0 || static_cast<size_t>(index) >= points.size()) return false;
    out = points[index];
    return true;
}

void cEvBoss08_Flies::startOnDelete() { switchAction<&cEvBoss08_Flies::coOnDelete>(this); }

void cEvBoss08_Flies::startActMoveToEnd(float duration) {
    switchAction<&cEvBoss08_Flies::coAct_MoveToEnd>(this, duration);
}

QorCo cEvBoss08_Flies::coOnCreate(QorTask::QorCoArgs&) {
    startCo<&cEvBoss08_Flies::coChk_Color>(this, 96);
    co_return;
}

QorCo cEvBoss08_Flies::coChk_Color(QorTask::QorCoArgs&) {
    // The timer has to pass 10, not just reach it: with a step of 1 the first sequence holds for
    // ten frames and the change comes on the eleventh pass.
    for (float timer = 0.0f;;) {
        timer += getDeltaTime();
        if (timer > 10.0f) break;
        co_await qorNextFrame();
    }
    playSeq(hashName(flyLabels(record.variant).second));
    switchAction<&cEvBoss08_Flies::coAct_Move>(this);
    co_return;
}

QorCo cEvBoss08_Flies::coAct_Move(QorTask::QorCoArgs&) {
    QorVec3 offset;
    const bool placed = appearOffset(offset);
    const QorVec3 goal = placed ? record.gatherBase + offset : record.gatherBase;
    const QorVec3 d = goal - getPosition();
    // Both axes get the same time, so the fly moves in a straight line at its speed: 110 units at
    // 1.1 take 100 frames. A speed of zero or less gives time 0 instead of a division by zero.
    const float T = record.speed > 0.0f ? d.length() / record.speed : 0.0f;
    motion.startMove(QorObjMotion::kPositionX, 0, 0, d.x, T);
    motion.startMove(QorObjMotion::kPositionY, 0, 0, d.y, T);
    requestVibration({0.25f, T, 1, kVibFlies, kAlivePlayers});
    while (motion.hasTrack(QorObjMotion::kPositionX) || motion.hasTrack(QorObjMotion::kPositionY))
        co_await qorNextFrame();
    // Set before a fly without a place is dismissed, so areFliesGathered doesn't wait for its
    // vanishing sequence.
    arrived = true;
    if (!placed) startOnDelete();
    co_return;
}

QorCo cEvBoss08_Flies::coAct_MoveToEnd(QorCoArgscoAct_MoveToEnd& args) {
    QorVec3 offset;
    if (!appearOffset(offset)) {
        startOnDelete();
        co_return;
    }
    // The offset is scaled to a push of 24 units away from the centre, however far out the fly
    // sits: (30, 40) has length 50 and becomes (14.4, 19.2).
    const float length = offset.length();
    // A fly at the very centre bursts where it is.
    const QorVec3 v = length > 0.0f ? offset * (24.0f / length) : QorVec3();
    motion.startMove(QorObjMotion::kPositionX, 2, 0, v.x, args.duration);
    motion.startMove(QorObjMotion::kPositionY, 2, 0, v.y, args.duration);
    requestVibration({0.25f, args.duration, 1, kVibFlies, kAlivePlayers});
    while (!arrived) co_await qorNextFrame();
    // A fly released after gathering has already arrived, so it starts to vanish without waiting
    // for the push to run out.
    startOnDelete();
    co_return;
}

QorCo cEvBoss08_Flies::coOnDelete(QorTask::QorCoArgs&) {
    playSeq(hashName("shell_end"));
    while (currentPlayer && currentPlayer->ended == 0) co_await qorNextFrame();
    // Reached once the sequence has played out, or at once when the fly has no sequence player.
    requestEnd();
    co_return;
}

// ---------------------------------------------------------------------------------------------
// The event

cEvBoss08::cEvBoss08() : cManager(0) {}

// The lists hold weak pointers, so clearing them ends no fly or column; asking the columns to end
// is left to coEvent08End.
cEvBoss08::~cEvBoss08() {
    flies.clear();
    columns.clear();
}

cManager* createEvBoss08() { return new cEvBoss08(); }

void setBs08ColumnFactory(Bs08ColumnFactory factory) { gColumnFactory = factory; }

void cEvBoss08::collectOSBList(std::vector<QorKEMString>& names) { names.emplace_back(Bs08::cBs08::kPreloadList); }

QorVec3 cEvBoss08::spawnPoint() const { return labelOrStart("cBs08_Spawn"); }
QorVec3 cEvBoss08::battleStartPoint() const { return labelOrStart("cBs08_BattleStart"); }

void cEvBoss08::createBoss() {
    // Without the layer no boss is made and the pointer stays unset, hence the test in coAct_Shake
    // before cues are played on it.
    if (!BossShared::hasSceneLayer(kBossLayer)) return;
    const QorVec3 spawn = spawnPoint();
    Bs08::cBs08::SPtr made(new Bs08::cBs08(&spawn, battleStartPoint()));
    QorWorkBase::addToSceneLayer(made.get(), kBossLayer, nullptr);
    boss = made;
}

// Adds up the gaps before the wave: wave 1 gives 0, wave 2 gives 60, wave 3 gives 110 and wave 13
// gives 270. The limit of 16 keeps a larger wave number from reading past the table.
float cEvBoss08::getFlyWaveDelay(int32_t wave) {
    float sum = 0.0f;
    for (int32_t i = 0; i < wave - 1 && i < 16; ++i) sum += kWaveDelays[i];
    return sum;
}

void cEvBoss08::spawnFly(const FlyEntry& entry, int32_t index) {
    const QorVec3 camera = cameraPosition();
    cEvBoss08_Flies::Record record;
    // Table cells become units from the lower left corner of the view: the first row, 10 and 4.5,
    // starts 11.5 * 16 = 184 to the right and 7 * 16 = 112 up.
    record.start = QorVec3(camera.x - kScreenRangeX + (entry.x - 0.5f + 2.0f) * 16.0f,
                           camera.y - kScreenRangeY + (entry.y - 0.5f + 3.0f) * 16.0f, 0.0f);
    // The outline's offsets are added to this point, 48 above the boss's spawn.
    record.gatherBase = spawnPoint() + QorVec3(0.0f, 48.0f, 0.0f);
    record.variant = entry.variant;
    // Later waves fly faster: wave 1 at 1.1 units a frame, wave 13 at 2.3.
    record.speed = static_cast<float>(entry.wave) * 0.1f + 1.0f;
    if (!BossShared::hasSceneLayer(cDemoWork::kLayer)) return;
    flies.emplace_back(new cEvBoss08_Flies(record, index));
}

// A fly that is already gone counts as gathered, and so does an empty list, so the wait in
// coAppear can end even when no fly was made.
bool cEvBoss08::areFliesGathered() {
    for (const auto& ref : flies)
        if (const cEvBoss08_Flies* fly = ref.get(); fly != nullptr && !fly->arrived) return false;
    return true;
}

void cEvBoss08::releaseFlies(float duration) {
    for (const auto& ref : flies)
        if (cEvBoss08_Flies* fly = ref.get()) fly->startActMoveToEnd(duration);
}

// isEnd is read only between phases: setting it skips the phases still to come but doesn't by
// itself cut the running one. The calls named through cManager reach the overrides below because
// those members are virtual.
QorCo cEvBoss08::coActionBossEvent(QorCoArgs& args) {
    if (args.isEnd == 0) co_await qorCall<&cManager::coAppear>(this);
    if (args.isEnd == 0) co_await qorCall<&cManager::coBattle>(this);
    if (args.isEnd == 0) co_await qorCall<&cManager::coDeadDemo>(this);
    if (args.isEnd == 0) co_await qorCall<&cEvBoss08::coEvent08End>(this);
    co_return;
}

QorCo cEvBoss08::coAppear(QorCoArgs&) {
    // Registered before demo mode goes on, so leaving the coroutine at any later point, even half
    // way through, turns it off again.
    auto cleanup = co_await qorCleanup([] { setDemoMode(false); });
    setDemoMode(true);
    playBgmByIndex(kEntranceMusic);
    battleState = kStateAppear;
    {
        // The division is cut to a whole cell number and half a cell is added: a spawn at (1000,
        // 500) lies in cell (2, 2), whose centre is (1080, 600).
        const QorVec3 spawn = spawnPoint();
        // The centre of the screen cell of 432 by 240 that holds the spawn point.
        roomCamera = QorVec3(
            (static_cast<float>(static_cast<int32_t>(spawn.x / kSceneViewWidth)) + 0.5f) * kSceneViewWidth,
            (static_cast<float>(static_cast<int32_t>(spawn.y / kSceneViewHeight)) + 0.5f) * kSceneViewHeight, 0.0f);
    }
    if (cTaskCamera* camera = getCurrentSceneCamera()) {
        camera->clearFixedPoint();
        camera->setFocus(roomCamera);
    }
    if (QorScroll* scroll = currentScroll()) scroll->playSequence(kBossOpen);

    float timer = 0.0f;
    // Each pass releases one row at most, so flies of the same wave leave on successive frames.
    for (uint32_t next = 0; next < kFlyCount;) {
        QorScroll* scroll = currentScroll();
        // The release follows the room's opening; an opening that ends early releases no more.
        if (scroll == nullptr || scroll->sequencePlayers.count(kBossOpen) == 0) break;
        timer += getSceneFrameStep();
        if (timer > getFlyWaveDelay(kFlyTable[next].wave)) {
            spawnFly(kFlyTable[next], static_cast<int32_t>(next));
            ++next;
        }
        co_await qorNextFrame();
    }
    while (!areFliesGathered()) co_await qorNextFrame();
    // The flies all asked for rumble under this one id, so a single removal clears it. It has to
    // come before releaseFlies, where the burst asks for it again.
    cWorkLinks::vibrations().removeVibration(static_cast<int32_t>(kVibFlies));
    if (QorScroll* scroll = currentScroll()) scroll->stopSequence(kBossOpen);
    // This state is written twice in the scene: here it is answered by kStateShown, and after the
    // gauge has opened by kStateAppeared.
    battleState = kStateCue;
    if (sApplication* app = sApplication::instance()) app->stopBGM(30.0f);

    while (battleState != kStateShown) co_await qorNextFrame();
    // The flies hold the outline until the boss is shown, then burst; the wait that follows is as
    // long as their push.
    releaseFlies(15.0f);
    co_await qorCall<&cEventBase::coWaitProc>(this, 15.0f);
    battleState = kStateTakePlace;
    while (battleState != kStateInPlace) co_await qorNextFrame();
    co_await qorCall<&cManager::coOpenBossGauge>(this);
    battleState = kStateCue;
    while (battleState != kStateAppeared) co_await qorNextFrame();
    playBgmByIndex(kBattleMusic);
    co_return;
}

QorCo cEvBoss08::coBattle(QorCoArgs&) {
    // The flag is down while the fight lasts and goes back up however the coroutine is left.
    auto cleanup = co_await qorCleanup([this] { started = true; });
    started = false;
    battleState = kStateBattle;
    while (battleState != kStateDead) co_await qorNextFrame();
    co_return;
}

QorCo cEvBoss08::coDeadDemo(QorCoArgs&) {
    setDemoMode(true);
    // The shaking and the closing gauge run beside the steps below, in a group of their own so
    // that both can be stopped together.
    startCo<&cEvBoss08::coAct_Shake>(this, kGroupSide);
    startCo<&cManager::coCloseBossGauge>(this, kGroupSide);
    co_await qorCall<&cEvBoss08::coChk_PlayerPos>(this);
    co_await qorCall<&cEvBoss08::coAct_SummonSvorm>(this);
    co_await qorCall<&cEventBase::coWaitProc>(this, 30.0f);
    co_await qorCall<&cEvBoss08::coAct_MapFall>(this);
    co_await qorCall<&cEventBase::coWaitProc>(this, 30.0f);
    if (sApplication* app = sApplication::instance()) app->stopBGM(0.0f);
    setFadeColorNow(QorColor4{0.0f, 0.0f, 0.0f, 0.0f});
    fadeOutTate();
    while (isFading()) co_await qorNextFrame();
    // The shaking lasts as long as the camera stays near its start, so without this stop it would
    // carry on through the dark wait.
    stopCoroutines(kGroupSide);
    co_await qorCall<&cEventBase::coWaitProc>(this, 90.0f);
    // The fade has finished, so the room's reset, the players' move and the camera's jump happen
    // out of sight.
    if (QorScroll* scroll = currentScroll()) scroll->playSequence(kBossReset);
    placePlayers(kNextRoomPlayers, 32.0f);
    if (cTaskCamera* camera = getCurrentSceneCamera()) {
        // coAppear left the camera focused on the boss's room. The new mode, limits and position
        // must all be set before snapToTarget, which then takes the camera over in one step.
        camera->params().focusMode = cTaskCamera::kFocusFollow;
        camera->params().limitsEnabled = true;
        camera->params().position = kNextRoomCamera;
        camera->snapToTarget();
    }
    setDemoMode(false);
    co_return;
}

QorCo cEvBoss08::coAct_Shake(QorCoArgs&) {
    const QorVec3 start = cameraPosition();
    // Starting at 19, timerA plays its cues on the first pass. timerB needs 31, so with a step of
    // 1 its first cue comes twelve frames later, and the two then repeat at different intervals.
    float timerA = 19.0f;
    float timerB = 19.0f;
    while ((cameraPosition() - start).length() < 64.0f) {
        if (cTaskCamera* camera = getCurrentSceneCamera()) camera->queueShake(1.0f, QorVec3(1.0f, 1.0f, 1.0f));
        cWorkLinks::vibrations().addVibration(static_cast<int32_t>(kVibShake), kAlivePlayers, 0.5f, 1.0f);
        if (boss) {
            if (19.0f > timerA) {
                timerA += getSceneFrameStep();
            } else {
                timerA = 0.0f;
                playCue(*boss, 0xd0218944u, 0x8003);
                playCue(*boss, 0xe41e476bu, 0x8001);
            }
            if (31.0f > timerB) {
                timerB += getSceneFrameStep();
            } else {
                timerB = 0.0f;
                playCue(*boss, 0x613edb80u, 0x8001);
            }
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cEvBoss08::coChk_PlayerPos(QorCoArgs&) {
    // Taken when the check starts: a bound kept from an earlier room would be stale.
    const QorVec3 camera = cameraPosition();
    // The players must stand at least 64 units inside both screen edges; a player exactly on a
    // bound counts as inside.
    const float left = camera.x - kScreenRangeX + 64.0f;
    const float right = camera.x + kScreenRangeX - 64.0f;
    // Collected once and held weakly: a body that disappears during the wait is passed over, and
    // an empty list ends the check at once.
    std::vector<QorTWeakPointer<cHitWork>> bodies;
    cWorkLinks::players().collectPlayerBodies(bodies, &isEventPlayerInactive);
    for (;;) {
        bool inside = true;
        for (const auto& ref : bodies) {
            cHitWork* body = ref.get();
            if (body == nullptr) continue;
            const float x = body->getPosition().x;
            cPlWork* player = dynamic_cast<cPlWork*>(body);
            if (x < left) {
                inside = false;
                // Asked again each frame for one frame only, so the walk stops soon after the
                // player is inside.
                if (player != nullptr) player->postRequest(1.0f, 1.0f);
            } else if (x > right) {
                inside = false;
                if (player != nullptr) player->postRequest(-1.0f, 1.0f);
            }
        }
        if (inside) co_return;
        co_await qorNextFrame();
    }
}

void cEvBoss08::summonSwarmColumn(int32_t index, bool exact) {
    const QorVec3 camera = cameraPosition();
    // Column 0 stands at 6 * 16 = 96 units from the left edge; every column starts 16 units below
    // the bottom of the view.
    const float x = index >= 0 && index < 6 ? kColumnX[index] : 0.0f;
    QorVec3 point(camera.x - kScreenRangeX + x * 16.0f, camera.y - kScreenRangeY - 16.0f, 0.0f);
    // Up to a cell and a half to either side. Exact columns, the ones made as variant 1, keep
    // their place.
    if (!exact) point.x += randomFloatRange(-24.0f, 24.0f);
    if (gColumnFactory == nullptr) return;
    if (QorTask* column = gColumnFactory(point, exact ? 1 : 0)) columns.emplace_back(column);
}

QorCo cEvBoss08::coAct_SummonSvorm(QorCoArgs&) {
    float timer = 0.0f;
    // With a step of 1 the five steps take 60 + 60 + 60 + 15 + 90 = 285 frames.
    for (int32_t index = 0; index < 5;) {
        timer += getSceneFrameStep();
        if (timer >= kColumnDelays[index]) {
            timer = 0.0f;
            if (index < 4) {
                summonSwarmColumn(index, false);
            } else {
                summonSwarmColumn(4, true);
                summonSwarmColumn(5, true);
            }
            ++index;
        }
        co_await qorNextFrame();
    }
    co_return;
}

// Widens the span between the two labels by half a cell on each side and stores it as corner and
// size. Labels at (1000, 200) and (1064, 232) give corner (992, 192) and size 80 by 48. The start
// label must be the lower left one.
void cEvBoss08::computeBreakCellRect() {
    QorVec3 start, end;
    if (!findSetLabelPosition(start, "cBs08_DemoBreakCell_Start") || !findSetLabelPosition(end, "cBs08_DemoBreakCell_End")) {
        // A size of zero makes clearBreakCells remove nothing.
        breakRect[0] = breakRect[1] = breakRect[2] = breakRect[3] = 0.0f;
        return;
    }
    start = start - QorVec3(8.0f, 8.0f, 0.0f);
    end = end + QorVec3(8.0f, 8.0f, 0.0f);
    breakRect[0] = start.x;
    breakRect[1] = start.y;
    breakRect[2] = end.x - start.x;
    breakRect[3] = end.y - start.y;
}

void cEvBoss08::clearBreakCells() {
    QorScroll* scroll = currentScroll();
    // The size is turned from units into cells in place, so computeBreakCellRect must run again
    // before any second call.
    breakRect[2] /= 16.0f;
    breakRect[3] /= 16.0f;
    if (scroll == nullptr) return;
    const int32_t column0 = static_cast<int32_t>(breakRect[0]) / 16;
    const int32_t row0 = static_cast<int32_t>(breakRect[1]) / 16;
    // With the corner (992, 192) and size 80 by 48 this clears 5 columns from 62 and 3 rows from
    // 12. A size that isn't whole is rounded up, as the loop runs while i is below it.
    for (int32_t i = 0; static_cast<float>(i) < breakRect[2]; ++i)
        for (int32_t j = 0; static_cast<float>(j) < breakRect[3]; ++j)
            if (scroll->getChip(0, column0 + i, row0 + j) != 0) scroll->setChip(0, column0 + i, row0 + j, 0);
}

QorCo cEvBoss08::coAct_MapFall(QorCoArgs&) {
    cDemoWork* piece = nullptr;
    // Captured by reference, so the cleanup sees the value piece has when the coroutine is left,
    // not the null it starts with.
    auto cleanup = co_await qorCleanup([&piece] {
        if (piece != nullptr) piece->requestEnd();
    });
    const QorVec3 at = cameraPosition() + QorVec3(0.0f, -kScreenRangeY + 16.0f, 0.0f);
    if (BossShared::hasSceneLayer(cDemoWork::kLayer)) {
        piece = new cDemoWork("Set57_01.osb", 12);
        piece->setPosition(at);
        piece->playSeq(hashName("fall"));
    }
    QorTWeakPointer<cDemoWork> pieceRef(piece);
    // The piece now stands in for the layer on screen. Hiding the layer leaves its chips in place;
    // they are removed only when the piece begins to fall.
    if (QorScroll* scroll = currentScroll())
        if (QorScroll::QorLayer* layer = scroll->layerAt(0)) layer->visible = 0;
    for (float timer = 0.0f; timer < 60.0f;) {
        timer += getSceneFrameStep();
        // The jitter goes into the sequence's own matrix, so the piece's position stays put and
        // the fall starts from there.
        if (cDemoWork* p = pieceRef.get(); p != nullptr && p->seq != nullptr)
            p->seq->localMatrix.setTranslation(QorVec3(randomFloatRange(-4.0f, 4.0f), 0.0f, 0.0f));
        co_await qorNextFrame();
    }
    if (cDemoWork* p = pieceRef.get()) p->setSpeedAccel(QorObjMotion::kPositionY, 0.0f, -0.5f, QorObjMotion::kNeverEnds);
    // The rectangle must be worked out before the chips in it can be cleared.
    computeBreakCellRect();
    clearBreakCells();
    cWorkLinks::vibrations().addVibration(static_cast<int32_t>(kVibFloor), kAlivePlayers, 1.0f, 30.0f);
    // The piece starts 16 above the bottom edge and must end more than 80 below it, so under a
    // still camera it drops over 96 units. Without a piece the loop ends at once.
    for (;;) {
        cDemoWork* p = pieceRef.get();
        if (p == nullptr || cameraPosition().y - kScreenRangeY > p->getPosition().y + 80.0f) break;
        co_await qorNextFrame();
    }
    // Read again through the weak pointer, so the cleanup asks the piece to end only if it still
    // exists.
    piece = pieceRef.get();
    co_return;
}

QorCo cEvBoss08::coEvent08End(QorCoArgs&) {
    // The columns stay up through the whole death scene and are asked to end only here; those
    // already gone are skipped.
    for (const auto& ref : columns)
        if (QorTask* column = ref.get()) column->requestEnd();
    columns.clear();
    co_return;
}

}  // namespace EventBoss
