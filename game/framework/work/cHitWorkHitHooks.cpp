#include "game/framework/work/cHitWork.h"

#include <algorithm>
#include <cmath>

#include "engine/core/QorPlatformGlobals.h"
#include "engine/render/QorObjSeq.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/effects/EffFreezing.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/links/cGameDataLinks.h"
#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/links/cGimmickLinks.h"
#include "game/framework/work/cGmkWork.h"
#include "game/framework/work/cHitWorkFreeze.h"
#include "game/framework/work/cHitWorkHit.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cPlayerWorkLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace {

// A player's contact record goes once it is this old, even while the attacker still touches it,
// so that a box that stays on the player hits it again, as often as a combo counts on.
constexpr float kHitWorkHitsPlayerContactFrames = cHitWorkHit::kComboFrames;
// The render pass a frozen work's sprite part moves to, unless its class names another.
constexpr int32_t kHitWorkHitsFrozenRenderPass = 14;
// A defence entry's freeze time counts in units of ten seconds (600 frames).
constexpr float kHitWorkHitsFreezeUnit = 600.0f;
// Slots from this one on belong to the boss rush, which keeps no score.
constexpr uint32_t kHitWorkHitsBossRushSlot = 32;

constexpr uint32_t kHitWorkHitsFreezeCue = 0xb8ea3adcu, kHitWorkHitsFreezeBank = 0x8003u;

// Gimmicks that a line passes through unless they are frozen.
constexpr uint32_t kHitWorkHitsLineTransparentGimmicks[] = {3, 10, 14, 20, 21, 24, 29, 32, 36, 37, 44};

// Item kinds that defeats drop: no item, the small and medium life, the small and medium weapon
// points and the first score; the medium life becomes a favourite of the character who has lost
// more life (one kind per character, from the first character's).
constexpr uint32_t kHitWorkHitsNoDrop = 0xffffffffu;
constexpr uint32_t kHitWorkHitsDropSmallLife = 0;
constexpr uint32_t kHitWorkHitsDropMediumLife = 1;
constexpr uint32_t kHitWorkHitsDropSmallWeaponPoints = 3;
constexpr uint32_t kHitWorkHitsDropMediumWeaponPoints = 4;
constexpr uint32_t kHitWorkHitsDropScore = 8;
constexpr uint32_t kHitWorkHitsDropFavouriteOfFirstCharacter = 46;
constexpr uint32_t kHitWorkHitsDropCharacters = 8;
// A drop table's chances are percentages.
constexpr uint32_t kHitWorkHitsDropPercent = 100;
// With two players the medium life goes to the one who needs it more.
constexpr uint32_t kHitWorkHitsDropSharedPlayers = 2;
constexpr int32_t kHitWorkHitsItemLayer = 18;
// The built-in rule rolls one of 16 and, by the slot's difficulty, drops the first kind whose
// bound the roll is under; past the last bound nothing drops.
constexpr uint32_t kHitWorkHitsDropRollMask = 15;
struct HitWorkHitsDropRoll {
    uint32_t difficulty;
    uint32_t below;
    uint32_t kind;
};
constexpr HitWorkHitsDropRoll kHitWorkHitsDropRolls[] = {
    {1, 2, kHitWorkHitsDropSmallWeaponPoints},
    {1, 4, kHitWorkHitsDropScore},
    {2, 2, kHitWorkHitsDropSmallWeaponPoints},
    {2, 3, kHitWorkHitsDropMediumWeaponPoints},
    {2, 5, kHitWorkHitsDropSmallLife},
    {2, 6, kHitWorkHitsDropMediumLife},
    {2, 8, kHitWorkHitsDropScore},
};

cHitWork* hitWorkHitsOwnerOf(const QorTWeakPointer<QorSHitEng::QorHitParams>& block) {
    QorSHitEng::QorHitParams* params = block.get();
    return params != nullptr ? dynamic_cast<cHitWork*>(params->owner.get()) : nullptr;
}

bool hitWorkHitsLineGoesThrough(uint32_t gimmick) {
    const auto& kinds = kHitWorkHitsLineTransparentGimmicks;
    return std::find(std::begin(kinds), std::end(kinds), gimmick) != std::end(kinds);
}

