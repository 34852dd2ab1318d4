/*
 * Turns engine contact records into hits between works and carries out the results: damage,
 * guarding, freezing, score and item drops. Contacts reach the struck work through onHitPairs,
 * which resolves ordinary ones at once through resolveHit and stores those of line attackers in
 * the attacker's own list until hitFirstAlongLine picks the nearest. resolveHit runs on the
 * target, asks both sides through their can... methods, then calls their on... handlers. A freeze
 * runs as a coroutine in its own group, so stopping that group is how a hit ends it early.
 */
#include "game/framework/cHitWork.h"

#include <algorithm>
#include <cmath>

#include "engine/core/QorPlatformGlobals.h"
#include "engine/render/QorObjSeq.h"
#include "game/framework/CameraHelpers.h"
#include "game/framework/EffFreezing.h"
#include "game/framework/GameRandom.h"
#include "game/framework/cGameDataLinks.h"
#include "game/framework/cGameManagerLinks.h"
#include "game/framework/cGameSlotLink.h"
#include "game/framework/cGimmickLinks.h"
#include "game/framework/cPlayerLinks.h"
#include "game/framework/cPlayerWorkLinks.h"
#include "game/framework/cWorkLinks.h"

namespace {

// These bits belong to an attack's kind. Bits 0 to 2 also index the resistance table in
// computeDamage, so guard break uses resistance[0] and freeze resistance[2]; the weakness bit lies
// outside that loop.
constexpr uint32_t kAttackKindGuardBreak = 0x1;
constexpr uint32_t kAttackKindFreeze = 0x4;
constexpr uint32_t kAttackKindWeakness = 0x8;

// These bits belong to an attack's flags, a separate word from its kind. This one lets an attack
// reach a target whose kHitDamage is off; the copied bit changes nothing in resolveHit and is only
// passed on to the handlers as attackFlag80.
constexpr uint32_t kAttackUndamageable = 0x02;
constexpr uint32_t kAttackUnguardable = 0x04;
constexpr uint32_t kAttackPiercing = 0x08;
constexpr uint32_t kAttackMissesFrozen = 0x10;
constexpr uint32_t kAttackMultiHit = 0x20;
constexpr uint32_t kAttackContactOnly = 0x40;
constexpr uint32_t kAttackCopied = 0x80;

// The plain front and back guards give way to an attack of the guard-break kind; the two All
// variants hold against it. An unguardable attack skips all four.
constexpr uint32_t kGuardFront = 0x01;
constexpr uint32_t kGuardBack = 0x02;
constexpr uint32_t kGuardFrontAll = 0x04;
constexpr uint32_t kGuardBackAll = 0x08;
constexpr uint32_t kImmuneUnlessPiercing = 0x10;
constexpr uint32_t kImmuneUnlessFreeze = 0x20;

// A combo counts on while the same source hits again within this many frames.
constexpr float kComboFrames = 15.0f;
constexpr float kFreezeUnit = 600.0f;
constexpr float kBlinkFrames = 150.0f;
constexpr float kFrozenHitDamage = 1000.0f;
constexpr int32_t kItemLayer = 18;

constexpr uint32_t kFreezeCue = 0xb8ea3adcu, kFreezeBank = 0x8003u;
constexpr uint32_t kIceBreakCue = 0xe26cc60bu, kIceBreakBank = 0x8001u;

// Gimmicks that a line passes through unless they are frozen.
constexpr uint32_t kLineTransparentGimmicks[] = {3, 10, 14, 20, 21, 24, 29, 32, 36, 37, 44};
constexpr uint32_t kFreezeCellGimmick = 50;

// Used by resolveHit when a box names an entry that does not exist. With kind and flags 0 no
// special rule applies, and computeDamage, which does its own lookup, then gives the minimum
// damage.
const HitParam::AttackEntry kNoAttack{{0.0f, 0.0f, 0.0f}, 0, 0, 0.0f};
const HitParam::DefenceEntry kNoDefence{};

// Gives null both when the block is gone and when its owner is not a cHitWork, so callers need a
// single test.
cHitWork* ownerOf(const QorTWeakPointer<QorSHitEng::QorHitParams>& block) {
    QorSHitEng::QorHitParams* params = block.get();
    return params != nullptr ? dynamic_cast<cHitWork*>(params->owner.get()) : nullptr;
}

}  // namespace

