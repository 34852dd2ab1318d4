/*
 * Drives the pillar with three actions that replace one another: waiting at rest, moving up or
 * down, and the drive down after a stomp. They share the position, which is the pillar's top, and
 * the heights restHeight and topHeight. findStandingPlayer links them to the players: it starts
 * the rise, is asked again every frame while the pillar moves up or down, and leaves the index
 * that the stomp test needs. Thawing does not resume the held action but starts the up and down
 * one afresh.
 */
#include "game/gimmick/stage/Gmk50.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/framework/work/cPlWork.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/gimmick/GimmickQueries.h"
#include "game/gimmick/HazardQueries.h"
#include "game/player/registry/PlayerRegistry.h"

namespace Gmk50 {

namespace {

constexpr const char* kOsb = "Set50_01.osb";
constexpr uint32_t kRenderPass = 14;
constexpr uint8_t kHitFlashBit = 0x10;
constexpr uint32_t kRiseCue = 0xaaec7017, kRiseBank = 0x8001;
constexpr float kShakeFrames = 60.0f;
// The standing box: 61 wide, 2 high, its centre 16 above the top.
constexpr float kStandHalfWidth = 30.5f;
constexpr float kStandHalfHeight = 1.0f;
constexpr float kStandAbove = 16.0f;

const HitParam::LifeRecord kLife = {1.0f, 0};
const HitParam::DefenceEntry kDefence = GmkQuery::freezeGuardedDefence(1.0f);
const cHitWork::FreezeBox kIce = {0.0f, -88.0f, 48.0f, 176.0f};

// Built once and shared. The vector is not resized afterwards, so the pointers into it that
// freezing() holds stay valid. Look 0 gets the labels frozen_01_00 and frozen_01_01.
const cHitWork::FreezeSpriteEntry* freezeEntries() {
    static const std::vector<cHitWork::FreezeSpriteEntry> entries = [] {
        std::vector<cHitWork::FreezeSpriteEntry> out(kLooks);
        for (uint32_t look = 0; look < kLooks; ++look) {
            const std::string stem = "frozen_0" + std::to_string(look + 1);
            out[look].freezeBoxes = &kIce;
            out[look].freezeBoxCount = 1;
            out[look].freezeLabel = hashName((stem + "_00").c_str());
            out[look].blinkLabel = hashName((stem + "_01").c_str());
            out[look].solidFlags = GmkQuery::kIceBlockFlags;
            out[look].makeSolid = 1;
        }
        return out;
    }();
    return entries.data();
}

float sheet(const char* entry) { return getParamValue(hashName(kSheetTitle), hashName(entry)); }

}  // namespace

cGmk50::cGmk50(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cGmkWork(static_cast<int32_t>(a), b, c, d, e, 3) {
    // A look without labels or ice would index past both tables.
    if (a >= kLooks) {
        requestEnd();
        return;
    }
    subKind = kSubKind;
    setPosition(position);
    hits().flags &= static_cast<uint8_t>(~kHitFlashBit);
    movement().flags &= ~(kMoveGravity | kMoveMap | kMoveSolidBoxes);
    restHeight = position.y;
    static const float kSolid[4] = {0.0f, -88.0f, 48.0f, 176.0f};
    addObjAdjust(kSolid, kCellSolid, 0);
    createObjSeq(kOsb, kRenderPass, 0);
    attachHitParamsToObjSeq(0);
    hits().params->lifeRecord = &kLife;
    hits().params->life = kLife.maxLife;
    hits().params->setDefenceTable(&kDefence, 1);
    freezing().sprites = &freezeEntries()[a];
    freezing().spriteCount = 1;
    playObjSeq(label("wait"), 0);
    // b counts cells of 16 units: at y = 100, b = 5 gives 180. This limit stays where it is when a
    // stomp later moves restHeight.
    topHeight = restHeight + 16.0f * static_cast<float>(b);
    startAction(false);
}

cGmk50::~cGmk50() = default;

// createWord0 counts from 0 and the labels from 1, so look 0 turns wait into wait_01.
uint32_t cGmk50::label(const char* stem) const {
    return hashName((std::string(stem) + "_0" + std::to_string(createWord0 + 1)).c_str());
}

void cGmk50::startAction(bool upDown) {
    if (upDown) switchAction<&cGmk50::coActionUpDown>(this);
    else switchAction<&cGmk50::coActionStay>(this);
}

void cGmk50::onDamage(DamageInfo&) {}
void cGmk50::onDamageFrozen(DamageInfo&) {}
// Begins with a rise even when nobody stands there; the first pass of coActionUpDown then turns it
// into a descent, which ends in the waiting action at restHeight.
void cGmk50::onFreezeEnd() { startAction(true); }

bool cGmk50::findStandingPlayer() {
    const QorVec3 p = getPosition();
    for (uint32_t player = 0; player < 2; ++player) {
        if (cWorkLinks::players().isPlayerAbsent(player) || !isPlayerFree(player)) continue;
        const cHitWork* body = GmkQuery::liveBody(player);
        if (body == nullptr || !body->isOnGround()) continue;
        const QorVec3 c = GmkQuery::playerCenter(player);
        // For a pillar at x = 200, y = 100, the player's centre must lie from 169.5 to 230.5
        // across and from 115 to 117 up. That is 6.5 wider on each side than the 48 wide pillar,
        // so a player on the very edge still counts.
        if (std::fabs(c.x - p.x) <= kStandHalfWidth && std::fabs(c.y - (p.y + kStandAbove)) <= kStandHalfHeight) {
            standingPlayer = player;
            return true;
        }
    }
    return false;
}

QorCo cGmk50::coActionStay(QorTask::QorCoArgs& args) {
    motion.stopMove(1);
    playObjSeq(label("wait"), 0);
    for (;;) {
        if (findStandingPlayer()) {
            startAction(true);
            co_return;
        }
        if (args.isEnd != 0) co_return;
        co_await qorNextFrame();
    }
}

QorCo cGmk50::coActionUpDown(QorTask::QorCoArgs& args) {
    const float cap = sheet("上昇:最大速度");
    auto rise = [this] {
        GmkQuery::playSound(*this, kRiseCue, kRiseBank);
        setSpeedAccel(1, sheet("上昇:初速度"), sheet("上昇:加速度"), QorObjMotion::kNeverEnds);
        playObjSeq(label("up"), 0);
    };
    rise();
    bool rising = true;
    for (;;) {
        const bool standing = findStandingPlayer();
        if (standing) {
            // standingPlayer is fresh here, as findStandingPlayer has just returned true; after a
            // false result it still holds an older index. A stomp on a resting pillar also comes
            // through this test, since the waiting action only hands over to this one.
            auto* body = dynamic_cast<cPlWork*>(GmkQuery::liveBody(standingPlayer));
            if (body != nullptr && body->currentActionId() == kStompAction) {
                switchAction<&cGmk50::coActionStompDown>(this);
                co_return;
            }
        }
        QorVec3 p = getPosition();
        if (rising) {
            // Once a frame's rise has passed the cap, the rise goes on at the cap.
            if (motion.displacement().y > cap) setSpeed(1, cap, QorObjMotion::kNeverEnds);
            if (!standing) {
                setSpeed(1, -sheet("通常時:下降速度"), QorObjMotion::kNeverEnds);
                playObjSeq(label("down"), 0);
                rising = false;
            } else if (p.y >= topHeight) {
                // Sets the height exactly, as the last step may have gone past it. rising stays
                // true, so the pillar holds here until the player steps off and then sinks.
                motion.stopMove(1);
                p.y = topHeight;
                setPosition(p);
            }
        } else if (standing) {
            rise();
            rising = true;
        } else if (p.y <= restHeight) {
            motion.stopMove(1);
            p.y = restHeight;
            setPosition(p);
            startAction(false);
            co_return;
        }
        if (args.isEnd != 0) co_return;
        co_await qorNextFrame();
    }
}

QorCo cGmk50::coActionStompDown(QorTask::QorCoArgs& args) {
    playObjSeq(label("stomp"), 0);
    setSpeed(1, -sheet("スタンプ時:下降速度"), QorObjMotion::kNeverEnds);
    // Worked out anew at each call, because the camera may move during the drive: with the camera
    // at y = 500 the target is 412. A pillar already at or below it skips the loop and is placed
    // at the target at once.
    auto target = [] {
        QorVec3 camera;
        getCameraPosition(camera);
        return camera.y - kStompDepth;
    };
    while (getPosition().y > target()) {
        if (args.isEnd != 0) co_return;
        co_await qorNextFrame();
    }
    motion.stopMove(1);
    QorVec3 p = getPosition();
    p.y = target();
    setPosition(p);
    restHeight = p.y;
    // The still wait and the shaking together last the sheet's time: 180 - 60 = 120 still, then 60
    // shaking. Nobody is looked for meanwhile, so a player on top does not lift the pillar until
    // the waiting action runs again.
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), sheet("スタンプ後:停止時間") - kShakeFrames);
    if (args.isEnd != 0) co_return;
    playObjSeq(label("vibration"), 0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kShakeFrames);
    if (args.isEnd != 0) co_return;
    startAction(false);
    co_return;
}

QorWorkBase::SPtr create(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d, uint32_t e) {
    return QorWorkBase::SPtr(new cGmk50(position, a, b, c, d, e));
}

void registerGmk50ParamSheet() {
    std::vector<cParamEntry> entries(6);
    cParamEntry::initFloat(entries[0], "上昇:初速度", 0.5f);
    cParamEntry::initFloat(entries[1], "上昇:加速度", 0.1f);
    cParamEntry::initFloat(entries[2], "上昇:最大速度", 2.8f);
    cParamEntry::initFloat(entries[3], "通常時:下降速度", 0.5f);
    cParamEntry::initFloat(entries[4], "スタンプ時:下降速度", 7.0f);
    cParamEntry::initFloat(entries[5], "スタンプ後:停止時間", 180.0f);
    registerParamSheet(std::move(entries), kSheetTitle);
}

}  // namespace Gmk50
