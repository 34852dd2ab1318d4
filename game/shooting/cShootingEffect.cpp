/*
 * Plays one sprite animation at a point and ends the work when the animation is over. The two
 * create helpers overwrite parts of a default parameter record and hand it to spawnShootingEffect,
 * which links the new work into the scene and then starts it. From there one coroutine does the
 * rest in order: sound, sprite, label, then a wait from frame to frame.
 */
#include "game/shooting/cShootingEffect.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "engine/core/QorSSceneContext.h"
#include "game/shooting/cShootingManager.h"

namespace {

constexpr int32_t kEffectRoot = 8;
constexpr float kLongestLife = 300.0f;

} // namespace

cShootingEffectParam::cShootingEffectParam() : spriteFile("EffCmm.osb"), label("bomb_S") {
    // Without a manager the position keeps the vector's own default; both create helpers overwrite
    // it anyway.
    if (const cShootingManagerParam* p = getShootingManagerParam()) position = p->cameraPos;
}

cShootingEffect::cShootingEffect(const cShootingEffectParam& param) : param_(param) {}

cShootingEffect::~cShootingEffect() = default;

void cShootingEffect::start() {
    hits().flags &= ~kHitActive;
    movement().flags &= ~kMoveMap;
    setPosition(param_.position);
    motion.setComponent(QorObjMotion::kRotationZ, param_.rotation);
    setAlwaysTrackScroll(param_.alwaysTrack != 0);
    startCo<&cShootingEffect::co_upadteFrame>(this, 0);
}

QorCo cShootingEffect::co_upadteFrame(QorTask::QorCoArgs&) {
    // The combined word is all ones only while label and bank both hold their default. A 16-bit
    // bank from createShootingEffectWithSe widens to at most 0xffff, so that helper always plays
    // its sound.
    if ((param_.seLabel & param_.seBank) != 0xffffffffu) {
        SePlayer handle;
        playSe(handle, param_.seLabel, param_.seBank, 0.0f);
    }
    createObjSeq(param_.spriteFile.getCStr(), static_cast<uint32_t>(param_.renderPass), 0);
    playObjSeq(hashName(param_.label.getCStr()), 0);
    float timer = kLongestLife;
    // A missing animation counts as ended at once.
    while (getObjSeqPlayer(0) != nullptr && isObjSeqPlaying(0) && timer > 0.0f) {
        timer -= getDeltaTime();
        co_await qorNextFrame();
    }
    requestEnd();
    co_return;
}

cShootingEffect* spawnShootingEffect(const cShootingEffectParam& param) {
    auto* effect = new cShootingEffect(param);
    QorWorkBase::addToSceneLayer(effect, kEffectRoot, nullptr);
    effect->start();
    return effect;
}

cShootingEffect* createShootingEffect(const char* label, const QorVec3& pos) {
    cShootingEffectParam param;
    param.label = QorKEMString(label);
    param.position = pos;
    return spawnShootingEffect(param);
}

cShootingEffect* createShootingEffectWithSe(const char* label, const QorVec3& pos, uint32_t seLabel, uint16_t seBank) {
    cShootingEffectParam param;
    param.label = QorKEMString(label);
    param.position = pos;
    param.seLabel = seLabel;
    param.seBank = seBank;
    return spawnShootingEffect(param);
}
