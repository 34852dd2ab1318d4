/*
 * Runs the lives display from one coroutine: it builds the frame and the text once, then in each
 * frame moves the whole work to the manager's camera and rewrites the counter.
 */
#include "game/shooting/cShootingHud.h"

#include <cstdio>

#include "engine/core/QorHashName.h"
#include "engine/core/QorSSceneContext.h"
#include "game/framework/talk/cTextPart.h"
#include "game/shooting/cShootingManager.h"

namespace {

constexpr uint32_t kRenderPass = 25;
const QorVec3 kCorner(-205.0f, -116.0f, 0.0f);

} // namespace

std::string formatShootingLives(int32_t lives) {
    // Sixteen bytes hold "P:", the ten digits of the largest int32_t and the terminator. The width
    // of two is a minimum: 7 gives "P:07", 120 gives "P:120".
    char text[16];
    std::snprintf(text, sizeof text, "P:%02d", lives < 0 ? 0 : lives);
    return text;
}

cShootingHud::cShootingHud() : cWork(0, 0, 0, 0) {
    switchAction<&cShootingHud::co_update>(this);
}

cShootingHud::~cShootingHud() = default;

QorCo cShootingHud::co_update(QorTask::QorCoArgs&) {
    createObjSeq("Sub.osb", kRenderPass, 0);
    playObjSeq(hashName("Layout_Stg"), 0);
    // The corner offset sits in the part's own matrix, so the loop can set the work's position to
    // the bare camera position.
    if (QorMatrix* frame = getObjSeqParams(0)) frame->setTranslation(kCorner);
    createTextSprite("BMPFont2.bfb", kRenderPass, 0);
    if (QorMatrix* text = getTextParams(0)) text->setTranslation(kCorner);
    for (;;) {
        // Without a manager (a stage that has none) the counter stands at zero in place.
        const cShootingManagerParam* p = getShootingManagerParam();
        if (p != nullptr) setPosition(p->cameraPos);
        text_ = formatShootingLives(p != nullptr ? p->lives : 0);
        setTextAligned(0, 2, text_.c_str(), 0);
        co_await qorNextFrame();
    }
}

cShootingHud* createShootingHud() {
    auto* hud = new cShootingHud();
    QorWorkBase::addToSceneLayer(hud, cShootingHud::kLayer, nullptr);
    return hud;
}
