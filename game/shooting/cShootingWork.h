#pragma once
// The base of every object of the shooting mode: a hit work that keeps its place on the screen
// while the camera scrolls (it follows the loop's jump back always, the scroll itself only when
// asked to), shows the mode's own sparks and explosions, is not ended by leaving the range around
// the camera and can be held inside the screen.
#include <cstdint>
#include <memory>

#include "engine/core/QorCoroutine.h"
#include "game/framework/work/cHitWork.h"

class cShootingWork : public cHitWork {
public:
    using SPtr = QorTSharedPointer<cShootingWork>;

    static constexpr uint32_t kSideSpeedClamp = 0x4;
    static constexpr uint32_t kSideAlwaysTrack = 0x8;
    static constexpr uint32_t kSideIgnoreMap = 0x10;
    static constexpr uint32_t kSideIgnoreMapY = 0x20;
    static constexpr uint32_t kSideClampToScreen = 0x40;
    static constexpr uint32_t kSideTracking = 0x80;
    static constexpr uint32_t kGroupTrackScroll = 10;

    struct SideFlags {
        uint32_t flags = kSideAlwaysTrack | kSideTracking;
        float scrollStamp = 0.0f;
    };

    cShootingWork();
    ~cShootingWork() override;

    void onDamage(DamageInfo& info) override;
    void onDamageInvincible(DamageInfo& info) override;
    void onGuard(DamageInfo& info) override;
    void onDamageFrozen(DamageInfo& info) override;
    float getMaxSpeedX() override { return 16.0f; }
    float getMaxSpeedY() override { return 16.0f; }
    void updateMove() override;
    QorVec3& getCenter(QorVec3& out) override;
    void onOutOfRange() override {}

    virtual void createHitEffect(DamageInfo& info);
    virtual void createDeathEffect(DamageInfo& info);
    virtual void onDeath(DamageInfo& info);
    virtual void setSpeedClamp(bool on) { setSide(kSideSpeedClamp, on); }
    virtual void setAlwaysTrackScroll(bool on) { setSide(kSideAlwaysTrack, on); }
    virtual void setIgnoreMapCollision(bool on) { setSide(kSideIgnoreMap, on); }
    virtual void setIgnoreMapCollisionY(bool on) { setSide(kSideIgnoreMapY, on); }
    virtual void setClampToScreen(bool on) { setSide(kSideClampToScreen, on); }
    virtual bool isAlive() { return !isLifeZero(); }
    virtual QorVec3& getCenterPosition(QorVec3& out) { return getCenter(out); }
    virtual void startDamageFlash();
    virtual float getScreenMinX() { return -208.0f; }
    virtual float getScreenMaxX() { return 208.0f; }
    virtual float getScreenMinY() { return -116.0f; }
    virtual float getScreenMaxY() { return 116.0f; }
    virtual QorCo co_updateTrackScroll(QorTask::QorCoArgs& args);

    SideFlags& side() { return *side_; }

    // The hit side of the work: whom its attack boxes hit (mask), its own group, the box key
    // of both its attack and its damage boxes, the framework's callback, and hits, attack and
    // damage switched on.
    void setHitSide(uint32_t mask, uint32_t group, uint32_t boxKey);
    // The player's side: its ship and shells hit the enemies' groups and belong to the first.
    static constexpr uint32_t kPlayerSideAttackMask = 0xe;
    static constexpr uint32_t kPlayerSideGroup = 1;
    static constexpr uint32_t kPlayerSideBoxKey = 1;

    // The one damage-attribute record of every object that keeps its own: nothing guarded or
    // ignored, no defence, no freeze and no hit-stop.
    static const HitParam::DefenceEntry& defaultDamageAttributes();

private:
    void setSide(uint32_t bit, bool on) { side_->flags = on ? (side_->flags | bit) : (side_->flags & ~bit); }
    // Whether the camera move of this frame (cur - prev) applies to this object.
    bool followsCameraMove(float prev, float cur) const;
    QorVec3 hitPointOr(const DamageInfo& info);

    std::unique_ptr<SideFlags> side_;
};
