// Boss 01's appearance: the fly-by, the dive into the stage, the floor broken behind the sliding
// body, the landing and the howl, in step with the boss event; and the stage debris.
#include <cmath>

#include "engine/render/QorScroll.h"
#include "engine/render/QorSScrollEng.h"
#include "game/app/cTaskCamera.h"
#include "game/boss/BossParamSheets.h"
#include "game/boss/bs01/Bs01Labels.h"
#include "game/boss/bs01/cBs01.h"
#include "game/boss/bs01/cBs01Parts.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/helpers/GameRandom.h"

namespace Bs01 {

namespace {

// Plays the boss's entrance as one long coroutine, coActApp, which awaits the fly-by, slides the
// body through the stage, lands it, howls and then hands over to coActStay. It keeps in step with
// the boss event through the battle state: it sets a state when it reaches a point and waits,
// frame by frame, for the states that are its cues. The floor breaks in a second coroutine that
// follows the body's position and ends when the landing label appears on body part 0. Debris goes
// through breakStageColumn, which picks cells and pieces, and spawnDebris, which makes the burst.
constexpr float kDiveY = 2448.0f;
constexpr cLabelWord kBossBreak{"Boss_Break"};
constexpr cLabelWord kFloatingDevice{"FloatingDevice"};
constexpr cLabelWord kFloatingDeviceOff{"FloatingDevice_Off"};
constexpr cLabelWord kMoveCloudReset{"MoveCloudPosition_Reset"};
constexpr cLabelWord kMoveCloud{"MoveCloudPosition"};
constexpr cLabelWord kVibrationBreak{"Bs01地形破壊"};
constexpr cLabelWord kVibrationLanding{"Bs01着地"};
constexpr cLabelWord kVibrationHowl{"Bs01咆哮"};

// Pieces 1 and 2 are the two choices for row 12, and 3 and 4 for row 11; 3 to 7 also build the
// extra bursts on the boss room page.
constexpr cLabelWord kDebris1{"Map01_A_01"};
constexpr cLabelWord kDebris2{"Map01_A_02"};
constexpr cLabelWord kDebris3{"Map01_A_03"};
constexpr cLabelWord kDebris4{"Map01_A_04"};
constexpr cLabelWord kDebris5{"Map01_A_05"};
constexpr cLabelWord kDebris6{"Map01_A_06"};
constexpr cLabelWord kDebris7{"Map01_A_07"};

// Null when there is no scroll engine or it has no scroll; the two helpers below then do nothing,
// so the entrance runs on without its stage sequences.
QorScroll* currentScroll() {
    QorSScrollEng* scrolls = QorSScrollEng::instance();
    return scrolls != nullptr ? scrolls->getScroll() : nullptr;
}

void playScrollSequence(uint32_t id) {
    if (QorScroll* scroll = currentScroll()) scroll->playSequence(id);
}

void stopScrollSequence(uint32_t id) {
    if (QorScroll* scroll = currentScroll()) scroll->stopSequence(id);
}

}  // namespace

QorCo cBs01::coActApp(QorTask::QorCoArgs&) {
    startCo<&cBs01::coSetNeckRootPos>(this, kGroupPost);
    startCo<&cBs01::coUpdateNeckSeq>(this, kGroupPost);
    startCo<&cBs01::coChkHeadState>(this, kGroupWatch);
    startCo<&cBs01::coPlayThunderSE>(this, kGroupPost);
    co_await qorCall<&cBs01::coActAppFry>(this);

    // The dive.
    movement().directionFlags = 1;
    // The fly-by was drawn with part 2; from here the body is part 0, so the two swap visibility
    // before the dive label starts.
    setObjSeqVisible(true, 0);
    setObjSeqVisible(false, 2);
    const QorVec3 p = getPosition();
    // Only the height changes: the dive starts at the x where the fly-by left the body.
    setPosition(QorVec3(p.x, kDiveY, p.z));
    playObjSeq(Bs01Label::kDemoDivingBody, 0);
    // The slide is started, not awaited. The waits, the floor break and the landing below run
    // while the position changes.
    motion.startMove(0, 2, 0, -592.0f, 170.0f);
    playSound(0x91c91495u, 0x8004);
    playSound(0x91c7432cu, 0x8001);
    co_await qorCall<&cBsWork::coWaitProc>(this, 7.0f);

    // The stage breaks behind the sliding body.
    playScrollSequence(kBossBreak);
    stopScrollSequence(kFloatingDevice);
    playScrollSequence(kFloatingDeviceOff);
    shakeCamera(4.0f, 163.0f);
    playSound(0x602faa3fu, 0x8004);
    playSound(0x602dd8d6u, 0x8001);
    // The arguments object is kept because its isEnd is polled after the landing to learn that the
    // breaking has finished.
    QorTSharedPointer<QorTask::QorCoArgs> fragments = startCo<&cBs01::coActBootFragment>(this, kGroupAction);
    vibrate(0.5f, 88.0f, kVibrationBreak);
    co_await qorCall<&cBsWork::coWaitProc>(this, 88.0f);

    // The landing.
    setBattleState(kStateArrived);
    const QorVec3 landingHead(-70.0f, 112.0f, 0.0f);
    // The head is put at the landing offset at once, and the move below is the difference to its
    // goal: (-96, 32) - (-70, 112) gives (-26, -80) over 45 frames.
    setHeadOffset(landingHead);
    playHeadAnim(Bs01Label::kDemoLandingHead);
    setPartsActive(true);
    // This label also ends coActBootFragment, so it has to be played before the wait on
    // fragments->isEnd, which would otherwise not finish.
    playObjSeq(Bs01Label::kDemoLandingBody, 0);
    playSound(0xa9c22f16u, 0x8003);
    playSound(0xa9c3775au, 0x8004);
    playSound(0xa9c1a5f1u, 0x8001);
    vibrate(1.0f, BossShared::labelLength(*this, 0, Bs01Label::kDemoLandingBody), kVibrationLanding);
    startHeadMove(45.0f, QorVec3(-96.0f, 32.0f, 0.0f) - landingHead, 2);
    while (isHeadMoveRunning()) co_await qorNextFrame();
    currentHeadMove = nullptr;
    while (fragments->isEnd == 0) co_await qorNextFrame();
    stopScrollSequence(kMoveCloudReset);
    playScrollSequence(kMoveCloud);

    // The drop to the floor and the howl, on the event's cue.
    while (!isBattleState(kStateSweepOver)) co_await qorNextFrame();
    co_await qorCall<&cBsWork::coWaitProc>(this, 30.0f);
    const float floor = findFloorY();
    const QorVec3 q = getPosition();
    // Without a floor within the probe the body keeps its height.
    if (floor != -1.0f) setPosition(QorVec3(q.x, floor, q.z));
    playObjSeq(Bs01Label::kDemoHowlBody, 0);
    QorVec3 headNow;
    // The offset is read afresh so that the move ends at (-106, 120) wherever the head is now;
    // from (-96, 32) the delta is (-10, 88).
    getHeadOffset(&headNow);
    startHeadMove(30.0f, QorVec3(-106.0f, 120.0f, 0.0f) - headNow, 2);
    co_await qorCall<&cBsWork::coWaitProc>(this, 12.0f);
    playObjSeq(Bs01Label::kStayBody, 0);
    while (isHeadMoveRunning()) co_await qorNextFrame();
    currentHeadMove = nullptr;
    co_await qorCall<&cBsWork::coWaitProc>(this, 60.0f);

    setBattleState(kStateMusicOff);
    playHeadAnim(Bs01Label::kDemoHowlHead);
    // The howl label was cut after 12 frames at the drop, so it is taken up again from time 12.
    BossShared::playFromTime(*this, 0, Bs01Label::kDemoHowlBody, 12.0f);
    vibrate(1.0f, BossShared::labelLength(*this, 0, Bs01Label::kDemoHowlHead), kVibrationHowl);
    shakeCamera(1.0f, 60.0f);
    playSound(0x6bfddebau, 0x8002);
    playSound(0x6bfddf47u, 0x8003);
    playSound(0x6bff278bu, 0x8004);
    playSound(0x6bfd5622u, 0x8001);
    co_await qorCall<&cBsWork::coWaitProc>(this, 60.0f);
    playObjSeq(Bs01Label::kStayBody, 0);
    playHeadAnim(Bs01Label::kDemoHowlEndHead);
    co_await qorCall<&cBsWork::coWaitProc>(this, 10.0f);
    playHeadAnim(Bs01Label::kStayHead);
    co_await qorCall<&cBsWork::coWaitProc>(this, 40.0f);

    // A handshake: state 6 reports that the entrance is over, and the fight waits here until state
    // 7 is seen.
    setBattleState6();
    while (!isBattleState7()) co_await qorNextFrame();

    // The fight.
    hits().flags |= kHitActive;
    aimAtHead();
    if (BossShared::hasSceneLayer(kSceneLayer)) {
        // The tail is created only now, not with the entrance. The member is a weak pointer, and
        // it stays empty when the scene layer is missing.
        cBs01Tail::SPtr tailPart(new cBs01Tail(this, getPosition() + QorVec3(164.0f, 174.0f, 0.0f)));
        addToSceneLayer(tailPart.get(), kSceneLayer, nullptr);
        tail = tailPart;
    }
    switchAction<&cBs01::coActStay>(this);
    co_return;
}

// Starts two tracks on the motion and waits for track 0 to disappear, then 60 frames more. The
// fly-by sound is polled on the way, and the heard flag makes it play once, on the first frame the
// body is within the screen range.
QorCo cBs01::coActAppFry(QorTask::QorCoArgs&) {
    playObjSeq(Bs01Label::kDemoFly, 2);
    motion.startMove(0, 1, 0, 1188.0f, 200.0f);
    motion.startMove(1, 0, 0, 48.0f, 200.0f);
    bool heard = false;
    const auto listen = [&]() {
        if (heard) return;
        if (isInScreenRange(getPosition())) {
            playSound(0xc9fda926u, 0x8004);
            playSound(0xc9fbd7bdu, 0x8001);
            heard = true;
        }
    };
    while (motion.hasTrack(0)) {
        listen();
        co_await qorNextFrame();
    }
    co_await qorCall<&cBsWork::coWaitProc>(this, 60.0f);
    co_return;
}

QorCo cBs01::coActBootFragment(QorTask::QorCoArgs&) {
    int32_t lastPage = static_cast<int32_t>(getPosition().x) / kPageWidth;
    // One past the last column, 26, so the first column reached always counts as new.
    int32_t lastColumn = kPageColumns;
    while (getObjSeqLabel(0) != Bs01Label::kDemoLandingBody) {
        const QorVec3 p = getPosition();
        const float x = p.x - 40.0f;
        const int32_t whole = static_cast<int32_t>(x);
        const int32_t page = whole / kPageWidth;
        const int32_t column = (whole % kPageWidth) / 16;
        // Columns fall from 26 to 0 as x falls. With pages of 432, x 12100 is page 28 column 0 and
        // x 12090 is page 27 column 26; without the reset, 26 < 0 would fail and page 27 would
        // stay whole.
        if (page < lastPage) {
            lastPage = page;
            lastColumn = kPageColumns;
        }
        // A column bursts once, as lastColumn then equals it; at most one column breaks in a
        // frame.
        if (column < lastColumn) {
            breakStageColumn(x);
            lastColumn = column;
        }
        co_await qorNextFrame();
    }
    co_return;
}

// Rows 11 and 12 burst in every column, each with one of two pieces by a random bit. The boss room
// page adds bursts in some columns: column 10 gets 2 + 1 + 10 = 13 in all, column 9 gets 12,
// columns 8 and 11 get 3, and columns 5 and 14 get 4.
void cBs01::breakStageColumn(float x) {
    const int32_t whole = static_cast<int32_t>(x);
    const int32_t page = whole / kPageWidth;
    const int32_t column = (whole % kPageWidth) / 16;
    const QorVec3 speed(-1.0f, 5.0f, 0.0f);
    const auto burst = [&](int32_t row, std::initializer_list<uint32_t> labels) {
        spawnDebris(kDebrisOsbName, mapCellToPos(page, column, row), labels.begin(),
                    static_cast<uint32_t>(labels.size()), speed, 0);
    };
    burst(12, {(randomInt(0) & 1u) != 0 ? kDebris2.word : kDebris1.word});
    burst(11, {(randomInt(0) & 1u) != 0 ? kDebris4.word : kDebris3.word});
    if (page != kBossRoomPage) return;
    if (column == 10) burst(5, {kDebris6});
    if (column == 8 || column == 11) burst(5, {kDebris7});
    if (column == 9 || column == 10) {
        for (int32_t row = 6; row <= 10; ++row) {
            burst(row, {kDebris3, kDebris4});
            burst(row, {kDebris5});
        }
    }
    if (column == 5 || column == 14) {
        burst(10, {kDebris3, kDebris4});
        burst(9, {kDebris5});
    }
}

// The count serves both as the number of labels and as the number of pieces in the burst, so
// labels must hold at least that many. The pieces take the body's direction flags, and the z of
// speedOffset is dropped.
void cBs01::spawnDebris(const char* osbName, const QorVec3& pos, const uint32_t* labels, uint32_t count,
                        const QorVec3& speedOffset, uint32_t) {
    if (!BossShared::hasSceneLayer(EffBrokenPiece::cManager::kPieceLayer)) return;
    const EffBrokenPiece::PieceSet set{osbName, labels, count, 1};
    EffBrokenPiece::BurstParam param;
    param.count = count;
    param.speedMin = 0.8f;
    param.speedMax = 1.0f;
    param.mapCollision = 0;
    param.gravity = 1;
    param.bounce = 0;
    EffBrokenPiece::Origin origin;
    origin.position = pos;
    origin.flags = movement().directionFlags;
    origin.velocity = QorVec3(speedOffset.x, speedOffset.y, 0.0f);
    EffBrokenPiece::cManager::SPtr manager = createBrokenPieces(set, param, origin);
    if (manager) addToSceneLayer(manager.get(), EffBrokenPiece::cManager::kPieceLayer, nullptr);
}

}  // namespace Bs01
