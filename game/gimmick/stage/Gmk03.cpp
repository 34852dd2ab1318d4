/*
 * Carries a player out and back by timed speeds instead of tracking a path. The wait action tests
 * a fixed rectangle over the lift's home and calls the move action, which returns only when the
 * lift is home and has rested, so no second ride can start during the first. Direction and
 * distance come from the creation words, the axis and width from the variant.
 */
#include "game/gimmick/stage/Gmk03.h"

#include <cmath>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/gimmick/stage/GmkSync.h"

namespace Gmk03 {

namespace {

constexpr const char* kOsb = "Set03_01.osb";
constexpr uint32_t kSolidFlags = 0x10000;

struct Variant {
    int32_t axis;
    float width;
    const char* rest;
    const char* move;
};

const Variant kVariants[kVariantCount] = {
    {0, 32.0f, "32_Horizontal_Wait", "32_Horizontal_Move"},
    {1, 32.0f, "32_Vertical_Wait", "32_Vertical_Move"},
    {0, 64.0f, "64_Horizontal_Wait", "64_Horizontal_Move"},
    {1, 64.0f, "64_Vertical_Wait", "64_Vertical_Move"},
};

}  // namespace

cGmk03::cGmk03(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cGmkWork(static_cast<int32_t>(a), b, c, d, e, 3) {
    subKind = kSubKind;
    setPosition(position);
    // No box or label exists for another variant.
    if (a >= kVariantCount) {
        requestEnd();
        return;
    }
    variant_ = a;
    const Variant& v = kVariants[variant_];
    createObjSeq(kOsb, 14, 0);
    playObjSeq(hashName(v.rest), 0);
    // The position is the middle of the top surface: a centre 8 below it and a height of 16 fill y
    // - 16 to y.
    const float box[4] = {0.0f, -8.0f, v.width, 16.0f};
    addObjAdjust(box, kSolidFlags, 0);
    TerrainBox terrain;
    getPlayerTerrainBox(&terrain, 0);
    // Half the lift plus half of player 0's terrain box, so a player counts as soon as his box
    // overlaps the edge. With a lift of 32 and a player box of 16, his centre may be up to 24 to
    // either side. The size is read once and serves both players.
    const float half = v.width / 2.0f + terrain.width / 2.0f;
    trigger = Rect{position.x - half, position.y, position.x + half, position.y + 32.0f};
    switchAction<&cGmk03::coActionWait>(this);
}

cGmk03::~cGmk03() = default;

float cGmk03::rideSpeed() const {
    // 80 units a second turned into units a frame: with a step scale of 1 that is 80 / 60, about
    // 1.33. A set createWord2 reverses the ride.
    return (createWord2 != 0 ? -80.0f : 80.0f) / (60.0f * GmkSync::frameStepScale());
}

float cGmk03::rideFrames() const {
    // A distance of 0 means 32, which takes 32 / 1.33 = 24 frames. The sign is dropped, as
    // direction comes from rideSpeed alone.
    const float distance = createWord1 != 0 ? static_cast<float>(createWord1) : 32.0f;
    return std::fabs(distance) / std::fabs(rideSpeed());
}

QorCo cGmk03::coActionWait(QorTask::QorCoArgs& args) {
    while (args.isEnd == 0) {
        for (uint32_t player = 0; player < 2; ++player) {
            if (!isPlayerCenterInRect(trigger, player)) continue;
            co_await qorCall<&cGmk03::coActionMove>(this);
            if (args.isEnd != 0) co_return;
            break;
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cGmk03::coActionMove(QorTask::QorCoArgs& args) {
    const Variant& v = kVariants[variant_];
    const float speed = rideSpeed();
    const float frames = rideFrames();
    playObjSeq(hashName(v.move), 0);
    setSpeed(v.axis, speed, frames);
    // The wait is counted from the start of the ride, so the ride's own frames are added: 120 + 24
    // = 144 for the shortest default ride.
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kFarWait + frames);
    if (args.isEnd != 0) co_return;
    // The same number of frames at the opposite speed brings the lift back to where it began.
    setSpeed(v.axis, -speed, frames);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kHomeWait + frames);
    co_return;
}

QorWorkBase::SPtr create(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d, uint32_t e) {
    return QorWorkBase::SPtr(new cGmk03(position, a, b, c, d, e));
}

void registerGmk03ParamSheet() {
    // The lift keeps its fixed waits, which are these defaults.
    std::vector<cParamEntry> entries(2);
    cParamEntry::initFloat(entries[0], "待機時間", kFarWait);
    cParamEntry::initFloat(entries[1], "再起動するまでの待機時間", kHomeWait);
    registerParamSheet(std::move(entries), kSheetTitle);
}

}  // namespace Gmk03
