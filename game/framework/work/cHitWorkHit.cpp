/*
 * Resolves one contact between an attack box and a damage box: whether it counts, where it lies,
 * what it costs and which hooks of the two works are called. The constructor looks up both table
 * entries from the boxes' flag words. The contact must be placed and the combo counted before
 * delivery, because delivery hands out the filled records and the damage depends on the hit
 * number. Delivery then takes exactly one course: bare contact, invincible, frozen, guarded or
 * damaged. Where both sides are asked, the attacker comes first, and its refusal does not stop the
 * target from being asked.
 */
#include "game/framework/work/cHitWorkHit.h"

#include <algorithm>
#include <cmath>

#include "game/framework/work/cWork.h"

namespace {

using HitWorkHitAttack = HitParam::AttackEntry;
using HitWorkHitDefence = HitParam::DefenceEntry;

// A blow on a frozen work shatters the ice whatever the life; a frozen boss takes twice the
// blow's damage instead.
constexpr float kHitWorkHitFrozenDamage = 1000.0f;
constexpr float kHitWorkHitFrozenBossFactor = 2.0f;
// A defence whose weakness is 1.0 is weak to the weakness kind, and takes this many times the
// damage from it: more than any life, so that the weakness fells at once.
constexpr float kHitWorkHitWeak = 1.0f;
constexpr float kHitWorkHitWeaknessFactor = 1000.0f;
// A hit on the player takes at least one point of life; others may take none.
constexpr float kHitWorkHitPlayerMinimum = 1.0f;
// The contact side is the direction flags of the effects shown at the contact: as they are (0),
// mirrored in x (1) or mirrored in y (2).
constexpr uint32_t kHitWorkHitSideAsIs = 0;
constexpr uint32_t kHitWorkHitSideMirrorX = 1;
constexpr uint32_t kHitWorkHitSideMirrorY = 2;

constexpr uint32_t kHitWorkHitIceBreakCue = 0xe26cc60bu, kHitWorkHitIceBreakBank = 0x8001u;

// These take the place of an entry that an index does not find, so the references held by a hit
// are bound in every case. They live as long as the program.
const HitWorkHitAttack kHitWorkHitNoAttack{{0.0f, 0.0f, 0.0f}, 0, 0, 0.0f};
const HitWorkHitDefence kHitWorkHitNoDefence{};

const HitWorkHitAttack& hitWorkHitAttackOf(const HitParam::cHitParams& params, uint32_t index) {
    const HitWorkHitAttack* entry = params.findAttackEntry(index);
    return entry != nullptr ? *entry : kHitWorkHitNoAttack;
}

const HitWorkHitDefence& hitWorkHitDefenceOf(const HitParam::cHitParams& params, uint32_t index) {
    const HitWorkHitDefence* entry = params.findDefenceEntry(index);
    return entry != nullptr ? *entry : kHitWorkHitNoDefence;
}

}  // namespace

// Without an attack entry the result is the minimum. Without a defence entry it is the first power
// times the attacker's scale, whatever the hit count, and the target's damage scale is left out.
float HitParam::computeDamage(const cHitParams& attacker, uint32_t a, float minimum, const cHitParams& target,
                              uint32_t d, uint32_t hitCount) {
    const HitWorkHitAttack* attack = attacker.findAttackEntry(a);
    if (attack == nullptr) return minimum;
    const HitWorkHitDefence* defence = target.findDefenceEntry(d);
    if (defence == nullptr) return std::max(attack->power[0] * attacker.attackScale, minimum);
    // The power follows the combo: hit 1 (or 0, not counted) takes the first, hit 2 the second,
    // hit 3 and later the third.
    const float power = attack->power[hitCount <= 1 ? 0 : hitCount == 2 ? 1 : 2];
    float m = 1.0f;
    // The resistances of all the kinds an attack has are multiplied: 0.5 and 0.5 leave 0.25, and a
    // single 0 cancels the blow.
    for (uint32_t bit = 0; bit < HitWorkHitAttack::kResistedKinds; ++bit) {
        if ((attack->kind & (1u << bit)) != 0) m *= defence->resistance[bit];
    }
    // Replaces the product instead of multiplying it, so a resistance of 0 does not protect a weak
    // target.
    if ((attack->kind & HitWorkHitAttack::kKindWeakness) != 0 && defence->weakness == kHitWorkHitWeak)
        m = kHitWorkHitWeaknessFactor;
    // The defence comes off the power before any factor. Power 5 against defence 2 with factor 0.5
    // and both scales 1 gives 1.5; power 2 against defence 3 falls below zero and yields the
    // minimum.
    return std::max(m * (power - defence->defence) * attacker.attackScale * target.damageScale, minimum);
}

