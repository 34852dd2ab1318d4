#pragma once
// The ship a player steers in the shooting mode. It launches from below the view, moves with the
// stick inside a box around the camera at one of ten speed levels, fires while the attack button
// is held, and carries the main shot, six weapon slots, the shield and two bat slots that items
// fill. One hit or the map kills it; the manager brings it back while lives are left. The manager
// and the stage script drive it through events: entry, die, stage clear, the boss formation, and
// play on and off.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/QorKEMString.h"

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/shooting/cShootingManager.h"
#include "game/shooting/cShootingPlayerOpBat.h"
#include "game/shooting/cShootingPlayerShell.h"
#include "game/shooting/cShootingWork.h"

struct cShootingPlayerCreateParam {
    uint32_t index = 0;
    uint32_t playerCount = 1;
    uint32_t inputIndex = 0;
};

class cShootingPlayer : public cShootingWork, public cShootingShipControl {
public:
    using SPtr = QorTSharedPointer<cShootingPlayer>;

    static constexpr uint32_t kWorkKind = 111;
    static constexpr int32_t kSceneLayer = 3;

    enum Flag : uint32_t {
        kFlagInitialised = 0x1,
        kFlagReady = 0x2,
        kFlagInEvent = 0x4,
        kFlagInPlay = 0x8,
        kFlagAwaitingEntry = 0x10,
        kFlagDead = 0x20,
        kFlagFirstEntry = 0x40,
        kFlagPunching = 0x80,
        kFlagPunchSide = 0x100,
        kFlagHittableFrame = 0x200,
        kFlagHittablePlay = 0x400,
        kFlagShielded = 0x1000,
    };

    enum Event : uint32_t {
        kEventEntry = 0, kEventDie = 1, kEventStageClear = 2, kEventMoveToPoint = 3,
        kEventPlayOn = 4, kEventPlayOff = 5, kEventNone = 7,
    };

    enum Anim : uint32_t {
        kAnimScramble = 0, kAnimScrambleEnd, kAnimWait, kAnimSlide, kAnimPunch1, kAnimPunch2, kAnimDead,
        kAnimRush, kAnimVernier, kAnimVernierSide, kAnimNone = 11,
    };

    static constexpr int32_t kShellKinds = 14;
    static constexpr int32_t kLanes = 4;
    static constexpr int32_t kSlots = 6;

    struct Slot {
        int32_t weapon = 0;
        float reload = 0.0f;
    };

    struct cWeaponState {
        int32_t speedLevel = 0;
        int32_t mainShot = 1;
        float mainReload = 0.0f;
        Slot slot[kSlots];
        float batReload = 0.0f;
        int32_t shellCount[kShellKinds][kLanes] = {};
        HitParam::AttackEntry armAttack = {{1.0f, 1.0f, 1.0f}, 0, 0, 30.0f};
        QorTWeakPointer<cShootingPlayerShell> shield;
        int32_t voltChargesLeft = 0;
        QorTWeakPointer<cShootingPlayerOpBat> bat[2];

        // A new attempt: LV1, the main shot for the party, everything empty; the shield and bat
        // links stay.
        void reset();
        // Puts a weapon in a slot; a different weapon starts with its reload spent.
        void setSlot(int32_t index, int32_t weapon);
        void loseOnDeath(bool keepWeapons);
        void releaseOptions();
        // Each live bat is asked to go; the links empty.
        void dismissBats();
        // Every live bat refills its trail with the ship's place.
        void resetBatTrails();
    };

    struct cPlayerParams {
        uint32_t index = 0;
        uint32_t playerCount = 1;
        uint32_t inputIndex = 0;
        uint32_t flags = kFlagFirstEntry;
        QorVec3 position;
        float frameTime = 1.0f;
        cWeaponState weapons;
        float invincibleFrames = 0.0f;
        uint32_t eventId = kEventNone;
        QorVec3 moveTarget;
        uint32_t bodyAnim = kAnimNone;
        uint32_t bodyAnimPlayed = kAnimNone;
        uint32_t flameAnim = kAnimNone;
        uint32_t flameAnimPlayed = kAnimNone;
        QorVec3 stick;
        QorVec3 push;
        uint8_t shotHeld = 0;
    };

    // Makes the shells the ship fires: the shells' own class unless a test installs another. Null
    // when none was made.
    using ShellFactory = std::function<cShootingWork*(const cShootingPlayerShellCreateParam&)>;
    static void setShellFactory(ShellFactory factory);
    // Makes an item of a kind, scattered in mode 1 or 2, at a point, for a ship: the items' own
    // class unless a test installs another.
    using ItemFactory = std::function<void(uint32_t kind, uint32_t scatter, const QorVec3& at, uint32_t owner)>;
    static void setItemFactory(ItemFactory factory);