uint32_t hitWorkHitsBuiltInDrop() {
    const uint32_t r = randomInt(0) & kHitWorkHitsDropRollMask;
    cGameSlotLink* slot = cWorkLinks::gameData().currentSlot();
    const uint32_t difficulty = slot != nullptr ? slot->getDifficulty() : 0;
    for (const HitWorkHitsDropRoll& roll : kHitWorkHitsDropRolls) {
        if (roll.difficulty == difficulty && r < roll.below) return roll.kind;
    }
    return kHitWorkHitsNoDrop;
}

uint32_t hitWorkHitsDrop(const HitParam::DropEntry* entry) {
    if (entry == nullptr) return hitWorkHitsBuiltInDrop();
    for (; entry->kind != kHitWorkHitsNoDrop && entry->chance != 0; ++entry) {
        if (randomInt(0) % kHitWorkHitsDropPercent < entry->chance) return entry->kind;
    }
    return kHitWorkHitsNoDrop;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Hit defaults

QorCo cHitWork::coFreezingBlinkWait(QorWorkBase::QorCoArgswaitProc& args) {
    float elapsed = 0.0f;
    while (args.duration > elapsed) {
        elapsed += getDeltaTime();
        co_await qorNextFrame();
    }
    co_return;
}

bool cHitWork::isLifeZero() { return hits_.params->life == 0.0f; }
bool cHitWork::isHurtBySpike(uint32_t) { return true; }
cHitWork* cHitWork::getAttackSource() { return this; }
int32_t cHitWork::getFrozenRenderPass() { return kHitWorkHitsFrozenRenderPass; }
bool cHitWork::canHitTarget(AttackInfo&) { return true; }
bool cHitWork::canHitInvincible(AttackInfo&) { return true; }
bool cHitWork::canHitGuard(AttackInfo&) { return true; }
bool cHitWork::canHitFrozen(AttackInfo&) { return true; }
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
    HitParam::cHitParams& params = *hits_.params;
    const float life = params.life - info.damage;
    if (life < 0.0f) params.life = 0.0f;
    else params.life = params.lifeRecord != nullptr ? std::min(life, params.lifeRecord->maxLife) : life;
}

void cHitWork::onDamageInvincible(DamageInfo&) {}
void cHitWork::onGuard(DamageInfo&) {}
void cHitWork::onDamageFrozen(DamageInfo& info) { onDamage(info); }
void cHitWork::onFreezeStart() {}
void cHitWork::onFreezeBlink() {}
void cHitWork::onFreezeEnd() {}

void cHitWork::setAttackEnabled(bool enabled) { hits_.setAttackEnabled(enabled); }

void cHitWork::startFlash() {
    hits_.startFlash();
    seqTransform.addColor.r = 1.0f;
    seqTransform.addColor.g = 1.0f;
    seqTransform.addColor.b = 1.0f;
}

// ---------------------------------------------------------------------------------------------
// Per frame

void cHitWork::ageHitRecords(float dt) {
    const bool player = getWorkKind() == kKindPlayer && !isInvincible();
    hits_.ageRecords(dt, player ? kHitWorkHitsPlayerContactFrames : cHitState::kNoContactAgeLimit);
}

void cHitWork::blinkAndFlash() {
    seqTransform.visible = hits_.blinkStep() ? 1 : 0;
    if (hits_.flashStep()) {
        seqTransform.addColor.r = 0.0f;
        seqTransform.addColor.g = 0.0f;
        seqTransform.addColor.b = 0.0f;
    }
}

void cHitWork::holdForHitStop(float dt) {
    setPartTimeScales(0.0f);
    if (hits_.runDownHitStop(dt)) setPartTimeScales(1.0f);
}

void cHitWork::setPartTimeScales(float scale) {
    for (auto& [key, part] : objSeqParts) {
        if (part.seq) part.seq->timeScale = scale;
    }
    hits_.partsHeld = scale == 0.0f;
}

// ---------------------------------------------------------------------------------------------
// Pairs and hits

