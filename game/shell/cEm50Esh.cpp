/*
 * Fires a shot diagonally down at the floor and lets it hop along until its hops are used up, it
 * meets a wall or it is struck. launch fixes side and start point; speed and the bounce fields are
 * read during the flight and must be set beforehand. coUpdateShell runs the dive and the hops as
 * two loops, with startBounce giving the speeds of each hop. However it ends, the shot goes back
 * to rest at launchPos.
 */
#include "game/shell/cEm50Esh.h"

#include <cfloat>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"

namespace Em50Esh {

namespace {

constexpr HitParam::AttackEntry kAttack{{4.0f, 4.0f, 4.0f}, 2, 0, 6.0f};
constexpr HitParam::LifeRecord kLife{0.1f, 0};
constexpr uint32_t kSubKind = 33;
constexpr uint32_t kWallContact = 0x180u;

struct Labels {
    uint32_t shell = hashName("shell");
    uint32_t shellEnd = hashName("shell_end");
};
const Labels& labels() {
    static const Labels table;
    return table;
}

}  // namespace

cEm50Esh::cEm50Esh(const QorVec3& pos, uint32_t dirFlags) : cEshLaunched(0, 0, 0, 0, 0) {
    subKind = kSubKind;
    if (createObjSeq("Em_50_c.osb", kRenderPass, 0) != nullptr) attachHitParamsToObjSeq(0);
    hits().params->setAttackTable(&kAttack, 1);
    hits().params->lifeRecord = &kLife;
    hits().params->life = kLife.maxLife;
    hits().params->setDefenceTable(&launchedDefence(), 1);
    setPosition(pos);
    movement().directionFlags = dirFlags;
    movement().body = {.anchorX = 0.0f, .anchorY = 0.0f, .width = 16.0f, .height = 16.0f,
                       .probeColumns = 2, .probeRows = 2, .skipMask = 0};
    movement().flags |= kMoveMap;
    movement().flags &= ~(kMoveSolidBoxes | kMoveGravity);
}

bool cEm50Esh::launch(const QorVec3& pos, uint32_t dirFlags) {
    if (active != 0) return false;
    movement().directionFlags = dirFlags;
    launchPos = pos;
    setPosition(pos);
    return startFlight<&cEm50Esh::coUpdateShell>(this);
}

float cEm50Esh::getMaxSpeedX() { return FLT_MAX; }
float cEm50Esh::getMaxSpeedY() { return FLT_MAX; }

void cEm50Esh::onHitTarget(AttackInfo&) { strike(); }
void cEm50Esh::onDamage(DamageInfo&) { strike(); }
void cEm50Esh::onGuard(DamageInfo&) {}
void cEm50Esh::onBrokenByGuard() { strike(); }

void cEm50Esh::startBounce() {
    // A hop lasts n whole frames, the nearest to what its height and speed ask.
    const float n = bounceSpeed != 0.0f ? std::floor(bounceHeight / bounceSpeed + 0.5f) : 0.0f;
    const float sign = (movement().directionFlags & 1u) != 0 ? -1.0f : 1.0f;
    stopFlight();
    setSpeed(QorObjMotion::kPositionX, sign * bounceSpeed, QorObjMotion::kNeverEnds);
    setSpeedAccel(QorObjMotion::kPositionY, n * bounceGravity / 2.0f, -bounceGravity, QorObjMotion::kNeverEnds);
}

QorCo cEm50Esh::coUpdateShell(QorTask::QorCoArgs&) {
    playObjSeq(labels().shell, 0);
    showFlight();
    bounces = 0;
    // Splits speed evenly over both axes for a 45 degree dive: 4 becomes about 2.83 sideways and
    // 2.83 down.
    const float c = std::cos(static_cast<float>(M_PI) / 4.0f);
    const float sign = (movement().directionFlags & 1u) != 0 ? -1.0f : 1.0f;
    setSpeed(QorObjMotion::kPositionX, sign * speed * c, QorObjMotion::kNeverEnds);
    setSpeed(QorObjMotion::kPositionY, -speed * c, QorObjMotion::kNeverEnds);
    bool finished = false;
    bool missed = false;
    for (;;) {
        co_await qorNextFrame();
        // Tested before the ground, so a shot that reaches wall and floor in the same frame ends
        // instead of hopping.
        if ((movement().flags & kWallContact) != 0 || active == 0) {
            finished = true;
            break;
        }
        if (isOnGround()) break;
        if (isFarBelowScreen()) {
            missed = true;
            break;
        }
    }
    stopFlight();
    if (!finished && !missed) {
        co_await qorNextFrame();
        startBounce();
        // The landing's ground flag still stands in this frame: the first hop counts at once.
        for (;;) {
            if ((movement().flags & kWallContact) != 0 || active == 0) break;
            if (isOnGround()) {
                // With bounceCount 3, the standing ground flag makes the count 1 at once, the next
                // two landings make it 2 and 3, and the third landing ends the loop after three
                // hops. With 0 the shot ends without hopping.
                if (bounces >= bounceCount) break;
                startBounce();
                ++bounces;
            } else if (isFarBelowScreen()) {
                missed = true;
                break;
            }
            co_await qorNextFrame();
        }
        stopFlight();
    }
    // A shot that fell below the screen skips the ending animation.
    if (!missed) {
        playObjSeq(labels().shellEnd, 0);
        while (isObjSeqPlaying(0)) co_await qorNextFrame();
    }
    rest(launchPos);
    co_return;
}

}  // namespace Em50Esh
