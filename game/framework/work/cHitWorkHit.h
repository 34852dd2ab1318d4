#pragma once
// One hit: an attack box of one work on a damage box of another, from the pair the hit engine
// gave. The hit goes through in steps: whether the attack reaches the target at all, where it
// meets the target's box, whether an immunity stops it, its place in the attack source's combo,
// and what each side is asked and told (contact only, invincible, frozen, guarded or damaged),
// with the freeze that a freezing attack starts.
#include <cstdint>

#include "engine/core/QorSHitEng.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cHitWork.h"

class cHitWorkHit {
public:
    // A combo counts on while the same source hits again within this many frames.
    static constexpr float kComboFrames = 15.0f;
    // A box word gives its entry index (attack or defence) in bits 0-3, a damage box its
    // freeze-sprite index in bits 4-7, and either its sub-id in bits 8-11.
    static constexpr uint32_t kBoxIndexMask = 0xfu;
    static constexpr uint32_t kBoxSpriteShift = 4;
    static constexpr uint32_t kBoxSubIdShift = 8;

    // The pair's boxes are both set; the target's block is the target's hit parameters.
    cHitWorkHit(cHitWork& attacker, cHitWork& target, const QorSHitEng::QorContact& pair);

    // The attacker attacks the target's groups, its attack is on, the target takes damage (or
    // the attack hits works that take none), a defence that only piercing attacks pass is
    // pierced and a frozen target is not one the attack misses.
    bool reaches() const;
    // The contact point and side: the point given (a line attack's), or with none, (0, 0), where
    // the attack box meets the target's damage box along the axis that separates them more.
    void placeContact(float x, float y, float z);
    // A defence that only freezing attacks pass stops every other attack on a target not frozen.
    bool passesFreezeImmunity() const;
    // The hit counts on in the attack source's combo, whose time starts again.
    void countInCombo();
    // Both sides are asked and told.
    void deliver();

private:
    void deliverToInvincible();
    void deliverToFrozen();
    bool isGuarded() const;
    void deliverGuarded();
    void deliverDamage();
    // A freezing attack that leaves the target life freezes it.
    void freezeIfLifeLeft();
    uint32_t freezeSpriteIndex() const;
    float damageByTables() const;

    cHitWork& attacker_;
    cHitWork& target_;
    HitParam::cHitParams& attackParams_;
    HitParam::cHitParams& targetParams_;
    const uint32_t attackWord_;
    const uint32_t damageWord_;
    const uint32_t attackIndex_;
    const uint32_t defenceIndex_;
    const HitParam::AttackEntry& attack_;
    const HitParam::DefenceEntry& defence_;
    const bool frozen_;
    const QorSHitEng::QorContact& pair_;
    QorVec3 attackerCentre_;
    QorVec3 targetCentre_;
    AttackInfo attackInfo_;
    DamageInfo damageInfo_;
    float minimum_ = 0.0f;
    uint32_t hitCount_ = 0;
};
