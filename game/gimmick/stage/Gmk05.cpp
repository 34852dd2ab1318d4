/*
 * Wears a block down through its stages while a player stands on it, then shatters it and lets it
 * grow back out of view. One action drives it all from two values, stage and counter: the counter
 * falls on each frame with someone on top, and when it is used up crack raises the stage. Once the
 * stage reaches kShattered the picture and solid box go, until growBack restores both with the
 * starting stage.
 */
#include "game/gimmick/stage/Gmk05.h"

#include "engine/core/QorHashName.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/gimmick/stage/GmkBreakable.h"
#include "game/player/registry/PlayerRegistry.h"

namespace Gmk05 {

namespace {

constexpr const char* kOsb = "Set05_01.osb";
constexpr int32_t kPieceLayer = 14;
const float kSolidBox[4] = {0.0f, -8.0f, 16.0f, 16.0f};
constexpr uint32_t kSolidFlags = 0x10010;

const EffBrokenPiece::PieceSet& crumbleSet() {
    static const uint32_t labels[5] = {hashName("Hahen00"), hashName("Hahen01"), hashName("Hahen02"),
                                       hashName("Hahen03"), hashName("Hahen04")};
    static const EffBrokenPiece::PieceSet set{kOsb, labels, 5, 1};
    return set;
}

uint32_t stageLabel(uint32_t stage) {
    static const uint32_t labels[4] = {hashName("Break00"), hashName("Break01"), hashName("Break02"),
                                       hashName("Break03")};
    // The index isn't checked here: the constructor and crack compare the stage with kShattered
    // before showing it, and growBack uses the starting stage that the constructor let through.
    return labels[stage];
}

}  // namespace

cBody::cBody(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cGmkWork(static_cast<int32_t>(a), b, c, d, e, 3) {
    subKind = kSubKind;
    setPosition(position);
    createObjSeq(kOsb, 14, 0);
    attachHitParamsToObjSeq(0);
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    stage = a;
    // A b of 0 takes the default. A counter refilled with 0 would run through all the stages in a
    // single frame, as the action doesn't yield after a crack.
    framesPerStage = b != 0 ? static_cast<uint32_t>(b) : kDefaultFramesPerStage;
    if (stage >= kShattered) {
        requestEnd();
        return;
    }
    showStage();
    addObjAdjust(kSolidBox, kSolidFlags, 0);
    switchAction<&cBody::coActionCheck>(this);
}

cBody::~cBody() = default;

bool cBody::isStoodOn() const {
    const QorVec3 p = getPosition();
    // A thin band from 15 to 17 above the block's top, so only a player whose centre is at
    // standing height counts, not one jumping past. It reaches 16 to either side, 8 beyond the
    // block's own edge.
    const Rect on{p.x - 16.0f, p.y + 15.0f, p.x + 16.0f, p.y + 17.0f};
    for (uint32_t player = 0; player < 2; ++player) {
        if (!isPlayerAbsent(player) && isPlayerCenterInRect(on, player) && isPlayerFree(player)) return true;
    }
    return false;
}

void cBody::showStage() { playObjSeq(stageLabel(stage), 0); }

void cBody::crack() {
    ++stage;
    const QorVec3 p = getPosition();
    EffBrokenPiece::Origin origin;
    origin.position = QorVec3(p.x, p.y - 8.0f, 0.0f);
    const EffBrokenPiece::BurstParam burst{3, 0.0f, -8.0f, 16.0f, 16.0f, 0.0f, 0.0f, 0, 1, 0};
    GmkBreakable::addDebris(crumbleSet(), burst, origin, kPieceLayer);
    // The last crack leads to kShattered, which has no label, so the old picture stays until
    // shatter hides it.
    if (stage < kShattered) showStage();
    counter = static_cast<float>(framesPerStage);
}

void cBody::shatter() {
    SePlayer se;
    playSe(se, 0xa64d639c, 0x8001, 0.0f);
    const QorVec3 p = getPosition();
    EffBrokenPiece::Origin origin;
    origin.position = QorVec3(p.x, p.y - 8.0f, 0.0f);
    const EffBrokenPiece::BurstParam burst{5, 0.0f, -8.0f, 16.0f, 16.0f, 1.0f, 3.0f, 1, 1, 1};
    GmkBreakable::addDebris(crumbleSet(), burst, origin, kPieceLayer);
    // Hidden rather than removed, so growBack only has to show it again; the solid box is really
    // taken away and has to be added anew.
    setObjSeqVisible(false, 0);
    removeObjAdjust(0);
}

void cBody::growBack() {
    // Set before showStage, which picks its label from it. With the counter at 1, a single frame
    // of standing brings the first crack of the new block.
    stage = static_cast<uint32_t>(createWord0);
    counter = 1.0f;
    setObjSeqVisible(true, 0);
    addObjAdjust(kSolidBox, kSolidFlags, 0);
    showStage();
    attachHitParamsToObjSeq(0);
}

QorCo cBody::coActionCheck(QorTask::QorCoArgs& args) {
    while (args.isEnd == 0) {
        if (stage >= kShattered) {
            shatter();
            // It stays shattered while the camera is near, then grows back.
            for (;;) {
                co_await qorNextFrame();
                if (args.isEnd != 0) co_return;
                if (!isInScreenRange(getPosition())) break;
            }
            growBack();
            continue;
        }
        if (counter > 0.0f) {
            // Two players standing wear it no faster than one.
            if (isStoodOn()) counter -= 1.0f;
            co_await qorNextFrame();
            continue;
        }
        // No frame passes here: the loop goes straight on to shatter or to the refilled counter.
        crack();
    }
    co_return;
}

QorWorkBase::SPtr create(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d, uint32_t e) {
    return QorWorkBase::SPtr(new cBody(position, a, b, c, d, e));
}

}  // namespace Gmk05
