/*
 * Runs the boss event as a handshake over battleState: the event writes a request and waits for
 * the boss to answer with another state. coActionBossEvent takes the phases in order, from arrival
 * to the end. The camera moves in eased glides from coEaseFixCam, while two coMoveMapLayer
 * coroutines scroll the background with the shared layerSpeed, layerBase and layerScrollEnabled.
 * moveCount records the camera advances, and coChk_PlayerIsAlive compares the distance travelled
 * with it.
 */
#include "game/event/cEvBoss03.h"

#include <bit>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/render/QorSScrollEng.h"
#include "engine/render/QorSSetEng.h"
#include "engine/render/QorScroll.h"
#include "game/app/SystemData.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/boss/bs03/cBs03.h"
#include "game/boss/common/BossShared.h"
#include "game/event/EventFunctions.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/links/cGameDataLinks.h"
#include "game/framework/links/cGimmickLinks.h"
#include "game/framework/work/cHitWork.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace EventBoss {

namespace {

const QorVec3 kDefaultBossPosition(1220.0f, 150.0f, 0.0f);
constexpr uint32_t kDemoFace = 9;
constexpr uint32_t kDemoSlide = 8;
constexpr uint32_t kFaceLeft = 1;
constexpr float kSlideSpeed = 6.0f;
constexpr float kSlideDistance = 160.0f;
constexpr float kWhipBack = -208.0f;
constexpr float kWhipFrames = 104.0f / 7.0f;
constexpr float kBlockLift = 96.0f;
constexpr uint32_t kPumbleCharacter = 6;
constexpr int32_t kAllyLeave = 2;

QorScroll* stageScroll() {
    QorSScrollEng* scrolls = QorSScrollEng::instance();
    return scrolls != nullptr ? scrolls->getScroll() : nullptr;
}

bool canMoveBoss03(uint32_t player) {
    return cWorkLinks::players().isPlayerActive(player);
}

// With no current slot this gives 0xffffffff, which lies outside every range tested by the
// callers, so they fall back to their default case.
uint32_t episodeWord() {
    const cGameSlotLink* slot = cWorkLinks::gameData().currentSlot();
    return slot != nullptr ? slot->getEpisode() : 0xffffffffu;
}

void stopMusic(float fade) {
    if (sApplication* application = sApplication::instance()) application->stopBGM(fade);
}

QorVec3 cameraPosition() {
    QorVec3 out;
    getSceneCameraPosition(&out);
    return out;
}

}  // namespace

cEvBoss03::cEvBoss03() : cManager(0) { startCo<&cEvBoss03::coEventMain>(this, kInitGroup); }

cEvBoss03::~cEvBoss03() { roomBlock = nullptr; }

cManager* createEvBoss03() { return new cEvBoss03(); }

void cEvBoss03::collectOSBList(std::vector<QorKEMString>& names) {
    names.emplace_back("Bs_13.osb/Set02_01.osb");
    // Only the first costume of the mech dog has a body file; another adds no entry.
    const SystemData::cSystemData* system = SystemData::cSystemData::instance();
    // Missing system data counts as the first costume, so the body file is still listed.
    if (system == nullptr || system->params().costume[kPumbleCharacter] == 0) names.emplace_back("PlPumble.osb");
    names.emplace_back("PlPumbleInv.osb");
}

void cEvBoss03::createBoss() {
    // A boss outside a scene would never step: without the layer there is no boss.
    if (!BossShared::hasSceneLayer(kBossLayer)) return;
    QorVec3 position = kDefaultBossPosition;
    QorVec3 label;
    // The label replaces the default position only when it is found, and its depth is dropped so
    // that the boss stands at z 0.
    if (findSetLabelPosition(label, "Boss0")) position = QorVec3(label.x, label.y, 0.0f);
    const uint32_t episode = episodeWord();
    // Episodes 1 to 3 give variant 1; episode 0, anything from 4 up and a missing slot give 0.
    const int32_t variant = episode >= 1 && episode <= 3 ? 1 : 0;
    Bs03::cBs03::SPtr made(new Bs03::cBs03(&position, variant));
    QorWorkBase::addToSceneLayer(made.get(), kBossLayer, nullptr);
    boss = made;
}

