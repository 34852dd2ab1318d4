/*
 * Runs blocks that turn solid and passable by turns while the camera is in their group's area. One
 * coroutine in its own group watches the camera and starts or stops the rhythm; the rhythm is a
 * chain of actions, each switching to the next: start offset, lighting, lit wait, darkening, dark
 * wait and back to lighting. Units of a group are tied together only by the area, found from two
 * named labels, and each starts its own timers when the camera enters.
 */
#include "game/gimmick/stage/Gmk51.h"

#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/render/QorObjSeq.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/gimmick/GimmickQueries.h"
#include "game/gimmick/stage/GmkSync.h"

namespace Gmk51 {

namespace {

constexpr const char* kOsb = "Set51_01.osb";
constexpr const char* kLitEntry = "点灯継続時間";
constexpr const char* kDarkEntry = "消灯継続時間";
const float kBox[4] = {0.0f, 0.0f, 16.0f, 16.0f};
constexpr uint32_t kSolidFlags = 0x10000;

struct Looks {
    const char* idle;
    const char* lighting;
    const char* darkening;
};
// The column decides, not the On or Off in the label: for Hieroglyph02 and Hieroglyph03 the Off
// label belongs to lighting.
const Looks kLooks[kLookCount] = {
    {"Hieroglyph01", "Atari_On_Hieroglyph01", "Atari_Off_Hieroglyph01"},
    {"Hieroglyph02", "Atari_Off_Hieroglyph02", "Atari_On_Hieroglyph02"},
    {"Hieroglyph03", "Atari_Off_Hieroglyph03", "Atari_On_Hieroglyph03"},
    {"Hieroglyph04", "Atari_On_Hieroglyph04", "Atari_Off_Hieroglyph04"},
};

// A local timer of the rhythm: tested, then advanced by the unit's frame time.
#define QOR_GMK51_WAIT_UNTIL(limit)                  \
    for (float timer = 0.0f; timer < (limit);) {     \
        timer += getDeltaTime();                     \
        co_await qorNextFrame();                     \
        if (args.isEnd != 0) co_return;              \
    }

}  // namespace

// Reads four hex digits as decimal ones, so 0x0120 gives 120. A digit above 9 is not refused:
// 0x00A0 gives 10 * 10 = 100.
uint32_t decodeDigits(uint32_t word) {
    return 1000 * ((word >> 12) & 0xfu) + 100 * ((word >> 8) & 0xfu) + 10 * ((word >> 4) & 0xfu) + (word & 0xfu);
}

cGmk51Unit::cGmk51Unit(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cGmkWork(static_cast<int32_t>(a), b, c, d, e, 3) {
    setPosition(position);
    subKind = kSubKind;
    // A look past the table has no labels: such a placement never appears.
    if (a >= kLookCount) {
        requestEnd();
        return;
    }
    look = a;
    movement().centerOffset = QorVec3();
    litTime = GmkSync::sheetValue(kSheetTitle, kLitEntry);
    darkTime = GmkSync::sheetValue(kSheetTitle, kDarkEntry);
    const uint32_t word = static_cast<uint32_t>(b);
    startOffset = static_cast<float>(decodeDigits(word & 0xffffu));
    // For b = 0x00900030 the offset is 30 and the dark time 90. An upper half of zero keeps the
    // sheet's dark time, so a dark time of 0 cannot be set through b.
    if ((word >> 16) != 0) darkTime = static_cast<float>(decodeDigits(word >> 16));
    group = static_cast<uint32_t>(c) & 0xffu;
    createObjSeq(kOsb, 12, 0);
    addObjAdjust(kBox, kSolidFlags, 0);
    setObjAdjustActive(false, 0);
    movement().flags &= ~0x2003u;
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    setupGroupArea();
    switchAction<&cGmk51Unit::coOnCreate>(this);
}

cGmk51Unit::~cGmk51Unit() = default;

bool cGmk51Unit::isClipToPlayArea() { return true; }

void cGmk51Unit::setupGroupArea() {
    QorVec3 start, end;
    // A label may lie at the origin: found is told by the lookup, not by the position.
    const bool foundStart = findSetLabelPosition(start, ("cGmk51_GroupStart_" + std::to_string(group)).c_str());
    const bool foundEnd = findSetLabelPosition(end, ("cGmk51_GroupEnd_" + std::to_string(group)).c_str());
    if (!foundStart || !foundEnd) {
        // An area of zero size holds only a camera exactly at the origin, so elsewhere the units
        // stay idle and passable.
        area[0] = area[1] = area[2] = area[3] = 0.0f;
        return;
    }
    // Stored as left, bottom, width and height, with 8 units added on each side: labels at (100,
    // 50) and (300, 150) give 92, 42, 216, 116. The start label has to be the lower left one, as a
    // negative size fits no camera position.
    area[0] = start.x - 8.0f;
    area[1] = start.y - 8.0f;
    area[2] = end.x + 8.0f - area[0];
    area[3] = end.y + 8.0f - area[1];
}

bool cGmk51Unit::isCameraInGroupArea() const {
    QorVec3 c;
    getCameraPosition(c);
    return area[0] <= c.x && c.x <= area[0] + area[2] && area[1] <= c.y && c.y <= area[1] + area[3];
}

void cGmk51Unit::setSolid(bool solid) {
    setObjAdjustActive(solid, 0);
    solid_ = solid;
}

bool cGmk51Unit::isAnimationDone() const {
    const QorObjSeq::QorPlayer* player = getObjSeqPlayer(0);
    // A missing player counts as done, so the actions waiting for it cannot hang.
    return player == nullptr || player->ended != 0;
}

QorCo cGmk51Unit::coOnCreate(QorTask::QorCoArgs&) {
    playObjSeq(hashName(kLooks[look].idle), 0);
    // Group 96 keeps the check apart from the rhythm, whose actions are switched and stopped while
    // it goes on.
    startCo<&cGmk51Unit::coActiveCheck>(this, 96);
    co_return;
}

QorCo cGmk51Unit::coActiveCheck(QorTask::QorCoArgs& args) {
    while (args.isEnd == 0) {
        const bool inside = isCameraInGroupArea();
        if (active == 0 && inside) {
            active = 1;
            switchAction<&cGmk51Unit::coActiveLoop>(this);
        } else if (active != 0 && !inside) {
            active = 0;
            // Stopping the rhythm alone could leave a block lit and solid, so look and box are
            // reset as well. The next entry begins with the start offset again.
            playObjSeq(hashName(kLooks[look].idle), 0);
            setSolid(false);
            stopCoroutines(kGroupAction);
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cGmk51Unit::coActiveLoop(QorTask::QorCoArgs& args) {
    QOR_GMK51_WAIT_UNTIL(startOffset)
    switchAction<&cGmk51Unit::coAwaking>(this);
    co_return;
}

QorCo cGmk51Unit::coAwaking(QorTask::QorCoArgs& args) {
    phase = kLit;
    playObjSeq(hashName(kLooks[look].lighting), 0);
    GmkQuery::playSound(*this, 0x1a06e991, 0x8001);
    // Solid from the start of the animation; litTime counts only from its end.
    setSolid(true);
    while (!isAnimationDone()) {
        co_await qorNextFrame();
        if (args.isEnd != 0) co_return;
    }
    switchAction<&cGmk51Unit::coWaitLoop>(this);
    co_return;
}

QorCo cGmk51Unit::coWaitLoop(QorTask::QorCoArgs& args) {
    QOR_GMK51_WAIT_UNTIL(litTime)
    switchAction<&cGmk51Unit::coSleeping>(this);
    co_return;
}

QorCo cGmk51Unit::coSleeping(QorTask::QorCoArgs& args) {
    phase = kDark;
    playObjSeq(hashName(kLooks[look].darkening), 0);
    GmkQuery::playSound(*this, 0x5653d20e, 0x8001);
    // The box outlasts the start of the darkening by 12 frames. darkTime counts from the end of
    // the animation, or of this wait if that is later.
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), 12.0f);
    if (args.isEnd != 0) co_return;
    setSolid(false);
    while (!isAnimationDone()) {
        co_await qorNextFrame();
        if (args.isEnd != 0) co_return;
    }
    switchAction<&cGmk51Unit::coIntervalLoop>(this);
    co_return;
}

QorCo cGmk51Unit::coIntervalLoop(QorTask::QorCoArgs& args) {
    QOR_GMK51_WAIT_UNTIL(darkTime)
    switchAction<&cGmk51Unit::coAwaking>(this);
    co_return;
}

QorWorkBase::SPtr create(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d, uint32_t e) {
    return QorWorkBase::SPtr(new cGmk51Unit(position, a, b, c, d, e));
}

void registerGmk51ParamSheet() {
    // Units copy both values in their constructor, so a later change does not reach units that
    // already exist.
    std::vector<cParamEntry> entries(2);
    cParamEntry::initFloat(entries[0], kLitEntry, 360.0f);
    cParamEntry::initFloat(entries[1], kDarkEntry, 180.0f);
    registerParamSheet(std::move(entries), kSheetTitle);
}

}  // namespace Gmk51
