/*
 * Shows one of several kinds of effect, chosen by the type in the record it was created with.
 * coMain starts the coroutine for that type and then waits on the done byte, so the request to end
 * is made in one place. The one-shot and the timed loop raise done themselves. The standing figure
 * does not, and lasts until done is set or the work is ended from outside.
 */
#include "game/event/effects/cEff_Utility.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorTaskNode.h"
#include "game/event/effects/EffectLayer.h"

QOR_DEFINE_ABSTRACT_DTI(FinalEffects::cEff_Utility, QorTaskNode, "cEff_Utility")

namespace FinalEffects {

namespace {

constexpr int32_t kUtilityPass = 20;

}  // namespace

cEff_Utility* cEff_Utility::create(const UtilityEffectParams& params) {
    return handToEffectLayer(SPtr(new cEff_Utility(params)));
}

// The record is kept whole because the type coroutines read it later. Only the pointer of osbName
// is copied, so the string must live until the sequence has been created from it; a literal does.
cEff_Utility::cEff_Utility(const UtilityEffectParams& record) : cEffWork(record.type, 0, 0, 0), params(record) {
    if (params.nameHash != 0) setGroupLabel(params.nameHash);
    setPosition(params.position);
    startCo<&cEff_Utility::coMain>(this, 0);
}

cEff_Utility::~cEff_Utility() = default;

bool cEff_Utility::isClipToPlayArea() { return params.clip != 0; }

QorCo cEff_Utility::coMain(QorTask::QorCoArgs&) {
    switch (params.type) {
        case kOneShot: startCo<&cEff_Utility::coType_OneShot>(this, 0); break;
        case kLoop: startCo<&cEff_Utility::coType_Loop>(this, 0); break;
        case kBs11Stay: startCo<&cEff_Utility::coType_Bs11_Stay>(this, 0); break;
        // An unknown type raises done here, so the wait below is skipped and the effect ends
        // without creating a sequence.
        default: done = 1; break;
    }
    while (done == 0) co_await qorNextFrame();
    requestEnd();
    co_return;
}

QorCo cEff_Utility::coType_OneShot(QorTask::QorCoArgs&) {
    createObjSeq(params.osbName, static_cast<uint32_t>(params.renderPass), 0);
    // The animation sets the length of a one-shot; duration is not read for this type.
    playObjSeq(params.animation, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    done = 1;
    co_return;
}

QorCo cEff_Utility::coType_Loop(QorTask::QorCoArgs&) {
    createObjSeq(params.osbName, static_cast<uint32_t>(params.renderPass), 0);
    playObjSeq(params.animation, 0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), params.duration);
    done = 1;
    co_return;
}

QorCo cEff_Utility::coType_Bs11_Stay(QorTask::QorCoArgs&) {
    const uint32_t pass = static_cast<uint32_t>(params.renderPass);
    struct Part {
        uint32_t key;
        const char* label;
        bool dropped;
    };
    // The order here is the order of creation, while the key is how a part is found again: the
    // body must keep key 2 for the head lookup below.
    static constexpr Part kParts[] = {
        {0, "base", true}, {4, "chain", true}, {1, "ring", false}, {2, "body_stay", false}, {3, "head_start0", false},
    };
    for (const Part& part : kParts) {
        createObjSeq("Bs_21_1.osb", pass, part.key);
        playObjSeq(hashName(part.label), part.key);
        if (part.dropped) {
            // Only the base and the chain are shifted, 240 down from the figure's own origin; the
            // other parts stay on it.
            if (QorMatrix* m = getObjSeqParams(part.key)) m->setTranslation(QorVec3(0.0f, kFigureDrop, 0.0f));
        }
    }
    // The body's own head is hidden: the head part stands in its place.
    if (QorObjSeq* body = getObjSeq(2)) {
        // If the body or its head node is not found, nothing is hidden and the figure still
        // stands.
        if (QorObjSeq::QorNode* head = body->findNode(hashName("head"))) head->visible = 0;
    }
    // Never returns and never raises done, which keeps coMain waiting.
    for (;;) co_await qorNextFrame();
}

cEff_Utility* createUtilityEffectAt(const QorVec3& position, const char* osbName, uint32_t animation) {
    // The -1 only fills the duration field, which a one-shot does not use.
    return cEff_Utility::create({cEff_Utility::kOneShot, position, 0, kUtilityPass, osbName, animation, -1.0f, 0});
}

cEff_Utility* createUtilityEffectWith(const QorVec3& position, const char* osbName, float duration) {
    return cEff_Utility::create(
        {cEff_Utility::kLoop, position, 0, kUtilityPass, osbName, hashName("rezurrection_angel"), duration, 0});
}

}  // namespace FinalEffects
