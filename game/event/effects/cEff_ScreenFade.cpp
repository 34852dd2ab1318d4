#include "game/event/effects/cEff_ScreenFade.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorTaskNode.h"
#include "game/app/cTaskCamera.h"
#include "game/event/EventFunctions.h"
#include "game/event/effects/EffectLayer.h"
#include "game/framework/helpers/CameraHelpers.h"

QOR_DEFINE_ABSTRACT_DTI(FinalEffects::cEff_ScreenFade, QorTaskNode, "cEff_ScreenFade")

namespace FinalEffects {

namespace {

constexpr float kGreys[cEff_ScreenFade::kGreyCount] = {1.0f, 0.75f, 0.5f, 0.25f, 0.0f};
constexpr int32_t kFrontPass = 63;
constexpr float kHeldFadeFrames = 10.0f;

cEff_ScreenFade::WPtr& currentFade() {
    static cEff_ScreenFade::WPtr current;
    return current;
}

}  // namespace

float cEff_ScreenFade::greyOf(int32_t colourIndex) {
    return colourIndex >= 0 && colourIndex < kGreyCount ? kGreys[colourIndex] : 0.0f;
}

cEff_ScreenFade* cEff_ScreenFade::create(const ScreenFadeParams& params) {
    endCurrent();
    SPtr made(new cEff_ScreenFade(params));
    setCurrent(made.get());
    cEff_ScreenFade* fade = handToEffectLayer(made);
    if (fade == nullptr) setCurrent(nullptr);
    return fade;
}

void cEff_ScreenFade::endCurrent() {
    if (cEff_ScreenFade* fade = currentFade().get()) {
        fade->requestEnd();
        currentFade().reset();
    }
}

void cEff_ScreenFade::setCurrent(cEff_ScreenFade* fade) { currentFade() = fade; }

void cEff_ScreenFade::getCurrent(SPtr& out) { out = currentFade().get(); }

cEff_ScreenFade::cEff_ScreenFade(const ScreenFadeParams& params)
    : cEffWork(params.kind, 0, 0, 0), colourIndex(params.colourIndex), fadeIn(params.fadeIn), fadeOut(params.fadeOut) {
    // The overlay hangs from the view, so it covers the screen wherever the camera looks: from
    // the camera's screen-fixed parameters, which the camera's movement leaves out.
    if (QorObjSeq* seq = createObjSeq("BlackBg00.osb", static_cast<uint32_t>(params.renderPass), 0)) {
        cTaskCamera* camera = getCurrentSceneCamera();
        QorObjParams* screen = camera != nullptr ? camera->getScreenFixedParams() : nullptr;
        seq->QorObjParams::parent = screen != nullptr ? screen : getCameraParams();
    }
    playObjSeq(hashName("BlackBg"), 0);
    startCo<&cEff_ScreenFade::coMain>(this, 0);
}

cEff_ScreenFade::~cEff_ScreenFade() = default;

void cEff_ScreenFade::setAlpha(float alpha) {
    if (QorObjSeq* seq = getObjSeq(0)) seq->modColor.a = alpha;
}

QorCo cEff_ScreenFade::coMain(QorTask::QorCoArgs&) {
    if (QorObjSeq* seq = getObjSeq(0)) {
        // The picture is black: the grey is added to it.
        const float grey = greyOf(colourIndex);
        seq->modColor.r = grey;
        seq->modColor.g = grey;
        seq->modColor.b = grey;
        seq->addColor.r = grey;
        seq->addColor.g = grey;
        seq->addColor.b = grey;
    }
    if (createWord0 == kKindHold) co_return;
    if (fadeIn >= 0.0f) co_await qorCall<&cEff_ScreenFade::coUpdate_FadeIn>(this);
    if (fadeOut >= 0.0f) co_await qorCall<&cEff_ScreenFade::coUpdate_FadeOut>(this);
    requestEnd();
    co_return;
}

// Each frame shows the value of the time reached so far and only then advances it: the first
// frame of a fade-in is clear and the first frame of a fade-out is at full alpha.
QorCo cEff_ScreenFade::coUpdate_FadeIn(QorTask::QorCoArgs&) {
    float t = 0.0f;
    while (t < fadeIn) {
        setAlpha(t / fadeIn);
        co_await qorNextFrame();
        t += getDeltaTime();
    }
    setAlpha(1.0f);
    co_return;
}

QorCo cEff_ScreenFade::coUpdate_FadeOut(QorTask::QorCoArgs&) {
    float r = fadeOut;
    while (r > 0.0f) {
        setAlpha(r / fadeOut);
        co_await qorNextFrame();
        r -= getDeltaTime();
    }
    setAlpha(0.0f);
    co_return;
}

cEff_ScreenFade* startScreenFade(int32_t colourIndex) {
    return cEff_ScreenFade::create({cEff_ScreenFade::kKindHold, colourIndex, kFrontPass, kHeldFadeFrames, kHeldFadeFrames});
}

}  // namespace FinalEffects
