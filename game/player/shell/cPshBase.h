#pragma once
// What every player shell class shares: the character and shell kind in work parameters 0 and
// 1 (the character also in the type word), its share of the firing body's attack records, the
// players' side of the hit pass as an attacker that only flagged records may damage, the
// shell sprite file bound to the hit record, and the common answers of the hit operations that
// several classes give (hits that only mark the shell, a life that never drops).
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "game/framework/work/cPshWork.h"
#include "game/player/body/cAttackRecordBlock.h"

namespace PshStd {

// What the factory hands every class constructor.
struct ShellSetup {
    uint32_t characterId = 0;
    uint32_t shellKind = 0;
    PlBase::AttackRecordRef attackTable;
    bool vibrateOnHit = true;
};

class cPshBase : public cPshWork {
public:
    using SPtr = QorTSharedPointer<cPshBase>;

    static constexpr const char* kShellOsb = "PshWeapon.osb";
    static constexpr uint32_t kShellRenderPass = 19;
    static constexpr uint32_t kGroupShellAction = kGroupAction;
    static constexpr uint32_t kGroupShellHelper = kGroupAction2;

    // The sprite file is the shell file unless the class names another (null: no sprite).
    cPshBase(const ShellSetup& setup, float marginX, float marginY, const char* osbName = kShellOsb,
             uint32_t hitLayer = 1);
    ~cPshBase() override;

    uint32_t getCharacterId() const { return static_cast<uint32_t>(createWord0); }
    uint32_t getShellKind() const { return static_cast<uint32_t>(createWord1); }
    const PlBase::AttackRecordRef& getAttackTable() const { return attackTable_; }
    // The record at a box index of this shell, null past the records it was given.
    const HitParam::AttackEntry* getAttackRecord(uint32_t index) const { return attackTable_.at(index); }

    // Set by the hit operations of the classes that end on their first contact.
    bool hasHit = false;
    // Read by the classes whose onOutOfRange may let the shell live on outside the range.
    bool endWhenOutOfRange = true;

protected:
    // Stops the action groups and starts the kind's action.
    template <auto Method, class C>
    void startAction(C* self) {
        stopCoroutines(kGroupShellAction);
        stopCoroutines(kGroupShellHelper);
        startCo<Method>(self, kGroupShellAction);
    }

    // The map chip's attribute and the flags of the other works' solid boxes at the point.
    uint32_t chipFlagsAt(float x, float y);

    // The shared answers; each class routes the operations its table names to them.
    void markHit() { hasHit = true; }
    void vibrateAndMarkHit(AttackInfo& info) {
        cPshWork::onHitTarget(info);
        hasHit = true;
    }

private:
    PlBase::AttackRecordRef attackTable_;
};

}  // namespace PshStd