// In the pair, self is the target and other the attacker; both works need a hit block, which is
// dereferenced here. The frozen state is read once, so the whole hit is judged by the state before
// it, even after a hook or a shatter changes the target.
cHitWorkHit::cHitWorkHit(cHitWork& attacker, cHitWork& target, const QorSHitEng::QorContact& pair)
    : attacker_(attacker), target_(target), attackParams_(*attacker.hits().params), targetParams_(*target.hits().params),
      attackWord_(pair.otherBox->flags), damageWord_(pair.selfBox->flags),
      attackIndex_(attackWord_ & kBoxIndexMask), defenceIndex_(damageWord_ & kBoxIndexMask),
      attack_(hitWorkHitAttackOf(attackParams_, attackIndex_)),
      defence_(hitWorkHitDefenceOf(targetParams_, defenceIndex_)),
      frozen_(target.isFrozen()), pair_(pair) {}

bool cHitWorkHit::reaches() const {
    const cHitState& attacking = attacker_.hits();
    if ((target_.hits().ownGroupBits & attacking.attackMask) == 0 || (attacking.flags & cHitWork::kHitAttack) == 0)
        return false;
    // A target with damage switched off can still be reached, but only by an attack flagged for
    // it.
    if ((target_.hits().flags & cHitWork::kHitDamage) == 0 && (attack_.flags & HitWorkHitAttack::kHitsUndamageable) == 0)
        return false;
    // Being frozen lifts this immunity: an attack that does not pierce then reaches the target.
    if (!frozen_ && (attack_.flags & HitWorkHitAttack::kPiercing) == 0 &&
        (defence_.flags & HitWorkHitDefence::kImmuneUnlessPiercing) != 0)
        return false;
    return !(frozen_ && (attack_.flags & HitWorkHitAttack::kMissesFrozen) != 0);
}

void cHitWorkHit::placeContact(float contactX, float contactY, float contactZ) {
    attacker_.getCenter(attackerCentre_);
    target_.getCenter(targetCentre_);
    float cx = contactX, cy = contactY, cz = 0.0f;
    uint32_t side = kHitWorkHitSideAsIs;
    if (contactX == 0.0f && contactY == 0.0f) {
        const QorSHitEng::QorHitRect& D = pair_.selfRect;
        const float px = pair_.otherRect.centerX, py = pair_.otherRect.centerY;
        const float halfW = D.width / 2.0f, halfH = D.height / 2.0f;
        // |dx| / width against |dy| / height without dividing: data can give a box no size.
        const bool horizontal = std::fabs(px - D.centerX) * D.height >= std::fabs(py - D.centerY) * D.width;
        // The larger offset relative to the box's size picks the edge. For a damage box 20 wide
        // and 40 high, offsets of 8 in x and 10 in y compare 320 with 200, so the contact goes on
        // a vertical edge.
        if (horizontal) {
            // The edge is chosen by the works' centres, not the boxes'. Equal centres count as the
            // attacker being on the left. The other coordinate is clamped so that the contact
            // stays on the box.
            cx = attackerCentre_.x > targetCentre_.x ? D.centerX + halfW : D.centerX - halfW;
            cy = std::clamp(py, D.centerY - halfH, D.centerY + halfH);
            side = attackerCentre_.x <= targetCentre_.x ? kHitWorkHitSideMirrorX : kHitWorkHitSideAsIs;
        } else {
            cx = std::clamp(px, D.centerX - halfW, D.centerX + halfW);
            cy = attackerCentre_.y > targetCentre_.y ? D.centerY + halfH : D.centerY - halfH;
            side = attackerCentre_.y > targetCentre_.y ? kHitWorkHitSideAsIs : kHitWorkHitSideMirrorY;
        }
    } else {
        // Only a contact given by the caller has a depth; a computed one keeps z at 0.
        cz = contactZ;
        side = targetCentre_.x <= contactX ? kHitWorkHitSideMirrorX : kHitWorkHitSideAsIs;
    }

    minimum_ = target_.getWorkKind() == cWork::kKindPlayer ? kHitWorkHitPlayerMinimum : 0.0f;
    attackInfo_.other = &target_;
    attackInfo_.attackKind = attack_.kind;
    // A factor of 0 on either side means no hit-stop.
    attackInfo_.hitStop = defence_.hitStopFactor * attack_.hitStop;
    attackInfo_.contactX = cx;
    attackInfo_.contactY = cy;
    attackInfo_.contactZ = cz;
    attackInfo_.side = side;
    attackInfo_.attackFlag80 = (attack_.flags & HitWorkHitAttack::kCopied) != 0 ? 1 : 0;
    // Copies everything filled so far. A field set in one record after this line does not reach
    // the other, which is why the damage is later written to both and each sub id is read from
    // that side's own box word.
    static_cast<HitInfo&>(damageInfo_) = attackInfo_;
    damageInfo_.other = &attacker_;
    attackInfo_.boxSubId = (attackWord_ >> kBoxSubIdShift) & kBoxIndexMask;
    damageInfo_.boxSubId = (damageWord_ >> kBoxSubIdShift) & kBoxIndexMask;
}

