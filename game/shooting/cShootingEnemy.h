#pragma once
// The base of every enemy of the shooting mode: its creation record, its life from the enemy-life
// sheet, its removal once it has come on screen and left it again (or lived too long), and its
// death, which leaves its item for the ship that shot it. The small enemy classes share the
// skeleton below: a one-time initialisation, a body without map collision, a sprite bound to the
// hit parameters and aimed kind-0 shells.
#include <cstdint>
#include <memory>

#include "engine/core/QorCoroutine.h"
#include "game/shooting/ShootingEnemyCatalogue.h"
#include "game/shooting/cShootingWork.h"

class cShootingEnemyShell;

class cShootingEnemy : public cShootingWork {
public:
    using SPtr = QorTSharedPointer<cShootingEnemy>;

    static constexpr uint32_t kWorkKind = 113;
    static constexpr int32_t kSceneLayer = 4;
    static constexpr uint32_t kStateRemoveStarted = 0x1;
    static constexpr uint32_t kStateLifeSet = 0x2;
    static constexpr uint32_t kStateDeathHandled = 0x4;
    // Run flags of the classes' one-time initialisation.
    static constexpr uint32_t kRunInitialised = 0x1;
    static constexpr uint32_t kRunMayStart = 0x2;
    static constexpr int32_t kNoTarget = 2;
    static constexpr uint32_t kGroupFrame = 30;
    static constexpr uint32_t kGroupShot = 31;

    struct AutoRemoveParams {
        bool enabled = true;
        float time = 900.0f;  // frames; 0 or less: no limit
        float width = 16.0f;
        float height = 16.0f;
        uint32_t group = 200;
        bool joinEnemyGroup = true;
    };

    struct cEnemyParams {
        cShootingEnemyCreateParam create;
        bool autoRemoveEnabled = true;
        float autoRemoveTime = 900.0f;
        float autoRemoveWidth = 16.0f;
        float autoRemoveHeight = 16.0f;
        uint32_t autoRemoveGroup = 200;
        bool joinEnemyGroup = true;
        uint32_t stateFlags = 0;
        HitParam::LifeRecord lifeRecord{1.0f, 0};
    };

    cShootingEnemy();
    ~cShootingEnemy() override;

    void onDeath(DamageInfo& info) override;
    virtual bool isBattleReady() { return true; }
    virtual QorCo co_enemyAutoRemoveUpdate(QorTask::QorCoArgs& args);

    // The eased quarter curve: from start (relative to the camera when it begins) to start +
    // (rx, ry) in duration frames, moving with the screen; skipped when duration is not above 0.
    class QorCoArgsco_quarterCurve : public QorTask::QorCoArgs {
    public:
        QorCoArgsco_quarterCurve(const QorVec3& s, float x, float y, float d) : start(s), rx(x), ry(y), duration(d) {}
        QorVec3 start;
        float rx;
        float ry;
        float duration;
    };
    QorCo co_quarterCurve(QorCoArgsco_quarterCurve& args);

    // Nothing after the first call; a missing entry or a value below 1 gives 1, above 9999 9999.
    void setupLife(const char* lifeEntry);
    void startAutoRemove(const AutoRemoveParams& params);

    cEnemyParams& enemyParams() { return *params_; }
    const cShootingEnemyCreateParam& createParam() const { return params_->create; }

protected:
    // Under root 4, the record copied, kind and type set, then started.
    template <class T>
    static T* createEnemy(const cShootingEnemyCreateParam& param) {
        auto* enemy = new T();
        cShootingEnemy* base = enemy;
        QorWorkBase::addToSceneLayer(base, kSceneLayer, nullptr);
        base->params_->create = param;
        base->reservedWord = kWorkKind;
        base->subKind = static_cast<uint32_t>(param.type);
        base->startInitialize();
        return enemy;
    }
    virtual void startInitialize() = 0;
    // Starts the class's initialisation once, by its run flags.
    template <auto Init, class T>
    static void startInitializeOnce(T* self, uint32_t& runFlags) {
        if ((runFlags & kRunMayStart) != 0 && (runFlags & kRunInitialised) == 0) self->template startCo<Init>(self, 0);
        runFlags &= ~kRunMayStart;
    }

    // The small enemies' set-up: life, body (anchor 0, collision word 0x20000), start point, no
    // map, the sprite on part 0 bound to the hit parameters, and the auto-removal with the body size.
    void setupSmallEnemy(const char* lifeEntry, float w, float h, uint16_t probesX, uint16_t probesY,
                         const QorVec3& start, const char* spriteFile);
    // The present ship nearest to the centre; 2 when none.
    int32_t chooseTarget();
    // A kind-0 shell from the centre towards the target's recorded position, turned by angle;
    // nothing for target 2.
    cShootingEnemyShell* fireAimedShell(int32_t target, float speed, float angle, bool withSound);
    // The label once it differs from the one playing.
    void playLabel(uint32_t label);
    QorVec3 cameraPosition() const;
    // A constant-velocity track on x and y.
    void startVelocity(const QorVec3& v);


private:
    void removeNow();
    std::unique_ptr<cEnemyParams> params_;
};