// The ally appears at a fixed height, 248 to the right of the camera: with the camera at x 1000 he
// stands at 1248. The old ally is asked to end only after a new one exists, so a failed creation
// leaves him in place.
void cEvBoss03::createAssistAlly() {
    const QorVec3 camera = cameraPosition();
    const QorVec3 at(camera.x + 248.0f, 272.0f, camera.z);
    QorTSharedPointer<cWork> made(cWorkLinks::gimmicks().createBossAlly(kAllyBoss, at));
    if (!made) return;
    if (BossShared::hasSceneLayer(kBlockLayer)) QorWorkBase::addToSceneLayer(made.get(), kBlockLayer, nullptr);
    if (ally) ally->requestEnd();
    ally = made;
}

void cEvBoss03::dismissAssistAlly() {
    if (ally) cWorkLinks::gimmicks().setBossAllyRequest(*ally, kAllyLeave);
}

// roomBlock is cleared first, so every early return leaves it null, and its users test for that
// before they move or end the block.
void cEvBoss03::createRoomBlock() {
    // The block lives above the events; its row of the object-type table builds it.
    roomBlock = nullptr;
    const QorSSetEng* sets = QorSSetEng::instance();
    const ObjectTypeRecord* row = sets != nullptr ? sets->findType(kBlockTypeId) : nullptr;
    if (row == nullptr || row->factory == nullptr || !BossShared::hasSceneLayer(kBlockLayer)) return;
    QorWorkBase::SPtr made = row->factory(cameraPosition(), kBlockTypeId, 1, 0, 0, 0, 0);
    // The factory returns the general base type. An object that is not a cWork is dropped here
    // without entering the scene.
    cWork* block = dynamic_cast<cWork*>(made.get());
    if (block == nullptr) return;
    QorWorkBase::addToSceneLayer(block, kBlockLayer, nullptr);
    roomBlock = block;
}

// Replaces the layer's offset rather than adding to it, so callers pass the full value each time.
// The y offset is left alone, and a missing scroll or layer makes the call do nothing.
void cEvBoss03::setScrollLayerOffsetX(float x, uint32_t layer) {
    QorScroll* scroll = stageScroll();
    QorScroll::QorLayer* l = scroll != nullptr ? scroll->layerAt(layer) : nullptr;
    if (l == nullptr) return;
    l->scrollOffset.x = x;
    l->scrollOffset.z = 0.0f;
}

QorCo cEvBoss03::coEventMain(QorCoArgs&) {
    co_await qorCall<&cEvBoss03::coInitialize>(this);
    co_return;
}

QorCo cEvBoss03::coInitialize(QorCoArgs&) { co_return; }

// isEnd is tested again before each phase, so an end raised during one of them skips all the later
// ones, coEvent03End included. The pointers to cManager's virtual coroutines reach the overrides
// in this class.
QorCo cEvBoss03::coActionBossEvent(QorCoArgs& args) {
    if (args.isEnd == 0) co_await qorCall<&cManager::coAppear>(this);
    if (args.isEnd == 0) co_await qorCall<&cManager::coBattle>(this);
    if (args.isEnd == 0) co_await qorCall<&cManager::coLastAttack>(this);
    if (args.isEnd == 0) co_await qorCall<&cManager::coDeadDemo>(this);
    if (args.isEnd == 0) co_await qorCall<&cEvBoss03::coEvent03End>(this);
    co_return;
}

