#pragma once
// What every scripted sequence uses to reach the current scene, its camera and music, the players
// and the placed-object set. Nothing here keeps a reference: each call looks its target up
// again and does nothing (or answers a neutral value) when the target is missing. The players
// are reached through the framework's links, so that any player work answers.
#include <cstdint>

#include "engine/core/QorVec3.h"
#include "game/framework/work/cPlWork.h"

class QorObjParams;
class cScene;
class cTaskCamera;

// The game-flow flag word's bits: a play being set up, and an event holding the players.
constexpr uint32_t kGameFlowSetup = 1u;
constexpr uint32_t kGameFlowDemo = 2u;

// Demo command kinds as the player bodies execute them.
enum DemoCommandKind : uint32_t {
    kDemoStand = 1,
    kDemoIntroStay = 3,
    kDemoWaitIntro = 4,
    kDemoOutro = 5,
    kDemoChangeCharacter = 6,
    kDemoLeaveHyoutan = 7,
    kDemoSetDirection = 9,
    kDemoPlayLabel = 10,
};

// A command with its parameter word.
cPlWork::DemoCommand makeDemoCommand(uint32_t kind, uint32_t parameter = 0);

// Every player (bit n selects player n).
constexpr uint32_t kAllPlayers = 0xffffffffu;

// Scene, time and set data.
cScene* getCurrentScene();
cTaskCamera* getCurrentSceneCamera();
// What the windows of a scene hang from to stay on the screen wherever the camera looks (the
// camera's screen-fixed parameters, which neither its movement nor its visibility reach); the
// camera's own parameters in a scene without them.
QorObjParams* getScreenParams();
// The current scene's time scale times the application's frame step; without a scene the
// application's frame step alone, so that a wait still ends.
float getSceneFrameStep();
QorVec3* getSceneCameraPosition(QorVec3* out);
// (label x, label y, 0), or the zero vector without a set or such a label.
QorVec3* getSetLabelPoint(QorVec3* out, const char* label);
// The sleep byte of the set layers' root (31) of the current scene context.
void setSetLayersSleep(bool sleep);

// Players.
cPlWork* getEventPlayerBody(uint32_t player);
bool isEventPlayerInactive(uint32_t player);
void placePlayers(const QorVec3& position, float player2OffsetX);
void applyPlayersCharacter();
void setPlayersCharacter(int player1Character, int player2Character);
void setPlayersEventFlag(bool clear);
void pushPlayersDemoCommand(const cPlWork::DemoCommand& command, uint32_t playerMask, bool includeHyoutan);
void setPlayersVisible(bool visible);
void setPlayersDirection(uint32_t directionFlags, uint32_t playerMask);
bool arePlayersLanded();
// The demo bit of the game-flow word, and every alive body's demo mode.
void setDemoMode(bool on);

// Camera.
void setCameraVisible(bool visible);
void lockCamera(const QorVec3& point);
void lockCameraToObject(QorObjParams* target);
void releaseCamera(bool snapToPlayers);

// Music of the current scene manager.
void playEventBGM(int bgmId, float delay);
void stopEventBGM(float fade, float delay);

// The player, ally and backdrop animation labels as name hashes, by their place in the table.
enum PlayerAnimLabel : uint32_t {
    kAnimStay0 = 4,
    kAnimPose1 = 55,
    kAnimPose2 = 56,
    kAnimDemoStandBack = 65,
    kAnimDemoBackstand = 77,
    kAnimDemoBs11JumpChargeFull = 85,
    kAnimDemoBs11JumpSlash = 86,
    kAnimDemoBs11MiniJump = 87,
    kAnimDemoBs11MiniSlash = 88,
    kAnimImpact0 = 96,
    kAnimImpact1 = 97,
    kAnimImpact2 = 98,
    kAnimRezurrection0 = 99,
    kAnimRezurrection1 = 100,
};
constexpr uint32_t kPlayerAnimLabelCount = 101;
// 0 for an index outside the table.
uint32_t getPlayerAnimLabel(uint32_t index);
// The label's text, null outside the table.
const char* getPlayerAnimLabelName(uint32_t index);
