/*
 * Builds boss 05 and runs what its attacks share: the appearance, the choice of the next action,
 * the chains, the floor breaking, the shakes and the looped sounds. Control goes from coActApp to
 * coActStay and on to coSelectAction, which starts an attack; the five normal attacks switch back
 * to coActStay, while life zero makes chooseAction pick the last attack, which leads to coActDead.
 * setChainsMove makes the chains and keeps them in one list, which the freeze reactions walk and
 * removeAllChains empties when an action is cleaned up. Looping helpers are ended by setting stop
 * in their argument record.
 */
#include "game/boss/bs05/cBs05.h"

#include <cfloat>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/render/QorSScrollEng.h"
#include "engine/render/QorScroll.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/boss/bs05/cBs05Chains.h"
#include "game/boss/bs05/cBs05Parts.h"
#include "game/boss/bs05/cBs05StandLinks.h"
#include "game/boss/common/BossDispatch.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Bs05 {

namespace {

constexpr HitParam::LifeRecord kLife{96.0f, 4000};
constexpr HitParam::LifeRecord kLifeHard{144.0f, 4000};
constexpr HitParam::AttackEntry kAttack[] = {{{4.0f, 4.0f, 4.0f}, 1, 0, 6.0f}};
constexpr HitParam::DefenceEntry kDefence[] = {makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f}, 0, 0.5f, 0.0f)};
constexpr cHitWork::FreezeBox kIce[] = {{0.0f, 0.0f, 24.0f, 24.0f}};
constexpr cHitWork::FreezeSpriteEntry kFreeze{kIce, 1, 0, 0, 0, 0x01010010, 0};

struct FloorGroup {
    int32_t column;
    int32_t cells;
};
// Column offsets from the boss's own cell, and widths in cells. The groups join without gap or
// overlap and cover -14 to 14: the first ends before -14 + 5 = -9, where the second begins.
constexpr FloorGroup kFloorGroups[] = {{-14, 5}, {-9, 5}, {-4, 2}, {-2, 5}, {3, 2}, {5, 5}, {10, 5}};

constexpr cBs05::Cue kFloorBreakCue[] = {{0xc2a7b179u, 0x8002}, {0xc2a7b206u, 0x8003}, {0xc2a8fa4au, 0x8004}, {0xc2a728e1u, 0x8001}};
constexpr cBs05::Cue kRoarCue[] = {{0x1fa3776eu, 0x8002}, {0x1fa377fbu, 0x8003}, {0x1fa4c03fu, 0x8004}, {0x1fa2eed6u, 0x8001}};
constexpr cBs05::Cue kQuakeLoop[] = {{0x6b970725u, 0x8001}};
constexpr cBs05::Cue kMoveRumbleLoop[] = {{0x59a3fe2au, 0x8004}, {0x59a22cc1u, 0x8001}};

struct BreakMark {
    float distance;
    int32_t group;
};
// Must stay in ascending distance, because coSubActAppearBreakLand stops at the first mark not yet
// reached.
constexpr BreakMark kAppearMarks[] = {{100.0f, 0}, {250.0f, 2}, {400.0f, 4}, {550.0f, 6}};

// Turns a coordinate into a 16-unit cell index by truncating toward zero: 360 / 16 = 22.5 gives
// 22.
int32_t floorDiv16(float v) { return -static_cast<int32_t>(std::trunc(-v / 16.0f)); }

}  // namespace

const HitParam::LifeRecord& cBs05::lifeRecordFor(bool hard) { return hard ? kLifeHard : kLife; }

cBs05::cBs05(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) : cBsWork(0, 0, 0, 0, 0) {
    subKind = 5;
    setPosition(QorVec3(kStartX, kStartY, 0.0f));
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
    HitParam::cHitParams& params = *getHitParams();
    // The records are constants at file scope, so the pointers stored here stay valid for as long
    // as the boss lives. The record must be set before maxLife is read through it.
    params.lifeRecord = &lifeRecordFor(isHardBossDifficulty());
    params.life = params.lifeRecord->maxLife;
    params.setAttackTable(kAttack, 1);
    params.setDefenceTable(kDefence);
    // Hits stay off through the appearance; coActApp turns them on after battle state 7.
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    freezing().sprites = &kFreeze;
    freezing().spriteCount = 1;
    OffsetPoint& none = getOffsetPoint(0);
    none = {FLT_MAX, FLT_MAX, 0};
    buildMoveTables();
}

