// The fifth battle's hooks into its heads' death assaults and its body attacks: the helper
// character that braces against a dying head, the waits that hand the climb to the event, and
// the exorcist who is cured after the crescents and launches the players at each satellite force.
#include "engine/core/QorObjMotion.h"
#include "game/boss/bs11/cBs11RoomLinks.h"
#include "game/boss/bs11/cEmBs11.h"
#include "game/boss/bs12/Bs12Labels.h"
#include "game/boss/bs12/cBs12.h"
#include "game/boss/bs12/cBs12AllyLinks.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/sheets/cParamSheet.h"

using namespace Bs12Label;

namespace {

// One helper character for each head, in the order of the heads.
struct HelperRow {
    Bs12Helper helper;
    cLabelWord entryWait;
    cLabelWord offsetX;
    cLabelWord actionTime;
    float x, y;  // from the camera
    cLabelWord startAnimation;
    bool mirrored;
    float targetY;  // from the camera
};
constexpr HelperRow kHelpers[cBs12::kHeadCount] = {
    {Bs12Helper::kMechDog, "パンブル：登場待機時間", "パンブル：登場オフセット位置X", "パンブル：登場行動時間", -248.0f,
     -88.0f, "attack_stand0", false, 0.0f},
    {Bs12Helper::kBatUser, "ドレヴァン：登場待機時間", "ドレヴァン：登場オフセット位置X", "ドレヴァン：登場行動時間",
     248.0f, -56.0f, "demo_Bs10_staep", true, 0.0f},
    {Bs12Helper::kGunner, "オルヴィック：登場待機時間", "オルヴィック：登場オフセット位置X",
     "オルヴィック：登場行動時間", -168.0f, -152.0f, "trianglejump1", false, -88.0f},
    {Bs12Helper::kAlchemist, "テムリック：登場待機時間", "テムリック：登場オフセット位置X", "テムリック：登場行動時間",
     168.0f, -152.0f, "jump0", true, -88.0f},
    {Bs12Helper::kWhipUser, "ルヴィラ：登場待機時間", "ルヴィラ：登場オフセット位置X", "ルヴィラ：登場行動時間", -168.0f,
     -152.0f, "weapon4_stand0", false, -88.0f},
};

constexpr float kSupportFrames = 10800.0f;
constexpr float kAssistGiveUp = 300.0f;
constexpr float kAfterEntrance = 60.0f;
constexpr float kEndWait = 60.0f;
const QorVec3 kExorcistArrival(184.0f, -152.0f, 0.0f);
// The camera is back down once it is below this height over the floor.
constexpr float kCameraBackDown = 96.0f;

bool headIsIdleBs12(const cEmBs11& head) {
    return (head.requestFlags & cEmBs11::kReqPending) == 0 && head.stateWord == cEmBs11::kStateStay;
}

// The head has done with the helper: idle again, or out of the fight.
bool headIsDone(const cEmBs11& head) { return head.endRequested != 0 || headIsIdleBs12(head); }

// The exorcist while she is on the field and able to follow an order.
cHitWork* readyExorcist() {
    cHitWork* exorcist = bs11RoomLinks().exorcistAlly();
    if (exorcist == nullptr || exorcist->endRequested != 0 || bs11RoomLinks().isAllyCursed(*exorcist)) return nullptr;
    return exorcist;
}

// Nothing left to wait for: she is idle, gone or lies cursed (only the next crescent cures her).
bool exorcistNeedsNoWait() {
    cHitWork* exorcist = readyExorcist();
    return exorcist == nullptr || bs12AllyLinks().isIdle(*exorcist);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The dying head's helper

QorCo cBs12::coSub_Event_HelperApp(QorTask::QorCoArgs&) {
    // The death assault that started this runs on the current record.
    const cNextActionData* record = getCurrentNextAction();
    const int32_t index = record != nullptr ? record->headIndex : -1;
    const HelperRow* row = index >= 0 && index < kHeadCount ? &kHelpers[index] : nullptr;
    float offsetX = 0.0f;
    float entryWait = 60.0f;
    float actionTime = 60.0f;
    cEmBs11::SPtr head;
    if (row != nullptr) {
        const uint32_t sheet = kSheetHelper;
        entryWait = getParamValue(sheet, row->entryWait);
        offsetX = getParamValue(sheet, row->offsetX);
        actionTime = getParamValue(sheet, row->actionTime);
        head = liveHead(index);
    }
    QorTSharedPointer<cHitWork> ally;
    auto cleanup = co_await qorCleanup([&ally] {
        if (ally) bs12AllyLinks().queueEndCommand(*ally);
        ally = nullptr;
    });
    if (!head) co_return;
    co_await qorCall<&cBsWork::coWaitProc>(this, entryWait);
    if (head->endRequested != 0) co_return;

    QorVec3 camera;
    getCameraPosition(camera);
    Bs12HelperParam param;
    param.helper = row->helper;
    param.position = QorVec3(camera.x + row->x, camera.y + row->y, camera.z);
    param.startAnimation = row->startAnimation;
    ally = bs12AllyLinks().createHelper(param);
    if (!ally) co_return;
    if (row->mirrored) ally->movement().directionFlags = 1;
    const QorVec3 target(camera.x + offsetX, camera.y + row->targetY, camera.z);
    bs12AllyLinks().queueHelperCommand(*ally, target, actionTime, head.get());

    co_await qorCall<&cBsWork::coWaitProc>(this, actionTime);
    bs12AllyLinks().setArrowMarker(*ally, true);
    while (!headIsDone(*head) && !head->isState(cEmBs11::kStateAssaultCharge)) co_await qorNextFrame();
    ally->setObjAdjustActive(false, 1);
    ally->removeObjSeq(1);
    // Carried along in x with the head's lead part while the head charges.
    QorVec3 lead;
    head->getLeadPartPos(lead);
    while (!headIsDone(*head)) {
        QorVec3 now;
        head->getLeadPartPos(now);
        ally->setSpeed(QorObjMotion::kPositionX, now.x - lead.x, QorObjMotion::kNeverEnds);
        lead = now;
        co_await qorNextFrame();
    }
    co_return;
}

// ---------------------------------------------------------------------------------------------
// The climb

QorCo cBs12::coUpdate_Event_HelperSupportWait(QorTask::QorCoArgs&) {
    // The index already names the next head.
    const float y = floorY();
    while (!areAllPlayersGroundedAbove(y - 1.0f)) co_await qorNextFrame();
    eventFlags |= kEventPlayersAtNextHead;
    co_return;
}

QorCo cBs12::coUpdate_Event_CameraMove(QorTask::QorCoArgs&) {
    float timer = kSupportFrames;
    eventFlags |= kEventCameraMove;
    while ((eventFlags & kEventCameraMove) != 0) {
        timer -= getDeltaTime();
        if (timer <= 0.0f) {
            finishFloorChange();
            co_return;
        }
        co_await qorNextFrame();
    }
    co_return;
}

// ---------------------------------------------------------------------------------------------
// The exorcist

QorCo cBs12::coCrescentSize_SubEnd(QorTask::QorCoArgs&) {
    QorTSharedPointer<cHitWork> exorcist(bs11RoomLinks().exorcistAlly());
    // Cut short too: the crescents are over, so the curse they laid is lifted.
    auto cleanup = co_await qorCleanup([&exorcist] {
        if (!exorcist) return;
        exorcist->hits().flags |= kHitActive | kHitDamage;
        bs12AllyLinks().liftCurse(*exorcist);
    });
    co_await qorCall<&cBsWork::coWaitProc>(this, getParamValue(kSheetSpearAlly, kCrescentReturnWait));
    co_return;
}

QorCo cBs12::coSatelliteForce_ShotWait(QorTask::QorCoArgs&) {
    if (bs11RoomLinks().exorcistAlly() == nullptr) headAppearPending = 1;
    const auto shot = startCo<&cBs11_Base::coUpdate_SatelliteForce_ShotWait>(this, kGroupSelector);
    if (headAppearPending != 0) {
        headAppearPending = 0;
        QorVec3 camera;
        getCameraPosition(camera);
        cHitWork* made = bs12AllyLinks().createExorcist(camera + kExorcistArrival);
        if (made == nullptr) {
            // Nobody to bring in: the boss fires alone.
            while (shot->isEnd == 0) co_await qorNextFrame();
            co_return;
        }
        bs12AllyLinks().queueExorcistEntrance(*made, this);
        while (!exorcistNeedsNoWait()) co_await qorNextFrame();
        co_await qorCall<&cBsWork::coWaitProc>(this, kAfterEntrance);
        if (cHitWork* exorcist = readyExorcist()) {
            bs12AllyLinks().queueExorcistAssist(*exorcist, this, false);
            while (!exorcistNeedsNoWait()) co_await qorNextFrame();
        }
        startCo<&cBs12::coSatelliteForce_PalvenaAttackCamera>(this, kGroupAttackCamera);
        co_return;
    }
    cHitWork* exorcist = readyExorcist();
    if (exorcist == nullptr) {
        // She lies cursed (or has gone): the boss fires alone.
        while (shot->isEnd == 0) co_await qorNextFrame();
        co_return;
    }
    bs12AllyLinks().queueExorcistAssist(*exorcist, this, true);
    for (float timer = 0.0f;;) {
        timer += getDeltaTime();
        if (timer >= kAssistGiveUp) co_return;
        if (exorcistNeedsNoWait()) {
            // The boss's own shot is called off if it has not been fired.
            shot->stop = 1;
            startCo<&cBs12::coSatelliteForce_PalvenaAttackCamera>(this, kGroupAttackCamera);
            co_return;
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cBs12::coSatelliteForce_EndWait(QorTask::QorCoArgs&) {
    while ((eventFlags & kEventAttackCamera) != 0) co_await qorNextFrame();
    co_await qorCall<&cBsWork::coWaitProc>(this, kEndWait);
    co_return;
}

QorCo cBs12::coSatelliteForce_PalvenaAttackCamera(QorTask::QorCoArgs&) {
    const QorTSharedPointer<cHitWork> exorcist(readyExorcist());
    if (!exorcist) co_return;
    // However it ends, the raised limit is given back, or the satellite force would wait for it.
    auto cleanup = co_await qorCleanup([this] { eventFlags &= ~kEventAttackCamera; });
    eventFlags |= kEventAttackCamera;
    QorVec3 camera;
    getCameraPosition(camera);
    // An exorcist who is gone or lies cursed makes no launch to follow.
    const auto lost = [&exorcist] { return readyExorcist() != exorcist.get(); };
    const float top = camera.y;
    while (exorcist->getPosition().y < top) {
        if (lost()) co_return;
        co_await qorNextFrame();
    }
    while (!exorcist->isOnGround()) {
        if (lost()) co_return;
        co_await qorNextFrame();
    }
    const float floor = floorY() + kCameraBackDown;
    for (;;) {
        getCameraPosition(camera);
        if (camera.y < floor) break;
        co_await qorNextFrame();
    }
    co_return;
}