// A missing attack entry gives the minimum. A missing defence entry gives the first power times
// the attacker's scale, ignoring the combo count and the target's damage scale. The result never
// falls below the minimum, even when defence exceeds power.
float HitParam::computeDamage(const cHitParams& attacker, uint32_t a, float minimum, const cHitParams& target,
                              uint32_t d, uint32_t hitCount) {
    const AttackEntry* attack = attacker.findAttackEntry(a);
    if (attack == nullptr) return minimum;
    const DefenceEntry* defence = target.findDefenceEntry(d);
    if (defence == nullptr) return std::max(attack->power[0] * attacker.attackScale, minimum);
    // The first hit uses power[0], the second power[1], the third and later ones power[2]. A count
    // of 0 is treated as a first hit.
    const float power = attack->power[hitCount <= 1 ? 0 : hitCount == 2 ? 1 : 2];
    float m = 1.0f;
    // Resistances multiply together when an attack has several kinds. With power 30, defence 10,
    // resistance 0.5 for its one kind and both scales 1, the damage is 0.5 * (30 - 10) = 10.
    for (uint32_t bit = 0; bit < 3; ++bit) {
        if ((attack->kind & (1u << bit)) != 0) m *= defence->resistance[bit];
    }
    // The weakness factor replaces the resistances instead of multiplying them, so a resistance of
    // 0 does not cancel it.
    if ((attack->kind & kAttackKindWeakness) != 0 && defence->weakness == 1.0f) m = 1000.0f;
    return std::max(m * (power - defence->defence) * attacker.attackScale * target.damageScale, minimum);
}

HitParam::cHitParams::cHitParams(QorObject* owner) : QorSHitEng::QorHitParams(owner) {}

// ---------------------------------------------------------------------------------------------
// Hit defaults

QorCo cHitWork::coFreezingBlinkWait(QorWorkBase::QorCoArgswaitProc& args) {
    // Time is added before each wait, so a duration of 0 returns without giving up a frame.
    float elapsed = 0.0f;
    while (args.duration > elapsed) {
        elapsed += getDeltaTime();
        co_await qorNextFrame();
    }
    co_return;
}

// The exact comparison works after onDamage because that stores 0.0f itself whenever life would go
// below it.
bool cHitWork::isLifeZero() { return hitParams->life == 0.0f; }
bool cHitWork::isHurtBySpike(uint32_t) { return true; }
// resolveHit counts combos per source, not per attacker. Works that return the same source share
// one count on the target.
cHitWork* cHitWork::getAttackSource() { return this; }
int32_t cHitWork::getFrozenRenderPass() { return 14; }
// A false answer from one of the attacker's four questions skips only the attacker's own handler;
// the target still reacts to the hit.
bool cHitWork::canHitTarget(AttackInfo&) { return true; }
bool cHitWork::canHitInvincible(AttackInfo&) { return true; }
bool cHitWork::canHitGuard(AttackInfo&) { return true; }
bool cHitWork::canHitFrozen(AttackInfo&) { return true; }
// On the target's side, false from canTakeDamage, canGuard or canTakeDamageFrozen ends the hit at
// once, so no freeze starts or breaks either. canTakeDamageInvincible only decides whether its
// handler runs.
bool cHitWork::canTakeDamage(DamageInfo&) { return true; }
bool cHitWork::canTakeDamageInvincible(DamageInfo&) { return true; }
bool cHitWork::canGuard(DamageInfo&) { return true; }
bool cHitWork::canTakeDamageFrozen(DamageInfo&) { return true; }
void cHitWork::onAttackContact(AttackInfo&) {}
void cHitWork::onHitTarget(AttackInfo&) {}
void cHitWork::onHitInvincible(AttackInfo&) {}
void cHitWork::onHitGuard(AttackInfo&) {}
void cHitWork::onHitFrozen(AttackInfo&) {}

