#pragma once
// Every bullet an enemy of the shooting mode fires: five shapes that fly straight (small, large
// and destroyable, bone, tall) and a chain of three that turns towards a ship when it comes level
// with it, its links following the head's path a few pixels behind. A shell ends on a hit, at a
// wall, off screen or when the manager wipes the shells; all but the first and the last play
// their end animation.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorKEMString.h"
#include "engine/core/QorVec3.h"
#include "game/shooting/cShootingWork.h"

class cShootingEnemyShell : public cShootingWork {
public:
    using SPtr = QorTSharedPointer<cShootingEnemyShell>;

    static constexpr uint32_t kWorkKind = 114;
    static constexpr int32_t kSceneLayer = 5;
    static constexpr uint32_t kFlagHit = 0x1;
    static constexpr uint32_t kFlagEndAnim = 0x2;
    static constexpr int32_t kNoAnim = 14;
    static constexpr int32_t kLabelCount = 14;
    static constexpr size_t kTrailLength = 10;
    static constexpr uint32_t kGroupFrame = 30;
    static constexpr uint32_t kGroupMove = 31;

    enum Kind : int32_t { kSmall = 0, kLarge = 1, kChain = 2, kBone = 3, kTall = 4 };

    // What an enemy fires with: owner, position, direction and speed set, the rest as it needs.
    struct cCreateParams {
        cCreateParams();
        // One shell, or the chain of three (the head returned); null when none could be made.
        cShootingEnemyShell* create() const;

        cWork* owner = nullptr;
        int32_t kind = kSmall;
        QorVec3 position;
        QorVec3 direction{0.0f, -1.0f, 0.0f};
        float speed = 1.0f;  // below 1 flies at 1
        bool spawnSound = true;
        bool pierce = false;
        bool ignoreWalls = false;
        const HitParam::AttackEntry* attackRecord;  // null: no attack
        const HitParam::DefenceEntry* damageAttributeRecord = nullptr;  // null: cannot be damaged
        float life;  // of a large shell; from the enemy-life sheet
        cShootingEnemyShell* leader = nullptr;
        int32_t chainPos = 0;  // 0 head, 1 middle, 2 tail
    };

    struct cLocalParams {
        virtual ~cLocalParams() = default;
        cCreateParams create;
        QorTWeakPointer<cWork> owner;
        QorTWeakPointer<cShootingEnemyShell> leader;
        QorTWeakPointer<cShootingEnemyShell> follower;
        uint32_t flags = 0;
        float margin = 32.0f;
        int32_t anim = kNoAnim;
        int32_t endAnim = kNoAnim;
        std::unique_ptr<std::array<QorVec3, kTrailLength>> trail;  // chain shells: newest first, camera-relative
        HitParam::LifeRecord lifeRecord{1.0f, 0};
    };

    cShootingEnemyShell();
    ~cShootingEnemyShell() override;

    void start();
    void breakChain(bool alsoEnd, bool towardLeader, bool towardFollower);
    cLocalParams& local() { return *local_; }

    void onHitTarget(AttackInfo& info) override;
    void onHitGuard(AttackInfo& info) override { onHitOther(info); }
    void onHitFrozen(AttackInfo& info) override { onHitOther(info); }
    void createHitEffect(DamageInfo&) override {}
    void createDeathEffect(DamageInfo&) override {}
    void onDeath(DamageInfo& info) override;

    QorCo co_initialize(QorTask::QorCoArgs& args);
    QorCo co_updateFrame(QorTask::QorCoArgs& args);
    QorCo co_shellSimple(QorTask::QorCoArgs& args);
    QorCo co_shellChain(QorTask::QorCoArgs& args);

    // The label hashes in the order of the shell label table.
    static const std::array<uint32_t, kLabelCount>& labels();
    // The record of every large shell: no defence, no guard, no freeze.
    static const HitParam::DefenceEntry& destroyableDamageAttributes();
    static const HitParam::AttackEntry& defaultAttack();

private:
    void onHitOther(AttackInfo& info);
    static cShootingEnemyShell* spawn(const cCreateParams& params, int32_t chainPos);
    QorVec3 cameraPosition() const;
    std::unique_ptr<cLocalParams> local_;
};

void addShootingEnemyShellResources(std::vector<QorKEMString>& sequences);
