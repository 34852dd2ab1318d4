/*
 * Supplies the attack of an ambush enemy that strikes without leaving its place. The base class
 * asks isPlayerInAttackRange on each frame of its watch and calls startAttack once it is true.
 * coActionAttack then plays its sequences in order and gives control back through switchToClose.
 */
#include "game/enemy/em13/cEm13a.h"

#include "engine/core/QorHashName.h"

namespace Em13::TypeA {

namespace {

constexpr HitParam::LifeRecord kLife{9.0f, 200};
constexpr HitParam::AttackEntry kAttack{{4.0f, 4.0f, 4.0f}, 1, 0, 6.0f};
// {min dx, min dy, max dx, max dy} ahead of it.
constexpr float kAttackRect[4] = {0.0f, -48.0f, 96.0f, 64.0f};
constexpr float kAttackFrames = 70.0f;
constexpr float kRecoverFrames = 10.0f;
constexpr uint32_t kStrikeCue = 0x1ce2fcaau;
constexpr uint32_t kStrikeBank = 0x8003u;

struct Labels {
    // The strings are hashed into the labels asked of the sprite, so they must match its spelling
    // letter for letter.
    uint32_t start = hashName("atack_start");
    uint32_t attack = hashName("atack");
    uint32_t end = hashName("atack_end");
    uint32_t stay1 = hashName("stay1");
};
const Labels& labels() {
    static const Labels table;
    return table;
}

}  // namespace

cEm13a::cEm13a(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEm13(position, p0, p1, p2, p3, drawLayer) {
    buildBody(25, "Em_13_a.osb", kLife, kAttack);
    // The facing is chosen once, here: 0 looks for a player, 1 and 2 set directionFlags to 1 and
    // 0, and another p0 leaves it as it was.
    if (p0 == 0)
        faceFirstPlayer();
    else if (p0 == 1)
        movement().directionFlags = 1;
    else if (p0 == 2)
        movement().directionFlags = 0;
}

bool cEm13a::isPlayerInAttackRange() { return isPlayerInRect(kAttackRect, false); }

void cEm13a::startAttack() { switchAction<&cEm13a::coActionAttack>(this); }

QorCo cEm13a::coActionAttack(QorTask::QorCoArgs&) {
    SePlayer se;
    playSe(se, kStrikeCue, kStrikeBank, 0.0f);
    playObjSeq(labels().start, 0);
    co_await qorCall<&cEm13a::coWaitAnimation>(this);
    playObjSeq(labels().attack, 0);
    // The pose is held for a fixed time, whatever the length of its sequence.
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kAttackFrames);
    playObjSeq(labels().end, 0);
    co_await qorCall<&cEm13a::coWaitAnimation>(this);
    playObjSeq(labels().stay1, 0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kRecoverFrames);
    switchToClose();
    co_return;
}

}  // namespace Em13::TypeA

