/*
 * Carries a dropped item from creation to pick-up. create copies the parameters and starts
 * co_initialize, which settles the kind, builds the sprite and starts two coroutines side by side.
 * co_updateMove scatters or sinks the item, while co_updateHitCheck removes it below the screen or
 * hands it to a ship. They meet in the flags of param_: the movement raises the collectable flag,
 * and the check ignores the ships until it is up.
 */
#include "game/shooting/cShootingItem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/shooting/ShootingParamSheets.h"
#include "game/shooting/cShootingManager.h"
#include "game/shooting/cShootingPlayer.h"

namespace {

constexpr const char* kSpriteFile = "Item01.osb";
constexpr uint32_t kItemRenderPass = 14;
constexpr float kCentreLift = 8.0f;
constexpr float kPickUpRadius = 24.0f;
// Half the screen height of 240 plus 16 pixels: the item goes once its centre is more than 136
// below the camera.
constexpr float kRemovalLine = 120.0f + 16.0f;
constexpr float kCell = 16.0f;
constexpr float kScatterSide = 162.0f;
constexpr float kLeastRise = 16.0f;
constexpr uint32_t kPickUpCue = 0xB12F7CC4u;
constexpr uint32_t kPickUpBank = 0x8003u;

constexpr const char* kLabels[cShootingItem::kKindCount] = {
    "1up", "speed_up", "1up", "pl1_weapon3", "pl1_weapon2", "pl5_weapon3", "pl5_weapon4", "pl6_weapon1",
    "pl6_weapon3", "pl7_weapon1", "pl7_weapon3", "pl2_weapon2", "pl2_weapon4", "pl3_weapon1", "pl3_weapon3",
    "pl4_weapon1",
};

float whole(const char* entry) { return readShootingFloat(kShootingSheetWhole, entry); }

QorVec3 cameraPosition() {
    const cShootingManagerParam* p = getShootingManagerParam();
    return p != nullptr ? p->cameraPos : QorVec3();
}

} // namespace

cShootingItem::cShootingItem() : param_(std::make_unique<cShootingItemParam>()) {}

cShootingItem::~cShootingItem() = default;

cShootingItem* cShootingItem::create(const cShootingItemParam& param) {
    auto* item = new cShootingItem();
    QorWorkBase::addToSceneLayer(item, kSceneLayer, nullptr);
    *item->param_ = param;
    // Flags copied from the caller are dropped, because a started flag among them would make
    // startInitialize skip co_initialize.
    item->param_->flags = 0;
    item->startInitialize();
    return item;
}

void cShootingItem::addResources(std::vector<QorKEMString>& sequences) { sequences.emplace_back(kSpriteFile); }

void cShootingItem::startInitialize() {
    if ((param_->flags & kFlagStarted) == 0) startCo<&cShootingItem::co_initialize>(this, 0);
    reservedWord = kWorkKind;
    subKind = param_->kind;
}

QorCo cShootingItem::co_initialize(QorTask::QorCoArgs&) {
    cShootingItemParam& p = *param_;
    movement().centerOffset = QorVec3(0.0f, kCentreLift, 0.0f);
    // The parameter gives the centre, which lies 8 above the work's own position: a centre at y
    // 100 puts the work at y 92.
    setPosition(QorVec3(p.position.x, p.position.y - kCentreLift, p.position.z));
    // Pick-up is the distance test in co_updateHitCheck, so the item needs neither active hits nor
    // map movement.
    hits().flags &= ~kHitActive;
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
    // Kind 2 asks for a choice: the ship picks something it lacks, and the speed item 1 stands in
    // when there is no ship or nothing to offer. The result is written back because applyItem gets
    // it later.
    if (p.kind == 2) {
        p.kind = 0;
        if (auto* ship = dynamic_cast<cShootingPlayer*>(getShootingPlayer(static_cast<int32_t>(p.playerIndex)))) {
            p.kind = ship->chooseDropItemKind();
        }
        if (p.kind == 0) p.kind = 1;
    }
    createObjSeq(kSpriteFile, kItemRenderPass, 0);
    playObjSeq(hashName(kLabels[p.kind < kKindCount ? p.kind : 0]), 0);
    startCo<&cShootingItem::co_updateMove>(this, 30);
    startCo<&cShootingItem::co_updateHitCheck>(this, 31);
    p.flags |= kFlagStarted;
    co_return;
}

