// The final boss's entrance, its action selector and the actions that command its heads.
#include "game/boss/bs11/Bs11Labels.h"
#include "game/boss/bs11/Bs11Sounds.h"
#include "game/boss/bs11/cBs11_Base.h"
#include "game/boss/bs11/cEmBs11.h"
#include "game/boss/bs11/cEshBs11_ShellManager.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/GameGeometry.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/sheets/cParamSheet.h"

using namespace Bs11Label;

namespace {

// Where the moon eyes flash, from the boss.
const QorVec3 kMoonEyeA(-72.0f, 244.0f, 0.0f);
// The two points mirror each other only roughly: x is -72 and 76, y is 244 and 248. Each is passed
// as the offset of a one-shot sprite.
const QorVec3 kMoonEyeB(76.0f, 248.0f, 0.0f);
constexpr float kHeadAppWait = 60.0f;
constexpr float kAssaultEndWait = 60.0f;

// The titles up to the end wait of this group are read from the sheet that getParamSheetBody
// names. The look-up goes by the word made from the text, so changing one character asks for
// another entry.
constexpr cLabelWord kMoonEyeInterval{"ムーンフォールツイ：攻撃予兆エフェクト間隔時間"};
constexpr cLabelWord kMoonOmenWait{"ムーンフォールツイ：予兆待機時間"};
constexpr cLabelWord kRingNoticeWait{"ムーンフォールツイ：天使の輪_攻撃通知後の待機時間"};
constexpr cLabelWord kMoonsMadeWait{"ムーンフォールツイ：月_起動後の待機時間"};
constexpr cLabelWord kShotInterval{"ムーンフォールツイ：月_発射通知の間隔時間"};
constexpr cLabelWord kSinkOmenWait{"ムーンフォールツイ：月_地面ズブズブ予兆時間"};
constexpr cLabelWord kMoonfallEndWait{"ムーンフォールツイ：行動終了後の待機時間"};

// Read from the crescent's own sheet, not from the body sheet used by the entries above.
constexpr cLabelWord kCrescentEndWait{"クレッセントサイズ：行動終了後の待機時間"};

// Each head attack has a pair of waits: the first applies when the primary head still exists at
// the end of the command, the second when there is none. coHeadCommand's table joins each pair to
// its command and sheet.
constexpr cLabelWord kFlameActionAfter{"火炎放射：行動終了後の待機時間"};
constexpr cLabelWord kFlameMissing{"火炎放射：行動を行えなかった時の待機時間"};
constexpr cLabelWord kSlamActionAfter{"叩きつけ：行動終了後の待機時間"};
constexpr cLabelWord kSlamMissing{"叩きつけ：行動を行えなかった時の待機時間"};
constexpr cLabelWord kShockActionAfter{"衝撃波：行動終了後の待機時間"};
constexpr cLabelWord kShockMissing{"衝撃波：行動を行えなかった時の待機時間"};
constexpr cLabelWord kBiteActionAfter{"噛みつき：行動終了後の待機時間"};
constexpr cLabelWord kBiteMissing{"噛みつき：行動を行えなかった時の待機時間"};
constexpr cLabelWord kEnergyActionAfter{"エネルギー：行動終了後の待機時間"};
constexpr cLabelWord kEnergyMissing{"エネルギー：行動を行えなかった時の待機時間"};
constexpr cLabelWord kJavelinActionAfter{"ジャベリン：行動終了後の待機時間"};
constexpr cLabelWord kJavelinMissing{"ジャベリン：行動を行えなかった時の待機時間"};

// Accepts null so that the result of createObjSeq can be passed straight in.
void setPlayAreaClip(QorObjSeq* seq) {
    if (seq == nullptr) return;
    seq->setClipRect(getPlayAreaClipValues().data());
}

// Whether the head is there and still busy answering a request or away from stay.
bool isHeadAwayFromStay(const cEmBs11* head) { return head != nullptr && !head->isState(cEmBs11::kStateStay); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Entrance

QorCo cBs11_Base::coActInit(QorTask::QorCoArgs&) {
    // The ring belongs to the shell manager, so setupBoss has to come first. Without a manager the
    // ring is skipped and the sprite parts are still built.
    if (shellManager) {
        shellManager->createAngelRing();
        shellManager->setAngelRingShaderParam(getPlayAreaClipValues().data());
    }
    const uint32_t pass = static_cast<uint32_t>(renderPass);
    // A part is created under its key before anything else is done with it, because playing a
    // label and fetching the matrix both find the part by that key.
    setPlayAreaClip(createObjSeq(kBossOsb, pass, kPartBase));
    playObjSeq(kBase, kPartBase);
    if (QorMatrix* m = getObjSeqParams(kPartBase)) m->setTranslation(QorVec3(0.0f, -240.0f, 0.0f));
    setPlayAreaClip(createObjSeq(kBossOsb, pass, kPartBody));
    playObjSeq(kBodyStay, kPartBody);
    // The body sprite has a head node of its own. It is hidden because the head is a separate
    // part, created just below, which carries the hit boxes.
    if (QorObjSeq* body = getObjSeq(kPartBody)) {
        if (QorObjSeq::QorNode* node = body->findNode(kNodeHead)) node->visible = 0;
    }
    setPlayAreaClip(createObjSeq(kBossOsb, pass, kPartHead));
    playObjSeq(kHeadStart0, kPartHead);
    attachHitParamsToObjSeq(kPartHead);
    setPlayAreaClip(createObjSeq(kBossOsb, pass, kPartChain));
    playObjSeq(kChain, kPartChain);
    if (QorMatrix* m = getObjSeqParams(kPartChain)) m->setTranslation(QorVec3(0.0f, -240.0f, 0.0f));
    // The watch has group 96 to itself, apart from group 129, where the selector and the actions
    // keep replacing one another.
    startCo<&cBs11_Base::coCheck>(this, kGroupCheck);
    co_return;
}

// The entrance is a handshake over the battle state: wait for kStateAppear, play the entrance,
// report kStateAppeared, then wait for kStateBattle. The current kind is kKindNone before the
// entrance and kKindEntrance from its start until the selector takes over.
QorCo cBs11_Base::coActApp(QorTask::QorCoArgs&) {
    resetCurrentNextAction(cNextActionData::kKindNone);
    while (!isBattleState(kStateAppear)) co_await qorNextFrame();
    resetCurrentNextAction(cNextActionData::kKindEntrance);
    co_await qorCall<&cBs11_Base::coUpdate_HeadStart>(this);
    QorVec3 camera;
    getCameraPosition(camera);
    // Taken once from the camera's present height, 32 above camera.y - kScreenRangeY, and set
    // before the heads are created so that the value is ready by then.
    headBaseY = camera.y - kScreenRangeY + 32.0f;
    co_await qorCall<&cBs11_Base::coCreateEmRabbitHead_App>(this);
    setBattleState(kStateAppeared);
    while (!isBattleState(kStateBattle)) co_await qorNextFrame();
    // The boss's hits are switched on only when the battle starts, so they stay as they were
    // through the entrance. The selector starts after that, and from then on selector and actions
    // restart each other.
    hits().flags |= kHitActive;
    restartSelector();
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Selector

void cBs11_Base::restartSelector() {
    // Every action ends here, which is what keeps the battle going: an action that returned
    // without this call would leave no selector running. The caller may itself be in the group
    // being switched, so callers do nothing afterwards but co_return.
    switchAction<&cBs11_Base::coActStay, kGroupSelector>(this);
}

QorCo cBs11_Base::coActStay(QorTask::QorCoArgs&) {
    // Each choice gets a new record, so no head link or index is carried over from the last one.
    // It is filled in privately and becomes the current record only after selectNextAction has
    // returned true.
    cNextActionData::SPtr record(new cNextActionData());
    // This changes the previous record in place: whoever still holds it sees kKindNone and no
    // heads while the choice is being made.
    resetCurrentNextAction(cNextActionData::kKindNone);
    while (!selectNextAction(*record)) co_await qorNextFrame();
    setCurrentNextAction(record.get());
    cNextActionData* next = record.get();
    struct Action {
        int32_t kind;
        void (cBs11_Base::*start)(cNextActionData*);
    };
    using K = cNextActionData;
    // Kinds 0, 1 and 13 have no row. For example, kind 4 starts the satellite force, while kind 1
    // matches nothing, so the selector waits a frame and restarts. A new kind needs a row here or
    // it is passed over in the same way.
    static constexpr Action kActions[] = {
        {K::kKindMoonfall, &cBs11_Base::startAction<&cBs11_Base::coAct_Body_MoonfallTwi>},
        {K::kKindCrescent, &cBs11_Base::startAction<&cBs11_Base::coAct_Body_CrescentSize>},
        {K::kKindSatelliteForce, &cBs11_Base::startAction<&cBs11_Base::coAct_Body_SatelliteForce>},
        {K::kKindFlame, &cBs11_Base::startAction<&cBs11_Base::coAct_Head_FlameRadiation>},
        {K::kKindSlam, &cBs11_Base::startAction<&cBs11_Base::coAct_Head_Slam>},
        {K::kKindShockWave, &cBs11_Base::startAction<&cBs11_Base::coAct_Head_ShockWave>},
        {K::kKindBiting, &cBs11_Base::startAction<&cBs11_Base::coAct_Head_Biting>},
        {K::kKindEnergy, &cBs11_Base::startAction<&cBs11_Base::coAct_Head_Energy>},
        {K::kKindJavelin, &cBs11_Base::startAction<&cBs11_Base::coAct_Head_Javelin>},
        {K::kKindHeadApp, &cBs11_Base::startAction<&cBs11_Base::coAct_Head_App>},
        {K::kKindDeadAssault, &cBs11_Base::startAction<&cBs11_Base::coAct_Head_DeadAssault>},
    };
    for (const Action& action : kActions) {
        if (action.kind != next->kind) continue;
        (this->*action.start)(next);
        // No restart here: the action now owns the selector group and brings the selector back
        // when it ends.
        co_return;
    }
    // Nothing to do: a fresh choice in the next frame.
    co_await qorNextFrame();
    restartSelector();
    co_return;
}

// Byte i of the entry is the rate of kinds[i], so both lists must have the same order and at least
// count items. With rates 20, 30 and 50 the total is 100; a roll of 60 is not below 20 or 50 but
// is below 100, so the third kind is returned. A rate of 0 adds nothing to the sum, so its kind is
// never picked.
int32_t cBs11_Base::pickWeightedAction(const int32_t* kinds, uint32_t count, uint32_t sheetHash, uint32_t entryHash) {
    uint32_t total = 0;
    for (uint32_t i = 0; i < count; ++i) total += getParamValueByte(sheetHash, entryHash, i);
    // When all rates are 0 the sum stays 0 and no unsigned roll is below it, so the loop runs out
    // and kKindNone is returned.
    const uint32_t r = randomInt(total);
    uint32_t sum = 0;
    for (uint32_t i = 0; i < count; ++i) {
        sum += getParamValueByte(sheetHash, entryHash, i);
        if (r < sum) return kinds[i];
    }
    return cNextActionData::kKindNone;
}

// ---------------------------------------------------------------------------------------------
// Head commands

QorCo cBs11_Base::coHeadCommand(QorCoArgscoAct& args, uint32_t row) {
    // The command, the sheet and the waits after the action and without a head, by action.
    struct Row {
        int32_t command;
        // A pointer to a virtual method: calling it through this reaches the override of the
        // battle in play, so one table serves both battles.
        uint32_t (cBs11_Base::*sheet)();
        uint32_t afterWait;
        uint32_t noHeadWait;
    };
    // The position of a row is its number: the six functions below pass 0 to 5, so rows may not be
    // reordered without changing them too. Flame and slam share one sheet, shock wave and biting
    // the next, energy and javelin the third.
    static constexpr Row kRows[] = {
        {cEmBs11::kCmdFlame, &cBs11_Base::getParamSheetRabbitHeadAttack00, kFlameActionAfter.word, kFlameMissing.word},
        {cEmBs11::kCmdSlam, &cBs11_Base::getParamSheetRabbitHeadAttack00, kSlamActionAfter.word, kSlamMissing.word},
        {cEmBs11::kCmdShockWave, &cBs11_Base::getParamSheetRabbitHeadAttack01, kShockActionAfter.word, kShockMissing.word},
        {cEmBs11::kCmdBiting, &cBs11_Base::getParamSheetRabbitHeadAttack01, kBiteActionAfter.word, kBiteMissing.word},
        {cEmBs11::kCmdEnergy, &cBs11_Base::getParamSheetRabbitHeadAttack02, kEnergyActionAfter.word, kEnergyMissing.word},
        {cEmBs11::kCmdJavelin, &cBs11_Base::getParamSheetRabbitHeadAttack02, kJavelinActionAfter.word, kJavelinMissing.word},
    };
    const Row& r = kRows[row];
    const uint32_t sheet = (this->*r.sheet)();
    cNextActionData& next = *args.next;
    next.requestHeadAction(r.command);
    // The head links are weak and are looked up again every frame. If the primary head is missing
    // or disappears, isHeadBusy turns false and the loop ends instead of waiting for ever.
    while (next.isHeadBusy()) {
        // The partner's death cuts the attack short.
        if (next.isSecondaryHeadDead()) {
            // Only a secondary head that exists with its life empty leads here; a primary head
            // fighting alone finishes its attack. The loop is left at once, without waiting for
            // the head to settle, and the usual wait follows.
            next.requestHeadAction(cEmBs11::kCmdCancel);
            break;
        }
        co_await qorNextFrame();
    }
    // Decided after the loop, so a head lost in the middle of its attack gives the no-head wait,
    // just as one that was missing from the start.
    const uint32_t entry = next.primaryHead.get() != nullptr ? r.afterWait : r.noHeadWait;
    co_await qorCall<&QorWorkBase::waitProc>(this, getParamValue(sheet, entry));
    restartSelector();
    co_return;
}

// These six are not coroutines themselves; each hands back the one made by coHeadCommand for its
// row.
QorCo cBs11_Base::coAct_Head_FlameRadiation(QorCoArgscoAct& args) { return coHeadCommand(args, 0); }
QorCo cBs11_Base::coAct_Head_Slam(QorCoArgscoAct& args) { return coHeadCommand(args, 1); }
QorCo cBs11_Base::coAct_Head_ShockWave(QorCoArgscoAct& args) { return coHeadCommand(args, 2); }
QorCo cBs11_Base::coAct_Head_Biting(QorCoArgscoAct& args) { return coHeadCommand(args, 3); }
QorCo cBs11_Base::coAct_Head_Energy(QorCoArgscoAct& args) { return coHeadCommand(args, 4); }
QorCo cBs11_Base::coAct_Head_Javelin(QorCoArgscoAct& args) { return coHeadCommand(args, 5); }

QorCo cBs11_Base::coAct_Body_MoonfallTwi(QorCoArgscoAct& args) {
    // Shared holds, because the links in the record are weak and can be emptied while the heads
    // are away. The array is declared before the cleanup, which refers to it and must still find
    // it when it runs.
    cEmBs11::SPtr heads[2] = {cEmBs11::SPtr(args.next->primaryHead.get()), cEmBs11::SPtr(args.next->secondaryHead.get())};
    // Stopped before the heads were let go: they come back all the same.
    auto cleanup = co_await qorCleanup([&heads] {
        // After a normal end both entries are null and this does nothing. When the action is
        // stopped early, each head still held is called back, since otherwise it would stay away.
        for (cEmBs11::SPtr& head : heads) {
            if (head) head->requestAction(cEmBs11::kCmdTempExitEnd);
        }
    });
    const uint32_t sheet = getParamSheetBody();
    const auto wait = [this, sheet](uint32_t entry) { return qorCall<&QorWorkBase::waitProc>(this, getParamValue(sheet, entry)); };
    for (cEmBs11::SPtr& head : heads) {
        if (head) head->requestAction(cEmBs11::kCmdTempExit);
    }
    // The side is settled before the moons exist, so that the eye flashes can announce it. Without
    // a shell manager it is 0, and the timed waits below still run while the manager's steps are
    // skipped.
    const int32_t side = shellManager ? shellManager->chooseMoonfallSide() : 0;
    // Started alongside and not awaited, so the omen wait counts from the first flash rather than
    // from the end of the effect.
    startCo<&cBs11_Base::coAttackEffect_MoonEye>(this, kGroupPost, side, getParamValue(sheet, kMoonEyeInterval));
    co_await wait(kMoonOmenWait);
    if (shellManager) shellManager->startAngelRingAttack();
    co_await wait(kRingNoticeWait);
    if (shellManager) shellManager->createMoonfallTwi();
    playBs11MoonfallSounds(this);
    co_await wait(kMoonsMadeWait);
    while (shellManager && shellManager->notifyMoonfallTwiShot()) co_await wait(kShotInterval);
    while (shellManager && !shellManager->isMoonfallTwiSinking()) co_await qorNextFrame();
    // By now notifyMoonfallTwiShot has returned false and the moons report that they are sinking.
    // Every true result was followed by the shot interval, the last one included: two notices mean
    // two intervals.
    co_await wait(kSinkOmenWait);
    if (shellManager) {
        shellManager->notifyMoonfallTwiBurst();
        shellManager->stopAngelRingAttack();
    }
    while (shellManager && !shellManager->isMoonfallTwiFinished()) co_await qorNextFrame();
    for (cEmBs11::SPtr& head : heads) {
        if (head) head->requestAction(cEmBs11::kCmdTempExitEnd);
    }
    co_await wait(kMoonfallEndWait);
    // Each head is let go once it waits again, or once it is gone.
    for (;;) {
        for (cEmBs11::SPtr& head : heads) {
            // Setting the entry to null both drops the hold and takes the head out of the cleanup,
            // so it is not called back again. The selector restarts only when both entries are
            // empty.
            if (head && (head->endRequested != 0 || head->isWaitingState())) head = nullptr;
        }
        if (!heads[0] && !heads[1]) break;
        co_await qorNextFrame();
    }
    restartSelector();
    co_return;
}

QorCo cBs11_Base::coAct_Body_CrescentSize(QorCoArgscoAct&) {
    // The start and end hooks run beside the volley without being awaited. They share the selector
    // group, so a hook still running at the restart gives way along with the action.
    startCo<&cBs11_Base::coCrescentSize_SubStart>(this, kGroupSelector);
    if (shellManager) shellManager->beginCrescentSize();
    while (shellManager && shellManager->updateCrescentSize()) co_await qorNextFrame();
    startCo<&cBs11_Base::coCrescentSize_SubEnd>(this, kGroupSelector);
    co_await qorCall<&QorWorkBase::waitProc>(this, getParamValue(getParamSheetCrescentSize(), kCrescentEndWait));
    restartSelector();
    co_return;
}

QorCo cBs11_Base::coAct_Body_SatelliteForce(QorCoArgscoAct&) {
    // However it ends: the sign stops and the balls still there vanish.
    auto cleanup = co_await qorCleanup([this] {
        // The sign sound loops without end in a group of its own, so switching the selector group
        // would not silence it; it has to be stopped by name here.
        stopCoroutines(kGroupSatelliteSign);
        if (shellManager) shellManager->releaseSatelliteForce();
    });
    if (shellManager) shellManager->createSatelliteForce();
    startCo<&cBs11_Base::coPlaySound_BS11_SF_SIGN>(this, kGroupSatelliteSign);
    co_await qorCall<&cBs11_Base::coSatelliteForce_ShotWait>(this);
    stopCoroutines(kGroupSatelliteSign);
    // Set before the first updateSatelliteForceShot call. That loop runs until there is nothing
    // more to fire, and the next one until the balls are finished.
    if (shellManager && shellManager->satelliteForceInfo) shellManager->satelliteForceInfo->shotStarted = 1;
    while (shellManager && shellManager->updateSatelliteForceShot()) co_await qorNextFrame();
    while (shellManager && !shellManager->isSatelliteForceFinished()) co_await qorNextFrame();
    co_await qorCall<&cBs11_Base::coSatelliteForce_EndWait>(this);
    restartSelector();
    co_return;
}

QorCo cBs11_Base::coAct_Head_App(QorCoArgscoAct& args) {
    cNextActionData& next = *args.next;
    // Both heads are told to appear, but only the primary one is waited for; without it the action
    // goes straight to the fixed wait.
    for (cEmBs11* head : {next.primaryHead.get(), next.secondaryHead.get()}) {
        if (head != nullptr) head->requestAction(cEmBs11::kCmdApp);
    }
    while (isHeadAwayFromStay(next.primaryHead.get())) co_await qorNextFrame();
    co_await qorCall<&QorWorkBase::waitProc>(this, kHeadAppWait);
    restartSelector();
    co_return;
}

QorCo cBs11_Base::coAct_Head_DeadAssault(QorCoArgscoAct& args) {
    const cEmBs11::SPtr primary(args.next->primaryHead.get());
    const cEmBs11::SPtr secondary(args.next->secondaryHead.get());
    for (cEmBs11* head : {primary.get(), secondary.get()}) {
        if (head != nullptr) head->requestAction(cEmBs11::kCmdExit);
    }
    // The heads are held by this action; a head the tree let go counts as gone.
    const auto present = [](const cEmBs11::SPtr& head) { return head && head->endRequested == 0; };
    while (present(primary) && !primary->isState(cEmBs11::kStateStay)) co_await qorNextFrame();
    // Begun only when the primary head has settled after its exit, or is gone, and not awaited, so
    // the helper's entrance runs while the head prepares its assault.
    startCo<&cBs11_Base::coSub_Event_HelperApp>(this, kGroupSelector);
    if (present(primary)) primary->requestAction(cEmBs11::kCmdAssault);
    // Returning to stay also ends this wait, as does losing the head, so a head that never becomes
    // ready cannot hold up the event.
    while (present(primary) && !primary->isState(cEmBs11::kStateAssaultReady) &&
           !primary->isState(cEmBs11::kStateStay))
        co_await qorNextFrame();
    co_await qorCall<&cBs11_Base::coUpdate_Event_HelperSupportWait>(this);
    // Posted only after the helper's support wait has returned, so the head holds its charge until
    // then.
    if (present(primary)) primary->requestAction(cEmBs11::kCmdAssaultGo);
    while (present(primary) && !primary->isState(cEmBs11::kStateStay)) co_await qorNextFrame();
    co_await qorCall<&cBs11_Base::coUpdate_Event_CameraMove>(this);
    co_await qorCall<&QorWorkBase::waitProc>(this, kAssaultEndWait);
    restartSelector();
    co_return;
}

QorCo cBs11_Base::coAttackEffect_MoonEye(QorCoArgscoAttackEffect_MoonEye& args) {
    // Side 0 flashes the eye at x -72 first and the one at x 76 second; any other value reverses
    // the order.
    const QorVec3& first = args.side == 0 ? kMoonEyeA : kMoonEyeB;
    const QorVec3& second = args.side == 0 ? kMoonEyeB : kMoonEyeA;
    playBs11MoonEyeSounds(this);
    // Not awaited, so the interval counts from the start of this flash. The eyes use separate part
    // keys, which lets the second flash begin while the first is still playing.
    startCo<&cBs11_Base::coObjSeq_OneShot>(this, kGroupPost, kPartMoonEye0, kBossOsb, kAttackEffectR.word, first);
    co_await qorCall<&QorWorkBase::waitProc>(this, args.interval);
    playBs11MoonEyeSounds(this);
    startCo<&cBs11_Base::coObjSeq_OneShot>(this, kGroupPost, kPartMoonEye1, kBossOsb, kAttackEffectR.word, second);
    co_return;
}