cBs05::~cBs05() {
    chains.clear();
}

// ---------------------------------------------------------------------------------------------
// Hits and the freeze

void cBs05::onFreezeStart() {
    for (const ChainSlot& c : chains) c->pauseMove();
}

void cBs05::onFreezeBlink() {
    for (const ChainSlot& c : chains)
        if (cPartsSeq::SPtr head = c->findHead()) head->setFreezeFace(1);
}

void cBs05::onFreezeEnd() {
    for (const ChainSlot& c : chains) c->resumeMove();
}

void cBs05::onDead() {
    if (!death_.take()) return;
    cBsWork::onDead();
    // No action is switched here. The attacks look at isLifeZero at points of their own, and the
    // next call of chooseAction then picks the last attack.
    hits().flags &= static_cast<uint8_t>(~kHitDamage);
    if (uint32_t* flags = cWorkLinks::gameManager().playFlags()) *flags |= kPlayFlagBossDown;
}

void cBs05::onDeadFrozen() {
    // The chains resume first, because the attacks wait on isMoveFinished and a chain left paused
    // would hold them up.
    onFreezeEnd();
    onDead();
}

// ---------------------------------------------------------------------------------------------
// Helpers

void cBs05::playCues(std::span<const Cue> cues) {
    for (const Cue& c : cues) {
        // The handle lasts for one pass only, so nothing here can stop a cue later. Lasting sounds
        // are made by repeating short cues in coLoopSound.
        SePlayer handle;
        playSe(handle, c.label, c.bank, 0.0f);
    }
}

void cBs05::vibrate(float power, float frames, const char* id) {
    requestVibration({power, frames, 1, hashName(id), kAlivePlayers});
}

QorVec3 cBs05::breakFloor(int32_t group) {
    // A group outside 0 to 6 falls back to group 0.
    const FloorGroup& g = kFloorGroups[group >= 0 && group < 7 ? group : 0];
    const QorVec3 p = getPosition();
    // At the start position y = 360 gives row 22 - 5 = 17, and x = 9288 gives column 580. Group 0
    // then clears columns 566 to 570.
    const int32_t row = floorDiv16(p.y) - 5;
    const int32_t column0 = floorDiv16(p.x);
    QorSScrollEng* scrolls = QorSScrollEng::instance();
    if (QorScroll* scroll = scrolls != nullptr ? scrolls->getScroll() : nullptr) {
        for (int32_t i = 0; i < g.cells; ++i) scroll->setChip(0, column0 + g.column + i, row, 768);
    }
    // The middle of the cleared cells. For group 0 x is 9288 - 224 + 40 - 8 = 9096, the centre of
    // column 568, and y is 360 - 80 = 280, the centre of row 17.
    const QorVec3 debris(p.x + 16.0f * static_cast<float>(g.column) + 8.0f * static_cast<float>(g.cells) - 8.0f,
                         p.y - 80.0f, p.z);
    standLinks().spawnDebris(debris);
    playCues(kFloorBreakCue);
    return debris;
}

bool cBs05::isTargetLeft() {
    cPlayerOrder order;
    cWorkLinks::players().sortPlayersByLife(order);
    // The first living player among the first two of the order decides the side; with none alive
    // the answer is false, as for a target on the right.
    for (uint32_t i = 0; i < order.count && i < 2; ++i) {
        const uint32_t player = order.player[i];
        if (cWorkLinks::players().isPlayerNotAlive(player)) continue;
        QorVec3 c;
        cWorkLinks::players().playerCenter(c, player);
        return getPosition().x > c.x;
    }
    return false;
}

int32_t cBs05::pickWeighted(const std::map<int32_t, int32_t>& weights) {
    if (weights.empty()) return -1;
    if (weights.size() == 1) return weights.begin()->first;
    int32_t total = 0;
    for (const auto& [key, w] : weights) total += w;
    // The weights are taken off the draw in key order until it is used up. With weights 7, 3 and 6
    // and a draw of 9, 9 - 7 = 2 and 2 - 3 = -1, so the second key is returned.
    int32_t r = static_cast<int32_t>(randomInt(static_cast<uint32_t>(total)));
    for (const auto& [key, w] : weights) {
        r -= w;
        if (r <= 0) return key;
    }
    return weights.rbegin()->first;
}

