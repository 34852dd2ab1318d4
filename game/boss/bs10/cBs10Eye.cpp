/*
 * Runs one eye through a chain of action coroutines: open, idle, shoot, die, vanish. Each
 * switchAction replaces the running one, so an order can cut an action short and the next one has
 * to repair what was left undone. Hits stay off until the opening has played out and go off again
 * at death. The body is held through a weak pointer, and the eye's death is reported there once,
 * if the body still exists.
 */
#include "game/boss/bs10/cBs10Eye.h"

#include <algorithm>

#include "game/boss/bs10/cEshBs10.h"
#include "game/boss/cLabelWord.h"
#include "game/boss/common/BossShared.h"

namespace Bs10 {

namespace {

constexpr HitParam::LifeRecord kEyeLifeRecord{cBs10Eye::kLife, 0};
const HitParam::DefenceEntry kDefence[] = {makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f, 1.0f}, 0, 0.5f, 0.0f)};
constexpr cHitWork::FreezeBox kIce[] = {{0.0f, 0.0f, 24.0f, 24.0f}};
constexpr cHitWork::FreezeSpriteEntry kFreeze{kIce, 1, cBs10Eye::kPartEye, cLabelWord("eye_frozen"),
                                              cLabelWord("eye_frozen1"), 0x01010010u, 0};

constexpr cLabelWord kEyeStart{"eye_start"};
constexpr cLabelWord kEyeStay{"eye_stay"};
constexpr cLabelWord kEyeShotOmen{"eye_shot_omen"};
constexpr cLabelWord kEyeShot{"eye_shot"};
constexpr cLabelWord kEyeDead{"eye_dead"};
constexpr cLabelWord kEyeDeadEnd{"eye_dead_end"};
constexpr cLabelWord kHoleStart{"warmhole_start"};
constexpr cLabelWord kHoleStay{"warmhole_stay"};
constexpr cLabelWord kHoleEnd{"warmhole_end"};
// A freezing attack: its power alone counts on a frozen eye.
constexpr uint32_t kFreezingAttack = 4;
constexpr float kShatter = 1000.0f;

void playCueEye(cWork& work, uint32_t cue, uint32_t bank) {
    cWork::SePlayer dropped;
    work.playSe(dropped, cue, bank, 0.0f);
}

// A part without a player counts as ended, so a wait on it cannot hang.
bool partEnded(const cWork& work, uint32_t part) {
    const QorObjSeq::QorPlayer* player = work.getObjSeqPlayer(part);
    return player == nullptr || !work.isObjSeqPlaying(part);
}

}  // namespace

cBs10Eye::cBs10Eye(const QorVec3& pos, uint8_t index) : cBs10(pos, index) {
    createObjSeq(cEshBs10::kOsbName, 16, kPartEye);
    // The wormhole keeps its own colours: the eye's hit flash and frozen tint stay on the eye.
    if (QorObjSeq* hole = createObjSeq(cEshBs10::kOsbName, 8, kPartWormhole))
        hole->inheritFlags &= static_cast<uint16_t>(~(QorObjParams::kInheritModColor | QorObjParams::kInheritAddColor));
    HitParam::cHitParams& hit = *getHitParams();
    hit.lifeRecord = &kEyeLifeRecord;
    hit.life = kLife;
    hit.setDefenceTable(kDefence);
    freezing().sprites = &kFreeze;
    freezing().spriteCount = 1;
    attachHitParamsToObjSeq(kPartEye);
    hits().flags &= static_cast<uint8_t>(~(kHitActive | kHitAttack));
}

cBs10Eye::~cBs10Eye() { owner = nullptr; }

// Without the freezing bit a hit weighs kShatter, far above a full life of 48, and kills at once.
// From full life a freezing hit of 10 leaves 38; another kind gives 48 - 1000, held at 0. The
// upper bound keeps a negative damage from lifting the life past the record's maximum.
void cBs10Eye::onDamageFrozen(DamageInfo& info) {
    const float damage = (info.attackKind & kFreezingAttack) != 0 ? info.damage : kShatter;
    HitParam::cHitParams& hit = *getHitParams();
    hit.life = std::min(std::max(hit.life - damage, 0.0f), hit.lifeRecord->maxLife);
    if (hit.life <= 0.0f) onDeadFrozen();
}

void cBs10Eye::onFreezeEnd() { playObjSeq(kEyeStay, kPartEye); }

// The eye is marked as counted even when the body is gone. The action switch sits outside the
// check, so a repeated call restarts the death without raising the count.
void cBs10Eye::onDead() {
    // The hit path answers every hit at an empty life: an eye counts once.
    if (!counted) {
        counted = true;
        if (cBs10Body* body = owner.get()) ++body->deadEyeCount;
    }
    switchAction<&cBs10Eye::coActDead>(this);
}

void cBs10Eye::startActShot() {
    // The dying flag falls when coActDead is left, so an eye that has finished dying takes shot
    // orders again; coActShot tests the life for that reason.
    if (isFrozen() || (eyeFlags & kFlagDying) != 0) return;
    switchAction<&cBs10Eye::coActShot>(this);
}

void cBs10Eye::startActDisappear() {
    switchAction<&cBs10Eye::coActDisappear>(this);
    eyeFlags |= kFlagDisappearing;
}

