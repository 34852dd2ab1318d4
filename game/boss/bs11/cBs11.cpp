/*
 * Runs the two-headed battle on top of the shared body: it makes the heads, takes turns between
 * them and the body, and stages the fall. Heads are held by weak links and checked for being in
 * play before use, so a missing head is skipped and does not block a wait. Control passes back and
 * forth through the battle state: a coroutine here sets one value, then waits for another that it
 * does not set itself. Commands reach the heads as requests, and their completion is read back
 * from the heads' state.
 */
#include "game/boss/bs11/cBs11.h"

#include "engine/core/QorObjMotion.h"
#include "game/boss/bs11/Bs11Labels.h"
#include "game/boss/bs11/cEmBs11.h"
#include "game/boss/bs11/cEshBs11_ShellManager.h"
#include "game/boss/cLabelWord.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/framework/links/cWorkLinks.h"

using namespace Bs11Label;

namespace {

// Battle states of the death.
constexpr uint32_t kStateHeadsOut = 3;
constexpr uint32_t kStateDown = 9;
constexpr uint32_t kStateSink = 10;

constexpr cLabelWord kHeadsOutWait{"登場：ウサギヘッド登場後の待機時間"};
constexpr cLabelWord kHeadsRoarWait{"登場：ウサギヘッド咆哮後の待機時間"};
constexpr cLabelWord kRightHeadRates{"0_右頭：行動選択率[火炎放射:叩きつけ:ジャベリン:エネルギー]"};
constexpr cLabelWord kBodyRatesA{"1_本体：行動選択率[ムーンフォールツイ:クレッセントサイズ:サテライトフォース:]"};
constexpr cLabelWord kLeftHeadRates{"2_左頭：行動選択率[火炎放射:エネルギー:衝撃波:噛みつき]"};
constexpr cLabelWord kBodyRatesB{"3_本体：行動選択率[ムーンフォールツイ:クレッセントサイズ:サテライトフォース:]"};

constexpr cLabelWord kBodyDamage{"body_damage"};
constexpr cLabelWord kSplit1p{"body_dead1_split1p"};
constexpr cLabelWord kSplit1pFade{"body_dead1_split1p_fade"};
constexpr cLabelWord kSplit2p{"body_dead1_split2p"};
constexpr cLabelWord kSplit2pFade{"body_dead1_split2p_fade"};

// The head while it is in play.
cEmBs11* liveHead(const QorTWeakPointer<cEmBs11>& link) {
    // A head that has asked to end may still be reachable through the link, so the end request is
    // tested as well as the pointer.
    cEmBs11* head = link.get();
    return head != nullptr && head->endRequested == 0 ? head : nullptr;
}

// A head that can take an attack: not dead and standing.
bool isAbleToAct(const cEmBs11& head) {
    return (head.requestFlags & cEmBs11::kReqDead) == 0 && head.stateWord == cEmBs11::kStateStay;
}

// Standing with no request left to serve, or gone.
bool isStandingOrGone(const cEmBs11::SPtr& head) {
    return !head || head->endRequested != 0 || head->isState(cEmBs11::kStateStay);
}

}  // namespace

cBs11::cBs11(const cCreateParam& param) : cBs11_Base(param) {
    // The fight's event lies in the stage's first boss slot, under which the boss's states go.
    bossId = 0;
}

cBs11::~cBs11() {
    leftHead = nullptr;
    rightHead = nullptr;
}

// ---------------------------------------------------------------------------------------------
// The heads' entrance

cEmBs11* cBs11::createHead(float x, int32_t direction) {
    cEmBs11::cCreateParam param;
    cEmBs11::initCreateParams(param);
    param.boss = this;
    param.position = QorVec3(x, headBaseY + kHeadRise, 0.0f);
    // The side of the head: 0 for the left one, 1 for the right one.
    param.params[1] = direction;
    return cEmBs11::create(param);
}

void cBs11::requestHeads(int32_t command) {
    for (const QorTWeakPointer<cEmBs11>* link : {&rightHead, &leftHead}) {
        if (cEmBs11* head = liveHead(*link)) head->requestAction(command);
    }
}

QorCo cBs11::coCreateEmRabbitHead_App(QorTask::QorCoArgs&) {
    const uint32_t sheet = getParamSheetAppear();
    QorVec3 camera;
    getCameraPosition(camera);
    leftHead = createHead(camera.x - kScreenRangeX, 0);
    rightHead = createHead(camera.x + kScreenRangeX, 1);
    // Set before the entrance command, so the heads carry the revival flag from their first action
    // on.
    for (const QorTWeakPointer<cEmBs11>* link : {&rightHead, &leftHead}) {
        if (cEmBs11* head = liveHead(*link)) head->requestFlags |= kHeadRevivalWait;
    }
    requestHeads(cEmBs11::kCmdApp);
    while (!areHeadsReady()) co_await qorNextFrame();
    co_await qorCall<&cBsWork::coWaitProc>(this, getParamValue(sheet, kHeadsOutWait));
    // Reports the heads as out, then holds the roar back until the battle state reaches
    // kStateAppear.
    setBattleState(kStateHeadsOut);
    while (!isBattleState(kStateAppear)) co_await qorNextFrame();
    requestHeads(cEmBs11::kCmdRoar);
    while (!areHeadsReady()) co_await qorNextFrame();
    co_await qorCall<&cBsWork::coWaitProc>(this, getParamValue(sheet, kHeadsRoarWait));
    co_return;
}