// A target immune to all but freezing lets other attacks through once it is frozen.
bool cHitWorkHit::passesFreezeImmunity() const {
    return frozen_ || (defence_.flags & HitWorkHitDefence::kImmuneUnlessFreeze) == 0 ||
           (attack_.kind & HitWorkHitAttack::kKindFreeze) != 0;
}

void cHitWorkHit::countInCombo() {
    // The count is kept on the target under the attack source, so attackers that name the same
    // source share one combo. Each hit restarts the timer, and the combo lasts while the next hit
    // comes before it runs out.
    const cHitWork* source = attacker_.getAttackSource();
    cHitWork::HitCountRecord& count = target_.hits().hitCountOf(source);
    count.count += 1;
    count.timer = kComboFrames;
    hitCount_ = count.count;
}

uint32_t cHitWorkHit::freezeSpriteIndex() const { return (damageWord_ >> kBoxSpriteShift) & kBoxIndexMask; }

float cHitWorkHit::damageByTables() const {
    return HitParam::computeDamage(attackParams_, attackIndex_, minimum_, targetParams_, defenceIndex_, hitCount_);
}

// The order decides when several states hold: a contact-only attack never gets to the target's
// hooks, and invincibility goes before ice, ice before a guard.
void cHitWorkHit::deliver() {
    if ((attack_.flags & HitWorkHitAttack::kContactOnly) != 0) {
        attacker_.onAttackContact(attackInfo_);
        return;
    }
    if (target_.isInvincible()) {
        deliverToInvincible();
        return;
    }
    if (frozen_) {
        deliverToFrozen();
        return;
    }
    if (isGuarded()) deliverGuarded();
    else deliverDamage();
}

void cHitWorkHit::deliverToInvincible() {
    if (attacker_.canHitInvincible(attackInfo_)) attacker_.onHitInvincible(attackInfo_);
    if (target_.canTakeDamageInvincible(damageInfo_)) target_.onDamageInvincible(damageInfo_);
}

