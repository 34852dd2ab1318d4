/*
 * Runs boss 01 as a body with child works for its head, two neck segments and tail. The
 * constructor builds neck and head, picks life and attack tables by difficulty and leaves the boss
 * unhittable. In the fight, coActStay counts down a pause, coSetAct picks the next attack from the
 * previous one, and side coroutines keep the neck between body and head. coChkHeadState watches
 * the head: freezing it pauses the action groups, thawing resumes or restarts the attack, and
 * losing it starts the last attack. The part accessors accept a missing part, so callers need no
 * null checks.
 */
#include "game/boss/bs01/cBs01.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "game/boss/bs01/Bs01Labels.h"
#include "game/boss/bs01/cBs01Parts.h"
#include "game/boss/common/BossDispatch.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/framework/links/cWorkLinks.h"

namespace Bs01 {

namespace {

constexpr HitParam::LifeRecord kLife{128.0f, 3000};
constexpr HitParam::LifeRecord kLifeHard{196.0f, 3000};
constexpr HitParam::AttackEntry kAttack[] = {{{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f}, {{4.0f, 4.0f, 4.0f}, 1, 0, 6.0f}};
// Hard raises the first entry from 2 to 3 and leaves the second at 4.
constexpr HitParam::AttackEntry kAttackHard[] = {{{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f}, {{4.0f, 4.0f, 4.0f}, 1, 0, 6.0f}};

// The neck segments stand at these fractions of the way from the head to the neck node.
constexpr float kNeckFraction[2] = {0.381024f, 0.74517405f};
constexpr float kNeckBend = 16.0f;

constexpr cLabelWord kNeckPos{"neckpos"};
constexpr cLabelWord kLancePos{"lancepos"};
constexpr cLabelWord kShotPos{"shotpos"};

// Tuning by number: the sheet, the normal entry and the hard one (null: the same entry).
struct ParamRow {
    uint32_t sheet;
    cLabelWord normal;
    // Plain text, unlike the normal entry, which carries its word already; HardWords does the
    // hashing.
    const char* hard;
};
constexpr uint32_t kMain = Bs01Label::kSheetMain;
constexpr uint32_t kThroes = Bs01Label::kSheetDeathThroes;
// A row's index is the id that getParam takes, 0 to 20, so inserting a row shifts the later ids,
// the bound in getParam and kTailIntervalParam.
const ParamRow kParams[] = {
    {kMain, "ドラゴンブレス後待機時間", nullptr},
    {kMain, "コールサンダー後待機時間", nullptr},
    {kMain, "キラーテイルアロー後待機時間", nullptr},
    {kMain, "下段ブレスチャージ時間[通常]", "下段ブレスチャージ時間[高難度]"},
    {kMain, "上段ブレスチャージ時間[通常]", "上段ブレスチャージ時間[高難度]"},
    {kMain, "ブレスチャージ時間[凍結後]", nullptr},
    {kMain, "下段ブレス時間[通常]", "下段ブレス時間[高難度]"},
    {kMain, "上段ブレス時間[通常]", "上段ブレス時間[高難度]"},
    {kMain, "落雷予兆", nullptr},
    {kMain, "落雷", nullptr},
    {kMain, "落雷インターバル", nullptr},
    {kMain, "テイルアロー予兆[通常]", "テイルアロー予兆[高難度]"},
    {kMain, "テイルアロー予兆[凍結後]", nullptr},
    {kMain, "テイルアロー[通常]", "テイルアロー[高難度]"},
    {kMain, "テイルアローインターバル[高難度]", nullptr},  // normal reads nothing (below)
    {kThroes, "死に際落雷予兆[通常]", "死に際落雷予兆[高難度]"},
    {kThroes, "死に際落雷[通常]", "死に際落雷[高難度]"},
    {kThroes, "死に際落雷インターバル[通常]", "死に際落雷インターバル[高難度]"},
    {kThroes, "死に際落雷後待機", nullptr},
    {kThroes, "死に際突進待ち", "死に際突進待ち[高難度]"},
    {kThroes, "死に際突進加速度", "死に際突進加速度[高難度]"},
};
// The hard words, hashed once.
struct HardWords {
    uint32_t words[std::size(kParams)];
    // Rows without a hard name take over the normal word, so getParam can index this table for any
    // row without a null check.
    HardWords() {
        for (size_t k = 0; k < std::size(kParams); ++k)
            words[k] = kParams[k].hard != nullptr ? hashNameConst(kParams[k].hard) : kParams[k].normal.word;
    }
};
// Has to stay below kParams, whose rows its constructor reads.
const HardWords kHardWords;
// Must stay the index of the tail arrow interval row in kParams.
constexpr int32_t kTailIntervalParam = 14;

constexpr uint32_t kThunderWarningCue = 0x4e3496e0u;
// Pairs of cue and bank; coPlayThunderSE plays all three for a single strike.
constexpr uint32_t kThunderStrikeCues[3][2] = {{0x6230c06du, 0x8003}, {0x62303748u, 0x8001}, {0x623208b1u, 0x8004}};

}  // namespace

// Returns a reference to a constant at namespace scope, so the pointer the constructor stores in
// the hit parameters stays valid.
const HitParam::LifeRecord& cBs01::lifeRecordFor(bool hard) { return hard ? kLifeHard : kLife; }

std::span<const HitParam::AttackEntry> cBs01::attackTableFor(bool hard) {
    return hard ? std::span<const HitParam::AttackEntry>(kAttackHard) : std::span<const HitParam::AttackEntry>(kAttack);
}

cBs01::cBs01() : cBsWork(0, 0, 0, 0, 0) {
    subKind = 1;
    const QorVec3 start(kStartX, kStartY, 0.0f);
    setPosition(start);

    const bool hard = isHardBossDifficulty();
    HitParam::cHitParams& params = *getHitParams();
    params.lifeRecord = &lifeRecordFor(hard);
    params.life = params.lifeRecord->maxLife;
    const std::span<const HitParam::AttackEntry> attacks = attackTableFor(hard);
    params.setAttackTable(attacks.data(), static_cast<uint32_t>(attacks.size()));
    params.setDefenceTable(Bs01Record::kDefence);
    freezing().sprites = &Bs01Record::kHeadFreeze;
    freezing().spriteCount = 1;

    // Neck 1, neck 0, then the head: children of the body, their places relative to it.
    cBs01Neck::SPtr neck1(new cBs01Neck(this, start + QorVec3(-80.0f, 48.0f, 0.0f), 1));
    addChildWork(neck1.get(), nullptr);
    necks[1] = neck1;
    cBs01Neck::SPtr neck0(new cBs01Neck(this, start + QorVec3(-96.0f, 64.0f, 0.0f), 0));
    addChildWork(neck0.get(), nullptr);
    necks[0] = neck0;
    // This starting place is provisional: setHeadOffset near the end of the constructor moves the
    // head to (0, 128).
    cBs01Head::SPtr headPart(new cBs01Head(this, start + QorVec3(-70.0f, 112.0f, 0.0f)));
    addChildWork(headPart.get(), nullptr);
    head = headPart;

    createObjSeq(kOsbName, 14, 0);
    createObjSeq(kOsbName, 14, 1);
    createObjSeq(kOsbName, 8, 2);
    playObjSeq(Bs01Label::kStayBody, 0);
    playObjSeq(Bs01Label::kKillertailBodyBackwing, 1);
    playObjSeqEx(Bs01Label::kDemoFly, true, 2, 0.0f);
    attachHitParamsToObjSeq(0);

    movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
    visible = 1;
    movement().body = {0.0f, -0.5f, 16.0f, 48.0f, 4, 5, 0x00020000};
    movement().centerOffset = QorVec3();
    OffsetPoint& none = getOffsetPoint(0);
    // FLT_MAX serves as a placeholder until aimAtHead writes real coordinates into this point.
    none = {FLT_MAX, FLT_MAX, 0};
    movement().directionFlags = 0;
    // With this bit clear aimAtHead does nothing either, so the centre offset and the aim point
    // keep their starting values until the boss becomes hittable.
    hits().flags &= static_cast<uint8_t>(~kHitActive);

    groundFires.clear();
    // Has to follow the creation of the head, since it silently does nothing without one.
    setHeadOffset(QorVec3(0.0f, 128.0f, 0.0f));
    setObjSeqVisible(false, 0);
    setObjSeqVisible(false, 1);
    setObjSeqVisible(true, 2);
}

cBs01::~cBs01() = default;

void cBs01::onDead() {
    // Only a call that gets past take() reaches the base class's death handling.
    if (!death_.take()) return;
    cBsWork::onDead();
}

// ---------------------------------------------------------------------------------------------
// Tuning and choice

float cBs01::getParam(int32_t id) {
    // Ids outside the table fall back to row 0, so both -3 and 21 read the wait after the dragon
    // breath. Id 3 reads 160 on normal and 135 on hard with the values of the main sheet.
    if (id < 1 || id > 20) id = 0;
    const bool hard = isHardBossDifficulty();
    // Leaves before the lookup because this entry exists for hard only; its row would otherwise
    // give normal the hard value.
    if (id == kTailIntervalParam && !hard) return 0.0f;
    const ParamRow& row = kParams[id];
    return getParamValue(row.sheet, hard ? kHardWords.words[id] : row.normal.word);
}

// Normal cycles lower breath, upper breath, killer tail; hard puts call thunder between the two
// breaths. The tail and any unknown value fall to the default, which starts the cycle over with
// the lower breath.
int32_t cBs01::chooseNextAction() {
    switch (previousAction) {
        case kActionLowerBreath: return isHardBossDifficulty() ? kActionCallThunder : kActionUpperBreath;
        case kActionUpperBreath: return kActionKillerTail;
        case kActionCallThunder: return kActionUpperBreath;
        default: return kActionLowerBreath;
    }
}

// ---------------------------------------------------------------------------------------------
// Positions

QorVec3* cBs01::getLancePos(QorVec3* out) {
    QorVec3 node;
    getObjSeqNodePosition(node, kLancePos, 0);
    // The node position does not include the mirroring, so x is flipped before the body position
    // is added: with a mirrorX of -1, a node x of 20 becomes -20.
    node.x *= mirrorX();
    *out = getPosition() + node;
    return out;
}

QorVec3* cBs01::getShotPos(QorVec3* out) {
    cBs01Head* h = head.get();
    if (h == nullptr) {
        *out = getPosition();
        return out;
    }
    QorVec3 node;
    h->getObjSeqNodePosition(node, kShotPos, 0);
    // Uses the head's own mirrorX, not the body's. Body (500, 300), head offset (0, 128) and
    // mirrored node (-20, 10) add up to (480, 438).
    node.x *= h->mirrorX();
    *out = getPosition() + h->offset + node;
    return out;
}

QorVec3* cBs01::getTailShotPos(QorVec3* out) {
    if (cBs01Tail* t = tail.get()) return t->getShotPos(out);
    *out = getPosition();
    return out;
}

QorVec3* cBs01::getHeadLocalPos(QorVec3* out) {
    cBs01Head* h = head.get();
    if (h == nullptr) {
        *out = getPosition();
        return out;
    }
    *out = h->getPosition();
    out->x *= h->mirrorX();
    return out;
}

// Stays relative to the body, as the head offset does, so the neck coroutines can compare the two
// directly.
QorVec3* cBs01::getNeckRootOffset(QorVec3* out) {
    getObjSeqNodePosition(*out, kNeckPos, 0);
    out->x *= mirrorX();
    return out;
}

void cBs01::onHeadDamage(DamageInfo& info) {
    HitParam::cHitParams& params = *getHitParams();
    const float maxLife = params.lifeRecord != nullptr ? params.lifeRecord->maxLife : params.life;
    // The body's life drops with each head hit but stays within 0 and the maximum: 10 left and 15
    // damage give 0. Without a life record the current life acts as the cap, so a negative damage
    // value cannot raise it.
    params.life = std::clamp(params.life - info.damage, 0.0f, maxLife);
    if (splitWindow != 0 && info.attackFlag80 != 0) {
        // Closed before the switch, so a second hit with the flag cannot start the split attack
        // again.
        splitWindow = 0;
        switchAction<&cBs01::coActLastAttackSprit>(this);
    }
}

// ---------------------------------------------------------------------------------------------
// Parts

void cBs01::setPartsActive(bool active) {
    setHeadActive(active);
    setNeckActive(0, active);
    setNeckActive(1, active);
    setTailActive(active);
}

namespace {
// Visibility and the hit bit change together, so a part hidden this way cannot be hit. The cast
// brings the inverted mask, widened to int by ~, back to the flags' eight bits.
void setPartActive(cHitWork* part, bool active) {
    if (part == nullptr) return;
    part->visible = active ? 1 : 0;
    if (active) part->hits().flags |= cHitWork::kHitActive;
    else part->hits().flags &= static_cast<uint8_t>(~cHitWork::kHitActive);
}
}  // namespace

void cBs01::setHeadActive(bool active) { setPartActive(head.get(), active); }

// Sets the hit bit alone and leaves visibility as it is, unlike setHeadActive.
void cBs01::enableHeadDamage() {
    if (cBs01Head* h = head.get()) h->hits().flags |= kHitActive;
}

void cBs01::setHeadSway(bool on) {
    if (cBs01Head* h = head.get()) h->sway = on ? 1 : 0;
}

void cBs01::playHeadAnim(uint32_t label) {
    if (cBs01Head* h = head.get()) h->playObjSeq(label, 0);
}

void cBs01::setHeadOffset(const QorVec3& offset) {
    if (cBs01Head* h = head.get()) {
        // Kept in two places that must agree: getHeadOffset and getShotPos read the offset, while
        // getHeadPosition and getHeadLocalPos read the position.
        h->offset = offset;
        h->setPosition(offset);
    }
}

QorVec3* cBs01::getHeadOffset(QorVec3* out) {
    cBs01Head* h = head.get();
    *out = h != nullptr ? h->offset : QorVec3();
    return out;
}

QorVec3* cBs01::getHeadPosition(QorVec3* out) {
    cBs01Head* h = head.get();
    *out = h != nullptr ? h->getPosition() : QorVec3();
    return out;
}

void cBs01::setNeckActive(int32_t index, bool active) {
    if (index >= 0 && index < 2) setPartActive(necks[index].get(), active);
}

void cBs01::setNeckPosition(int32_t index, const QorVec3& position) {
    if (index < 0 || index >= 2) return;
    if (cBs01Neck* n = necks[index].get()) n->setPosition(position);
}

QorVec3* cBs01::getNeckPosition(int32_t index, QorVec3* out) {
    cBs01Neck* n = index >= 0 && index < 2 ? necks[index].get() : nullptr;
    *out = n != nullptr ? n->getPosition() : QorVec3();
    return out;
}

void cBs01::playNeckAnim(int32_t index, uint32_t label) {
    if (index < 0 || index >= 2) return;
    if (cBs01Neck* n = necks[index].get()) n->playObjSeq(label, 0);
}

uint32_t cBs01::getNeckAnim(int32_t index) {
    cBs01Neck* n = index >= 0 && index < 2 ? necks[index].get() : nullptr;
    // An absent segment reports 0; coUpdateNeckSeq may then ask for a new label, which
    // playNeckAnim ignores for the same segment.
    return n != nullptr ? n->getObjSeqLabel(0) : 0;
}

void cBs01::setTailActive(bool active) { setPartActive(tail.get(), active); }

void cBs01::commandTail(int32_t command) {
    if (cBs01Tail* t = tail.get()) t->command = command;
}

void cBs01::requestTailEnd() {
    if (cBs01Tail* t = tail.get()) t->endRequest = 1;
}

void cBs01::pauseTail() {
    if (cBs01Tail* t = tail.get()) t->pause();
}

void cBs01::resumeTail() {
    if (cBs01Tail* t = tail.get()) t->resume();
}

bool cBs01::isTailAttacking() {
    cBs01Tail* t = tail.get();
    // A missing tail counts as attacking, so a true result does not prove that a tail exists.
    return t == nullptr || t->getObjSeqLabel(0) == Bs01Label::kKillertailTail;
}

void cBs01::onHeadFrozen() {
    pauseTail();
    BossShared::setPartRate(*this, 0, 0.0f);
    BossShared::setPartRate(*this, 1, 0.0f);
    // Both breaths drop their flame flag and the tail its arrow flag. Thunder is the exception:
    // frozen at part time 30 or later the body animation runs on at rate 1, at 29 it stays
    // stopped.
    switch (currentAction) {
        case kActionUpperBreath: flameFlag = 0; break;
        case kActionCallThunder:
            // The thunder goes on once it has been called.
            if (BossShared::partTime(*this, 0) >= 30.0f) BossShared::setPartRate(*this, 0, 1.0f);
            break;
        case kActionKillerTail:
            arrowFlag = 0;
            // Set on this early return as well, because coChkHeadState would otherwise handle the
            // same freeze again in the next frame.
            frozenPause = 1;
            return;
        default: flameFlag = 0; break;
    }
    frozenPause = 1;
}

void cBs01::onHeadThawed() {
    resumeTail();
    BossShared::setPartRate(*this, 0, 1.0f);
    BossShared::setPartRate(*this, 1, 1.0f);
    // An attack simply runs on after the thaw unless its restart flag is set. Thunder has no
    // restart, and the default covers both breaths.
    switch (currentAction) {
        case kActionCallThunder: break;
        case kActionKillerTail:
            if (arrowRestart != 0) switchAction<&cBs01::coArrowReStart>(this);
            break;
        default:
            if (breathRestart != 0) switchAction<&cBs01::coBreathReStart>(this);
            break;
    }
    frozenPause = 0;
}

void cBs01::aimAtHead() {
    if ((hits().flags & kHitActive) == 0) return;
    getHeadLocalPos(&movement().centerOffset);
    OffsetPoint& aim = getOffsetPoint(0);
    aim.x = movement().centerOffset.x;
    aim.y = movement().centerOffset.y;
}

void cBs01::playSound(uint32_t cue, uint32_t bank) {
    // The handle ends with this call, so callers have no means of stopping the cue through it.
    SePlayer handle;
    playSe(handle, cue, bank, 0.0f);
}

void cBs01::vibrate(float power, float frames, uint32_t id) {
    requestVibration({power, frames, 1, id, kAlivePlayers});
}

// ---------------------------------------------------------------------------------------------
// Support coroutines

QorCo cBs01::coSetNeckRootPos(QorTask::QorCoArgs&) {
    for (;;) {
        QorVec3 root, h;
        getNeckRootOffset(&root);
        getHeadOffset(&h);
        for (int32_t i = 0; i < 2; ++i) {
            // Adding 0.5 before floor rounds to whole pixels. Head (0, 128) and root (40, 60) put
            // segment 0 at (15, 102) and segment 1 at (30, 77).
            const float t = kNeckFraction[i];
            setNeckPosition(i, QorVec3(std::floor(h.x + (root.x - h.x) * t + 0.5f),
                                       std::floor(h.y + (root.y - h.y) * t + 0.5f), root.z));
        }
        co_await qorNextFrame();
    }
    co_return;
}

// Picks level, up or down from the height of the neck root against the head, with a band of 16
// either way that counts as level. The label is compared before playing, so an animation already
// running is not restarted every frame.
QorCo cBs01::coUpdateNeckSeq(QorTask::QorCoArgs&) {
    for (;;) {
        QorVec3 root, h;
        getNeckRootOffset(&root);
        getHeadOffset(&h);
        const float d = root.y - h.y;
        uint32_t labels[2] = {Bs01Label::kNeckF, Bs01Label::kNeckB};
        if (d < -kNeckBend) {
            labels[0] = Bs01Label::kNeckFUp;
            labels[1] = Bs01Label::kNeckBUp;
        } else if (d > kNeckBend) {
            labels[0] = Bs01Label::kNeckFDown;
            labels[1] = Bs01Label::kNeckBDown;
        }
        for (int32_t i = 0; i < 2; ++i)
            if (getNeckAnim(i) != labels[i]) playNeckAnim(i, labels[i]);
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cBs01::coChkHeadState(QorTask::QorCoArgs&) {
    for (;;) {
        cBs01Head* h = head.get();
        if (h == nullptr || h->getHitParams()->life <= 0.0f) {
            // A head lost while frozen is thawed first, or the action groups would stay paused.
            // The thaw may itself restart an attack, so the switch to the last attack has to come
            // after it.
            if (frozenPause != 0) {
                setCoroutineGroupPaused(kGroupAction, false);
                setCoroutineGroupPaused(kGroupSubAction, false);
                onHeadThawed();
            }
            if (uint32_t* flags = cWorkLinks::gameManager().playFlags()) *flags |= kPlayFlagBossDown;
            switchAction<&cBs01::coActLastAttack>(this);
            co_return;
        }
        // frozenPause remembers the last handled state, so each change is acted on once and not in
        // every frame the ice lasts. The thaw branch unpauses the groups before calling
        // onHeadThawed, which may switch the action.
        if (h->isFrozen() && frozenPause == 0) {
            onHeadFrozen();
            setCoroutineGroupPaused(kGroupAction, true);
            setCoroutineGroupPaused(kGroupSubAction, true);
        } else if (!h->isFrozen() && frozenPause != 0) {
            setCoroutineGroupPaused(kGroupAction, false);
            setCoroutineGroupPaused(kGroupSubAction, false);
            onHeadThawed();
        }
        co_await qorNextFrame();
    }
    co_return;
}

// Other code raises the request flags and this loop clears them each frame, so several requests
// within one frame sound once.
QorCo cBs01::coPlayThunderSE(QorTask::QorCoArgs&) {
    for (;;) {
        if (thunderWarningRequest != 0) playSound(kThunderWarningCue, 0x8001);
        if (thunderStrikeRequest != 0)
            for (const auto& cue : kThunderStrikeCues) playSound(cue[0], cue[1]);
        thunderWarningRequest = 0;
        thunderStrikeRequest = 0;
        co_await qorNextFrame();
    }
    co_return;
}

// ---------------------------------------------------------------------------------------------
// The head move

QorCo cBs01::coActMoveHead(QorCoArgscoActMoveHead& args) {
    // Eases the head from its present offset to that offset plus delta. A time of 0 or less skips
    // the loop and puts the head on the target at once.
    QorVec3 s, r0;
    getHeadOffset(&s);
    const QorVec3 target(s.x + args.delta.x, s.y + args.delta.y, 0.0f);
    getNeckRootOffset(&r0);
    while (args.time > headMoveElapsed) {
        QorVec3 root;
        getNeckRootOffset(&root);
        const QorVec3 rd = root - r0;
        headMoveElapsed += getDeltaTime();
        const float t = headMoveElapsed / args.time;
        float value[2];
        // The start point follows the neck root's drift since the move began, and c is measured
        // from the shifted start, so t = 1 still lands on the target.
        const float b[2] = {s.x + rd.x, s.y + rd.y};
        const float c[2] = {target.x - b[0], target.y - b[1]};
        for (int k = 0; k < 2; ++k) {
            // Curve 1 starts fast and slows down: t = 0.5 has covered 0.75 of the way. Other
            // values speed up and then slow down: t = 0.25 gives 0.125, 0.5 gives 0.5 and 0.75
            // gives 0.875.
            if (args.curve == 1) {
                value[k] = b[k] - c[k] * t * (t - 2.0f);
            } else {
                const float u = 2.0f * t;
                value[k] = u < 1.0f ? b[k] + c[k] / 2.0f * u * u : b[k] - c[k] / 2.0f * ((u - 1.0f) * (u - 3.0f) - 1.0f);
            }
        }
        setHeadOffset(QorVec3(value[0], value[1], 0.0f));
        aimAtHead();
        co_await qorNextFrame();
    }
    // Elapsed time is a member and is reset only here, after the loop. The exact target is then
    // set because the last step can pass t = 1: steps of 3 in a time of 10 end at 12, or t = 1.2.
    headMoveElapsed = 0.0f;
    setHeadOffset(target);
    aimAtHead();
    co_return;
}

void cBs01::startHeadMove(float time, const QorVec3& delta, int32_t curve) {
    // Runs in the action group, so the pause that coChkHeadState sets for a frozen head holds the
    // move as well.
    currentHeadMove = startCo<&cBs01::coActMoveHead>(this, kGroupAction, time, delta, curve);
}

// Also false before the first move, when there is no coroutine to ask.
bool cBs01::isHeadMoveRunning() const { return currentHeadMove && currentHeadMove->isEnd == 0; }

// ---------------------------------------------------------------------------------------------
// The fight

QorCo cBs01::coActStay(QorTask::QorCoArgs&) {
    playObjSeq(Bs01Label::kStayBody, 0);
    playHeadAnim(Bs01Label::kStayHead);
    for (;;) {
        stayTime -= getDeltaTime();
        // A stay time of 0 or less moves on in the same frame, without a wait.
        if (stayTime <= 0.0f) {
            stayTime = 0.0f;
            co_await qorCall<&cBs01::coSetAct>(this);
            co_return;
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cBs01::coSetAct(QorTask::QorCoArgs&) {
    // The attack of each action; the breath serves both breaths and any value out of the cycle.
    struct Start {
        int32_t value;
        void (*start)(cBs01*);
    };
    static constexpr Start kStarts[] = {
        {kActionLowerBreath, [](cBs01* self) { self->switchAction<&cBs01::coActDragonBreath>(self); }},
        {kActionUpperBreath, [](cBs01* self) { self->switchAction<&cBs01::coActDragonBreath>(self); }},
        {kActionCallThunder, [](cBs01* self) { self->switchAction<&cBs01::coActCallThunder>(self); }},
        {kActionKillerTail, [](cBs01* self) { self->switchAction<&cBs01::coActKillerTailArrow>(self); }},
    };
    // Stored before the attack starts, because the freeze and thaw handlers branch on
    // currentAction.
    currentAction = chooseNextAction();
    // A value with no row gives null, and the first row's breath is started instead. The lambdas
    // capture nothing, which lets them convert to the plain function pointers of the table.
    const Start* row = BossDispatch::findRow(kStarts, currentAction);
    (row != nullptr ? row->start : kStarts[0].start)(this);
    co_return;
}

QorCo cBs01::coActDead(QorTask::QorCoArgs&) {
    co_await qorCall<&cBsWork::coActCommonDead>(this);
    // Comes after the awaited common death, so the boss stays in place until that has finished.
    requestEnd();
    co_return;
}

}  // namespace Bs01