bool cBs11::areHeadsReady() {
    for (const QorTWeakPointer<cEmBs11>* link : {&rightHead, &leftHead}) {
        const cEmBs11* head = liveHead(*link);
        // A missing head counts as ready; otherwise a failed creation would hang the entrance.
        if (head == nullptr) continue;
        // The pending flag matters just after a request: a head that has not yet left its standing
        // state for the new command must not pass as finished.
        if ((head->requestFlags & cEmBs11::kReqPending) != 0 || head->stateWord != cEmBs11::kStateStay) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The cycle

void cBs11::runSelector(int32_t selector, cNextActionData& out) {
    // The actions each selector weighs, in the order of its rates in the sheet.
    using K = cNextActionData;
    // The position in these arrays pairs an action with its rate in the sheet entry, so reordering
    // one without the other would give the rates to the wrong actions.
    static constexpr int32_t kRightHeadKinds[4] = {K::kKindFlame, K::kKindSlam, K::kKindJavelin, K::kKindEnergy};
    static constexpr int32_t kLeftHeadKinds[4] = {K::kKindFlame, K::kKindEnergy, K::kKindShockWave, K::kKindBiting};
    static constexpr int32_t kBodyKinds[3] = {K::kKindMoonfall, K::kKindCrescent, K::kKindSatelliteForce};
    const uint32_t sheet = getParamSheetMain();
    switch (selector) {
        case kSelectRightHead:
        case kSelectLeftHead: {
            const bool right = selector == kSelectRightHead;
            cEmBs11* head = liveHead(right ? rightHead : leftHead);
            // The kind stays kKindNone, which makes selectNextAction move on to the next selector.
            if (head == nullptr) return;
            out.kind = pickWeightedAction(right ? kRightHeadKinds : kLeftHeadKinds, 4, sheet,
                                          right ? kRightHeadRates.word : kLeftHeadRates.word);
            // A head that cannot act leaves the action without a head: it only waits.
            if (isAbleToAct(*head)) out.primaryHead = head;
            return;
        }
        default:
            out.kind = pickWeightedAction(kBodyKinds, 3, sheet,
                                          selector == kSelectBodyA ? kBodyRatesA.word : kBodyRatesB.word);
            // Body attacks carry both heads, the right one as primary, and do not ask whether they
            // are able to act; either may be null.
            out.primaryHead = liveHead(rightHead);
            out.secondaryHead = liveHead(leftHead);
            return;
    }
}

bool cBs11::selectNextAction(cNextActionData& out) {
    out.kind = cNextActionData::kKindNone;
    // Tries each selector at most once, going on from where the last call stopped. With
    // selectIndex 0 and no right head, selector 0 leaves the kind at none, selector 1 picks a body
    // attack, and the next call starts at 2.
    for (int32_t tries = 0; tries < kSelectorCount && out.kind == cNextActionData::kKindNone; ++tries) {
        runSelector(selectIndex, out);
        selectIndex = (selectIndex + 1) % kSelectorCount;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Death

QorCo cBs11::coAct_Dead(QorTask::QorCoArgs&) {
    // Also drops the record's links to the heads, which get their commands directly from here on.
    resetCurrentNextAction(cNextActionData::kKindDead);
    if (shellManager) shellManager->endAllShells();
    playObjSeq(kBodyDamage, kPartBody);
    if (QorObjSeq* body = getObjSeq(kPartBody)) {
        // The body's own head node takes over from the separate head part, which is hidden below
        // so that the head is not drawn twice.
        if (QorObjSeq::QorNode* node = body->findNode(kNodeHead)) node->visible = 1;
    }
    setObjSeqVisible(false, kPartHead);
    // The loop has no end of its own; its separate group lets it be stopped once the last slash
    // has landed.
    startCo<&cBs11_Base::coPlaySound_BS11_OUT_QUAKE>(this, kGroupQuake);

    // Strong pointers keep the heads valid across the waits below. A head may still ask to end
    // meanwhile, hence the new test of endRequested before the next command.
    const cEmBs11::SPtr heads[2] = {cEmBs11::SPtr(liveHead(rightHead)), cEmBs11::SPtr(liveHead(leftHead))};
    for (const cEmBs11::SPtr& head : heads) {
        if (head) head->requestAction(head->isLifeZero() ? cEmBs11::kCmdFullRevival : cEmBs11::kCmdDamageDefMove);
    }
    // Gives the heads time to take up the command before their standing state is read as its
    // completion.
    co_await qorCall<&QorWorkBase::waitProc>(this, kDeathShudder);
    while (!isStandingOrGone(heads[0]) || !isStandingOrGone(heads[1])) co_await qorNextFrame();
    for (const cEmBs11::SPtr& head : heads) {
        if (head && head->endRequested == 0) head->requestAction(cEmBs11::kCmdNoticeShot);
    }
    setBattleState(kStateDown);

    while (!isBattleState(kStateSink)) co_await qorNextFrame();
    // Sinks by at most 0.05 * 256 = 12.8 units; the last slash may cut this short, so the move is
    // stopped explicitly afterwards.
    setSpeed(QorObjMotion::kPositionY, kSinkSpeed, kSinkFrames);
    while ((eventFlags & kEventLastSlash) == 0) co_await qorNextFrame();
    motion.stopPositionMoves();
    stopCoroutines(kGroupQuake);
    // Read once for both the split and its fade, so the two pictures match even if the player
    // count changes in between.
    const bool onePlayer = cWorkLinks::gameManager().playerCount() < 2;
    playObjSeq(onePlayer ? kSplit1p : kSplit2p, kPartBody);
    const uint32_t fade = onePlayer ? kSplit1pFade.word : kSplit2pFade.word;

    while (!isBattleState(kStateDead)) co_await qorNextFrame();
    playObjSeq(fade, kPartBody);
    while (isObjSeqPlaying(kPartBody)) co_await qorNextFrame();
    // The end is requested after the fade has played out; earlier, the boss could vanish in the
    // middle of it.
    requestEnd();
    co_return;
}