    cShootingPlayer();
    ~cShootingPlayer() override;

    // Under root 3 of the current scene context, started; null when it cannot be made.
    static cShootingPlayer* create(const cShootingPlayerCreateParam& param);
    // Installs the manager's ship factory.
    static void installShipFactory();

    void start();
    bool requestEvent(uint32_t id);
    void beginEvent();
    void endEvent();
    void applyItem(uint32_t kind);
    uint32_t chooseDropItemKind();
    void addShellCount(uint32_t kind, uint32_t lane);
    // A shell of this ship has gone: its lane's count drops by one, never below 0.
    void removeShellCount(uint32_t kind, uint32_t lane);
    void dropItemsOnDeath();
    void fireWeapons();

    // cShootingShipControl
    bool isAwaitingEntry() override { return (params_->flags & kFlagAwaitingEntry) != 0; }
    bool isDead() override { return (params_->flags & kFlagDead) != 0; }
    bool requestEvent(int32_t id) override { return requestEvent(static_cast<uint32_t>(id)); }
    bool isInEvent() override { return (params_->flags & kFlagInEvent) != 0 && params_->eventId != kEventNone; }
    void setHitFlag(bool on) override;

    bool isLifeZero() override { return isDead(); }
    void onHitTarget(AttackInfo& info) override;
    void onDamage(DamageInfo& info) override;
    void onDamageInvincible(DamageInfo& info) override;
    void onGuard(DamageInfo& info) override;
    void onDamageFrozen(DamageInfo& info) override;
    void onDeath(DamageInfo& info) override;
    float getScreenMinX() override { return -204.0f; }
    float getScreenMaxX() override { return 204.0f; }
    float getScreenMinY() override { return -100.0f; }
    float getScreenMaxY() override { return 100.0f; }

    cPlayerParams& params() { return *params_; }

    QorCo co_initialize(QorTask::QorCoArgs& args);
    QorCo co_preUpdateFrame(QorTask::QorCoArgs& args);
    QorCo co_envetPostUpdateFrame(QorTask::QorCoArgs& args);
    QorCo co_input(QorTask::QorCoArgs& args);
    QorCo co_move(QorTask::QorCoArgs& args);
    QorCo co_shot(QorTask::QorCoArgs& args);
    QorCo co_atkDestroyArm(QorTask::QorCoArgs& args);
    QorCo co_updateSeq(QorTask::QorCoArgs& args);
    QorCo co_postUpdateFrame(QorTask::QorCoArgs& args);
    QorCo co_ev_entry(QorTask::QorCoArgs& args);
    QorCo co_ev_die(QorTask::QorCoArgs& args);
    QorCo co_ev_stageClear(QorTask::QorCoArgs& args);
    QorCo co_ev_moveToPoint(QorTask::QorCoArgs& args);

    static constexpr uint32_t kGroupInit = 0;
    static constexpr uint32_t kGroupPre = 97;
    static constexpr uint32_t kGroupEvent = 98;
    static constexpr uint32_t kGroupEventPost = 99;
    static constexpr uint32_t kGroupInput = 100;
    static constexpr uint32_t kGroupMove = 101;
    static constexpr uint32_t kGroupShot = 289;
    static constexpr uint32_t kGroupPunch = 290;
    static constexpr uint32_t kGroupSeq = 291;
    static constexpr uint32_t kGroupPostFrame = 385;

private:
    // Where a formation or exit target lies now; the step towards it this frame. True once the
    // ship is within one step.
    bool stepTowards(const QorVec3& fraction);
    cShootingWork* fire(uint32_t kind, uint32_t variant, uint32_t lane, const QorVec3& at);
    bool countsBelow(uint32_t kind, uint32_t lanes, int32_t limit) const;
    void playAnim(uint32_t partKey, uint32_t requested, uint32_t& played);

    std::unique_ptr<cPlayerParams> params_;
    HitParam::DefenceEntry normalDefence_;
    HitParam::DefenceEntry guardDefence_;
};

// Of the first player sheet: pixels a frame at speed level 0-9 (clamped).
float getShootingPlayerSpeed(int32_t level);
float getShootingRespawnInvincibleFrames();
float getShootingRespawnWaitFrames();
void addShootingPlayerResources(std::vector<QorKEMString>& sequences);
