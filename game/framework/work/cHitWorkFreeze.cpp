#include "game/framework/work/cHitWorkFreeze.h"

#include "engine/render/QorObjSeq.h"
#include "game/framework/effects/EffFreezing.h"

cHitWorkFreeze::cHitWorkFreeze(cHitWork& work, const cHitWork::FreezeSpriteEntry& entry)
    : entry_(&entry), sprites_(entry.freezeLabel != 0 && entry.blinkLabel != 0),
      seq_(sprites_ ? work.getObjSeq(entry.partKey) : nullptr), renderPass_(seq_ != nullptr ? seq_->renderPass : 0) {}

void cHitWorkFreeze::freeze(cHitWork& work) const {
    work.setCoroutineGroupPaused(cWork::kGroupAction, true);
    work.setCoroutineGroupPaused(cHitWork::kGroupSubAction, true);
    work.movement().flags &= ~(cHitWork::kMoveGravity | cHitWork::kMoveFriction);
    if (seq_ != nullptr) seq_->setRenderPass(static_cast<uint32_t>(work.getFrozenRenderPass()));

    const uint32_t count = entry_->freezeBoxes != nullptr ? entry_->freezeBoxCount : 0;
    EffFreezing::cBody::SPtr ice(
        new EffFreezing::cBody(&work, entry_->freezeBoxes, count, entry_->solidFlags, entry_->makeSolid != 0));
    // The ice hangs below the work at its origin, so that it stays on the work wherever the
    // work's owner moves it; its solid boxes take the work's place in the layer.
    work.addChildWork(ice.get(), nullptr);
    work.freezing().ice = ice.get();
}

void cHitWorkFreeze::thaw(cHitWork& work) const {
    work.setCoroutineGroupPaused(cWork::kGroupAction, false);
    work.setCoroutineGroupPaused(cHitWork::kGroupSubAction, false);
    if (sprites_) {
        if (QorObjSeq* part = work.getObjSeq(entry_->partKey)) part->setRenderPass(renderPass_);
    }
    if (cWork* ice = work.freezing().ice.get()) ice->requestEnd();
    work.freezing().ice = QorTWeakPointer<cWork>();
    if (work.getHitParams()->life > 0.0f) work.onFreezeEnd();
}
