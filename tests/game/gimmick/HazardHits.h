#pragma once
// Hits as the hit pass delivers them, from an attacker standing at a point, and the tasks of a
// kind below a layer root.
#include <cstdint>
#include <vector>

#include "engine/core/QorSHitEng.h"
#include "engine/core/QorSceneContext.h"
#include "engine/core/QorTaskNode.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"
#include "game/framework/work/cHitWork.h"

namespace gimmicktest {

// Attack kinds and flags the hazards tell apart.
inline const HitParam::AttackEntry kPlainAttack = {{1.0f, 1.0f, 1.0f}, 0, 0, 0.0f};
inline const HitParam::AttackEntry kFreezingAttack = {{1.0f, 1.0f, 1.0f}, 4, 0x08, 0.0f};

class cAttacker {
public:
    explicit cAttacker(const HitParam::AttackEntry& attack, const QorVec3& at = QorVec3())
        : work_(new cGmkWork(0, 0, 0, 0, 0, 3)) {
        work_->hits().attackMask = 0xffffffffu;
        work_->getHitParams()->setAttackTable(&attack, 1);
        work_->setPosition(at);
    }
    // The contact lies at the target's position unless given.
    void hit(cHitWork& target) const { hitAt(target, target.getPosition()); }
    void hitAt(cHitWork& target, const QorVec3& contact) const {
        const QorSHitEng::QorHitBox box;
        QorSHitEng::QorContact pair;
        pair.self = target.getHitParams();
        pair.other = work_->getHitParams();
        pair.selfBox = &box;
        pair.otherBox = &box;
        target.resolveHit(pair, contact.x, contact.y == 0.0f && contact.x == 0.0f ? 1.0f : contact.y, 0.0f);
    }
    cGmkWork& work() { return *work_; }

private:
    cGmkWork::SPtr work_;
};

// The flags of the solid box of a frozen work's ice; 0 when it has no ice or its ice no box.
inline uint32_t iceFlagsOf(const cHitWork& work) {
    QorTWeakPointer<cWork> ice;
    work.getFrozenBody(ice);
    const auto* block = dynamic_cast<const cHitWork*>(ice.get());
    if (block == nullptr || block->solids().boxes.empty()) return 0;
    return block->solids().boxes.begin()->second.box->kind;
}

// Asked to end, or already taken out of the tree.
inline bool gone(const QorTask& task) { return task.endRequested != 0 || task.isFinished(); }

// The tasks of type T below a layer root, in walk order.
template <class T>
std::vector<T*> tasksBelow(QorSceneTaskRoot* root) {
    std::vector<T*> out;
    if (root == nullptr) return out;
    for (QorTaskNode* n = root->nextNode(); n != nullptr && n != root->lastNode()->nextNode(); n = n->nextNode()) {
        if (auto* t = dynamic_cast<T*>(n)) out.push_back(t);
    }
    return out;
}

}  // namespace gimmicktest
