/*
 * Finds overlaps between the attack and damage boxes of registered blocks and reports them to both
 * sides. beginPass clears the renewal marks, checkHits compares boxes and collects contacts, and
 * endPass runs the callbacks and then forgets touches that were not renewed; the calls need that
 * order. Touches are remembered in the attacker's block, not in the world, so they outlast
 * clearRegistrations and tell the next frame's continuing contacts from new ones.
 */
#include "engine/core/QorSHitEng.h"

#include <cmath>

#include "engine/core/QorObjParams.h"
#include "engine/core/QorVec3.h"

QorSHitEng::QorHitParams::QorHitParams(QorObject* ownerObject) : owner(ownerObject) {}

QorSHitEng::QorHitParams::~QorHitParams() = default;

// checkHits adds touches and endPass drops them only after the callbacks, so a callback can still
// see true for a contact that has just ended.
bool QorSHitEng::QorHitParams::isTouching(const QorHitParams* target) const {
    const auto it = touching_.find(target);
    return it != touching_.end() && it->second.target.get() == target;
}

// The block is filed under the keys it has now; changing a key later does not move it. The lists
// hold weak pointers, so registration does not keep a block alive.
void QorSHitEng::registerParams(QorHitParams& block) {
    if (world_ == nullptr) return;
    world_->attackerLists[block.attackKey].emplace_back(&block);
    world_->targetLists[block.damageKey].emplace_back(&block);
}

void QorSHitEng::beginPass(uint32_t key) {
    if (world_ == nullptr) return;
    for (auto* lists : {&world_->attackerLists, &world_->targetLists}) {
        const auto found = lists->find(key);
        if (found == lists->end()) continue;
        for (const auto& weak : found->second) {
            QorHitParams* block = weak.get();
            if (block == nullptr) continue;
            // checkHits sets the mark to 1 again for touches that still hold. Without this reset,
            // a touch on a living target would not end in endPass.
            for (auto& [target, touch] : block->touching_) touch.touched = 0;
        }
    }
}

// Runs once per entry, so a node that moves after its entry's first use keeps the earlier matrix
// until a fresh entry is appended.
void QorSHitEng::prepareEntry(QorHitEntry& entry, const QorObjParams* root) {
    if (entry.prepared != 0) return;
    entry.matrix.setIdentity();
    if (entry.params != nullptr) entry.params->concatLocalMatrices(root, entry.matrix);
    const QorMatrix& m = entry.matrix;
    // A row's length is unaffected by rotation and has no sign: a first row of (0, -2, 0) gives a
    // scale of 2.
    entry.scaleX = QorVec3(m.m[0][0], m.m[0][1], m.m[0][2]).length();
    entry.scaleY = QorVec3(m.m[1][0], m.m[1][1], m.m[1][2]).length();
    entry.prepared = 1;
}

// Only the centre goes through the full matrix; the sides are just scaled, so the rectangle stays
// axis-aligned. A width of -20 at scale 1.5 becomes 30.
QorSHitEng::QorHitRect QorSHitEng::boxRect(const QorHitEntry& entry, const QorHitBox& box) {
    const QorVec3 centre =
        entry.matrix.transformCoord({static_cast<float>(box.centerX), static_cast<float>(box.centerY), 0.0f});
    // A box stored with a negative size covers the same area as its mirror image.
    const float width = std::fabs(static_cast<float>(box.width)) * entry.scaleX;
    const float height = std::fabs(static_cast<float>(box.height)) * entry.scaleY;
    return {centre.x, centre.y, width, height};
}

// Along x, centre 0 with width 10 ends at 5: it touches centre 8 with width 6, which starts at 5,
// but not centre 9, which starts at 6.
bool QorSHitEng::touches(const QorHitRect& a, const QorHitRect& t) {
    const float aLeft = a.centerX - a.width / 2.0f, aTop = a.centerY - a.height / 2.0f;
    const float tLeft = t.centerX - t.width / 2.0f, tTop = t.centerY - t.height / 2.0f;
    return tLeft + t.width >= aLeft && aLeft + a.width >= tLeft && tTop + t.height >= aTop &&
           aTop + a.height >= tTop;
}

