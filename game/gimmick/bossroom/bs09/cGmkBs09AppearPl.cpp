/*
 * Shows a character dropping into the room in two actions: a hover that follows the camera for a
 * fixed time, then an accelerating fall that ends on the ground. The landed flag is raised at
 * touchdown, shortly before the work removes itself.
 */
#include "game/gimmick/bossroom/bs09/cGmkBs09AppearPl.h"

#include <cfloat>

#include "engine/core/QorHashName.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/player/PlayerSheetGetters.h"

namespace GmkBs09 {

namespace {
constexpr uint8_t kMechDog = 6;
}  // namespace

cGmkBs09AppearPl::cGmkBs09AppearPl(uint8_t character, int32_t player) : cGmkWork(0, character, player, 0, 0, 3) {
    // Without a character or a picture for it, the work stays undrawn but still hovers, falls and
    // reports its landing.
    if (character != kNoCharacter) {
        if (const char* osb = getCharacterOsbName(character)) {
            createObjSeq(osb, 14, 0);
            playObjSeq(hashName("jump1"), 0);
        }
    }
    movement().body = {.anchorX = 0.0f, .anchorY = -1.0f, .width = 16.0f, .height = 8.0f,
                       .probeColumns = 2, .probeRows = 2, .skipMask = 0x20000};
    movement().flags |= kMoveMap | kMoveSolidBoxes;
    startCo<&cGmkBs09AppearPl::coActFloat>(this, kGroupAction);
}

QorCo cGmkBs09AppearPl::coActFloat(QorTask::QorCoArgs&) {
    for (float t = 0.0f; t < 160.0f; t += getDeltaTime()) {
        QorVec3 camera;
        getCameraPosition(camera);
        // The position is rebuilt from the camera every frame, so the hover follows a scrolling
        // view. Word 2 is the player number: player 0 hangs 16 left of the camera's x and player 1
        // hangs 16 right of it.
        setPosition(QorVec3(camera.x + 32.0f * static_cast<float>(createWord2) - 16.0f, camera.y - 32.0f, camera.z));
        co_await qorNextFrame();
    }
    switchAction<&cGmkBs09AppearPl::coActFall>(this);
    co_return;
}

QorCo cGmkBs09AppearPl::coActFall(QorTask::QorCoArgs&) {
    // The huge last argument leaves the fall without a practical end of its own; touching the
    // ground stops it below.
    setSpeedAccel(QorObjMotion::kPositionY, -4.0f, -0.1f, FLT_MAX);
    while ((movement().flags & kMoveOnGround) == 0) co_await qorNextFrame();
    motion.stopMove(QorObjMotion::kPositionY);
    SePlayer dropped;
    playSe(dropped, createWord1 == kMechDog ? 0x380bda25u : 0x367e3277u, 0x8001, 0.0f);
    landed = true;
    // The short wait keeps the work in place after landed is set, so that a poller can still read
    // the flag.
    co_await qorCall<&QorWorkBase::waitProc>(this, 1.0f);
    requestEnd();
    co_return;
}

cGmkBs09AppearPl* createBs09AppearPl(uint8_t character, int32_t player) {
    if (!BossShared::hasSceneLayer(cGmkBs09AppearPl::kLayer)) return nullptr;
    cGmkBs09AppearPl::SPtr made(new cGmkBs09AppearPl(character, player));
    QorWorkBase::addToSceneLayer(made.get(), cGmkBs09AppearPl::kLayer, nullptr);
    return made.get();
}

}  // namespace GmkBs09
