#pragma once
// The base of every acting object (enemies, enemy shells, gimmicks, generators, the player body,
// player shells and items). On top of the hit work it keeps the placement record of the set
// layer that placed it, so that a defeated placed object stays defeated; the common effects it
// started, one live reference per name; the splashes and footsteps at liquid surfaces and marked
// floors (group 287); and the tests by which enemies face and react to the players.
#include <cstdint>
#include <map>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cHitWork.h"
#include "game/framework/work/cSetLayerCtrlData.h"

namespace EffVFX { class cEffVfxCmm; }

class cActWork : public cHitWork {
public:
    using SPtr = QorTSharedPointer<cActWork>;

    // Splash flags.
    static constexpr uint8_t kSplashOn = 0x1;
    static constexpr uint8_t kSplashSecond = 0x2;  // the odd effect of each pair
    // Cell bits the splashes read.
    static constexpr uint32_t kCellLiquid = 0x2000000;
    static constexpr uint32_t kCellLiquidSkip = 0x200000;
    static constexpr uint32_t kCellMarkedFloor = 0x80000000u;
    static constexpr uint32_t kGroupSplash = 287;
    // The effect-map key that the shells and enemies keep their one tracked effect under.
    static constexpr uint32_t kEffectSlot7 = 7;

    cActWork(int32_t p0, int32_t p1, int32_t p2, int32_t p3);
    ~cActWork() override;

    // The set layer places the object: reset is the record's mark (which the caller clears).
    // The default clears the record's defeated flag and answers true; an override that refuses
    // to appear ends itself.
    virtual bool onSpawnFromSet(bool reset, uint32_t word);
    // The placement has left the set layer's range; running while a stairs warp runs.
    virtual bool onReleaseFromSet(bool running, uint32_t word);

    void setSetLayerCtrl(const cSetLayerCtrlData::SPtr& record);
    cSetLayerCtrlData* getSetLayerCtrl() const { return placement.get(); }

    // The effect joins layer 16 of the current scene below that layer's parameters, and is kept
    // under nameHash (an earlier effect of that name runs on). Null, making nothing, without a
    // current scene: an effect outside the tree would never step and never end.
    EffVFX::cEffVfxCmm* createCommonEffect(uint32_t nameHash, const QorVec3& pos, uint32_t dirFlags, int32_t category,
                                           int32_t index, int32_t renderPass);
    // The same effect as a child of this work, moving with it.
    EffVFX::cEffVfxCmm* createAttachedCommonEffect(uint32_t nameHash, const QorVec3& pos, uint32_t dirFlags,
                                                   int32_t category, int32_t index, int32_t renderPass);
    // The effect kept under nameHash while it lives; a dead entry is dropped.
    EffVFX::cEffVfxCmm* findCommonEffect(uint32_t nameHash);
    bool isEffectSlot7Alive();
    void endEffectSlot7();

    // Player 0 or 1. 1 when the player is to the left of the work, else 0.
    void getDirectionToPlayer(uint32_t& out, uint32_t player);
    // Faces the player (equal x keeps the direction); the larger of the two x values.
    float faceTowardsPlayer(uint32_t player);
    // rect = {min x, min y, max x, max y} around the work; with mirror the work's direction
    // flags turn the offsets, so that +x is where it faces.
    bool isPlayerInRelativeRect(const float rect[4], bool mirror, uint32_t player);
    // rect = {centre dx, centre dy, width, height}.
    bool isPlayerInCenteredRect(const float rect[4], bool mirror, uint32_t player);

    // The flags of every solid box of another work (not skipped by the body's mask) at pos.
    uint32_t getTouchedCellFlags(const QorVec3& pos);

    uint8_t splashFlags = 0;
    std::map<uint32_t, QorTWeakPointer<EffVFX::cEffVfxCmm>> commonEffects;
    cSetLayerCtrlData::SPtr placement;

protected:
    QorCo coSplashUpdate(QorTask::QorCoArgs& args);
    // What makes the work an enemy or an enemy shell: its kind and group label, and in the hit
    // pass the enemies' masks, both selector words 2, the standard hit callback, and it hits, is
    // hit and may be damaged.
    void setEnemyDefaults(uint32_t kind, uint32_t groupLabel);
    // Joins the hit pass with the masks and both selector words and the standard hit callback:
    // the work hits, is hit and may be damaged.
    void setHitGroups(uint32_t attack, uint32_t own, uint32_t attackKey, uint32_t damageKey);
    // The spark of a blow the work shrugged off, where the blow met it.
    void onGuardSpark(DamageInfo& info);

private:
    struct SplashState {
        bool wasOnGround = true;
        bool inLiquid = false;
        bool onMarkedFloor = false;
        bool wasInSinking = false;
        uint32_t surfaceNumber = 0;
    };
    // One frame of the splash watch.
    void splashStep(SplashState& state);
    void splash(const QorVec3& point, int32_t index);
    uint32_t cellFlagsAt(float x, float y);
    // The point relative to the work: player centre minus position, turned by the direction.
    QorVec3 playerOffset(bool mirror, uint32_t player);
    void keepEffect(uint32_t nameHash, EffVFX::cEffVfxCmm* effect);
};