void cShootingItem::startFall(float v) {
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kLinearEndless, 0, -v, 1.0f);
}

QorCo cShootingItem::co_updateMove(QorTask::QorCoArgs&) {
    const float v = whole("アイテムのフレーム辺りの自然降下速度");
    cShootingItemParam& p = *param_;
    if (p.scatterMode == 0) {
        p.flags |= kFlagCollectable;
        startFall(v);
        co_return;
    }
    const QorVec3 camera = cameraPosition();
    QorVec3 target(camera.x, camera.y + whole("PL死亡時のアイテムバラマキ位置基本Y軸オフセットセル量") * kCell, camera.z);
    const QorVec3 here = getPosition();
    // Mode 1 aims 162 pixels to the side of the camera the item is already on; any other scatter
    // mode keeps the camera's own x.
    if (p.scatterMode == 1) target.x = here.x >= camera.x ? camera.x + kScatterSide : camera.x - kScatterSide;
    const QorVec3 d(target.x - here.x, target.y - here.y, target.z - here.z);
    const float r = whole("PL死亡時のアイテムバラマキ位置ブレ率(0～1)");
    // With a random value from 0 to 1, each factor lies within r / 2 of 1: an r of 0.4 gives 0.8
    // to 1.2.
    const float f1 = randomFloat(1.0f) * r + (1.0f - r / 2.0f);
    const float f2 = randomFloat(1.0f) * r + (1.0f - r / 2.0f);
    const float dx = f1 * d.x;
    // However low the target, a scattered item rises.
    const float dy = std::max(f2 * d.y, kLeastRise);
    // Distance over speed gives the frames of the flight, 100 pixels at speed 2 taking 50. The
    // floor of 0.1 keeps a zero in the sheet from dividing.
    const float t = std::sqrt(dx * dx + dy * dy + d.z * d.z) / std::max(whole("PL死亡時のアイテムバラマキ時の速度"), 0.1f);
    motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kDecelerate, 0, dx, t);
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kDecelerate, 0, dy, t);
    while (motion.hasTrack(QorObjMotion::kPositionY)) co_await qorNextFrame();
    param_->flags |= kFlagCollectable;
    const float a = whole("PL死亡時のアイテムバラマキ後の自然降下加速フレーム");
    if (a > 0.0f) {
        // Gains -v / a per frame for a frames, which ends at the -v that startFall then holds, so
        // the fall starts without a jerk. An a of 0 skips this and the division.
        setSpeedAccel(QorObjMotion::kPositionY, 0.0f, -v / a, a);
        while (hasSpeed(QorObjMotion::kPositionY)) co_await qorNextFrame();
    }
    startFall(v);
    co_return;
}

QorCo cShootingItem::co_updateHitCheck(QorTask::QorCoArgs&) {
    for (;;) {
        QorVec3 centre;
        getCenter(centre);
        if (centre.y < cameraPosition().y - kRemovalLine) {
            requestEnd();
            co_return;
        }
        if ((param_->flags & kFlagCollectable) != 0) {
            cShootingPlayer* chosen = nullptr;
            // Starting at the radius and shrinking with each nearer ship, best serves as both the
            // reach and the comparison.
            float best = kPickUpRadius;
            for (int32_t i = 0; i < 2; ++i) {
                auto* ship = dynamic_cast<cShootingPlayer*>(getShootingPlayer(i));
                if (ship == nullptr || ship->isDead()) continue;
                QorVec3 c;
                ship->getCenterPosition(c);
                const float dx = c.x - centre.x, dy = c.y - centre.y, dz = c.z - centre.z;
                const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
                // On equal distance the later ship takes it.
                if (distance <= best) {
                    best = distance;
                    chosen = ship;
                }
            }
            if (chosen != nullptr) {
                SePlayer handle;
                playSe(handle, kPickUpCue, kPickUpBank, 0.0f);
                chosen->applyItem(param_->kind);
                requestEnd();
                // Leaving the loop here matters: another pass could apply the item a second time.
                co_return;
            }
        }
        co_await qorNextFrame();
    }
    co_return;
}
