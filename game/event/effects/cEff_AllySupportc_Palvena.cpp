/*
 * Runs one seed from throw to item drop in a single coroutine that the constructor starts.
 * Sequence 0 shows the seed and then each stage of the plant, while sequence 1 holds the picture
 * of the item and stays hidden until the plant opens. The movement flags set at the start let the
 * flight loop read ground and wall contact, and landing ends that loop. From there the stages
 * follow one another by a fixed wait or by the end of sequence 0, and the real item is added as
 * the closing stage begins.
 */
#include "game/event/effects/cEff_AllySupportc_Palvena.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "engine/core/QorTaskNode.h"
#include "game/event/effects/EffectLayer.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/player/item/ItmStd.h"

QOR_DEFINE_ABSTRACT_DTI(FinalEffects::cEff_AllySupportc_Palvena, QorTaskNode, "cEff_AllySupportc_Palvena")

namespace FinalEffects {

namespace {

constexpr uint32_t kLandCue = 0x1d1600e5;
constexpr uint32_t kOpenCue = 0x65303174;
constexpr uint32_t kPlantBank = 0x8003;

}  // namespace

cEff_AllySupportc_Palvena* cEff_AllySupportc_Palvena::create(const HealingPlantParams& params) {
    return handToEffectLayer(SPtr(new cEff_AllySupportc_Palvena(params)));
}

cEff_AllySupportc_Palvena::cEff_AllySupportc_Palvena(const HealingPlantParams& params)
    : cEffWork(params.work0, 0, 0, 0) {
    setPosition(params.position);
    startCo<&cEff_AllySupportc_Palvena::cMain_HealingPlant>(this, 0);
}

cEff_AllySupportc_Palvena::~cEff_AllySupportc_Palvena() = default;

QorCo cEff_AllySupportc_Palvena::cMain_HealingPlant(QorTask::QorCoArgs&) {
    // The complement is an int after promotion, so the cast brings it back to the width of the
    // flags before the two hit bits are cleared.
    hits().flags &= static_cast<uint8_t>(~(kHitActive | kHitFlash));
    movement().flags |= kMoveMap;
    movement().body = {.anchorX = 0.0f, .anchorY = -0.5f, .width = 12.0f, .height = 12.0f,
                       .probeColumns = 2, .probeRows = 2, .skipMask = 0x20000};
    createObjSeq("PshWeapon.osb", kPlantPass, 0);
    playObjSeq(hashName("palvena_hearingplant_seed"), 0);
    createObjSeq("PshWeapon.osb", kPlantPass, 1);
    attachHitParamsToObjSeq(1);
    // The picture sits kItemAbove over the plant, the same offset the real item gets below, so the
    // one takes the place of the other without a jump.
    if (QorMatrix* item = getObjSeqParams(1)) item->setTranslation(QorVec3(0.0f, kItemAbove, 0.0f));
    setObjSeqVisible(false, 1);
    movement().flags |= kMoveGravity;

    const uint32_t sheet = hashName("PL:パルヴェナ");
    const float across = getParamValue(sheet, hashName("ヒーリング:シェル横速度"));
    const float up = getParamValue(sheet, hashName("ヒーリング:シェル跳躍速度"));
    // Bit 0 of the direction flags turns the throw to negative x; the sheet holds the speed for
    // the other direction.
    setSpeed(QorObjMotion::kPositionX, (movement().directionFlags & 1u) != 0 ? -across : across, QorObjMotion::kNeverEnds);
    setSpeedAccel(QorObjMotion::kPositionY, up, 0.0f, QorObjMotion::kNeverEnds);

    // A seed thrown against a wall drops straight down and still opens where it lands.
    while ((movement().flags & kMoveOnGround) == 0) {
        const float vx = getSpeed(QorObjMotion::kPositionX);
        // A wall counts only on the side the seed is moving towards, so one it is leaving does not
        // stop it.
        if ((vx > 0.0f && (movement().flags & kMoveWallRight) != 0) || (vx < 0.0f && (movement().flags & kMoveWallLeft) != 0)) {
            motion.stopMove(QorObjMotion::kPositionX);
        }
        co_await qorNextFrame();
    }

    // Neither move was given an end, so both have to be stopped here or the plant would go on
    // travelling while it grows.
    motion.stopPositionMoves();
    SePlayer handle;
    playSe(handle, kLandCue, kPlantBank, 0.0f);
    handle = SePlayer();
    playObjSeq(hashName("palvena_hearingplant"), 0);
    // This stage lasts a fixed 60 frames, whatever the length of its animation; the later stages
    // wait for sequence 0 instead.
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kGrowFrames);

    playSe(handle, kOpenCue, kPlantBank, 0.0f);
    handle = SePlayer();
    playObjSeq(hashName("palvena_hearingplant_open"), 0);
    playObjSeq(hashName("palvena_hearingplant_Item00"), 1);
    setObjSeqVisible(true, 1);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();

    playObjSeq(hashName("palvena_hearingplant_end"), 0);
    // Hiding the picture and adding the item happen with no wait between them, so no frame passes
    // with neither or both.
    setObjSeqVisible(false, 1);
    {
        const QorVec3 p = getPosition();
        // With the plant at y 100 the item appears at y 120.
        ItmStd::cBody::SPtr item(new ItmStd::cBody(QorVec3(p.x, p.y + kItemAbove, p.z), kItemKind, 0, 0, 1, 0));
        QorWorkBase::addToSceneLayer(item.get(), kItemLayer, nullptr);
    }
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

}  // namespace FinalEffects
