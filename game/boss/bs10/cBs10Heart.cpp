/*
 * Gives the body a target that can be hit: damage is taken from the body's life first and then
 * handled on the heart itself, whose life starts as a copy of the body's. An empty life on either
 * side can lead to onDead, where a flag lets the death action start once. That action hides the
 * heart, throws glass to both sides of the body and requests the heart's end. The body is reached
 * through a weak pointer, so each use checks that it still exists.
 */
#include "game/boss/bs10/cBs10Heart.h"

#include <algorithm>

#include "game/app/sApplication.h"
#include "game/boss/bs10/Bs10Labels.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/effects/EffBrokenPiece.h"

namespace Bs10 {

namespace {

const HitParam::DefenceEntry kHeartDefence[] = {makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f, 1.0f}, 0, 0.5f, 0.0f)};
constexpr cHitWork::FreezeBox kHeartIce[] = {{0.0f, 0.0f, 32.0f, 48.0f}};
constexpr cLabelWord kGlass{"glass"};
constexpr cHitWork::FreezeSpriteEntry kHeartFreeze{kHeartIce, 1, cBs10Heart::kPartGlass, cLabelWord("glass_frozen0"),
                                              cLabelWord("glass_frozen01"), 0x01010010u, 0};
constexpr cLabelWord kFragments[cBs10Heart::kDebrisLabels] = {"dead_hahen1", "dead_hahen2", "dead_hahen3",
                                                              "dead_hahen4", "dead_hahen5"};

// Keeps the life between 0 and the record's maximum: 10 less a power of 25 gives 0, and a negative
// power cannot heal past the maximum. Without a record there is no upper bound.
float clampedLife(float life, float power, const HitParam::LifeRecord* record) {
    const float left = std::max(life - power, 0.0f);
    return record != nullptr ? std::min(left, record->maxLife) : left;
}

}  // namespace

cBs10Heart::cBs10Heart() : cBs10(QorVec3(), 0) {
    createObjSeq(cBs10Body::kOsbName, 6, kPartGlass);
    playObjSeq(kGlass, kPartGlass);
    HitParam::cHitParams& hit = *getHitParams();
    hit.lifeRecord = &cBs10Body::lifeRecord();
    // A full life is only the starting value; createBs10Heart replaces it with the body's current
    // life.
    hit.life = hit.lifeRecord->maxLife;
    hit.setDefenceTable(kHeartDefence);
    freezing().sprites = &kHeartFreeze;
    freezing().spriteCount = 1;
    attachHitParamsToObjSeq(kPartGlass);
    // Hittable only once the chest has opened.
    hits().flags &= static_cast<uint8_t>(~(kHitActive | kHitAttack));
}

cBs10Heart::~cBs10Heart() { owner = nullptr; }

// The life before the hit decides whether the body is told. With 5 left, a hit of 8 empties it and
// calls onDead; the next hit goes from 0 to 0 and stays silent.
void cBs10Heart::relayToOwner(const DamageInfo& info) {
    cBs10Body* body = owner.get();
    if (body == nullptr) return;
    HitParam::cHitParams& bodyHit = *body->getHitParams();
    const float before = bodyHit.life;
    bodyHit.life = clampedLife(before, info.damage, bodyHit.lifeRecord);
    // Only the hit that empties the life: a frozen heart keeps its boxes and is hit again.
    if (before > 0.0f && bodyHit.life <= 0.0f) body->onDead();
}

void cBs10Heart::onDamage(DamageInfo& info) {
    relayToOwner(info);
    cBs10::onDamage(info);
}

void cBs10Heart::onDamageFrozen(DamageInfo& info) {
    relayToOwner(info);
    HitParam::cHitParams& hit = *getHitParams();
    // Frozen or not, the heart loses just the hit's own damage; there is no shattering blow as on
    // the eye.
    hit.life = clampedLife(hit.life, info.damage, hit.lifeRecord);
    if (hit.life <= 0.0f) onDeadFrozen();
}

void cBs10Heart::onFreezeEnd() { playObjSeq(kGlass, kPartGlass); }

void cBs10Heart::onDead() {
    // The body ends the heart with it, and the heart's own empty life ends it again in the same
    // hit: it bursts once.
    if (dying_) return;
    dying_ = true;
    switchAction<&cBs10Heart::coActDead>(this);
}

QorCo cBs10Heart::coActMain(QorTask::QorCoArgs&) { co_return; }

QorCo cBs10Heart::coActDead(QorTask::QorCoArgs&) {
    cBs10Heart* self = this;
    auto cleanup = co_await qorCleanup([self] { self->requestEnd(); });
    if (sApplication* app = sApplication::instance()) app->stopBGM(0.0f);
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    QorObjParams::visible = 0;
    motion.stopPositionMoves();
    const cBs10Body* body = owner.get();
    const QorVec3 at = body != nullptr ? body->getPosition() : QorVec3();
    // The right-hand origin. With the body at (100, 50) it is (108, 66), and the second pass
    // starts 16 to the left at 92, so the two sides lie evenly about the body.
    const QorVec3 o(at.x + 8.0f, at.y + 16.0f, at.z);
    if (BossShared::hasSceneLayer(EffBrokenPiece::cManager::kPieceLayer)) {
        for (int pass = 0; pass < 2; ++pass) {
            const float x = pass == 0 ? o.x : o.x - 16.0f;
            const float vx = pass == 0 ? 3.0f : -3.0f;
            // One burst for each fragment label, each starting 5 lower than the last, so the fifth
            // is 20 below the first. Two passes make ten bursts, thrown right at 3 and left at -3.
            for (uint32_t k = 0; k < kDebrisLabels; ++k) {
                const uint32_t label = kFragments[k];
                const EffBrokenPiece::PieceSet set{cBs10Body::kOsbName, &label, 1, 0};
                EffBrokenPiece::BurstParam param;
                param.count = 5;
                param.rangeX = 1.0f;
                param.rangeY = 1.0f;
                param.speedMin = 1.0f;
                param.speedMax = 3.0f;
                param.mapCollision = 0;
                param.gravity = 1;
                EffBrokenPiece::Origin origin;
                origin.position = QorVec3(x, o.y - 5.0f * static_cast<float>(k), o.z);
                origin.velocity = QorVec3(vx, 2.0f, 0.0f);
                EffBrokenPiece::cManager::SPtr burst = createBrokenPieces(set, param, origin);
                if (burst) addToSceneLayer(burst.get(), EffBrokenPiece::cManager::kPieceLayer, nullptr);
            }
        }
    }
    co_return;
}

// Without a body the heart comes back with full life and no owner, in no work tree, and its hits
// are relayed to nobody.
cBs10Heart::SPtr createBs10Heart(cBs10Body* body) {
    cBs10Heart::SPtr heart(new cBs10Heart());
    if (body == nullptr) return heart;
    heart->owner = QorTWeakPointer<cBs10Body>(body);
    heart->getHitParams()->life = body->getHitParams()->life;
    body->addChildWork(heart.get(), nullptr);
    return heart;
}

}  // namespace Bs10