QorCo cEvBoss03::coAppear(QorCoArgs&) {
    auto cleanup = co_await qorCleanup([] { setDemoMode(false); });
    gPlayerInputBlock |= kGameFlowDemo;
    // These values are reset before the scroll coroutines start, since both of them add layerBase
    // to their offset and run only while layerScrollEnabled holds.
    layerBase = 0.0f;
    moveCount = 0;
    layerScrollEnabled = false;
    playBossBgm();
    setDemoMode(true);
    co_await qorCall<&cManager::coWaitPlStay>(this);
    co_await qorCall<&cEvBoss03::coMovePl>(this);
    co_await qorCall<&cManager::coWaitProc>(this, 30.0f);
    pushPlayersDemoCommand(makeDemoCommand(kDemoFace, kFaceLeft), kAllPlayers, false);
    co_await qorCall<&cManager::coWaitProc>(this, 12.0f);
    co_await qorCall<&cManager::coWaitDemoCommandPlayer>(this);
    if (cTaskCamera* camera = getCurrentSceneCamera()) camera->clearFixedPoint();
    battleState = kStateAppear;

    while (battleState != kStateArrived) co_await qorNextFrame();
    // Layer 3 leaves its wrapping loop when the battle is over. Layer 4 is given -1 instead, so
    // the end of the battle does not stop it; clearing layerScrollEnabled does.
    startCo<&cEvBoss03::coMoveMapLayer>(this, kLayerGroup, 3, int32_t(kStateBattleOver));
    startCo<&cEvBoss03::coMoveMapLayer>(this, kLayerGroup, 4, -1);
    if (QorScroll* scroll = stageScroll()) {
        static const uint32_t kEpisodeSequences[4] = {hashName("LakeMoonEP01"), hashName("LakeMoonEP02"),
                                                      hashName("LakeMoonEP03"), hashName("LakeMoonEP04")};
        const uint32_t episode = episodeWord();
        // Episode 2 picks LakeMoonEP03, for example; anything above 3, the missing slot's value
        // included, picks the first entry.
        scroll->playSequence(kEpisodeSequences[episode <= 3 ? episode : 0]);
        scroll->playSequence(hashName("wheel"));
    }
    cPlWork::DemoCommand slide;
    slide.kind = kDemoSlide;
    slide.words[0] = int32_t(kFaceLeft);
    // The command's words are integers, so the float's bits are stored unchanged: 6.0f goes in as
    // 0x40c00000, where a plain conversion would store 6.
    slide.words[1] = std::bit_cast<int32_t>(kSlideSpeed);
    slide.words[2] = std::bit_cast<int32_t>(kSlideDistance);
    slide.words[3] = 0;
    pushPlayersDemoCommand(slide, kAllPlayers, false);
    co_await qorCall<&cEvBoss03::coBeginCam>(this);

    // The block is placed at the camera's position, so it is made only after coBeginCam has
    // brought the camera to rest.
    createRoomBlock();
    if (cWork* block = roomBlock.get()) {
        const QorVec3 p = block->getPosition();
        block->setPosition(QorVec3(p.x, p.y + kBlockLift, p.z));
    }
    co_await qorCall<&cManager::coWaitProc>(this, 30.0f);
    co_await qorCall<&cManager::coStayActionPlayer>(this, true);
    co_await qorCall<&cManager::coWaitProc>(this, 60.0f);
    battleState = kStateAdvance;
    while (battleState != kStateArrived) co_await qorNextFrame();
    stopMusic(30.0f);
    while (battleState != kStateAppeared) co_await qorNextFrame();
    co_await qorCall<&cManager::coOpenBossGauge>(this);
    playBgmByIndex(kBattleMusic);
    // Clears only this event's bit, so input blocked for another reason stays blocked.
    gPlayerInputBlock &= ~kGameFlowDemo;
    co_return;
}

QorCo cEvBoss03::coMovePl(QorCoArgs&) {
    for (uint32_t player : {0u, 1u}) {
        if (!canMoveBoss03(player)) continue;
        if (cPlWork* body = getEventPlayerBody(player)) body->postRequest(1.0f, kWalkFrames);
    }
    // The wait is as long as the frame count given to the walks, and it runs in full even when no
    // player can move.
    co_await qorCall<&cManager::coWaitProc>(this, kWalkFrames);
    co_return;
}

QorCo cEvBoss03::coBeginCam(QorCoArgs&) {
    float accumulator = 0.0f;
    // The glide runs as a coroutine of its own so that this one can follow its progress each
    // frame. It writes through a pointer to the local accumulator, so this coroutine must not
    // leave before the glide has ended.
    auto whip = startCo<&cEvBoss03::coEaseFixCam>(this, kInitGroup, &accumulator, kWhipBack, kWhipFrames, true);
    while (whip->isEnd == 0) {
        // Both values are negative, so the ratio is positive and grows with the glide: at -104 of
        // -208 the layers move at half of kLayerSpeed.
        layerSpeed = accumulator / kWhipBack * kLayerSpeed;
        co_await qorNextFrame();
    }
    // The accumulator is a frame by frame sum and need not end at exactly kWhipBack, so the full
    // speed is set outright.
    layerSpeed = kLayerSpeed;
    co_await qorCall<&cManager::coWaitProc>(this, 12.0f);
    QorVec3 arrive;
    getSetLabelPosition(arrive, "Bs03Arrive0");
    // The way to the point 80 past the label is split into two equal glides, one speeding up and
    // one slowing down. With the camera at 1000 and the label at 1320, each covers 200.
    const float half = (arrive.x + 80.0f - cameraPosition().x) * 0.5f;
    co_await qorCall<&cEvBoss03::coEaseFixCam>(this, &accumulator, half, 90.0f, false);
    co_await qorCall<&cEvBoss03::coEaseFixCam>(this, &accumulator, half, 100.0f, true);
    // The shift is the same length at which coMoveMapLayer wraps its offset.
    layerBase -= kLayerWrap;
    co_return;
}