void cHitWork::standardHitCallback(QorSHitEng::QorHitParams& block, QorSHitEng::ContactMap& contacts) {
    if (auto* work = dynamic_cast<cHitWork*>(block.owner.get())) work->onHitPairs(contacts);
}

QorObjSeq* cHitWork::attachHitParamsToObjSeq(uint32_t partKey) {
    QorObjSeq* seq = getObjSeq(partKey);
    if (seq != nullptr) seq->hitParams = hits_.params.get();
    return seq;
}

void cHitWork::onHitPairs(QorSHitEng::ContactMap& pairs) {
    // The engine hands every record of this block; only those where this work is struck count.
    for (auto& [flags, list] : pairs) {
        for (const QorSHitEng::QorContact& pair : list) {
            if ((pair.flags & QorSHitEng::kContactTarget) == 0) continue;
            if (pair.self.get() != hits_.params.get() || pair.selfBox == nullptr || pair.otherBox == nullptr) continue;
            cHitWork* attacker = hitWorkHitsOwnerOf(pair.other);
            if (attacker == nullptr) continue;
            HitParam::cHitParams& attackParams = *attacker->hits_.params;
            if (attackParams.attackKey == kLineAttackKey) {
                // The line attacker picks its first target itself, later in its own step.
                if ((attacker->hits_.attackMask & hits_.ownGroupBits) != 0)
                    attacker->hits_.keepLineContact(pair, applicationFrameCounter);
                continue;
            }
            if ((attacker->hits_.flags & (kHitActive | kHitAttack)) != (kHitActive | kHitAttack)) continue;
            ContactRecord& record = hits_.contactRecordOf(attacker);
            if ((record.flags & kContactTouched) != 0) continue;
            record.flags |= kContactTouched;
            // A contact that goes on hits once, unless the attack hits again while it lasts.
            const uint32_t index = pair.otherBox->flags & cHitWorkHit::kBoxIndexMask;
            const HitParam::AttackEntry* attack = attackParams.findAttackEntry(index);
            const bool multiHit = attack != nullptr && (attack->flags & HitParam::AttackEntry::kMultiHit) != 0;
            if (multiHit || (record.flags & kContactHit) == 0) {
                record.flags |= kContactHit;
                // The hit may end works and drop records: the record is not touched after it.
                resolveHit(pair, 0.0f, 0.0f, 0.0f);
            }
        }
    }
}

void cHitWork::resolveHit(const QorSHitEng::QorContact& pair, float contactX, float contactY, float contactZ) {
    cHitWork* attacker = hitWorkHitsOwnerOf(pair.other);
    if (attacker == nullptr || pair.self.get() == nullptr || pair.selfBox == nullptr || pair.otherBox == nullptr)
        return;
    cHitWorkHit hit(*attacker, *this, pair);
    if (!hit.reaches()) return;
    hit.placeContact(contactX, contactY, contactZ);
    if (!hit.passesFreezeImmunity()) return;
    hit.countInCombo();
    hit.deliver();
}

// ---------------------------------------------------------------------------------------------
// The line attack

