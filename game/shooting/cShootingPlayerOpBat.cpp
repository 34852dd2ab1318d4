/*
 * Keeps a bat flying behind its ship along the path the ship has flown, and fires pairs of shots
 * from it. The path is an array of points relative to the camera, newest first. follow() adds the
 * ship's place to it, walks back along it by a distance that depends on the slot and the ship's
 * speed, and puts the bat there. co_updateFrame does this once a frame and answers the request
 * bits in params(), until a dismissal or the loss or death of the ship ends the bat in smoke.
 */
#include "game/shooting/cShootingPlayerOpBat.h"

#include <algorithm>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "game/shooting/ShootingParamSheets.h"
#include "game/shooting/cShootingEffect.h"
#include "game/shooting/cShootingManager.h"
#include "game/shooting/cShootingPlayer.h"
#include "game/shooting/cShootingPlayerShell.h"

namespace {

constexpr const char* kOpBatSpriteFile = "PshShooting.osb";
constexpr uint32_t kBatShotKind = 13;
constexpr float kShotSpread = 8.0f;

QorVec3 cameraPositionOpBat() {
    const cShootingManagerParam* p = getShootingManagerParam();
    return p != nullptr ? p->cameraPos : QorVec3();
}

float page4(const char* entry) { return readShootingFloat(kShootingSheetPlayer4, entry); }

} // namespace

void addShootingOpBatResources(std::vector<QorKEMString>& sequences) { sequences.emplace_back(kOpBatSpriteFile); }

cShootingPlayerOpBat::cShootingPlayerOpBat() : params_(std::make_unique<cBatParams>()) {
    hits().flags &= ~(kHitActive | kHitAttack | kHitDamage);
    setObjAdjustActive(false, 0);
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
    hits().attackMask = kPlayerSideAttackMask;
    hits().ownGroupBits = kPlayerSideGroup;
    hits().params->attackKey = kPlayerSideBoxKey;
    hits().params->damageKey = kPlayerSideBoxKey;
    hits().params->callback = &cHitWork::standardHitCallback;
}

cShootingPlayerOpBat::~cShootingPlayerOpBat() = default;

cShootingPlayerOpBat* cShootingPlayerOpBat::create(uint32_t slot, cShootingPlayer* owner) {
    auto* bat = new cShootingPlayerOpBat();
    QorWorkBase::addToSceneLayer(bat, kSceneLayer, nullptr);
    bat->params_->slot = slot;
    bat->params_->owner = owner;
    // Slot and owner must be set before this call: co_initialize picks the render pass from the
    // slot, and resetTrail() does nothing without an owner.
    bat->start();
    return bat;
}

void cShootingPlayerOpBat::start() {
    startCo<&cShootingPlayerOpBat::co_initialize>(this, 0);
    reservedWord = 0;
    subKind = 0;
}

void cShootingPlayerOpBat::resetTrail() {
    cShootingPlayer* owner = params_->owner.get();
    if (owner == nullptr) return;
    QorVec3 c;
    owner->getCenterPosition(c);
    const QorVec3 camera = cameraPositionOpBat();
    for (TrailPoint& point : params_->trail) point = TrailPoint{c.x - camera.x, c.y - camera.y};
}

