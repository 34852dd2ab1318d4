#pragma once
// The one manager of a shooting attempt: the vertical scroll and the camera that follows it, the
// two ship slots, the lives, the live enemies, the mode flags and the game-over watch. Every
// object of the mode reaches it through the free accessors below; there is one current instance.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorTask.h"
#include "engine/core/QorVec3.h"

class cScene;
class cTaskCamera;
class cWork;
class cShootingCommandManager;
struct ShootingPlayInfo;

// One stage row: its scroll file, its command script and the scroll geometry in screens
// (432 by 240 pixels each).
struct ShootingStageInfo {
    const char* scrollFile;
    const char* commandSetFile;
    float originX;
    float originY;
    float loopEnd;
    float loopLength;
};

// Rows 0 and 1; null for any other row.
const ShootingStageInfo* getShootingStageInfo(int32_t row);

// What the manager asks of the ship in a slot; the ship class answers.
class cShootingShipControl {
public:
    virtual ~cShootingShipControl() = default;
    // Flag 0x10 of the ship: it waits for its entry event (first entry, or down).
    virtual bool isAwaitingEntry() = 0;
    virtual bool isDead() = 0;
    // Starts the ship's event of that id; false when the ship refuses it.
    virtual bool requestEvent(int32_t id) = 0;
    // The ship's event runs and is not the resting event 7.
    virtual bool isInEvent() = 0;
    // Hit flag 0x4 of the ship.
    virtual void setHitFlag(bool on) = 0;
};

class cShootingManagerParam {
public:
    static constexpr uint32_t kFlagStageSetUp = 1u << 0;
    static constexpr uint32_t kFlagPlayerWatch = 1u << 2;
    static constexpr uint32_t kFlagPlayersAct = 1u << 3;
    static constexpr uint32_t kFlagScrolling = 1u << 4;
    static constexpr uint32_t kFlagShellWipe = 1u << 6;

    struct PlayerSlot {
        QorTWeakPointer<cWork> player;
        cShootingShipControl* control = nullptr;  // valid while player is
        QorVec3 position;
        uint8_t present = 0;
        bool alive() const { return player.get() != nullptr && control != nullptr; }
    };

    // Lives from the lives entry of the whole-mode sheet, the difficulty and the joined party.
    cShootingManagerParam();
    virtual ~cShootingManagerParam();

    // cameraPos := origin + offset within the bounds, wrapped into the vertical loop, truncated
    // to whole pixels.
    void computeCamera();
    // One pass of the game-over test (when the watch flag is set).
    void runGameOverTest(ShootingPlayInfo& info);

    uint32_t flags = 0;
    QorTWeakPointer<cScene> ownerScene;
    QorTSharedPointer<cShootingCommandManager> commandManager;
    float scrollTime = 0.0f;
    float prevScrollTime = 0.0f;
    PlayerSlot players[2];
    int32_t lives = 0;
    int32_t liveEnemies = 0;
    QorTWeakPointer<cTaskCamera> camera;
    float scrollSpeed = 0.0f;
    QorVec3 origin;
    QorVec3 offset;
    QorVec3 cameraPos;
    QorVec3 prevCameraPos;
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 1.0f;
    float loopEnd = 1.0f;
    uint32_t loopLength = 0;
};

// Lives of an attempt from the lives entry's four bytes (lives of difficulty 0, 1, 2, then the
// step per joined character).
int32_t computeShootingLives(uint32_t livesWord, uint32_t difficulty, const ShootingPlayInfo& info);

class cShootingManager : public QorTask {
public:
    using SPtr = QorTSharedPointer<cShootingManager>;

    // Makes the ship of slot `index` of `count` players (input index = index); null when none.
    using ShipFactory = std::function<cWork*(int32_t index, int32_t count, cShootingShipControl*& control)>;

    explicit cShootingManager(cScene* owner);
    ~cShootingManager() override;
    const QorKEMTypeInfo* getKEMTypeInfo() const override { return QorTask::getKEMTypeInfo(); }
    bool main(QorContext& context, Stack& entry) override;

    // The one-time stage set-up; a second call does nothing.
    void setupStage();
    void updateCamera();

    cShootingManagerParam& param() { return *param_; }

    // The ships' class installs its factory; without one the slots stay empty.
    static void setShipFactory(ShipFactory factory);

private:
    QorCo coMain(QorCoArgs& args);

    std::unique_ptr<cShootingManagerParam> param_;
};

void setShootingManager(cShootingManager* manager);
cShootingManager* getShootingManager();
cShootingManagerParam* getShootingManagerParam();
// A counted reference to the current manager (empty without one).
void lockShootingManager(cShootingManager::SPtr& out);
cScene* getShootingScene();
// The current scene's frame step (its time scale times the application's), 1.0 without a scene.
float getShootingFrameStep();
float getShootingScrollStep();
cWork* getShootingPlayer(int32_t index);
void getShootingPlayerPosition(QorVec3& out, int32_t index);
// The present player nearest to the point (player 0 on a tie); 2 when none lies within 10,000.
int32_t getNearestShootingPlayer(const QorVec3& point);