int32_t cBs05::chooseAction() {
    int32_t action = kActionLastAttack;
    int32_t category = kCategoryLast;
    if (!isLifeZero()) {
        // From the initial values this gives blow, blow, special, and then repeats: the run of
        // blows must reach 2 before a special, and a special is followed by a blow.
        category = (lastCategory == kCategorySpecial || categoryRun < 2) ? kCategoryBlow : kCategorySpecial;
        if (category == kCategoryBlow) {
            std::map<int32_t, int32_t> w{{kActionBlowDown, 7}, {kActionBlowDownAcross, 3}, {kActionBlowUp, 6}};
            // The two downward blows may come twice running, the upward one once. lastBlow is a
            // single value, so at most one entry goes and two are left to draw from. Specials in
            // between do not reset this run.
            if (lastBlow == kActionBlowDown && blowRun >= 2) w.erase(kActionBlowDown);
            if (lastBlow == kActionBlowDownAcross && blowRun >= 2) w.erase(kActionBlowDownAcross);
            if (lastBlow == kActionBlowUp && blowRun >= 1) w.erase(kActionBlowUp);
            action = pickWeighted(w);
            blowRun = action == lastBlow ? blowRun + 1 : 1;
            lastBlow = action;
        } else {
            std::map<int32_t, int32_t> w{{kActionSweep, 4}, {kActionTailAndBite, 4}};
            // After two sweeps only the tail and bite is left, and pickWeighted returns a lone
            // entry without drawing; the same holds the other way round.
            if (lastSpecial == kActionSweep && specialRun >= 2) w.erase(kActionSweep);
            if (lastSpecial == kActionTailAndBite && specialRun >= 2) w.erase(kActionTailAndBite);
            action = pickWeighted(w);
            specialRun = action == lastSpecial ? specialRun + 1 : 1;
            lastSpecial = action;
        }
    }
    categoryRun = category == lastCategory ? categoryRun + 1 : 1;
    lastCategory = category;
    lastAction = action;
    return action;
}

// ---------------------------------------------------------------------------------------------
// Chains

void cBs05::setChainsMove(ChainSlot& slot, int32_t index, int32_t flags, int32_t partKey, bool start) {
    // The cast turns a negative index into a huge one, so a single comparison sends every index
    // out of range to table 0.
    const MoveTable& table = moveTables[static_cast<uint32_t>(index) < kTableCount ? index : 0];
    // An empty slot gets a new chain, registered under partKey and added to the list. A filled
    // slot keeps its chain and its key, which is how an attack gives the same chain its exit move.
    if (!slot) {
        const QorVec3 at = getPosition();
        slot = ChainSlot(new cChains(&at, isHardBossDifficulty() ? 1 : 0));
        QorObjSeq* seq = createObjSeq(kOsbName, kChainRenderPass, static_cast<uint32_t>(partKey));
        attachHitParamsToObjSeq(static_cast<uint32_t>(partKey));
        slot->setupParts(seq, table.composition, partKey);
        addChild(slot.get());
        if (slot->findHead()) slot->setOwner(this);
        chains.push_back(slot);
    }
    cChains& chain = *slot;
    // Table 5 follows the sweep's neck motion, and the last point of the path, which that motion
    // steered, is dropped before the new points are set. The path must not be empty here.
    if (index == 5) chain.path.erasePoint(chain.path.pointCount() - 1);
    chain.setPoints(table, flags);
    chain.applySplashFlags(table.splashFlags);
    if (start) {
        chain.startMove(table);
        return;
    }
    // Without start the chain is halted and laid out at its rest distance, ready for
    // startChainsMove with the same index once the warning is over.
    chain.stopCoroutines(cChains::kGroupMove);
    chain.stopCoroutines(cChains::kGroupMovePoint);
    chain.stopCoroutines(cChains::kGroupMoveSpline);
    chain.stopCoroutines(cChains::kGroupUpdate);
    chain.placeParts(table.restDistance);
}

void cBs05::startChainsMove(ChainSlot& slot, int32_t index) {
    if (slot) slot->startMove(moveTables[static_cast<uint32_t>(index) < kTableCount ? index : 0]);
}

