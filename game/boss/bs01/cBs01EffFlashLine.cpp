/*
 * Runs a timed sequence in one coroutine: black screen, a separate flash work, then a camera
 * shake. The constructor shows the black sprite and fills oneShotParam, and coActMove builds the
 * flash from it after kFlashDelay. The flash is held by a weak pointer, so its end is what moves
 * the sequence on. The flashing flag goes up as the strike begins and stays up through the shake,
 * for a holder of this work to poll.
 */
#include "game/boss/bs01/cBs01EffFlashLine.h"

#include "engine/render/QorObjSeq.h"
#include "game/boss/bs01/Bs01Labels.h"
#include "game/boss/common/BossShared.h"
#include "game/app/cTaskCamera.h"
#include "game/framework/helpers/CameraHelpers.h"

namespace EffBs01 {

namespace {
constexpr cLabelWord kBlackBg{"BlackBg"};
constexpr cLabelWord kVibration{"cBs01EffFlashLine一閃"};
constexpr int32_t kPass = 26;
}  // namespace

cBs01EffFlashLine::cBs01EffFlashLine(QorTWeakPointer<cWork> owner, const QorVec3& flashPos, float)
    : cEffWork(0, 0, 0, 0) {
    subKind = kEffectSubKind;
    oneShotParam.pos = flashPos;
    oneShotParam.label = Bs01Label::kFlash;
    oneShotParam.renderPass = kPass;
    QorVec3 camera;
    getCameraPosition(camera);
    // The camera is read once here, so the black does not follow it if it moves later.
    setPosition(QorVec3(camera.x, camera.y, 0.0f));
    movement().directionFlags = 1;
    createObjSeq("BlackBg00.osb", kPass, 0);
    playObjSeq(kBlackBg, 0);
    visible = 1;
    owner = nullptr;
    switchAction<&cBs01EffFlashLine::coActMove>(this);
}

cBs01EffFlashLine::~cBs01EffFlashLine() { oneShotParam.owner = nullptr; }

QorCo cBs01EffFlashLine::coActMove(QorTask::QorCoArgs&) {
    co_await qorCall<&QorWorkBase::waitProc>(this, kFlashDelay);
    flashing = true;
    QorTWeakPointer<cBs01EffOneShot> flash;
    float flashLength = 0.0f;
    if (BossShared::hasSceneLayer(kEffectLayer)) {
        cBs01EffOneShot::SPtr shot(new cBs01EffOneShot(oneShotParam));
        addToSceneLayer(shot.get(), kEffectLayer, nullptr);
        flash = shot;
        // Without the effect layer the length stays 0 and the flash pointer stays empty, so the
        // wait for the flash passes at once and the sequence still reaches its end.
        flashLength = BossShared::labelLength(*shot, 0, Bs01Label::kFlash);
    }
    requestVibration({1.0f, flashLength, 1, kVibration, kAlivePlayers});
    SePlayer handle;
    playSe(handle, 0x2508686au, 0x8002, 0.0f);
    playSe(handle, 0x250868f7u, 0x8003, 0.0f);
    playSe(handle, 0x2509b13bu, 0x8004, 0.0f);
    playSe(handle, 0x2507dfd2u, 0x8001, 0.0f);
    while (flash.get() != nullptr) co_await qorNextFrame();
    co_await qorCall<&QorWorkBase::waitProc>(this, 20.0f);
    shaking = true;
    if (QorObjSeq* black = getObjSeq(0)) black->modColor = QorColor4{0.0f, 0.0f, 0.0f, 0.0f};
    shakeCamera(4.0f, kShakeFrames);
    co_await qorCall<&QorWorkBase::waitProc>(this, kShakeFrames);
    flashing = false;
    requestEnd();
    co_return;
}

}  // namespace EffBs01
