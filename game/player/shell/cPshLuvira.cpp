/*
 * Drives three kinds of thrown weapon, with a coroutine picked by the shell kind in the
 * constructor. The dagger and the swords fly straight and wait for hasHit; the hit callbacks
 * decide whether they end at once or stay alive to rebound. The scythe flies out, decelerates
 * through zero near the view's edge and returns, looking for its owner in each frame of the way
 * back. Freezing matters to the scythe alone, and its callbacks swap the group bits and put the
 * flying picture back.
 */
#include "game/player/shell/cPshLuvira.h"

#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/player/body/cBody.h"
#include "game/player/registry/PlayerGameData.h"

namespace PshStd {

namespace {

constexpr float kLuviraForever = QorObjMotion::kNeverEnds;
constexpr float kScytheSpeed = 3.5f;
constexpr float kScytheTurnAccel = 0.25f;
constexpr uint32_t kGravityFlag = 0x2000;

bool isScythe(const ShellSetup& s) { return s.shellKind == cPshLuvira::kScythe; }

// The scythe's one life and its freeze: 600 frames in a 32 by 16 block of ice.
const HitParam::LifeRecord kScytheLife{1.0f, 0};
const HitParam::DefenceEntry kScytheDefence{100.0f, {0.0f, 0.0f, 1.0f}, 1.0f, 12, 1.0f, 0.0f};
const cHitWork::FreezeBox kScytheIce{0.0f, 0.0f, 32.0f, 16.0f};

}  // namespace

cPshLuvira::cPshLuvira(const ShellSetup& setup)
    : cPshBase(setup, isScythe(setup) ? 30.0f : 6.0f, isScythe(setup) ? 30.0f : 6.0f, kShellOsb,
               isScythe(setup) ? 5u : 1u) {
    const uint32_t kind = getShellKind();
    if (kind == kScythe) {
        // freezing() is given the address of this entry, and the hit params those of the records
        // above, so they have static storage and outlive the scythe that uses them.
        static const FreezeSpriteEntry ice{&kScytheIce, 1, 0, hashName("luvira_w3_frozen0"), hashName("luvira_w3_frozen1"),
                                           0x01010010u, 1};
        hits().flags &= static_cast<uint8_t>(~kHitFlash);
        // The players' own attacks reach it, so that their freezing ones can encase it.
        hits().attackMask = 0xc;
        hits().ownGroupBits = 2;
        hits().params->lifeRecord = &kScytheLife;
        hits().params->life = 1.0f;
        hits().flags |= kHitDamage;
        hits().params->setDefenceTable(&kScytheDefence, 1);
        freezing().sprites = &ice;
        freezing().spriteCount = 1;
        startAction<&cPshLuvira::coActionW4>(this);
    } else if (kind == kDagger) {
        startAction<&cPshLuvira::coActionW1>(this);
    } else if (kind >= kSwordFirst && kind <= kSwordLast) {
        startAction<&cPshLuvira::coActionW2>(this);
    }
}

cPshLuvira::~cPshLuvira() = default;

bool cPshLuvira::isHurtBySpike(uint32_t) { return false; }

void cPshLuvira::onHitTarget(AttackInfo& info) {
    cPshWork::onHitTarget(info);
    // The scythe flies on through what it strikes; the other kinds end here, without reaching
    // their rebound.
    if (getShellKind() != kScythe) requestEnd();
}

// No end is requested here: the dagger and swords must stay alive for their coroutine to see
// hasHit and rebound.
void cPshLuvira::onHitInvincible(AttackInfo&) { markHit(); }
void cPshLuvira::onHitGuard(AttackInfo& info) { vibrateAndMarkHit(info); }
// A frozen target counts as struck, so the dagger and swords end on it.
void cPshLuvira::onHitFrozen(AttackInfo& info) { onHitTarget(info); }
void cPshLuvira::onDamage(DamageInfo&) {}
void cPshLuvira::onDamageFrozen(DamageInfo&) {}

void cPshLuvira::onFreezeStart() {
    // onFreezeEnd must restore the 2 set in the constructor.
    if (getShellKind() == kScythe) hits().ownGroupBits = 4;
}

void cPshLuvira::onFreezeEnd() {
    if (getShellKind() != kScythe) return;
    hits().ownGroupBits = 2;
    playObjSeq(hashName("luvira_w3"), 0);
}

void cPshLuvira::rebound(float upSpeed, const char* name) {
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    movement().flags |= kGravityFlag;
    // One unit per frame against the facing, while gravity bends the upward speed into a fall.
    setSpeed(QorObjMotion::kPositionX, -mirrorX(), kLuviraForever);
    setSpeedAccel(QorObjMotion::kPositionY, upSpeed, 0.0f, kLuviraForever);
    playObjSeq(hashName(name), 0);
}

QorCo cPshLuvira::coActionW1(QorTask::QorCoArgs&) {
    setSpeed(QorObjMotion::kPositionX, 4.5f * mirrorX(), kLuviraForever);
    playObjSeq(hashName("luvira_w1"), 0);
    while (!hasHit) co_await qorNextFrame();
    rebound(1.5f, "luvira_w1_refrect");
    co_return;
}

QorCo cPshLuvira::coActionW2(QorTask::QorCoArgs&) {
    struct Throw {
        float angle, bounce;
        const char* label;
    };
    // The angles are in radians: 0.785398 is 45 degrees, 0.502655 about 28.8 and 1.03673 about
    // 59.4. At 45 degrees the speed of 5.5 gives about 3.89 on both axes.
    static const Throw kThrows[] = {
        {0.785398f, 2.0f, "luvira_w2_45"}, {0.502655f, 2.5f, "luvira_w2_30"}, {1.03673f, 3.0f, "luvira_w2_60"}};
    // The constructor starts this action for kinds 6 to 8 alone, which keeps the index within 0 to
    // 2.
    const Throw& t = kThrows[getShellKind() - kSwordFirst];
    setSpeed(QorObjMotion::kPositionX, 5.5f * std::cos(t.angle) * mirrorX(), kLuviraForever);
    setSpeed(QorObjMotion::kPositionY, 5.5f * std::sin(t.angle), kLuviraForever);
    playObjSeq(hashName(t.label), 0);
    while (!hasHit) co_await qorNextFrame();
    rebound(t.bounce, "luvira_w2_refrect");
    co_return;
}

QorCo cPshLuvira::coActionW4(QorTask::QorCoArgs&) {
    const float s = mirrorX();
    setSpeed(QorObjMotion::kPositionX, kScytheSpeed * s, kLuviraForever);
    playObjSeq(hashName("luvira_w3"), 0);
    auto atEdge = [this, s] {
        QorVec3 camera;
        getCameraPosition(camera);
        const float x = getPosition().x;
        return s > 0.0f ? x + kTurnMargin >= camera.x + kScreenRangeX : camera.x - kScreenRangeX >= x - kTurnMargin;
    };
    // Sampled once, before the loop. When it is true the loop condition stays true, so the turn
    // below is not reached.
    nearEdge = atEdge();
    // Thrown inside the margin it flies on until it leaves the range.
    while (nearEdge || !atEdge()) co_await qorNextFrame();
    turned = true;
    // From 3.5 at 0.25 a frame, the scythe stands still after 14 frames and is back at full speed
    // the other way after 28.
    setSpeedAccel(QorObjMotion::kPositionX, kScytheSpeed * s, -kScytheTurnAccel * s, kLuviraForever);
    for (;;) {
        const float vx = getSpeed(QorObjMotion::kPositionX);
        // The comparison is strict because the turn starts at exactly 3.5. Once the return speed
        // passes that, it is pinned to 3.5 with no acceleration.
        if (std::fabs(vx) > kScytheSpeed) setSpeedAccel(QorObjMotion::kPositionX, -kScytheSpeed * s, 0.0f, kLuviraForever);
        cPlWork* player = owner.get();
        // A negative product means it is flying back, so the owner cannot catch it on the way out.
        // With no owner it simply flies on.
        if (vx * s < 0.0f && player != nullptr) {
            QorVec3 centre;
            player->getCenter(centre);
            const QorVec3 p = getPosition();
            if (std::fabs(centre.x - p.x) < kCatchX && std::fabs(centre.y - p.y) < kCatchY) {
                // The weapon point needs a valid body, but the catch ends the scythe either way.
                if (auto* body = PlBase::cBody::asValidBody(dynamic_cast<PlBase::cBody*>(player))) {
                    body->showWpRecoveryMessage();
                    setCurrentWeaponPoints(getCurrentWeaponPoints() + 1);
                }
                requestEnd();
                co_return;
            }
        }
        co_await qorNextFrame();
    }
    co_return;
}

}  // namespace PshStd
