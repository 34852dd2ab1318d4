#pragma once
// What a hit work knows of hits: its hit block, the groups it attacks and belongs to, its hit
// flags, who is touching it and how often each attack source has hit it in the current combo, a
// line attacker's contacts, and the blink, flash and hit-stop counters. The work reads and sets
// these; the records' bookkeeping and the counters' frame steps are here.
#include <cstdint>
#include <limits>
#include <list>

#include "engine/core/QorSHitEng.h"
#include "engine/core/QorSharedPointer.h"
#include "game/framework/work/HitParam.h"
#include "game/framework/work/cWork.h"

class cHitState {
public:
    enum Flags : uint8_t {
        kActive = 0x1,
        kAttack = 0x2,
        kDamage = 0x4,
        kInvincible = 0x8,
        kFlash = 0x10,
    };

    // Contact-record flags.
    static constexpr uint32_t kContactHit = 0x1;
    static constexpr uint32_t kContactTouched = 0x2;

    // The damage flash lasts this many frames; an invincible work shows one frame in this many.
    static constexpr uint8_t kFlashFrames = 3;
    static constexpr uint32_t kBlinkPeriod = 3;
    // The age limit of contact records that last as long as their contact.
    static constexpr float kNoContactAgeLimit = std::numeric_limits<float>::infinity();

    struct ContactRecord {
        QorTWeakPointer<cWork> attacker;  // a hit work
        uint32_t flags = 0;
        float age = 0.0f;  // frames
    };

    struct HitCountRecord {
        const cWork* source = nullptr;  // identifies the attack source; never dereferenced
        uint32_t count = 0;
        float timer = 0.0f;  // frames
    };

    // A line attacker's contacts are kept past the frame they were made in, when the boxes'
    // entries are gone: the pair keeps copies of its two boxes, and its entry links are null.
    struct LineContact {
        QorSHitEng::QorContact pair;
        QorSHitEng::QorHitBox attackBox;
        QorSHitEng::QorHitBox damageBox;
        uint32_t frame = 0;  // the frame counter when it was made
    };

    // The hit block is owned here and names owner as its owner.
    explicit cHitState(QorObject* owner);

    // The record of attacker, made empty when there is none.
    ContactRecord& contactRecordOf(cWork* attacker);
    // The combo count of source, made at 0 when there is none.
    HitCountRecord& hitCountOf(const cWork* source);
    // Keeps a copy of pair made in frame. A line attacker that does not fire every frame would
    // collect for ever: only this frame's and the last frame's contacts are kept.
    void keepLineContact(const QorSHitEng::QorContact& pair, uint32_t frame);
    // A frame of dt: the contact records of attackers that are gone, touch no more or are older
    // than maxContactAge go, the others are aged and wait to be touched again; the hit counts
    // whose combo time has run out go, the others run down.
    void ageRecords(float dt, float maxContactAge);

    bool isInvincible() const { return (flags & kInvincible) != 0; }
    void setAttackEnabled(bool enabled);
    void startFlash() { flashFrames = kFlashFrames; }
    // A frame of the invincibility blink: whether the work shows in it.
    bool blinkStep();
    // A frame of the damage flash: true in the frame it ends.
    bool flashStep();
    // A frame of a hit-stop: a positive timer runs down; true in the frame it runs out.
    bool runDownHitStop(float dt);

    uint32_t attackMask = 0;
    uint32_t ownGroupBits = 0;
    std::list<ContactRecord> contactRecords;
    std::list<HitCountRecord> hitCountRecords;
    std::list<LineContact> lineContacts;
    HitParam::cHitParams::SPtr params;
    uint8_t flags = kFlash;
    uint8_t blinkCounter = 0;
    uint8_t flashFrames = 0;
    float hitStopTimer = 0.0f;  // frames; negative stops until set to 0
    bool partsHeld = false;     // the parts' animation is stopped for a hit-stop
};