QorVec3& cHitWork::hitFirstAlongLine(QorVec3& out, const QorVec3& from, float fromZ, const QorVec3& to, float toZ) {
    const float lo = std::min(from.x, to.x), hi = std::max(from.x, to.x);
    const bool rightwards = to.x >= from.x;
    const LineContact* best = nullptr;
    float bestEntry = 0.0f, bestDistance = 0.0f;
    for (const LineContact& line : hits_.lineContacts) {
        cHitWork* target = hitWorkHitsOwnerOf(line.pair.self);
        if (target == nullptr || hitWorkHitsOwnerOf(line.pair.other) == nullptr) continue;
        if (target->getWorkKind() == kKindGimmick && !target->isFrozen() && hitWorkHitsLineGoesThrough(target->subKind))
            continue;
        const QorSHitEng::QorHitRect& box = line.pair.selfRect;
        const float left = box.centerX - box.width / 2.0f, right = box.centerX + box.width / 2.0f;
        if (hi < left || lo > right) continue;
        float entry = from.x;
        if (from.x < left || from.x > right) entry = rightwards ? left : right;
        if (target->getWorkKind() == kKindGimmick && target->subKind == cGmkWork::kSubKindFreezeCells &&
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
        hits_.lineContacts.clear();
        out = QorVec3(to.x, to.y, toZ);
        return out;
    }
    // The chosen pair outlives the list; its box links follow the copies.
    LineContact chosen = *best;
    chosen.pair.selfBox = &chosen.damageBox;
    chosen.pair.otherBox = &chosen.attackBox;
    hits_.lineContacts.clear();
    out = QorVec3(bestEntry, from.y, fromZ);
    if (cHitWork* target = hitWorkHitsOwnerOf(chosen.pair.self))
        target->resolveHit(chosen.pair, bestEntry, from.y, fromZ);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Freezing

void cHitWork::startFreeze(uint32_t defenceIndex, uint32_t spriteIndex) {
    const HitParam::DefenceEntry* defence = hits_.params->findDefenceEntry(defenceIndex);
    if (defence == nullptr) return;
    const float time = defence->freezeTime * kHitWorkHitsFreezeUnit;
    if (time <= 0.0f || freezing_.findSprite(spriteIndex) == nullptr) return;
    startCo<&cHitWork::coActionFreezing>(this, kGroupFreeze, time, spriteIndex);
}

QorCo cHitWork::coActionFreezing(QorCoArgscoActionFreezing& args) {
    const cHitWorkFreeze freeze(*this, *freezing_.findSprite(args.spriteIndex));
    auto cleanup = co_await qorCleanup([this, freeze] { freeze.thaw(*this); });

    onFreezeStart();
    SePlayer se;
    playSe(se, kHitWorkHitsFreezeCue, kHitWorkHitsFreezeBank, 0.0f);
    freeze.freeze(*this);
    const float stillFrames = cHitWorkFreeze::stillFrames(args.time);
    if (stillFrames > 0.0f) {
        if (freeze.playsSprites()) playObjSeq(freeze.freezeLabel(), freeze.partKey());
        co_await qorCall<&QorWorkBase::waitProc>(this, stillFrames);
    }
    onFreezeBlink();
    if (freeze.playsSprites()) playObjSeq(freeze.blinkLabel(), freeze.partKey());
    co_await qorCall<&cHitWork::coFreezingBlinkWait>(this, cHitWorkFreeze::blinkFrames(args.time));
    co_return;
}

void cHitWork::hitFrozenBody(float direction) {
    if (auto* ice = dynamic_cast<EffFreezing::cBody*>(freezing_.ice.get())) ice->shatter(direction);
}

// ---------------------------------------------------------------------------------------------
// Defeat

void cHitWork::addDefeatScore() {
    const HitParam::LifeRecord* record = hits_.params->lifeRecord;
    cGameSlotLink* slot = cWorkLinks::gameData().currentSlot();
    if (record == nullptr || slot == nullptr) return;
    if (slot->getSlotIndex() >= kHitWorkHitsBossRushSlot) return;
    slot->addScore(record->score);
}

void cHitWork::dropItem(float offsetX, float offsetY) {
    QorVec3 position;
    getPlaceBelowCamera(position, *this);
    position.x += (movement_.centerOffset.x + offsetX) * mirrorX();
    position.y += (movement_.centerOffset.y + offsetY) * mirrorY();

    uint32_t kind = hitWorkHitsDrop(hits_.params->dropTable);
    if (kind == kHitWorkHitsNoDrop) return;
    const bool shared = cWorkLinks::gameManager().playerCount() == kHitWorkHitsDropSharedPlayers;
    if (kind == kHitWorkHitsDropMediumLife && shared) {
        cPlayerOrder order;
        cWorkLinks::players().sortPlayersByLostLife(order);
        cGameSlotLink* slot = cWorkLinks::gameData().currentSlot();
        if (order.count > 0 && slot != nullptr) {
            const uint32_t character = slot->getPlayerCharacter(order.player[0]);
            if (character < kHitWorkHitsDropCharacters) kind = kHitWorkHitsDropFavouriteOfFirstCharacter + character;
        }
    }
    QorWorkBase* item = cWorkLinks::playerWorks().createItem(position, kind);
    if (item != nullptr) addToSceneLayer(item, kHitWorkHitsItemLayer, nullptr);
}