// Waits on the part named by waitedPart_, which must be set before the call. The first frame is
// waited unconditionally, so an animation started just before the call is not judged in the frame
// it was requested.
QorCo cBs10Eye::coWaitPartEnd(QorTask::QorCoArgs&) {
    co_await qorNextFrame();
    while (!partEnded(*this, waitedPart_)) co_await qorNextFrame();
    co_return;
}

QorCo cBs10Eye::coActMain(QorTask::QorCoArgs&) {
    playCueEye(*this, 0xa9761639u, 0x8002);
    playCueEye(*this, 0xa97616c6u, 0x8003);
    playObjSeq(kEyeStart, kPartEye);
    playObjSeq(kHoleStart, kPartWormhole);
    // Both openings run side by side. The hole is waited for first, so an eye that is ready sooner
    // still reaches its stay after the hole does.
    waitedPart_ = kPartWormhole;
    co_await qorCall<&cBs10Eye::coWaitPartEnd>(this);
    playObjSeq(kHoleStay, kPartWormhole);
    while (!partEnded(*this, kPartEye)) co_await qorNextFrame();
    playObjSeq(kEyeStay, kPartEye);
    hits().flags |= kHitActive;
    switchAction<&cBs10Eye::coActStay>(this);
    co_return;
}

QorCo cBs10Eye::coActStay(QorTask::QorCoArgs&) { co_return; }

QorCo cBs10Eye::coActShot(QorTask::QorCoArgs&) {
    // An order that cuts the opening short would leave a living eye out of hits for good.
    if (getHitParams()->life > 0.0f) hits().flags |= kHitActive;
    // A shot can cut coActMain while the hole is still opening; the stay animation that action
    // would have started is started here instead.
    if (getObjSeqLabel(kPartWormhole) == kHoleStart.word) playObjSeq(kHoleStay, kPartWormhole);
    playCueEye(*this, 0xb45b0053u, 0x8003);
    playObjSeq(kEyeShotOmen, kPartEye);
    waitedPart_ = kPartEye;
    co_await qorCall<&cBs10Eye::coWaitPartEnd>(this);
    co_await qorCall<&QorWorkBase::waitProc>(this, 60.0f);
    // Position and angle are read after the omen, so a change made during the warning still
    // counts.
    createEshBs10(this, cEshBs10::kHoming, 0, getPosition(), shotAngle);
    playObjSeq(kEyeShot, kPartEye);
    playCueEye(*this, 0x781539c3u, 0x8001);
    co_await qorCall<&cBs10Eye::coWaitPartEnd>(this);
    playObjSeq(getHitParams()->life <= 0.0f ? kEyeDead : kEyeStay, kPartEye);
    co_return;
}

QorCo cBs10Eye::coActDead(QorTask::QorCoArgs&) {
    cBs10Eye* self = this;
    auto cleanup = co_await qorCleanup([self] { self->eyeFlags &= ~kFlagDying; });
    eyeFlags |= kFlagDying;
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    clearOffsetPoint();
    playObjSeq(kEyeDead, kPartEye);
    playCueEye(*this, 0x17b05042u, 0x8004);
    playCueEye(*this, 0x17ae7ed9u, 0x8001);
    co_await qorNextFrame();
    {
        const QorObjSeq::QorPlayer* player = getObjSeqPlayer(kPartEye);
        // Read one frame after the start: a length of 40 at time 1 leaves 39 to wait, and a
        // missing player leaves 0. No end is requested afterwards, so the dead eye remains until
        // startActDisappear.
        const float remaining = player != nullptr ? player->length - player->time : 0.0f;
        co_await qorCall<&QorWorkBase::waitProc>(this, remaining);
    }
    co_return;
}

QorCo cBs10Eye::coActDisappear(QorTask::QorCoArgs&) {
    cBs10Eye* self = this;
    auto cleanup = co_await qorCleanup([self] { self->requestEnd(); });
    playObjSeq(kHoleEnd, kPartWormhole);
    playObjSeq(kEyeDeadEnd, kPartEye);
    playCueEye(*this, 0x999213c6u, 0x8004);
    playCueEye(*this, 0x9990425du, 0x8001);
    co_await qorNextFrame();
    {
        const QorObjSeq::QorPlayer* player = getObjSeqPlayer(kPartEye);
        const float remaining = player != nullptr ? player->length - player->time : 0.0f;
        co_await qorCall<&QorWorkBase::waitProc>(this, remaining);
    }
    co_return;
}

cBs10Eye::SPtr createBs10Eye(cBs10Body* body, uint8_t index, float angle, float dx, float dy) {
    const QorVec3 at = body != nullptr ? body->getPosition() : QorVec3();
    cBs10Eye::SPtr eye(new cBs10Eye(QorVec3(at.x + dx, at.y + dy, at.z), index));
    eye->shotAngle = angle;
    if (body == nullptr) return eye;
    eye->owner = QorTWeakPointer<cBs10Body>(body);
    // It keeps the place it was given when the body rises.
    QorObjParams* parent = body->QorObjParams::parent;
    // The body owns the eye as a child work, while its place hangs from the body's own parent, the
    // space the position was taken in. A body without a parent carries the eye itself.
    body->addChildWork(eye.get(), parent != nullptr ? parent : static_cast<QorObjParams*>(body));
    return eye;
}

}  // namespace Bs10