void cShootingPlayerOpBat::follow() {
    cBatParams& p = *params_;
    cShootingPlayer* owner = p.owner.get();
    if (owner == nullptr) return;
    QorVec3 c;
    owner->getCenterPosition(c);
    const QorVec3 camera = cameraPositionOpBat();
    const TrailPoint now{c.x - camera.x, c.y - camera.y};
    TrailPoint* trail = p.trail;
    // The trail grows when the ship moves against the camera, not with time, so a bat behind a
    // resting ship rests too instead of closing up. The copy runs backward because the ranges
    // overlap; the oldest point drops off.
    if (now.x != trail[0].x || now.y != trail[0].y) {
        std::copy_backward(trail, trail + kTrailLength - 1, trail + kTrailLength);
        trail[0] = now;
    }
    const float base = page4("[バット]バットがどれだけ離れて付いてくるか:固定距離") +
                       static_cast<float>(p.slot) * page4("[バット]バットがどれだけ離れて付いてくるか:変動距離");
    // Speeds below 1 count as 1, which also keeps the division by s1 below away from zero.
    const auto positive = [](float s) { return s > 1.0f ? s : 1.0f; };
    const float s1 = positive(getShootingPlayerSpeed(0));
    const float sN = positive(getShootingPlayerSpeed(owner->params().weapons.speedLevel));
    const float r = std::max(page4("[バット]PLの速度変化による追従距離の増大率"), 0.0f);
    // The gap widens with the ship's speed. With level 0 at 2, the present level at 4 and a rate
    // of 0.5, it is (2 / 2 * 0.5 + 1) = 1.5 times the base.
    const float dist = ((sN - s1) / s1 * r + 1.0f) * base;
    TrailPoint prev = trail[0];
    float remaining = dist;
    TrailPoint at = trail[kTrailLength - 1];
    uint32_t stop = kTrailLength;
    // Walks from the newest point back until the gap is used up. With points 3 apart and a gap of
    // 10, three segments take 9 and the bat lands 1 into the fourth. A segment of length zero
    // marks the end of the known path, as after resetTrail(), and the bat waits there.
    for (uint32_t i = 1; i < kTrailLength; ++i) {
        const float dx = trail[i].x - prev.x, dy = trail[i].y - prev.y;
        const float segment = std::sqrt(dx * dx + dy * dy);
        if (segment == 0.0f) {
            at = prev;
            stop = i;
            break;
        }
        if (segment < remaining) {
            remaining -= segment;
            prev = trail[i];
            continue;
        }
        at = TrailPoint{prev.x + dx / segment * remaining, prev.y + dy / segment * remaining};
        stop = i;
        break;
    }
    // The trail behind the bat is cut off.
    for (uint32_t i = stop; i < kTrailLength; ++i) trail[i] = at;
    setPosition(QorVec3(camera.x + at.x, camera.y + at.y, camera.z));
}

QorCo cShootingPlayerOpBat::co_initialize(QorTask::QorCoArgs&) {
    createObjSeq(kOpBatSpriteFile, params_->slot == 0 ? 18u : 17u, 0);
    playObjSeq(hashName("bat"), 0);
    resetTrail();
    startCo<&cShootingPlayerOpBat::co_updateFrame>(this, 97);
    // The bat is placed from its trail, not moved by the scroll.
    stopCoroutines(kGroupTrackScroll);
    co_return;
}

QorCo cShootingPlayerOpBat::co_updateFrame(QorTask::QorCoArgs&) {
    SePlayer handle;
    playSe(handle, 0x3D7AA4B6u, 0x8001u, 0.0f);
    for (;;) {
        cBatParams& p = *params_;
        cShootingPlayer* owner = p.owner.get();
        if ((p.requests & kRequestDismiss) != 0 || owner == nullptr || owner->isDead()) break;
        follow();
        if ((p.requests & kRequestFire) != 0) {
            QorVec3 c;
            getCenterPosition(c);
            for (uint32_t n = 0; n < 2; ++n) {
                cShootingPlayerShellCreateParam shot;
                shot.kind = kBatShotKind;
                // Slot 0 uses lanes 0 and 1, slot 1 uses 2 and 3, so each bat's shots are counted
                // apart. The count added here is taken back by the shell's destructor.
                shot.lane = 2 * p.slot + n;
                shot.position = QorVec3(c.x, c.y + (n == 0 ? -kShotSpread : kShotSpread), c.z);
                shot.owner = owner;
                if (cShootingPlayerShell::create(shot) != nullptr) owner->addShellCount(kBatShotKind, shot.lane);
            }
        }
        p.requests &= ~kRequestFire;
        co_await qorNextFrame();
    }
    QorVec3 c;
    getCenterPosition(c);
    createShootingEffect("smoke", c);
    requestEnd();
    co_return;
}
