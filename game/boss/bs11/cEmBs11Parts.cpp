// The rabbit head's part objects: the neck and body that carry segments 1 to 14, and the extra
// attack the death assault rides on the head sprite.
#include "game/boss/bs11/Bs11Labels.h"
#include "game/boss/bs11/cBs11_Base.h"
#include "game/boss/bs11/cEmBs11.h"

QOR_DEFINE_ABSTRACT_DTI(cEmBs11::cPartsBase, QorTaskNode, "cEmBs11::cPartsBase")
QOR_DEFINE_ABSTRACT_DTI(cEmBs11::cHit, QorTaskNode, "cEmBs11::cHit")

using namespace Bs11Label;

cEmBs11::cPartsBase::cPartsBase(uint32_t direction, cEmBs11* owner)
    : cEmWork(0, static_cast<int32_t>(direction), 0, 0, 0), head(owner) {
    if (direction == 1) movement().directionFlags = 1;
    hits().flags &= static_cast<uint8_t>(~kHitDamage);
    // Started while the derived part is not yet built, so coMain may use only base members; it
    // needs just the head link and the hit flags, which are both set by now.
    startCo<&cPartsBase::coMain>(this, 0);
}

cEmBs11::cPartsBase::~cPartsBase() { head = nullptr; }

// Empty defaults; cBody has its own versions of both.
void cEmBs11::cPartsBase::setFrozenLook(bool) {}
void cEmBs11::cPartsBase::onLinkedToHead() {}

// Pauses or resumes the two action groups and changes the look in the same call, so that both
// agree.
void cEmBs11::cPartsBase::setFrozen(bool frozen) {
    setCoroutineGroupPaused(kGroupAction, frozen);
    setCoroutineGroupPaused(kGroupSubAction, frozen);
    setFrozenLook(frozen);
}

// Copies the head's kHitActive bit every frame and keeps the part's other flags. When the head is
// gone the loop ends and the part asks for its own end.
QorCo cEmBs11::cPartsBase::coMain(QorTask::QorCoArgs&) {
    for (;;) {
        const cEmBs11* owner = head.get();
        if (owner == nullptr) break;
        // The head decides whether its whole body takes part in hits.
        hits().flags = static_cast<uint8_t>((hits().flags & ~kHitActive) | (owner->hits().flags & kHitActive));
        co_await qorNextFrame();
    }
    requestEnd();
    co_return;
}

// Key 0 is left out, since segment 0 belongs to the head. Each sequence is created and given hit
// parameters before a look is played on it: key 1 shows the body, the keys from 2 up show joints.
cEmBs11::cBody::cBody(uint32_t direction, cEmBs11* owner) : cPartsBase(direction, owner) {
    for (uint32_t key = kSegmentCount - 1; key >= 1; --key) {
        createObjSeq(kHeadOsb, kRenderPass, key);
        attachHitParamsToObjSeq(key);
    }
    playObjSeqEx(kBodyLooks[0][0], true, 1, 0.0f);
    for (uint32_t key = 2; key < kSegmentCount; ++key) playObjSeqEx(kJointLooks[0][0], true, key, 0.0f);
}

void cEmBs11::cBody::setFrozenLook(bool frozen) {
    // Thawing goes back to kRenderPass, the pass the sequences were created with.
    const uint32_t pass = frozen ? static_cast<uint32_t>(getFrozenRenderPass()) : kRenderPass;
    for (uint32_t key = kSegmentCount - 1; key >= 1; --key) {
        if (QorObjSeq* seq = getObjSeq(key)) seq->setRenderPass(pass);
    }
}

// Fills the body's life from record 10, which is reached through the head, so the link has to be
// set first. Without a head or a record the life stays as it is.
void cEmBs11::cBody::onLinkedToHead() {
    cEmBs11* owner = head.get();
    if (owner == nullptr) return;
    HitParam::cHitParams& hit = *getHitParams();
    hit.lifeRecord = owner->getBossLifeRecord(10);
    if (hit.lifeRecord != nullptr) hit.life = hit.lifeRecord->maxLife;
}

cEmBs11::cHit::cHit(int32_t direction, cEmBs11* owner, cBs11_Base* master)
    : cEmWork(0, direction, 0, 0, 0), head(owner), boss(master) {
    if (direction == 1) movement().directionFlags = 1;
    HitParam::cHitParams& hit = *getHitParams();
    if (master != nullptr) {
        hit.lifeRecord = master->getLifeRecord(9);
        if (hit.lifeRecord != nullptr) hit.life = hit.lifeRecord->maxLife;
        // Record 9 is also the one the head itself uses during the assault. Without a master no
        // tables are set, but the sprite is still created.
        hit.setAttackTable(master->getAttackRecord(9), 1);
    }
    hits().flags &= static_cast<uint8_t>(~kHitDamage);
    createObjSeq(kHeadOsb, kRenderPass, 0);
    playObjSeq(kHitDeadTackle, 0);
    attachHitParamsToObjSeq(0);
    startCo<&cHit::coMain>(this, 0);
}

cEmBs11::cHit::~cHit() {
    head = nullptr;
    boss = nullptr;
}

QorCo cEmBs11::cHit::coMain(QorTask::QorCoArgs&) {
    for (;;) {
        const cEmBs11* owner = head.get();
        if (owner == nullptr || stopRequested) break;
        // Only the sprite's translation follows the lead segment; the position of the work is not
        // changed here.
        if (QorMatrix* m = getObjSeqParams(0)) m->setTranslation(owner->getLeadPartOffsetBy(0.0f, 0.0f));
        co_await qorNextFrame();
    }
    requestEnd();
    co_return;
}