// Gimmicks and shells may have no life record and still be struck: they only keep the floor.
void cHitWork::onDamage(DamageInfo& info) {
    HitParam::cHitParams& params = *hitParams;
    const float life = params.life - info.damage;
    // The upper limit matters when damage is negative, which raises life: it then stops at the
    // record's maximum, or has no ceiling when there is no record.
    if (life < 0.0f) params.life = 0.0f;
    else params.life = params.lifeRecord != nullptr ? std::min(life, params.lifeRecord->maxLife) : life;
}

void cHitWork::onDamageInvincible(DamageInfo&) {}
void cHitWork::onGuard(DamageInfo&) {}
void cHitWork::onDamageFrozen(DamageInfo& info) { onDamage(info); }
void cHitWork::onFreezeStart() {}
void cHitWork::onFreezeBlink() {}
void cHitWork::onFreezeEnd() {}

void cHitWork::setAttackEnabled(bool enabled) {
    if (enabled) hitFlags |= kHitAttack;
    else hitFlags &= static_cast<uint8_t>(~kHitAttack);
}

void cHitWork::startFlash() {
    // Hits during a flash set the count back to 3 rather than adding to it.
    flashFrames = 3;
    seqTransform.addColor.r = 1.0f;
    seqTransform.addColor.g = 1.0f;
    seqTransform.addColor.b = 1.0f;
}


// ---------------------------------------------------------------------------------------------
// Pairs and hits

void cHitWork::standardHitCallback(QorSHitEng::QorHitParams& block, QorSHitEng::ContactMap& contacts) {
    if (auto* work = dynamic_cast<cHitWork*>(block.owner.get())) work->onHitPairs(contacts);
}

QorObjSeq* cHitWork::attachHitParamsToObjSeq(uint32_t partKey) {
    QorObjSeq* seq = getObjSeq(partKey);
    // The sequence points at the block this work holds, so contacts on the part's boxes lead back
    // to this work. Null is returned, and nothing attached, when the key has no sequence.
    if (seq != nullptr) seq->hitParams = hitParams.get();
    return seq;
}

void cHitWork::onHitPairs(QorSHitEng::ContactMap& pairs) {
    // The engine hands every record of this block; only those where this work is struck count.
    for (auto& [flags, list] : pairs) {
        for (const QorSHitEng::QorContact& pair : list) {
            if ((pair.flags & QorSHitEng::kContactTarget) == 0) continue;
            if (pair.self.get() != hitParams.get() || pair.selfBox == nullptr || pair.otherBox == nullptr) continue;
            cHitWork* attacker = ownerOf(pair.other);
            if (attacker == nullptr) continue;
            HitParam::cHitParams& attackParams = *attacker->hitParams;

            // Line contacts are stored before the hit flags and contact records are looked at, so
            // the once-per-contact rule below does not apply to them.
            if (attackParams.attackKey == kLineAttackKey) {
                // The line attacker picks its first target itself, later in its own step.
                if ((attacker->attackMask & ownGroupBits) == 0) continue;
                // A line attacker that does not fire every frame would collect for ever: only
                // this frame's and the last frame's contacts are kept.
                std::erase_if(attacker->lineContacts, [](const LineContact& old) {
                    return old.frame + 1 < applicationFrameCounter;
                });
                LineContact& line = attacker->lineContacts.emplace_back();
                line.frame = applicationFrameCounter;
                line.pair = pair;
                // The boxes are copied because the contact is resolved later, after this callback
                // has returned. The pair's links must then point at the copies, and the entry
                // links are dropped.
                line.damageBox = *pair.selfBox;
                line.attackBox = *pair.otherBox;
                line.pair.selfBox = &line.damageBox;
                line.pair.otherBox = &line.attackBox;
                line.pair.selfEntry = nullptr;
                line.pair.otherEntry = nullptr;
                continue;
            }

            if ((attacker->hitFlags & (kHitActive | kHitAttack)) != (kHitActive | kHitAttack)) continue;
            // One record per attacker, found again on later calls, remembers what this work has
            // already taken from it.
            ContactRecord* record = nullptr;
            for (ContactRecord& r : contactRecords) {
                if (r.attacker.get() == attacker) {
                    record = &r;
                    break;
                }
            }
            if (record == nullptr) {
                record = &contactRecords.emplace_back();
                record->attacker = attacker;
            }
            // Several boxes of one attacker may touch in the same pass; the first pair accepted
            // here decides the attack entry and the others are skipped while the touched flag is
            // set.
            if ((record->flags & kContactTouched) != 0) continue;
            record->flags |= kContactTouched;
            const HitParam::AttackEntry* attack = attackParams.findAttackEntry(pair.otherBox->flags & 0xfu);
            const bool multiHit = attack != nullptr && (attack->flags & kAttackMultiHit) != 0;
            // An attack without the multi-hit flag lands once for as long as the record keeps
            // kContactHit. The flag is set before resolveHit runs, so a hit that resolveHit turns
            // down is used up as well.
            if (multiHit || (record->flags & kContactHit) == 0) {
                record->flags |= kContactHit;
                // The hit may end works and drop records: the record is not touched after it.
                resolveHit(pair, 0.0f, 0.0f, 0.0f);
            }
        }
    }
}

