#pragma once
// The description of a standard enemy shell: what an enemy fills in to fire a shell without a
// class of its own (sprite, labels, behaviour and its parameters, life time, range, hit records,
// body box, and the effect or sound of a hit and of the shell's destruction). The shell copies
// what it needs, so the firing code may reuse the description at once. The records it points to
// live as long as the program.
#include <cfloat>
#include <cstdint>

#include "game/framework/work/cHitWork.h"

struct cEshStdParam {
    // A sound by cue name hash and bank word; all ones in both: none.
    struct Sound {
        uint32_t label = 0xcc707df6u;
        uint32_t bank = 0x8001u;
    };
    // The common-effect category that stands for "no effect, play the sound".
    static constexpr int32_t kNoEffect = 6;
    // A life time that never runs out.
    static constexpr float kForever = FLT_MAX;

    const char* osbName = nullptr;
    int32_t renderPass = 16;
    uint32_t startAnim = 0;  // label played and awaited before the behaviour; 0 none
    uint32_t moveAnim = 0;   // label started with the behaviour
    uint32_t endAnim = 0;    // label played and awaited after it
    // 0 none, 1 sniping, 2 linear, 3 gravity, 4 homing, 5 accelerating.
    int32_t action = 0;
    // The behaviour's parameters: every firing code sets those its behaviour reads.
    float param[5] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    float lifeTime = 120.0f;  // frames; at most 0 never runs out
    float outMarginX = 64.0f; // beyond 216 from the camera
    float outMarginY = 64.0f; // beyond 120 from the camera
    const HitParam::LifeRecord* lifeRecord = nullptr;
    // One entry per attack-box number and per damage-box number of the sprite; a single record
    // serves a sprite whose boxes all have number 0.
    const HitParam::AttackEntry* attackRecord = nullptr;
    const HitParam::DefenceEntry* defenceRecord = nullptr;
    uint32_t attackCount = 1;
    uint32_t defenceCount = 1;
    float bodyAnchorX = 0.0f;
    float bodyAnchorY = 0.0f;
    float bodyWidth = 0.0f;  // both non-zero: map collision
    float bodyHeight = 0.0f;
    uint16_t probeCountX = 1;
    uint16_t probeCountY = 1;
    uint32_t probeMask = 0;
    bool pierce = false;  // hits neither end the shell nor show anything
    int32_t hitEffectCategory = kNoEffect;
    int32_t hitEffectIndex = 0;
    int32_t deadEffectCategory = kNoEffect;
    int32_t deadEffectIndex = 0;
    Sound hitSe;
    Sound deadSe;

    // A table of records, its length the count.
    template <uint32_t N>
    void setAttackRecords(const HitParam::AttackEntry (&table)[N]) {
        attackRecord = table;
        attackCount = N;
    }
    template <uint32_t N>
    void setDefenceRecords(const HitParam::DefenceEntry (&table)[N]) {
        defenceRecord = table;
        defenceCount = N;
    }

    // Back to the defaults above.
    static void init(cEshStdParam& param);
};