QorCo cEvBoss03::coEaseFixCam(QorCoArgscoEaseFixCam& args) {
    const float d = args.distance;
    const float t = args.duration;
    // A glide of no time jumps at once rather than dividing by it.
    float v = t > 0.0f && args.decelerate ? 2.0f * d / t : 0.0f;
    // Constant acceleration that covers d in t. For d 100 and t 10, speeding up goes from 0 to 20
    // with a of 2, and slowing down goes from 20 to 0 with a of -2; both average 10 over 10.
    const float a = t > 0.0f ? (args.decelerate ? -2.0f * d / (t * t) : 2.0f * d / (t * t)) : 0.0f;
    // The end point is fixed before the first step, so the final assignment lands on it exactly,
    // however far the last frame overshot.
    const float target = cameraPosition().x + d;
    float elapsed = 0.0f;
    while (elapsed < t) {
        const float dt = getSceneFrameStep();
        if (args.accumulator != nullptr) *args.accumulator += dt * v;
        // The camera is read afresh each frame, so changes to its y and z during the glide are
        // kept.
        const QorVec3 c = cameraPosition();
        if (cTaskCamera* camera = getCurrentSceneCamera())
            camera->params().focusPoint = QorVec3(c.x + dt * v + 0.5f * a * dt * dt, c.y, c.z);
        v += a * dt;
        elapsed += dt;
        co_await qorNextFrame();
    }
    const QorVec3 c = cameraPosition();
    if (cTaskCamera* camera = getCurrentSceneCamera()) camera->params().focusPoint = QorVec3(target, c.y, c.z);
    co_return;
}

QorCo cEvBoss03::coMoveMapLayer(QorCoArgscoMoveMapLayer& args) {
    layerScrollEnabled = true;
    float x = 0.0f;
    const uint32_t layer = static_cast<uint32_t>(args.layer);
    while (battleState != args.stopState && layerScrollEnabled) {
        x += getSceneFrameStep() * layerSpeed;
        // One subtraction is enough as long as a single frame moves less than kLayerWrap.
        if (x >= kLayerWrap) x -= kLayerWrap;
        setScrollLayerOffsetX(layerBase + x, layer);
        co_await qorNextFrame();
    }
    // After the stop state the layer runs on without wrapping until it reaches kLayerRunOut, so it
    // does not halt in mid-pattern. Clearing layerScrollEnabled skips this as well.
    while (x < kLayerRunOut && layerScrollEnabled) {
        x += getSceneFrameStep() * layerSpeed;
        setScrollLayerOffsetX(layerBase + x, layer);
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cEvBoss03::coBattle(QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] { started = true; });
    startCo<&cEvBoss03::coChk_PlayerIsAlive>(this, kWatchGroup);
    setDemoMode(false);
    started = false;
    battleState = kStateBattle;
    // Only two states are acted on here: kStateBattleOver ends the battle and kStateAdvance moves
    // the camera on. Any other state just costs a frame.
    for (;;) {
        if (battleState == kStateBattleOver) break;
        if (battleState == kStateAdvance) co_await qorCall<&cEvBoss03::coMoveCam>(this);
        else co_await qorNextFrame();
    }
    co_return;
}

