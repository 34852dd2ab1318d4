#pragma once
// Everything that flies from a ship: the main shots, the slot weapons, the burning-fire shield and
// the bats' shots. One class serves the fourteen kinds; the kind's coroutine gives the shot its
// path, sprite, power and sounds, and a common frame makes it end (on a hit, the map or leaving
// the screen), play its end animation and give its place in the ship's shell counts back.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorKEMString.h"
#include "engine/core/QorVec3.h"
#include "game/shooting/cShootingWork.h"

class cShootingPlayer;

struct cShootingPlayerShellCreateParam {
    uint32_t kind = 14;
    uint32_t variant = 0;
    uint32_t lane = 0;
    QorVec3 position;
    uint32_t direction = 0;
    cShootingPlayer* owner = nullptr;
};

class cShootingPlayerShell : public cShootingWork {
public:
    using SPtr = QorTSharedPointer<cShootingPlayerShell>;

    static constexpr uint32_t kWorkKind = 112;
    static constexpr int32_t kSceneLayer = 4;
    static constexpr uint32_t kNoKind = 14;
    static constexpr uint32_t kNoAnim = 35;
    static constexpr uint32_t kLabelCount = 34;

    enum Flag : uint32_t {
        kFlagInitialised = 0x1,
        kFlagNotStarted = 0x2,
        kFlagEnded = 0x4,
        kFlagEndOnHit = 0x8,
        kFlagEndOnMap = 0x10,
        kFlagHasHit = 0x20,
        kFlagEndAnim = 0x40,
        kFlagEndOffScreen = 0x80,
        kFlagLifeSet = 0x100,
        kFlagAttackSet = 0x200,
        kFlagBoxSet = 0x400,
        kFlagPiercing = 0x800,
        kFlagIgnoreInvincible = 0x1000,
        kFlagWindInLine = 0x2000,
    };

    struct cShellParams {
        uint32_t flags = kFlagNotStarted;
        uint32_t kind = kNoKind;
        uint32_t variant = 0;
        uint32_t lane = 0;
        QorVec3 startPosition;
        uint32_t direction = 0;
        QorTWeakPointer<cShootingPlayer> owner;
        uint32_t playerIndex = 2;
        uint32_t endAnim = kNoAnim;
        HitParam::LifeRecord life;
        HitParam::AttackEntry attack;
        float durability = 0.0f;
        float duration = 0.0f;
    };

    cShootingPlayerShell();
    ~cShootingPlayerShell() override;

    // Under root 4 of the current scene context, started.
    static cShootingPlayerShell* create(const cShootingPlayerShellCreateParam& param);

    void start();
    // The power of an entry of the power sheet; 1.0 without one.
    void setPower(const char* entry);
    void setLife(float life);
    // No box (and no map) for a size of 0 or less.
    void setHitBox(float w, float h, bool collide);
    void playShellAnim(uint32_t index);
    void setupShield();
    // The shot stops and goes (its end animation plays when asked for).
    void requestShellEnd() { params_->flags |= kFlagEnded; }

    cShellParams& params() { return *params_; }

    void onHitTarget(AttackInfo& info) override;
    void onHitInvincible(AttackInfo& info) override;
    void onDamage(DamageInfo& info) override;
    void onDamageInvincible(DamageInfo& info) override;
    void onGuard(DamageInfo& info) override;
    float getScreenMinX() override { return movement().body.width / 2.0f - 208.0f; }
    float getScreenMaxX() override { return 208.0f - movement().body.width / 2.0f; }
    float getScreenMinY() override { return movement().body.height / 2.0f - 116.0f; }
    float getScreenMaxY() override { return 116.0f - movement().body.height / 2.0f; }

    QorCo co_initialize(QorTask::QorCoArgs& args);
    QorCo co_updateFramePost(QorTask::QorCoArgs& args);
    QorCo co_shellPost(QorTask::QorCoArgs& args);
    QorCo co_normal(QorTask::QorCoArgs& args);
    QorCo co_kessrin(QorTask::QorCoArgs& args);
    QorCo co_juf(QorTask::QorCoArgs& args);
    QorCo co_electro(QorTask::QorCoArgs& args);
    QorCo co_wind(QorTask::QorCoArgs& args);
    QorCo co_angled(QorTask::QorCoArgs& args);
    QorCo co_brazingCall(QorTask::QorCoArgs& args);
    QorCo co_scythe(QorTask::QorCoArgs& args);
    QorCo co_burnFire(QorTask::QorCoArgs& args);
    QorCo co_valticRay(QorTask::QorCoArgs& args);
    QorCo co_valticRayBootEffect(QorTask::QorCoArgs& args);

    static constexpr uint32_t kGroupKind = 31;
    static constexpr uint32_t kGroupMirage = 32;
    static constexpr uint32_t kGroupFramePost = 298;
    static constexpr uint32_t kGroupShellPost = 385;

private:
    // The kind's start: sounds, power, flight label, end label, box and flag changes.
    void beginKind();
    bool touchesMap() const;
    bool onScreen() const;
    // A shield contact: the loss unless the other side is one of the blocks it ignores.
    void wearShield(cHitWork* other, float loss);
    float frameTime() { return getDeltaTime(); }

    std::unique_ptr<cShellParams> params_;
};

// The frames a wait of t frames takes at least: 1.
inline float atLeastOneFrame(float t) { return t < 1.0f ? 1.0f : t; }

void addShootingPlayerShellResources(std::vector<QorKEMString>& sequences);
