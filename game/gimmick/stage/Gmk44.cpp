/*
 * Builds a ring that spawns its lifts as child works of the same class, and moves those lifts. The
 * constructor branches on the variant: a ring reads its size, direction and speed from the
 * creation words and hands them to each lift in a Role, with a weak pointer back to itself. From
 * then on a lift works alone: each frame its action computes the angle from the shared timer,
 * places the lift and switches its solid box. Nothing is accumulated between frames, so a lift's
 * place depends only on its Role, the sheet and the timer.
 */
#include "game/gimmick/stage/Gmk44.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/QorHashName.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/SyncTimers.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/gimmick/stage/GmkSync.h"

namespace Gmk44 {

namespace {

constexpr const char* kOsb = "Set44_01.osb";
constexpr uint32_t kSolidFlags = 0x10010;
const float kLiftBox[4] = {0.0f, 0.0f, 32.0f, 16.0f};
constexpr float kPi = std::numbers::pi_v<float>;

const char* const kEntries[6] = {"基本回転速度", "小タイプ:半径サイズ", "中タイプ:半径サイズ", "大タイプ:半径サイズ",
                                 "リフト:画面下で落下する距離", "リフト:画面上で落下する距離"};
const float kDefaults[6] = {0.001f, 40.0f, 56.0f, 104.0f, 64.0f, 24.0f};

struct Ring {
    const char* label;
    uint32_t renderPass;
};
const Ring kRings[kLiftVariant] = {{"Ring_S_Left", 6},  {"Ring_S_Right", 6}, {"Ring_M_Left", 5},
                                   {"Ring_M_Right", 5}, {"Ring_L_Left", 4},  {"Ring_L_Right", 4}};

// Size types 0 to 2 map to sheet entries 1 to 3, and anything larger counts as 2.
float radius(uint32_t sizeType) { return sheetEntry(1 + std::min(sizeType, 2u)); }

}  // namespace

float sheetEntry(uint32_t index) { return index < 6 ? GmkSync::sheetValue(kSheetTitle, kEntries[index]) : 0.0f; }

cGmk44::cGmk44(const QorVec3& position, const Role& given, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cGmkWork(static_cast<int32_t>(a), b, c, d, e, 3), role(given) {
    subKind = kSubKind;
    setPosition(position);
    // Variants past the lift have no ring row.
    if (a > kLiftVariant) {
        requestEnd();
        return;
    }
    createObjSeq(kOsb, 7, 0);
    const uint32_t timer = hashName(kSyncTimer);
    // Reset only when it does not exist yet; a later wheel would otherwise throw the ones already
    // turning back to their start.
    if (!hasSyncTimer(timer)) resetSyncTimer(timer);
    if (isLift()) {
        addObjAdjust(kLiftBox, kSolidFlags, 0);
        playObjSeq(hashName("Lift"), 0);
        switchAction<&cGmk44::coActionLift>(this);
        return;
    }
    playObjSeq(hashName(kRings[a].label), 0);
    // Variants come in pairs: 0 and 1 give size 0, 2 and 3 size 1, 4 and 5 size 2. The odd one of
    // each pair turns the other way.
    role.sizeType = a / 2;
    if (QorObjSeq* seq = getObjSeq(0)) seq->setRenderPass(kRings[a].renderPass);
    if ((a & 1u) != 0) role.direction = -1.0f;
    if (d != 0) role.speedScale = static_cast<float>(static_cast<uint32_t>(d));
    // The cast makes a negative word huge, so it ends up as 64 lifts, while 0 or 1 becomes 2.
    liftCount = std::clamp(static_cast<uint32_t>(b), 2u, 64u);
    const float start = static_cast<float>(static_cast<uint32_t>(c));
    for (uint32_t i = 0; i < liftCount; ++i) {
        // Spreads the lifts evenly, in radians. With 4 lifts and a start of 90 degrees, lift 1
        // sits at 90 + 90 = 180 degrees, which is pi.
        const float t = (360.0f / static_cast<float>(liftCount) * static_cast<float>(i) + start) * kPi / 180.0f;
        const float r = radius(role.sizeType);
        Role lift{position, t, role.sizeType, role.direction, role.speedScale, QorTWeakPointer<cGmk44>(this)};
        addChildWork(new cGmk44(QorVec3(r * std::cos(t), r * std::sin(t), 0.0f), lift, kLiftVariant, b, c, d, e),
                     nullptr);
    }
}

cGmk44::~cGmk44() = default;

bool cGmk44::isClipToPlayArea() { return !isLift(); }

float cGmk44::angle() const {
    // With the default base speed of 0.001 and a scale of 1, 1000 units of the timer turn the
    // wheel by one radian.
    const float w = sheetEntry(0) * role.speedScale * role.direction;
    return role.startAngle + getSyncTimer(hashName(kSyncTimer)) * w;
}

void cGmk44::updateLift() {
    const float a = angle();
    const float r = radius(role.sizeType);
    const QorVec3 at(r * std::cos(a), r * std::sin(a), 0.0f);
    setPosition(at);
    // The lift's own position is relative to the ring, so the centre is added before comparing
    // with the camera.
    const float height = role.centre.y + at.y;
    QorVec3 camera;
    getCameraPosition(camera);
    const bool solid = camera.y - kScreenRangeY - sheetEntry(4) <= height && height <= camera.y + kScreenRangeY + sheetEntry(5);
    // Called on a change only. solid_ starts true to match the box added in the constructor.
    if (solid != solid_) setObjAdjustActive(solid, 0);
    solid_ = solid;
}

QorCo cGmk44::coActionLift(QorTask::QorCoArgs& args) {
    while (args.isEnd == 0) {
        // Lifts are not clipped to the play area themselves; they end when their ring is gone.
        if (role.ring.get() == nullptr) {
            requestEnd();
            co_return;
        }
        updateLift();
        co_await qorNextFrame();
    }
    co_return;
}

QorWorkBase::SPtr create(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d, uint32_t e) {
    return QorWorkBase::SPtr(new cGmk44(position, cGmk44::Role{}, a, b, c, d, e));
}

void registerGmk44ParamSheet() {
    std::vector<cParamEntry> entries(6);
    for (size_t i = 0; i < entries.size(); ++i) cParamEntry::initFloat(entries[i], kEntries[i], kDefaults[i]);
    registerParamSheet(std::move(entries), kSheetTitle);
}

}  // namespace Gmk44
