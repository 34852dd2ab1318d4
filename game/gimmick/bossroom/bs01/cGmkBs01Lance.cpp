/*
 * Runs one lance strike as a single coroutine. The constructor fills two animation slots, slot 0
 * for the bolt and slot 1 for the pose, and hands control to the stay action, which polls the
 * public release word once a frame. After the release the bolt is moved down to the floor, both
 * slots step through their phases, and the work ends itself when slot 0 has stopped playing.
 */
#include "game/gimmick/bossroom/bs01/cGmkBs01Lance.h"

#include "engine/core/QorHashName.h"
#include "game/gimmick/GimmickQueries.h"
#include "game/gimmick/bossroom/bs01/cGmkBs01.h"
#include "game/gimmick/bossroom/bs01/cGmkBs01Ally.h"

namespace GmkBs01 {

namespace {

constexpr const char* kBoltFile = "Bs_11.osb";
constexpr uint32_t kStrikeCue = 0x6230c06du;
constexpr uint32_t kStrikeBank = 0x8003;
constexpr uint32_t kThunderCue = 0x623208b1u;
constexpr uint32_t kThunderBank = 0x8004;
constexpr uint32_t kCrackCue = 0x62303748u;
constexpr uint32_t kCrackBank = 0x8001;

}  // namespace

cGmkBs01Lance::cGmkBs01Lance(const QorVec3& position) : cGmkWork(0, 0, 0, 0, 0, 3) {
    subKind = kSubKind;
    setPosition(position);
    createObjSeq(kBoltFile, kBoltPass, 0);
    if (const char* body = exorcistBodyFile()) createObjSeq(body, kPosePass, 1);
    playObjSeq(hashName("demo_Bs01_lance1"), 1);
    attachHitParamsToObjSeq(0);
    movement().directionFlags = 0;
    movement().body = {.anchorX = 0.0f, .anchorY = -0.5f, .width = 8.0f, .height = 8.0f,
                       .probeColumns = 4, .probeRows = 4, .skipMask = 0x00020000};
    movement().flags |= kMoveMap | kMoveSolidBoxes;
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    switchAction<&cGmkBs01Lance::coStay>(this);
}

cGmkBs01Lance::~cGmkBs01Lance() = default;

QorCo cGmkBs01Lance::coStay(QorTask::QorCoArgs& args) {
    while (release == 0) {
        if (args.isEnd != 0) co_return;
        co_await qorNextFrame();
    }
    // The bolt stands on the floor below the lance.
    const float d = findFloorY() - getPosition().y;
    playObjSeq(hashName("thunder"), 0);
    // The floor height is a world value and the bolt's matrix is local to the lance, so the
    // difference is used: a lance at y 100 over a floor at y 40 gives d = -60.
    if (QorObjSeq* bolt = getObjSeq(0)) bolt->localMatrix.setTranslation(QorVec3(0.0f, d, 0.0f));
    GmkQuery::playSound(*this, kStrikeCue, kStrikeBank);
    GmkQuery::playSound(*this, kThunderCue, kThunderBank);
    GmkQuery::playSound(*this, kCrackCue, kCrackBank);
    playObjSeq(hashName("demo_Bs01_lance2"), 1);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kStrikeFrames);
    // A stop asked for during the 60 frame wait is caught here, before the ending animations
    // start.
    if (args.isEnd != 0) co_return;
    playObjSeq(hashName("thunder_end"), 0);
    playObjSeq(hashName("demo_Bs01_lance3"), 1);
    while (isObjSeqPlaying(0)) {
        if (args.isEnd != 0) co_return;
        co_await qorNextFrame();
    }
    requestEnd();
    co_return;
}

}  // namespace GmkBs01