// Runs on the struck work. Contact x and y both 0 mean that no point is given and one is worked
// out from the boxes; hitFirstAlongLine passes the point where its line enters. The early returns
// before the combo count leave no trace on either side.
void cHitWork::resolveHit(const QorSHitEng::QorContact& pair, float contactX, float contactY, float contactZ) {
    cHitWork* attacker = ownerOf(pair.other);
    HitParam::cHitParams* targetParams = pair.self.get() != nullptr ? hitParams.get() : nullptr;
    if (attacker == nullptr || targetParams == nullptr || pair.selfBox == nullptr || pair.otherBox == nullptr) return;
    cHitWork& A = *attacker;
    cHitWork& T = *this;
    HitParam::cHitParams& ap = *A.hitParams;
    HitParam::cHitParams& tp = *targetParams;
    if ((T.ownGroupBits & A.attackMask) == 0 || (A.hitFlags & kHitAttack) == 0) return;

    // Each box word packs three 4-bit fields: entry index, then sprite index (read only from the
    // damage box), then sub id. A damage word of 0x325 means defence entry 5, freeze sprite 2 and
    // sub id 3.
    const uint32_t attackWord = pair.otherBox->flags;
    const uint32_t damageWord = pair.selfBox->flags;
    const uint32_t a = attackWord & 0xfu;
    const uint32_t d = damageWord & 0xfu;
    const HitParam::AttackEntry& attack = ap.findAttackEntry(a) != nullptr ? *ap.findAttackEntry(a) : kNoAttack;
    const HitParam::DefenceEntry& defence = tp.findDefenceEntry(d) != nullptr ? *tp.findDefenceEntry(d) : kNoDefence;
    const bool frozen = T.isFrozen();

    if ((T.hitFlags & kHitDamage) == 0 && (attack.flags & kAttackUndamageable) == 0) return;
    // Immunity to non-piercing attacks lasts only while the target is not frozen; ice makes it
    // open to them.
    if (!frozen && (attack.flags & kAttackPiercing) == 0 && (defence.flags & kImmuneUnlessPiercing) != 0) return;
    if (frozen && (attack.flags & kAttackMissesFrozen) != 0) return;

    QorVec3 attackerCentre, targetCentre;
    A.getCenter(attackerCentre);
    T.getCenter(targetCentre);
    float cx = contactX, cy = contactY, cz = 0.0f;
    uint32_t side = 0;
    if (contactX == 0.0f && contactY == 0.0f) {
        const QorSHitEng::QorHitRect& D = pair.selfRect;
        const float px = pair.otherRect.centerX, py = pair.otherRect.centerY;
        const float halfW = D.width / 2.0f, halfH = D.height / 2.0f;
        // |dx| / width against |dy| / height without dividing: data can give a box no size.
        const bool horizontal = std::fabs(px - D.centerX) * D.height >= std::fabs(py - D.centerY) * D.width;
        // The axis depends on the box's proportions, not on the larger distance. For a box 40 wide
        // and 20 high with the attack 15 across and 8 up, 15 * 20 = 300 is less than 8 * 40 = 320,
        // so the hit is vertical. The box centres choose the axis, while the works' centres choose
        // which edge is struck.
        if (horizontal) {
            cx = attackerCentre.x > targetCentre.x ? D.centerX + halfW : D.centerX - halfW;
            cy = std::clamp(py, D.centerY - halfH, D.centerY + halfH);
            side = attackerCentre.x <= targetCentre.x ? 1u : 0u;
        } else {
            cx = std::clamp(px, D.centerX - halfW, D.centerX + halfW);
            cy = attackerCentre.y > targetCentre.y ? D.centerY + halfH : D.centerY - halfH;
            side = attackerCentre.y > targetCentre.y ? 0u : 2u;
        }
    } else {
        cz = contactZ;
        side = targetCentre.x <= contactX ? 1u : 0u;
    }

    // A player loses at least 1 from a computed hit; other works can be hit for 0.
    const float minimum = T.getWorkKind() == kKindPlayer ? 1.0f : 0.0f;
    AttackInfo ai;
    ai.other = &T;
    ai.attackKind = attack.kind;
    ai.hitStop = defence.hitStopFactor * attack.hitStop;
    ai.contactX = cx;
    ai.contactY = cy;
    ai.contactZ = cz;
    ai.side = side;
    ai.attackFlag80 = (attack.flags & kAttackCopied) != 0 ? 1 : 0;
    DamageInfo di;
    // The shared part is copied first, then other and boxSubId are set for each side: each info
    // names the opposite work but carries its own box's sub id.
    static_cast<HitInfo&>(di) = ai;
    di.other = &A;
    ai.boxSubId = (attackWord >> 8) & 0xfu;
    di.boxSubId = (damageWord >> 8) & 0xfu;

    if (!frozen && (defence.flags & kImmuneUnlessFreeze) != 0 && (attack.kind & kAttackKindFreeze) == 0) return;

    const cHitWork* source = A.getAttackSource();
    HitCountRecord* count = nullptr;
    for (HitCountRecord& r : T.hitCountRecords) {
        if (r.source == source) {
            count = &r;
            break;
        }
    }
    if (count == nullptr) {
        count = &T.hitCountRecords.emplace_back();
        count->source = source;
    }
    // Counted before the contact-only, invincible, frozen and guard cases, so those hits also
    // raise the combo and a later hit can start at power[1] or power[2].
    count->count += 1;
    count->timer = kComboFrames;
    const uint32_t hitCount = count->count;

    if ((attack.flags & kAttackContactOnly) != 0) {
        A.onAttackContact(ai);
        return;
    }

    if (T.isInvincible()) {
        if (A.canHitInvincible(ai)) A.onHitInvincible(ai);
        if (T.canTakeDamageInvincible(di)) T.onDamageInvincible(di);
        return;
    }

    const bool freezeAttack = (attack.kind & kAttackKindFreeze) != 0;
    const uint32_t spriteIndex = (damageWord >> 4) & 0xfu;
    // A frozen target bypasses guarding. A freeze attack does no damage and renews the ice, a boss
    // takes twice the computed damage (12 becomes 24), and anything else takes the fixed amount.
    if (frozen) {
        float damage = kFrozenHitDamage;
        if (freezeAttack) damage = 0.0f;
        else if (T.getWorkKind() == kKindBoss) damage = 2.0f * HitParam::computeDamage(ap, a, minimum, tp, d, hitCount);
        ai.damage = di.damage = damage;
        const float direction = targetCentre.x > attackerCentre.x ? 1.0f : targetCentre.x < attackerCentre.x ? -1.0f : 0.0f;
        if (A.canHitFrozen(ai)) A.onHitFrozen(ai);
        if (!T.canTakeDamageFrozen(di)) return;
        T.onDamageFrozen(di);
        if (freezeAttack) {
            // The old freeze must end before the new one starts: its cleanup restores the render
            // pass and resumes the action groups, and the new coroutine saves the current pass as
            // the one to restore.
            T.stopCoroutines(kGroupFreeze);
            T.startFreeze(d, spriteIndex);
        } else {
            SePlayer se;
            T.playSe(se, kIceBreakCue, kIceBreakBank, 0.0f);
            if ((T.hitFlags & kHitFlash) != 0) T.startFlash();
            // The ice is shattered before the group is stopped, because the freeze's cleanup
            // clears frozenBody and hitFrozenBody would then find nothing.
            T.hitFrozenBody(direction);
            T.stopCoroutines(kGroupFreeze);
        }
        return;
    }

    bool guarded = false;
    if ((attack.flags & kAttackUnguardable) == 0) {
        const QorVec3 ap3 = A.getPosition(), tp3 = T.getPosition();
        // An attacker at the same x counts as in front. With mirrorX 1, a target at 100 and an
        // attacker at 80 give -20, the back; with mirrorX -1 the same positions give the front.
        const bool front = T.mirrorX() * (ap3.x - tp3.x) >= 0.0f;
        const bool breaks = (attack.kind & kAttackKindGuardBreak) != 0;
        if (front) guarded = (defence.flags & kGuardFrontAll) != 0 || ((defence.flags & kGuardFront) != 0 && !breaks);
        else guarded = (defence.flags & kGuardBackAll) != 0 || ((defence.flags & kGuardBack) != 0 && !breaks);
    }
    if (guarded) {
        if (A.canHitGuard(ai)) A.onHitGuard(ai);
        if (!T.canGuard(di)) return;
        T.onGuard(di);
    } else {
        ai.damage = di.damage = HitParam::computeDamage(ap, a, minimum, tp, d, hitCount);
        if (A.canHitTarget(ai)) A.onHitTarget(ai);
        if (!T.canTakeDamage(di)) return;
        T.onDamage(di);
        if ((T.hitFlags & kHitFlash) != 0) T.startFlash();
        if (ai.hitStop != 0.0f) T.hitStopTimer = ai.hitStop;
    }

    // Reached by guarded hits too, so a guard stops the damage but not the freeze. Life is read
    // after the damage, so a killing blow does not freeze.
    if (T.hitParams->life > 0.0f && freezeAttack) T.startFreeze(d, spriteIndex);
}