// A freezing attack freezes the work again; any other blow shatters the ice towards the side
// the target lies on.
void cHitWorkHit::deliverToFrozen() {
    const bool freezeAttack = (attack_.kind & HitWorkHitAttack::kKindFreeze) != 0;
    float damage = kHitWorkHitFrozenDamage;
    // A freezing attack costs nothing here. A boss for which the tables give 3 takes 6; other
    // works get the fixed shatter value.
    if (freezeAttack) damage = 0.0f;
    else if (target_.getWorkKind() == cWork::kKindBoss) damage = kHitWorkHitFrozenBossFactor * damageByTables();
    attackInfo_.damage = damageInfo_.damage = damage;
    const float direction = targetCentre_.x > attackerCentre_.x   ? 1.0f
                            : targetCentre_.x < attackerCentre_.x ? -1.0f
                                                                  : 0.0f;
    if (attacker_.canHitFrozen(attackInfo_)) attacker_.onHitFrozen(attackInfo_);
    if (!target_.canTakeDamageFrozen(damageInfo_)) return;
    target_.onDamageFrozen(damageInfo_);
    if (freezeAttack) {
        // The old freeze must end first: its clean-up thaws the work, so the new freeze records
        // the normal render pass and not the frozen one.
        target_.stopCoroutines(cHitWork::kGroupFreeze);
        target_.startFreeze(defenceIndex_, freezeSpriteIndex());
    } else {
        cWork::SePlayer se;
        target_.playSe(se, kHitWorkHitIceBreakCue, kHitWorkHitIceBreakBank, 0.0f);
        if ((target_.hits().flags & cHitWork::kHitFlash) != 0) target_.startFlash();
        // Shatter before stopping the freeze. The clean-up drops the link to the ice, and
        // shattering does nothing to a work that is no longer frozen.
        target_.hitFrozenBody(direction);
        target_.stopCoroutines(cHitWork::kGroupFreeze);
    }
}

// A guarding defence holds on the side the attacker stands (facing it: the front), unless the
// attack cannot be guarded or breaks a guard that is not total.
bool cHitWorkHit::isGuarded() const {
    if ((attack_.flags & HitWorkHitAttack::kUnguardable) != 0) return false;
    const QorVec3 from = attacker_.getPosition(), at = target_.getPosition();
    // Facing left (-1.0) at x 80 with the attacker at x 50 gives 30, so the blow comes from the
    // front. An equal x also counts as front.
    const bool front = target_.mirrorX() * (from.x - at.x) >= 0.0f;
    const bool breaks = (attack_.kind & HitWorkHitAttack::kKindGuardBreak) != 0;
    if (front)
        return (defence_.flags & HitWorkHitDefence::kGuardFrontAll) != 0 ||
               ((defence_.flags & HitWorkHitDefence::kGuardFront) != 0 && !breaks);
    return (defence_.flags & HitWorkHitDefence::kGuardBackAll) != 0 ||
           ((defence_.flags & HitWorkHitDefence::kGuardBack) != 0 && !breaks);
}

// A guarded hit works out no damage and starts no flash or hit-stop, but a freezing attack still
// freezes. If the target refuses the guard, the hit ends there and does not turn into damage.
void cHitWorkHit::deliverGuarded() {
    if (attacker_.canHitGuard(attackInfo_)) attacker_.onHitGuard(attackInfo_);
    if (!target_.canGuard(damageInfo_)) return;
    target_.onGuard(damageInfo_);
    freezeIfLifeLeft();
}

void cHitWorkHit::deliverDamage() {
    // Set before any hook runs, since the hooks receive the records by reference and may read it.
    attackInfo_.damage = damageInfo_.damage = damageByTables();
    if (attacker_.canHitTarget(attackInfo_)) attacker_.onHitTarget(attackInfo_);
    if (!target_.canTakeDamage(damageInfo_)) return;
    target_.onDamage(damageInfo_);
    if ((target_.hits().flags & cHitWork::kHitFlash) != 0) target_.startFlash();
    // Read after the hooks, so a change the attacker's hook makes to its record counts. A new stop
    // replaces the time left, and a hit without one leaves a running stop alone.
    if (attackInfo_.hitStop != 0.0f) target_.hits().hitStopTimer = attackInfo_.hitStop;
    freezeIfLifeLeft();
}

// Must follow the damage or guard hook, so that it sees the life left after it. A life of exactly
// 0 is not frozen.
void cHitWorkHit::freezeIfLifeLeft() {
    if (target_.hits().params->life > 0.0f && (attack_.kind & HitWorkHitAttack::kKindFreeze) != 0)
        target_.startFreeze(defenceIndex_, freezeSpriteIndex());
}