void QorSHitEng::checkHits(uint32_t attackerKey, uint32_t targetKey) {
    if (world_ == nullptr) return;
    QorHitWorld& world = *world_;
    const auto attackers = world.attackerLists.find(attackerKey);
    const auto targets = world.targetLists.find(targetKey);
    if (attackers == world.attackerLists.end() || targets == world.targetLists.end()) return;

    for (const auto& attackerRef : attackers->second) {
        QorHitParams* attacker = attackerRef.get();
        if (attacker == nullptr || attacker->attackEnabled == 0) continue;
        for (QorHitEntry& attackEntry : attacker->attackEntries) {
            prepareEntry(attackEntry, world.rootParams);
            if (attackEntry.boxes == nullptr) continue;
            for (uint32_t a = 0; a < attackEntry.boxCount; ++a) {
                const QorHitBox& attackBox = attackEntry.boxes[a];
                const uint32_t attackFlags = attackBox.flags & world.attackMask;
                const QorHitRect attackRect = boxRect(attackEntry, attackBox);

                for (const auto& targetRef : targets->second) {
                    QorHitParams* target = targetRef.get();
                    if (target == nullptr || target->damageEnabled == 0) continue;
                    // Two blocks without an owner compare equal too, and a block can never hit
                    // itself.
                    if (target->owner.get() == attacker->owner.get()) continue;
                    for (QorHitEntry& damageEntry : target->damageEntries) {
                        prepareEntry(damageEntry, world.rootParams);
                        if (damageEntry.boxes == nullptr) continue;
                        for (uint32_t d = 0; d < damageEntry.boxCount; ++d) {
                            const QorHitBox& damageBox = damageEntry.boxes[d];
                            const QorHitRect damageRect = boxRect(damageEntry, damageBox);
                            if (!touches(attackRect, damageRect)) continue;
                            const uint32_t damageFlags = damageBox.flags & world.damageMask;

                            uint32_t attackerRecord = kContactAttacker, targetRecord = kContactTarget;
                            // With a threshold of 2, a target whose counter is 1 still gets
                            // contact records, but without the new bits. A touch it already had is
                            // not renewed either, so it ends in endPass.
                            if (target->hold == 0 && target->counter >= attacker->threshold) {
                                auto& touch = attacker->touching_[target];
                                if (touch.target.get() != target) {
                                    // Not touching before (or a dead block's address came back).
                                    touch.target = target;
                                    // Raised once per touch, not per box pair: later pairs find
                                    // the target already stored. Attackers checked later in this
                                    // pass see the raised value.
                                    ++target->counter;
                                    attackerRecord |= kContactNewForAttacker;
                                    targetRecord |= kContactNewForTarget;
                                }
                                touch.touched = 1;
                            }

                            QorContact& mine = attacker->contacts[attackFlags].emplace_back();
                            mine.flags = attackerRecord;
                            mine.self = attacker;
                            mine.selfEntry = &attackEntry;
                            mine.selfBox = &attackBox;
                            mine.selfRect = attackRect;
                            mine.other = target;
                            mine.otherEntry = &damageEntry;
                            mine.otherBox = &damageBox;
                            mine.otherRect = damageRect;

                            QorContact& theirs = target->contacts[damageFlags].emplace_back();
                            theirs.flags = targetRecord;
                            theirs.self = target;
                            theirs.selfEntry = &damageEntry;
                            theirs.selfBox = &damageBox;
                            theirs.selfRect = damageRect;
                            theirs.other = attacker;
                            theirs.otherEntry = &attackEntry;
                            theirs.otherBox = &attackBox;
                            theirs.otherRect = attackRect;
                        }
                    }
                }
            }
        }
    }
}

void QorSHitEng::deliverContacts(QorHitParams& block) {
    if (block.contacts.empty()) return;
    // A callback may drop the last other reference to its own block; keep it alive until its
    // contacts are emptied.
    QorHitParams::SPtr keep;
    // A count of 0 means no shared pointer owns the block, so none is made here.
    if (block.sharedCount() > 0) keep = &block;
    if (block.callback) {
        // Called through a copy, because the callback may replace block.callback while it is
        // running.
        const Callback callback = block.callback;
        callback(block, block.contacts);
    }
    block.contacts.clear();
}

// Example: boxes that overlap in passes 1 and 2, part in 3 and overlap again in 4 make a new
// contact in 1 and 4, raising the target's counter by 2.
void QorSHitEng::endPass(uint32_t key) {
    if (world_ == nullptr) return;
    // Callbacks may register, clear or destroy blocks, so the pass walks a copy of the lists.
    BlockList blocks;
    for (auto* lists : {&world_->attackerLists, &world_->targetLists}) {
        const auto found = lists->find(key);
        if (found != lists->end()) blocks.insert(blocks.end(), found->second.begin(), found->second.end());
    }
    for (const auto& weak : blocks) {
        if (QorHitParams* block = weak.get()) deliverContacts(*block);
    }
    // A separate loop, so that the callbacks all run before touches are dropped. The weak pointers
    // are read again because a callback may have destroyed a block.
    for (const auto& weak : blocks) {
        QorHitParams* block = weak.get();
        if (block == nullptr) continue;
        // A contact that was not renewed in this pass has ended; the next touch is new again.
        std::erase_if(block->touching_, [](const auto& item) {
            return item.second.touched == 0 || item.second.target.get() == nullptr;
        });
    }
}

void QorSHitEng::clearRegistrations() {
    if (world_ == nullptr) return;
    // The keys stay in the maps with empty lists, and the blocks themselves are not changed.
    for (auto& [key, list] : world_->attackerLists) list.clear();
    for (auto& [key, list] : world_->targetLists) list.clear();
}
