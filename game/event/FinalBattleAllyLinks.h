#pragma once
// What the final battles' events ask of the scripted party, whose allies sit above the events:
// making a member, its commands and action number, its aura and the sets of sound cues played on
// it. The allies install the links when they register; until then no member is made, a member
// counts as idle and every other question gets its "nothing there" answer.
#include <cstdint>
#include <functional>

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

struct FinalBattleAllyLinks {
    // A new member of the character standing at the position in the allies' layer (replacing
    // the class's live one), or null.
    std::function<cHitWork*(uint32_t character, const QorVec3& position)> create;
    // The same from a full record.
    std::function<cHitWork*(uint32_t character, const AllyMake& make)> make;
    // The character's live member in its class's slot (7: the second sword user), else null.
    std::function<cHitWork*(uint32_t character)> instance;
    // Sends the character's live member its end command and empties the slot.
    std::function<void(uint32_t character)> destroy;
    std::function<void(cHitWork& ally, float targetX)> queueMove;
    std::function<void(cHitWork& ally, bool on)> setArrowMarker;
    // The platform the member carries on its back: on or off, and its move to a point relative to
    // the member.
    std::function<void(cHitWork& ally, bool on)> setPlatform;
    std::function<void(cHitWork& ally, const QorVec3& offset)> movePlatformTo;
    std::function<bool(cHitWork& ally)> arePlayersStandingOn;
    std::function<void(cHitWork& ally, AllyFeat feat)> perform;
    std::function<bool(cHitWork& ally)> isIdle;
    std::function<int32_t(cHitWork& ally)> actionNumber;
    std::function<void(cHitWork& ally, int32_t number)> setActionNumber;
    std::function<void(cHitWork& ally, const AllyJump& jump)> queueJump;
    // The order's target is read by the last slash only (null: none).
    std::function<void(cHitWork& ally, AllyOrder order, cWork* target)> queueOrder;
    // Mode 1 makes the aura follow the member; 0 leaves it where it starts.
    std::function<void(cHitWork& ally, int32_t mode)> startAura;
    std::function<void(cHitWork& ally)> stopAura;
    std::function<FinalEffects::cEff_MagicalPower_Aura*(cHitWork& ally)> aura;
    std::function<void(cHitWork& ally, AllyCueSet set)> playCues;
};

// The one set of links, owned by the event library.
FinalBattleAllyLinks& finalBattleAllyLinks();

// The links' answers.
cHitWork* createFinalBattleAlly(uint32_t character, const QorVec3& position);
cHitWork* makeFinalBattleAlly(uint32_t character, const AllyMake& make);
// The live member of the character, null without one or once it is ending.
cHitWork* getFinalBattleAlly(uint32_t character);
void destroyFinalBattleAlly(uint32_t character);
void queueAllyMove(cHitWork& ally, float targetX);
void setAllyArrowMarker(cHitWork& ally, bool on);
void setAllyPlatform(cHitWork& ally, bool on);
void moveAllyPlatformTo(cHitWork& ally, const QorVec3& offset);
// False without the links.
bool arePlayersStandingOnAlly(cHitWork& ally);
void performAllyFeat(cHitWork& ally, AllyFeat feat);
bool isAllyIdle(cHitWork& ally);
int32_t getAllyActionNumber(cHitWork& ally);
void setAllyActionNumber(cHitWork& ally, int32_t number);
void queueAllyJump(cHitWork& ally, const AllyJump& jump);
void queueAllyOrder(cHitWork& ally, AllyOrder order, cWork* target = nullptr);
void startAllyAura(cHitWork& ally, int32_t mode);
void stopAllyAura(cHitWork& ally);
// The member's aura while it lives, else null.
FinalEffects::cEff_MagicalPower_Aura* getAllyAura(cHitWork& ally);
void playAllyCues(cHitWork& ally, AllyCueSet set);

}  // namespace EventBoss
