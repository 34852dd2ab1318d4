/*
 * Turns a description into a running shell: the constructor copies its values into the members
 * that the base coroutine reads through the getters, and switches map, damage and attack handling
 * on or off by what the description supplies. Afterwards the hit, damage, time and map callbacks
 * steer the flight by clearing `active`, which the base's movement loop tests once a frame.
 */
#include "game/shell/cEshStd.h"

#include "game/framework/work/cEmWork.h"

namespace EshStd {

namespace {

constexpr int32_t kReactionRenderPass = 20;

}  // namespace

cEshStd::cEshStd(cWork& owner, const cEshStdParam& param, const QorVec3& position, uint32_t dirFlags)
    : cEshStdBase(owner.getGroupLabel()),
      osbName(param.osbName),
      renderPass(param.renderPass),
      startAnim(param.startAnim),
      moveAnim(param.moveAnim),
      endAnim(param.endAnim),
      hitEffectCategory(param.hitEffectCategory),
      hitEffectIndex(param.hitEffectIndex),
      deadEffectCategory(param.deadEffectCategory),
      deadEffectIndex(param.deadEffectIndex),
      pierce(param.pierce),
      hitSe(param.hitSe),
      deadSe(param.deadSe) {
    // The owner's group label has already gone to the base as the draw layer, where 0 means the
    // shell default.
    setOwner(&owner);
    setPosition(position);
    movement().directionFlags = dirFlags;
    // An empty body box would probe nothing: such a shell passes through the map.
    if (param.bodyWidth != 0.0f && param.bodyHeight != 0.0f) {
        movement().body = {.anchorX = param.bodyAnchorX, .anchorY = param.bodyAnchorY, .width = param.bodyWidth, .height = param.bodyHeight,
                           .probeColumns = param.probeCountX, .probeRows = param.probeCountY, .skipMask = param.probeMask};
        movement().flags |= kMoveMap | kMoveSolidBoxes;
    } else {
        movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
    }
    // Without both a life and a defence only attacks meant for everything reach the shell.
    if (param.lifeRecord != nullptr && param.defenceRecord != nullptr) {
        hits().params->lifeRecord = param.lifeRecord;
        hits().params->life = param.lifeRecord->maxLife;
        hits().params->setDefenceTable(param.defenceRecord, param.defenceCount);
        hits().flags |= kHitDamage;
    } else {
        hits().flags &= static_cast<uint8_t>(~kHitDamage);
    }
    if (param.attackRecord != nullptr) {
        hits().params->setAttackTable(param.attackRecord, param.attackCount);
        hits().flags |= kHitAttack;
    } else {
        hits().flags &= static_cast<uint8_t>(~kHitAttack);
    }
    action = param.action;
    // `this->` is needed because the constructor's parameter hides the member of the same name.
    for (int i = 0; i < 5; ++i) this->param[i] = param.param[i];
    lifeTime = param.lifeTime;
    movement().outOfRangeX = param.outMarginX;
    movement().outOfRangeY = param.outMarginY;
}

void cEshStd::react(int32_t category, int32_t index, const cEshStdParam::Sound& sound) {
    if (category != cEshStdParam::kNoEffect) {
        createCommonEffect(0, getPosition(), movement().directionFlags, category, index, kReactionRenderPass);
        return;
    }
    // The AND is all ones only if label and bank both are, so a single real value among them still
    // goes to playSe.
    if ((sound.label & sound.bank) == kNoSound) return;
    SePlayer se;
    playSe(se, sound.label, sound.bank, 0.0f);
}

void cEshStd::onHitTarget(AttackInfo&) {
    // A piercing shell leaves before the reaction as well, so its hits show no effect and play no
    // sound from here.
    if (pierce) return;
    react(hitEffectCategory, hitEffectIndex, hitSe);
    // The shell is not removed at once: the movement loop sees this at its next test, and the end
    // animation follows.
    active = false;
}

void cEshStd::onHitGuard(AttackInfo& info) { onHitTarget(info); }

void cEshStd::onDamage(DamageInfo& info) {
    // Floored at 0; limited to the maximum only where a life record gives one.
    cHitWork::onDamage(info);
    if (hits().params->life > 0.0f) return;
    active = false;
    react(deadEffectCategory, deadEffectIndex, deadSe);
}

cEshStd* create(cWork& owner, const cEshStdParam& param, const QorVec3& position, uint32_t dirFlags) {
    return new cEshStd(owner, param, position, dirFlags);
}

}  // namespace EshStd