void cBs05::removeAllChains() {
    while (!chains.empty()) {
        // The local copy keeps the chain alive after it leaves the list, as it is still needed for
        // the calls below.
        ChainSlot chain = chains.front();
        chains.pop_front();
        removeObjSeq(static_cast<uint32_t>(chain->partKey));
        chain->endAllSplashes();
        chain->removeFromParent(true);
    }
}

// ---------------------------------------------------------------------------------------------
// Shared coroutines

QorTSharedPointer<cBs05::QorCoArgscoLoopSound> cBs05::startLoopSound(std::span<const Cue> sounds, float interval) {
    return startCo<&cBs05::coLoopSound>(this, kGroupAction, sounds, interval);
}

QorCo cBs05::coShakeWait(QorCoArgscoShakeWait& args) {
    QorTSharedPointer<QorCoArgscoLoopSound> loop = startLoopSound(kQuakeLoop, 28.0f);
    // The loop's record outlives the clean-up call: the local above holds it.
    QorCoArgscoLoopSound* quakeLoop = loop.get();
    // Ends the quake sound also when this coroutine is cut short, since the loop runs as a
    // coroutine of its own.
    auto cleanup = co_await qorCleanup([quakeLoop] { quakeLoop->stop = true; });
    // A fixed length needs one shake and one wait. With 0 frames a one-frame shake is renewed on
    // each pass until the caller sets stop.
    if (args.frames != 0.0f) {
        shakeCamera(args.amplitude, args.frames);
        co_await qorCall<&cBsWork::coWaitProc>(this, args.frames);
    } else {
        while (!args.stop) {
            shakeCamera(args.amplitude, 1.0f);
            co_await qorNextFrame();
        }
    }
    loop->stop = true;
    co_return;
}

