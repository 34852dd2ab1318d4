#pragma once
// What the final battles' events ask of the scripted party, whose allies sit above the events:
// making a member, its commands and action number, its aura and the sets of sound cues played on
// it. The allies install it through the framework's links holder; until then no member is made,
// a member counts as idle and every other question gets its "nothing there" answer.
#include <cstdint>

#include "engine/core/QorVec3.h"

class cHitWork;
class cWork;

namespace FinalEffects {
class cEff_MagicalPower_Aura;
}

namespace EventBoss {

// The party's character ids: 0 and 7 are the sword users of players 1 and 2.
enum FinalBattleCharacter : uint32_t {
    kCharSwordUser = 0, kCharWhipUser = 1, kCharAlchemist = 2, kCharBatUser = 3, kCharExorcist = 4,
    kCharGunner = 5, kCharMechDog = 6, kCharSwordUser2 = 7,
};
inline constexpr uint32_t kPartyCharacterCount = 8;

// The commands an event gives beyond the jump and the walk.
enum class AllyOrder : uint8_t {
    kHandOverPose, kBs11ChargeSlash, kBs11RushSlash, kBs11JumpLastSlash, kBs12ChargeSlash, kBs12ChargeSlashInputWait,
};
// The sets of sound cues an event plays on a member.
enum class AllyCueSet : uint8_t { kSet2A, kSet2B, kSet2C, kSet3, kSet4A, kSet4B, kSet4C, kSet6 };
// What only one member does: the mech dog's forms and hover, the exorcist's lance of light.
enum class AllyFeat : uint8_t { kInvincibleForm, kNormalForm, kHover, kImpactLance };

// How a member is made: at its feet's position, in its render pass, playing its first animation,
// on the floor below or where it is put. The extra word is the mech dog's invincible form.
struct AllyMake {
    QorVec3 position;
    int32_t renderPass = 18;
    uint32_t startAnimation = 0;  // 0: the members' standing pose
    bool snapToFloor = true;
    bool facingLeft = false;
    int32_t extra = 0;
};

struct AllyJump {
    float height = 0.0f;
    float targetX = 0.0f;
    float frames = 0.0f;
    bool keepMapCollision = true;
    bool faceTarget = true;
    bool landingSound = false;
};

class cFinalBattleAllyLinks {
public:
    // A new member of the character standing at the position in the allies' layer (replacing
    // the class's live one), or null.
    virtual cHitWork* create(uint32_t character, const QorVec3& position) = 0;
    // The same from a full record.
    virtual cHitWork* make(uint32_t character, const AllyMake& record) = 0;
    // The character's live member in its class's slot (7: the second sword user), else null.
    virtual cHitWork* instance(uint32_t character) = 0;
    // Sends the character's live member its end command and empties the slot.
    virtual void destroy(uint32_t character) = 0;
    virtual void queueMove(cHitWork& ally, float targetX) = 0;
    virtual void setArrowMarker(cHitWork& ally, bool on) = 0;
    // The platform the member carries on its back: on or off, and its move to a point relative to
    // the member.
    virtual void setPlatform(cHitWork& ally, bool on) = 0;
    virtual void movePlatformTo(cHitWork& ally, const QorVec3& offset) = 0;
    virtual bool arePlayersStandingOn(cHitWork& ally) = 0;
    virtual void perform(cHitWork& ally, AllyFeat feat) = 0;
    virtual bool isIdle(cHitWork& ally) = 0;
    virtual int32_t actionNumber(cHitWork& ally) = 0;
    virtual void setActionNumber(cHitWork& ally, int32_t number) = 0;
    virtual void queueJump(cHitWork& ally, const AllyJump& jump) = 0;
    // The order's target is read by the last slash only (null: none).
    virtual void queueOrder(cHitWork& ally, AllyOrder order, cWork* target) = 0;
    // Mode 1 makes the aura follow the member; 0 leaves it where it starts.
    virtual void startAura(cHitWork& ally, int32_t mode) = 0;
    virtual void stopAura(cHitWork& ally) = 0;
    virtual FinalEffects::cEff_MagicalPower_Aura* aura(cHitWork& ally) = 0;
    virtual void playCues(cHitWork& ally, AllyCueSet set) = 0;

protected:
    // The holder only borrows an implementation: nothing is deleted through the interface.
    ~cFinalBattleAllyLinks() = default;
};

class cNullFinalBattleAllyLinks : public cFinalBattleAllyLinks {
public:
    cHitWork* create(uint32_t, const QorVec3&) override { return nullptr; }
    cHitWork* make(uint32_t, const AllyMake&) override { return nullptr; }
    cHitWork* instance(uint32_t) override { return nullptr; }
    void destroy(uint32_t) override {}
    void queueMove(cHitWork&, float) override {}
    void setArrowMarker(cHitWork&, bool) override {}
    void setPlatform(cHitWork&, bool) override {}
    void movePlatformTo(cHitWork&, const QorVec3&) override {}
    bool arePlayersStandingOn(cHitWork&) override { return false; }
    void perform(cHitWork&, AllyFeat) override {}
    bool isIdle(cHitWork&) override { return true; }
    int32_t actionNumber(cHitWork&) override { return 0; }
    void setActionNumber(cHitWork&, int32_t) override {}
    void queueJump(cHitWork&, const AllyJump&) override {}
    void queueOrder(cHitWork&, AllyOrder, cWork*) override {}
    void startAura(cHitWork&, int32_t) override {}
    void stopAura(cHitWork&) override {}
    FinalEffects::cEff_MagicalPower_Aura* aura(cHitWork&) override { return nullptr; }
    void playCues(cHitWork&, AllyCueSet) override {}
};

// The installed party, or the null one.
cFinalBattleAllyLinks& finalBattleAllyLinks();

// The live member of the character, null without one or once it is ending.
cHitWork* getFinalBattleAlly(uint32_t character);
// The member's aura while it lives, else null.
FinalEffects::cEff_MagicalPower_Aura* getAllyAura(cHitWork& ally);

}  // namespace EventBoss