// ---------------------------------------------------------------------------------------------
// The line attack

QorVec3& cHitWork::hitFirstAlongLine(QorVec3& out, const QorVec3& from, float fromZ, const QorVec3& to, float toZ) {
    // Works on the x axis alone: stored contacts supply the vertical overlap, and a hit point
    // keeps the start's y. Both exits empty the list, so each contact is considered by one call at
    // most. With nothing hit, out is the far end of the line.
    const float lo = std::min(from.x, to.x), hi = std::max(from.x, to.x);
    const bool rightwards = to.x >= from.x;
    const LineContact* best = nullptr;
    float bestEntry = 0.0f, bestDistance = 0.0f;
    for (const LineContact& line : lineContacts) {
        cHitWork* target = ownerOf(line.pair.self);
        if (target == nullptr || ownerOf(line.pair.other) == nullptr) continue;
        if (target->getWorkKind() == kKindGimmick && !target->isFrozen() &&
            std::find(std::begin(kLineTransparentGimmicks), std::end(kLineTransparentGimmicks), target->subKind) !=
                std::end(kLineTransparentGimmicks))
            continue;
        const QorSHitEng::QorHitRect& box = line.pair.selfRect;
        const float left = box.centerX - box.width / 2.0f, right = box.centerX + box.width / 2.0f;
        if (hi < left || lo > right) continue;
        float entry = from.x;
        // The line enters by the edge facing its start. From 0 to 100, boxes 30..50 and 60..80
        // give entries 30 and 60, so the first wins; from 100 to 0 the entries are 50 and 80, and
        // 80 wins at distance 20. A start inside a box gives distance 0.
        if (from.x < left || from.x > right) entry = rightwards ? left : right;
        // This gimmick stops the line only where a freezable cell lies near the entry point;
        // otherwise the search goes on to what is behind it.
        if (target->getWorkKind() == kKindGimmick && target->subKind == kFreezeCellGimmick &&
            !cWorkLinks::gimmicks().isFreezableCellNear(QorVec3(entry, from.y, 0.0f)))
            continue;
        const float distance = std::fabs(from.x - entry);
        if (best == nullptr || distance < bestDistance) {
            best = &line;
            bestEntry = entry;
            bestDistance = distance;
        }
    }
    if (best == nullptr) {
        lineContacts.clear();
        out = QorVec3(to.x, to.y, toZ);
        return out;
    }
    // The chosen pair outlives the list; its box links follow the copies.
    LineContact chosen = *best;
    chosen.pair.selfBox = &chosen.damageBox;
    chosen.pair.otherBox = &chosen.attackBox;
    lineContacts.clear();
    // The point is set before the hit is resolved, so the line ends here even if the target guards
    // or resolveHit turns the hit down.
    out = QorVec3(bestEntry, from.y, fromZ);
    if (cHitWork* target = ownerOf(chosen.pair.self)) target->resolveHit(chosen.pair, bestEntry, from.y, fromZ);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Freezing

void cHitWork::startFreeze(uint32_t defenceIndex, uint32_t spriteIndex) {
    // A freezeTime of 0 or less means the work cannot be frozen. The index test here is what
    // allows coActionFreezing to read freezeSprites without checking.
    const HitParam::DefenceEntry* defence = hitParams->findDefenceEntry(defenceIndex);
    if (defence == nullptr) return;
    const float time = defence->freezeTime * kFreezeUnit;
    if (time <= 0.0f || freezeSprites == nullptr || spriteIndex >= freezeSpriteCount) return;
    startCo<&cHitWork::coActionFreezing>(this, kGroupFreeze, time, spriteIndex);
}

// Freezes in two phases, the last 150 of the time being the blink: a time of 400 gives 250 and
// 150, while 100 gives 0 and 100 and goes straight to blinking. Without both labels the sprite
// steps are skipped, but the ice and the pauses remain.
QorCo cHitWork::coActionFreezing(QorCoArgscoActionFreezing& args) {
    const FreezeSpriteEntry& entry = freezeSprites[args.spriteIndex];
    const bool sprites = entry.freezeLabel != 0 && entry.blinkLabel != 0;
    QorObjSeq* seq = sprites ? getObjSeq(entry.partKey) : nullptr;
    const uint32_t renderPass = seq != nullptr ? seq->renderPass : 0;
    // The cleanup also covers a freeze that is stopped early, as resolveHit does when the ice
    // breaks. It looks the part up again instead of keeping the pointer, and it reports
    // onFreezeEnd only to a work that still has life.
    auto cleanup = co_await qorCleanup([this, &entry, sprites, renderPass] {
        setCoroutineGroupPaused(kGroupAction, false);
        setCoroutineGroupPaused(kGroupSubAction, false);
        if (sprites) {
            if (QorObjSeq* part = getObjSeq(entry.partKey)) part->setRenderPass(renderPass);
        }
        if (cWork* ice = frozenBody.get()) ice->requestEnd();
        frozenBody = QorTWeakPointer<cWork>();
        if (hitParams->life > 0.0f) onFreezeEnd();
    });

    onFreezeStart();
    SePlayer se;
    playSe(se, kFreezeCue, kFreezeBank, 0.0f);
    const float firstPhase = args.time >= kBlinkFrames ? args.time - kBlinkFrames : 0.0f;
    const float blinkPhase = args.time >= kBlinkFrames ? kBlinkFrames : args.time;
    // The work's action groups stand still during the freeze. This coroutine runs in kGroupFreeze,
    // so it does not pause itself.
    setCoroutineGroupPaused(kGroupAction, true);
    setCoroutineGroupPaused(kGroupSubAction, true);
    moveFlags &= ~(kMoveGravity | kMoveFriction);
    if (seq != nullptr) seq->setRenderPass(static_cast<uint32_t>(getFrozenRenderPass()));

    const uint32_t count = entry.freezeBoxes != nullptr ? entry.freezeBoxCount : 0;
    EffFreezing::cBody::SPtr ice(
        new EffFreezing::cBody(this, entry.freezeBoxes, count, entry.solidFlags, entry.makeSolid != 0));
    // The ice hangs below the work at its origin, so that it stays on the work wherever the
    // work's owner moves it; its solid boxes take the work's place in the layer.
    addChildWork(ice.get(), nullptr);
    frozenBody = ice.get();

    if (firstPhase > 0.0f) {
        if (sprites) playObjSeq(entry.freezeLabel, entry.partKey);
        co_await qorCall<&QorWorkBase::waitProc>(this, firstPhase);
    }
    onFreezeBlink();
    if (sprites) playObjSeq(entry.blinkLabel, entry.partKey);
    co_await qorCall<&cHitWork::coFreezingBlinkWait>(this, blinkPhase);
    co_return;
}

// Does nothing when no ice is attached.
void cHitWork::hitFrozenBody(float direction) {
    if (auto* ice = dynamic_cast<EffFreezing::cBody*>(frozenBody.get())) ice->shatter(direction);
}

// ---------------------------------------------------------------------------------------------
// Defeat

void cHitWork::addDefeatScore() {
    // Works without a life record give no score, nor does anything while no slot is current.
    const HitParam::LifeRecord* record = hitParams->lifeRecord;
    cGameSlotLink* slot = cWorkLinks::gameData().currentSlot();
    if (record == nullptr || slot == nullptr) return;
    // Slot 32 is the boss rush, which keeps no score.
    if (slot->getSlotIndex() >= 32) return;
    slot->addScore(record->score);
}

void cHitWork::dropItem(float offsetX, float offsetY) {
    QorVec3 position;
    getPlaceBelowCamera(position, *this);
    // Offsets are given for an unmirrored work and flip with it, so the item appears on the
    // matching side.
    position.x += (centerOffset.x + offsetX) * mirrorX();
    position.y += (centerOffset.y + offsetY) * mirrorY();

    uint32_t kind = 0xffffffffu;
    if (const HitParam::DropEntry* entry = hitParams->dropTable) {
        // The table ends at kind 0xffffffff or at the first chance of 0, which hides any entries
        // after it. Each entry rolls anew once those before it fail: two entries of 50 give 50%
        // and 25%, leaving 25% for no item.
        for (; entry->kind != 0xffffffffu && entry->chance != 0; ++entry) {
            if (randomInt(0) % 100u < entry->chance) {
                kind = entry->kind;
                break;
            }
        }
    } else {
        // Without a table, one roll of 0 to 15 decides. Difficulty 1 drops something in 4 of 16
        // cases and difficulty 2 in 8 of 16; for example, a roll of 2 gives kind 8 on the first
        // and kind 4 on the second. Other difficulties, or no slot, give nothing.
        const uint32_t r = randomInt(0) & 15u;
        cGameSlotLink* slot = cWorkLinks::gameData().currentSlot();
        const uint32_t difficulty = slot != nullptr ? slot->getDifficulty() : 0;
        if (difficulty == 1) {
            kind = r < 2 ? 3 : r < 4 ? 8 : 0xffffffffu;
        } else if (difficulty == 2) {
            kind = r < 2 ? 3 : r < 3 ? 4 : r < 5 ? 0 : r < 6 ? 1 : r < 8 ? 8 : 0xffffffffu;
        }
    }
    if (kind == 0xffffffffu) return;

    // With two players, kind 1 becomes an item for the character of the first player in the sorted
    // order: character 3 gives kind 49. Kind 1 stays when the order is empty, there is no slot, or
    // the character is 8 or more.
    if (kind == 1 && cWorkLinks::gameManager().playerCount() == 2) {
        cPlayerOrder order;
        cWorkLinks::players().sortPlayersByLostLife(order);
        cGameSlotLink* slot = cWorkLinks::gameData().currentSlot();
        if (order.count > 0 && slot != nullptr) {
            const uint32_t character = slot->getPlayerCharacter(order.player[0]);
            if (character < 8) kind = 46 + character;
        }
    }
    QorWorkBase* item = cWorkLinks::playerWorks().createItem(position, kind);
    if (item != nullptr) addToSceneLayer(item, kItemLayer, nullptr);
}