QorCo cBs05::coLoopSound(QorCoArgscoLoopSound& args) {
    float timer = 0.0f;
    for (;;) {
        if (args.stop) co_return;
        if (timer <= 0.0f) {
            playCues(args.sounds);
            // Adding the interval keeps the overshoot: a timer at -0.5 with an interval of 28 goes
            // to 27.5, so the beat does not drift with the frame time.
            timer += args.interval;
        }
        timer -= getDeltaTime();
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cBs05::coSubActChainsMoveSound(QorTask::QorCoArgs&) {
    QorTSharedPointer<QorCoArgscoLoopSound> loop;
    for (;;) {
        bool moving = false;
        // One rumble serves all chains: it starts when the first begins to move and stops when
        // none does.
        for (const ChainSlot& c : chains) moving = moving || c->moving;
        if (moving && !loop) {
            loop = startLoopSound(kMoveRumbleLoop, 21.0f);
        } else if (!moving && loop) {
            loop->stop = true;
            loop = nullptr;
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cBs05::coMagmaEffectSign(QorCoArgscoMagmaEffectSign& args) {
    // A scale of 1 warns for 90 frames, or 60 on hard; a scale of 2 doubles both.
    const float t = (isHardBossDifficulty() ? 60.0f : 90.0f) * args.scale;
    vibrate(0.5f, t, "Bs05 溶岩予兆");
    co_await qorCall<&cBs05::coShakeWait>(this, 2.0f, t);
    co_return;
}

QorCo cBs05::coSubActAppearBreakLand(QorCoArgscoSubActAppearBreakLand& args) {
    uint32_t next = 0;
    while (next < std::size(kAppearMarks)) {
        // The inner loop catches marks passed within one frame: a jump from 90 to 260 breaks
        // groups 0 and 2 together. Without a lead part nothing breaks.
        while (next < std::size(kAppearMarks) && args.lead && args.lead->distance >= kAppearMarks[next].distance) {
            breakFloor(kAppearMarks[next].group);
            vibrate(1.0f, 20.0f, "Bs05 登場地面破壊");
            ++next;
        }
        if (next == std::size(kAppearMarks)) break;
        co_await qorNextFrame();
    }
    co_return;
}

// ---------------------------------------------------------------------------------------------
// The appearance, the stay and the selection

QorCo cBs05::coActApp(QorTask::QorCoArgs&) {
    ChainSlot chain;
    // Set up before any chain exists, so the chains are taken away however the action ends.
    auto cleanup = co_await qorCleanup([this] { removeAllChains(); });
    startCo<&cBs05::coSubActChainsMoveSound>(this, kGroupAction);
    vibrate(0.5f, 120.0f, "Bs05 登場前移動");
    co_await qorCall<&cBs05::coShakeWait>(this, 2.0f, 120.0f);

    setChainsMove(chain, 0, 0, 0, true);
    chain->setPartsActions({{kMaskHead, kActStay}, {kMaskBody, kActDemo}, {kMaskTail, kActDemo}});
    startCo<&cBs05::coSubActAppearBreakLand>(this, kGroupAction, chain->getLeadPart());
    // Zero frames means that this shake lasts until quake->stop is set after the move.
    QorTSharedPointer<QorCoArgscoShakeWait> quake = startCo<&cBs05::coShakeWait>(this, kGroupAction, 4.0f, 0.0f);

    while (!chain->isMoveFinished()) co_await qorNextFrame();
    quake->stop = true;
    shakeCamera(1.0f, 60.0f);

    co_await qorCall<&cBsWork::coWaitProc>(this, 120.0f);
    if (sApplication* app = sApplication::instance()) app->stopBGM(0.0f);
    chain->setPartsAction(kMaskHead, kActShout);
    playCues(kRoarCue);
    vibrate(0.5f, 120.0f, "Bs05 咆哮");
    chain->coSetSeqTimeLag(kActFire, 1.0f);

    co_await qorCall<&cBsWork::coWaitProc>(this, 6.0f);
    chain->coSetSeqTimeLag(kActStay, 1.0f);
    co_await qorCall<&cBs05::coShakeWait>(this, 4.0f, 120.0f);

    chain->setPartsAction(kMaskHead, kActStay);
    co_await qorCall<&cBsWork::coWaitProc>(this, 120.0f);
    chain->setPartsAction(kMaskAll, kActStay);
    // The boss reports that its entrance is done and then waits for state 7, which is not set in
    // this action. Until then it cannot be hit.
    setBattleState6();

    while (!isBattleState7()) co_await qorNextFrame();
    hits().flags |= kHitActive;
    setChainsMove(chain, 1, 0, 0, true);
    while (!chain->isMoveFinished()) co_await qorNextFrame();
    switchAction<&cBs05::coActStay>(this);
    co_return;
}

QorCo cBs05::coActStay(QorTask::QorCoArgs&) {
    co_await qorCall<&cBsWork::coWaitProc>(this, isHardBossDifficulty() ? 30.0f : 60.0f);
    co_await qorCall<&cBs05::coSelectAction>(this);
    co_return;
}

QorCo cBs05::coSelectAction(QorTask::QorCoArgs&) {
    // The attack of each action, with its side; the last attack, for any value out of the table,
    // takes its side from the game random generator.
    struct Start {
        // Must equal the row's place in the table; the static_assert below checks it.
        int32_t value;
        void (*start)(cBs05*);
    };
    static constexpr Start kStarts[] = {
        {kActionBlowDown, [](cBs05* self) {
             self->switchAction<&cBs05::coActBodyBlowD>(self, self->isTargetLeft() ? 1 : 0, true);
         }},
        {kActionBlowDownAcross, [](cBs05* self) {
             self->switchAction<&cBs05::coActBodyBlowD>(self, self->isTargetLeft() ? 0 : 1, false);
         }},
        {kActionBlowUp, [](cBs05* self) {
             self->switchAction<&cBs05::coActBodyBlowU>(self, self->isTargetLeft() ? 1 : 0);
         }},
        {kActionSweep, [](cBs05* self) {
             self->switchAction<&cBs05::coActSweep>(self, self->isTargetLeft() ? 1 : 0);
         }},
        {kActionTailAndBite, [](cBs05* self) {
             self->switchAction<&cBs05::coActTailAndBite>(self, self->isTargetLeft() ? 0 : 1);
         }},
        {kActionLastAttack, [](cBs05* self) {
             self->switchAction<&cBs05::coActLastAttack>(self, static_cast<int32_t>(randomInt(0) & 1u));
         }},
    };
    static_assert(BossDispatch::isIndexedByValue(kStarts), "the rows are indexed by action");
    // A value without a row falls back to the last attack.
    const Start* row = BossDispatch::rowAt(kStarts, chooseAction());
    (row != nullptr ? row : &kStarts[kActionLastAttack])->start(this);
    co_return;
}

QorCo cBs05::coActDead(QorTask::QorCoArgs&) {
    co_await qorCall<&cBsWork::coActCommonDead>(this);
    requestEnd();
    co_return;
}

}  // namespace Bs05