QorCo cEvBoss03::coMoveCam(QorCoArgs&) {
    // coBattle calls this again for as long as the state is kStateAdvance. Putting kStateBattle
    // back on the way out is what turns one request into one advance.
    auto cleanup = co_await qorCleanup([this] { battleState = kStateBattle; });
    if (cWork* block = roomBlock.get()) {
        const QorVec3 p = block->getPosition();
        // The block jumps the whole advance at once, and the camera then follows in two halves.
        block->setPosition(QorVec3(p.x + kAdvance, p.y, p.z));
    }
    float accumulator = 0.0f;
    const float half = kAdvance * 0.5f;
    // Counted before the glide starts, so the limit in coChk_PlayerIsAlive already allows for the
    // distance about to be covered.
    ++moveCount;
    co_await qorCall<&cEvBoss03::coEaseFixCam>(this, &accumulator, half, 90.0f, false);
    co_await qorCall<&cEvBoss03::coEaseFixCam>(this, &accumulator, half, 100.0f, true);
    // The layers are pulled back by one wrap length on every second advance: the 2nd, the 4th and
    // so on.
    if (moveCount % 2 == 0) layerBase -= kLayerWrap;
    co_return;
}

// Despite the name, this watches the camera. After two advances it may be up to 2 * kAdvance +
// kWatchMargin from where the battle began; at that distance or beyond, the layer scrolling is
// shut down.
QorCo cEvBoss03::coChk_PlayerIsAlive(QorCoArgs&) {
    const QorVec3 start = cameraPosition();
    for (;;) {
        const QorVec3 d = cameraPosition() - start;
        const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        if (distance >= float(moveCount) * kAdvance + kWatchMargin) {
            // The scroll coroutines are stopped first, as they would otherwise write their own
            // offsets over the zeros.
            stopCoroutines(kLayerGroup);
            setScrollLayerOffsetX(0.0f, 3);
            setScrollLayerOffsetX(0.0f, 4);
            co_return;
        }
        if (battleState == kStateBattleOver) co_return;
        co_await qorNextFrame();
    }
}

QorCo cEvBoss03::coLastAttack(QorCoArgs&) {
    co_await qorCall<&cManager::coWaitProc>(this, 240.0f);
    battleState = kStateIdle;
    // Either finish may return while the boss's death is still to come, so the state is awaited
    // separately below. Input is blocked only once the players have landed.
    if (useAllyAssist()) co_await qorCall<&cManager::coLastAttackAllyAssist>(this);
    else co_await qorCall<&cManager::coLastAttackDefault>(this);
    while (battleState != kStateDead) co_await qorNextFrame();
    while (!arePlayersLanded()) co_await qorNextFrame();
    gPlayerInputBlock |= kGameFlowDemo;
    co_return;
}

bool cEvBoss03::isLastAttackOver() const {
    // The machine may report its death in the step right after the end of its last attack, so
    // the end is also seen when only the death is left to see.
    return battleState == kStateLastAttackEnd || battleState == kStateDead;
}

QorCo cEvBoss03::coLastAttackDefault(QorCoArgs&) {
    // The first wait ends on any change of state, which is the boss taking up the request; the
    // music is cut at that moment.
    battleState = kStateDefaultFinish;
    while (battleState == kStateDefaultFinish) co_await qorNextFrame();
    stopMusic(0.0f);
    while (!isLastAttackOver()) co_await qorNextFrame();
    co_return;
}

QorCo cEvBoss03::coLastAttackAllyAssist(QorCoArgs&) {
    while (battleState != kStateLastAttack) co_await qorNextFrame();
    createAssistAlly();
    // Written only after the ally has been created, so whoever waits for this state finds him
    // already there.
    battleState = kStateAllyCreated;
    // Far off screen the machine may end its last attack in the step it asks for the steam.
    while (battleState != kStateAllyAttack && !isLastAttackOver()) co_await qorNextFrame();
    stopMusic(30.0f);
    while (!isLastAttackOver()) co_await qorNextFrame();
    stopMusic(0.0f);
    co_return;
}

QorCo cEvBoss03::coDeadDemo(QorCoArgs&) {
    // The layers keep scrolling through the death scene; leaving this coroutine is what lets their
    // loops end.
    auto cleanup = co_await qorCleanup([this] { layerScrollEnabled = false; });
    co_await qorCall<&cManager::coCloseBossGauge>(this);
    co_await qorCall<&cManager::coCommonDeadDemo>(this);
    co_return;
}

QorCo cEvBoss03::coEvent03End(QorCoArgs&) {
    layerScrollEnabled = false;
    // The block may never have been built or may already be gone, so the reference is tested
    // first.
    if (cWork* block = roomBlock.get()) block->requestEnd();
    co_return;
}

}  // namespace EventBoss
