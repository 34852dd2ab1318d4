/*
 * Free helpers through which events steer scene, camera, players and music without holding
 * pointers of their own. Scene and camera are looked up anew on each call from the application,
 * and bodies through the player links; where one is absent the helper does nothing or falls back
 * to a default. Demo mode and the camera locks change lasting state, so an event that sets them
 * has to undo them with setDemoMode(false) and releaseCamera.
 */
#include "game/event/EventFunctions.h"

#include <array>

#include "engine/core/QorHashName.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorSceneContext.h"
#include "engine/core/QorWorkBase.h"
#include "game/app/cScene.h"
#include "game/app/cTaskBGM.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/player/body/cBody.h"
#include "game/player/registry/PlayerGameData.h"
#include "game/player/registry/PlayerRegistry.h"

namespace {

constexpr int32_t kSetLayerRoot = 31;
constexpr uint32_t kNoCharacter = 255;
// Given to the second player by setPlayersCharacter when its character equals the first player's
// new one and no other was asked for.
constexpr uint32_t kSecondPlayerCopy = 7;
constexpr uint32_t kStateHasLanded = 0x100000u;

// The position in this list is the index taken by getPlayerAnimLabel, so entries must not be
// reordered. The names are hashed as written, which makes even odd spellings significant. More
// names than kPlayerAnimLabelCount do not compile, but fewer leave null entries that would go to
// hashName.
const char* const kAnimLabelNames[kPlayerAnimLabelCount] = {
    "demo_power", "demo_power_end", "BlackBg", "hidden", "stay0", "stay1", "walk", "jump0", "jump1", "squat",
    "stairs_up", "stairs_down", "attack_stand0", "attack_stand1", "attack_stand2", "attack_jump0", "attack_jump1",
    "attack_squat0", "attack_squat1", "attack_squat2", "attack_up0", "attack_up1", "attack_up2", "attack_down0",
    "attack_down1", "attack_down2", "upperattack_stand0", "upperattack_stand1", "upperattack_stand2",
    "upperattack_jump0", "upperattack_jump1", "upperattack_up0", "upperattack_up1", "upperattack_up2",
    "upperattack_down0", "upperattack_down1", "upperattack_down2", "stompattack0", "stompattack1", "weapon_stand0",
    "weapon_stand1", "weapon_stand2", "weapon_jump0", "weapon_jump1", "weapon_up0", "weapon_up1", "weapon_up2",
    "weapon_down0", "weapon_down1", "weapon_down2", "rezurrection_angel", "_angelfly", "_angeleff", "damage", "dead",
    "pose1", "pose2", "pose3", "pose4", "intodoor", "demo_damage", "demo_down", "demo_dead", "demo_fade",
    "demo_stand_naname", "demo_stand_back", "portable", "charge_eff0", "charge_eff1", "chargefin_eff0",
    "chargefin_eff1", "demo_standby", "demo_charge1", "demo_charge2", "demo_charge3", "demo_chargefull", "demo_slash",
    "demo_backstand", "demo_guard", "demo_guard2", "rolling_slash", "demo_st01_start", "demo_Bs02_guard",
    "demo_Bs11_jump", "demo_Bs11_jumpcharge", "demo_Bs11jumpchargefull", "demo_Bs11_jumpslash", "demo_Bs11_minijump",
    "demo_Bs11_minislash", "demo_ep2_good_sit", "demo_ep2_good_sit_dark1", "demo_ep2_good_sit_dark2",
    "demo_ep2_good_reaction", "demo_ep2_good_walk", "demo_ep2_good_fade", "demo_epfinal_rush", "Impact0", "Impact1",
    "Impact2", "rezurrection0", "rezurrection1",
};

float frameStep() { return QorWorkBase::frameStepScale != nullptr ? *QorWorkBase::frameStepScale : 1.0f; }

// Each alive body the filter lets through, with its player index.
template <class F>
void forEachBody(bool includeHyoutan, uint32_t playerMask, F&& work) {
    // Bit 0 of the mask stands for player 0 and bit 1 for player 1, so a mask of 2 reaches the
    // second player alone. Players not alive are skipped whatever the other arguments say.
    for (uint32_t player = 0; player < 2; ++player) {
        if ((playerMask & (1u << player)) == 0) continue;
        if (cWorkLinks::players().isPlayerNotAlive(player)) continue;
        if (!includeHyoutan && cWorkLinks::players().isPlayerInHyoutan(player)) continue;
        if (cPlWork* body = getEventPlayerBody(player)) work(*body, player);
    }
}

}  // namespace

// Only the first word is filled, and the parameter is stored as signed: 0xffffffff is kept as -1.
cPlWork::DemoCommand makeDemoCommand(uint32_t kind, uint32_t parameter) {
    cPlWork::DemoCommand command;
    command.kind = kind;
    command.words[0] = static_cast<int32_t>(parameter);
    return command;
}

cScene* getCurrentScene() {
    sApplication* application = sApplication::instance();
    return application != nullptr ? application->getCurrentScene() : nullptr;
}

cTaskCamera* getCurrentSceneCamera() {
    cScene* scene = getCurrentScene();
    return scene != nullptr ? scene->params().camera : nullptr;
}

// Falls back to the plain camera parameters both when there is no camera and when the camera has
// no screen-fixed ones.
QorObjParams* getScreenParams() {
    cTaskCamera* camera = getCurrentSceneCamera();
    QorObjParams* screen = camera != nullptr ? camera->getScreenFixedParams() : nullptr;
    return screen != nullptr ? screen : getCameraParams();
}

// The scene's own step comes first; without a scene the global scale is used, and 1 if that is not
// set either.
float getSceneFrameStep() {
    cScene* scene = getCurrentScene();
    return scene != nullptr ? scene->getFrameStep() : frameStep();
}

// Writes to out in either case, a default vector without a camera, and returns the same pointer so
// the call can be used inside an expression.
QorVec3* getSceneCameraPosition(QorVec3* out) {
    cTaskCamera* camera = getCurrentSceneCamera();
    *out = camera != nullptr ? camera->getPosition() : QorVec3();
    return out;
}

// The label supplies x and y; its depth is dropped, so the point lies on the z = 0 plane.
QorVec3* getSetLabelPoint(QorVec3* out, const char* label) {
    getSetLabelPosition(*out, label);
    out->z = 0.0f;
    return out;
}

void setSetLayersSleep(bool sleep) {
    QorSSceneContext* contexts = QorSSceneContext::instance();
    QorSceneTaskRoot* root = contexts != nullptr ? contexts->getLayerRoot(kSetLayerRoot) : nullptr;
    if (root != nullptr) root->sleeping = sleep ? 1 : 0;
}

// Null for an index past 1, for a player without a body and for a body that is not a cPlWork. It
// does not ask whether the player is alive, so callers that care must check that themselves.
cPlWork* getEventPlayerBody(uint32_t player) {
    if (player >= 2) return nullptr;
    return dynamic_cast<cPlWork*>(cWorkLinks::players().playerBody(player));
}

bool isEventPlayerInactive(uint32_t player) {
    return cWorkLinks::players().isPlayerNotAlive(player) || cWorkLinks::players().isPlayerInHyoutan(player);
}

// The offset is subtracted: position x 100 with an offset of 24 puts the second player at 76, and
// a negative offset puts it on the other side.
void placePlayers(const QorVec3& position, float player2OffsetX) {
    for (uint32_t player = 0; player < 2; ++player) {
        cPlWork* body = getEventPlayerBody(player);
        if (body == nullptr) continue;
        // The landed bit was earned at the old place, so it is dropped before the body is moved.
        if (auto* real = dynamic_cast<PlBase::cBody*>(body)) real->stateFlags &= ~kStateHasLanded;
        const QorVec3 place = player == 0 ? position : QorVec3(position.x - player2OffsetX, position.y, position.z);
        body->setPosition(place);
        body->movement().directionFlags = 0;
    }
    // Writes the position itself rather than a focus, so the camera is set down at the first
    // player's point without a pan.
    if (cTaskCamera* camera = getCurrentSceneCamera()) camera->params().position = position;
}

void applyPlayersCharacter() {
    for (uint32_t player = 0; player < 2; ++player) {
        if (auto* body = dynamic_cast<PlBase::cBody*>(getEventPlayerBody(player))) body->applyCharacter();
    }
}

// A slot holding 255 has no character and is left so. The second player gets the requested
// character if there is one; with 255 it keeps its own unless that equals the first player's new
// one. With first 2 and second 255, a second player on 3 stays 3, while one on 2 becomes 7.
void setPlayersCharacter(int player1Character, int player2Character) {
    const auto first = static_cast<uint32_t>(player1Character);
    const auto second = static_cast<uint32_t>(player2Character);
    if (getPlayerCharacter(0) != kNoCharacter) setPlayerCharacter(0, first);
    const uint32_t current = getPlayerCharacter(1);
    if (current != kNoCharacter) {
        if (current == first) {
            setPlayerCharacter(1, second == kNoCharacter ? kSecondPlayerCopy : second);
        } else if (second != kNoCharacter) {
            setPlayerCharacter(1, second);
        }
    }
    // Applied once both slots are final, so no body takes on an intermediate choice.
    applyPlayersCharacter();
}

void setPlayersEventFlag(bool clear) {
    setPlayerEventFlag(clear, 0);
    setPlayerEventFlag(clear, 1);
}

void pushPlayersDemoCommand(const cPlWork::DemoCommand& command, uint32_t playerMask, bool includeHyoutan) {
    forEachBody(includeHyoutan, playerMask, [&](cPlWork& body, uint32_t) { body.pushDemoCommand(command); });
}

// Players in a hyoutan are included, unlike in setPlayersDirection, so hiding the party covers
// them as well.
void setPlayersVisible(bool visible) {
    forEachBody(true, kAllPlayers, [&](cPlWork& body, uint32_t) { body.visible = visible ? 1 : 0; });
}

void setPlayersDirection(uint32_t directionFlags, uint32_t playerMask) {
    forEachBody(false, playerMask, [&](cPlWork& body, uint32_t) { body.movement().directionFlags = directionFlags; });
}

// One body off the ground, or on a marked floor, is enough for false. If the filter lets no body
// through the answer is true, so a wait on this does not hang when nobody is left to land.
bool arePlayersLanded() {
    bool landed = true;
    forEachBody(false, kAllPlayers, [&](cPlWork& body, uint32_t player) {
        if ((body.movement().flags & cHitWork::kMoveOnGround) == 0 || isPlayerOnMarkedFloor(player)) landed = false;
    });
    return landed;
}

// The input block is a single bit, not a count: one call with false lifts it, however many calls
// with true came before. It is changed even when there is no body to pass the mode to.
void setDemoMode(bool on) {
    if (on) gPlayerInputBlock |= kGameFlowDemo;
    else gPlayerInputBlock &= ~kGameFlowDemo;
    forEachBody(true, kAllPlayers, [&](cPlWork& body, uint32_t) { body.setDemoMode(on); });
}

void setCameraVisible(bool visible) {
    if (cTaskCamera* camera = getCurrentSceneCamera()) camera->visible = visible ? 1 : 0;
}

// Limits go off together with the mode, so they do not apply to the fixed point. Both last until
// releaseCamera.
void lockCamera(const QorVec3& point) {
    cTaskCamera* camera = getCurrentSceneCamera();
    if (camera == nullptr) return;
    camera->params().focusMode = cTaskCamera::kFocusFixed;
    camera->params().limitsEnabled = false;
    camera->params().focusPoint = point;
}

// The target is followed through its parameters, so the view moves along with it, unlike the fixed
// point of lockCamera. releaseCamera changes the mode but leaves followedParams as it is.
void lockCameraToObject(QorObjParams* target) {
    cTaskCamera* camera = getCurrentSceneCamera();
    if (camera == nullptr) return;
    camera->params().focusMode = cTaskCamera::kFocusParams;
    camera->params().followedParams = target;
    camera->params().limitsEnabled = false;
}

// Following and limits come back in either case; the flag only decides whether the camera also
// jumps to the middle of the player bodies at once.
void releaseCamera(bool snapToPlayers) {
    cTaskCamera* camera = getCurrentSceneCamera();
    if (camera == nullptr) return;
    camera->params().focusMode = cTaskCamera::kFocusFollow;
    camera->params().limitsEnabled = true;
    if (!snapToPlayers) return;
    // The first body is the base and only the differences are averaged, so that its position
    // comes back exactly when it is alone.
    QorVec3 base;
    QorVec3 differences;
    int count = 0;
    for (uint32_t player = 0; player < 2; ++player) {
        cPlWork* body = getEventPlayerBody(player);
        if (body == nullptr) continue;
        if (count == 0) base = body->getPosition();
        else differences = differences + (body->getPosition() - base);
        ++count;
    }
    // Without a body there is no middle to jump to, and the division below would be by zero.
    if (count == 0) return;
    const float n = static_cast<float>(count);
    // Bodies at x 100 and 140 give base 100 and a difference of 40; half of that is 20, so the
    // camera lands at 120.
    camera->params().position = base + QorVec3(differences.x / n, differences.y / n, differences.z / n);
}

// Without a current scene the request is dropped, not kept for later; stopEventBGM does the same.
void playEventBGM(int bgmId, float delay) {
    if (getCurrentScene() != nullptr) playBGM(bgmId, delay);
}

void stopEventBGM(float fade, float delay) {
    if (getCurrentScene() != nullptr) stopBGM(fade, delay);
}

// All names are hashed once, on the first call, and later calls only read the table. An index past
// the end gives 0, where getPlayerAnimLabelName gives null.
uint32_t getPlayerAnimLabel(uint32_t index) {
    static const auto hashes = [] {
        std::array<uint32_t, kPlayerAnimLabelCount> out{};
        for (uint32_t i = 0; i < kPlayerAnimLabelCount; ++i) out[i] = hashName(kAnimLabelNames[i]);
        return out;
    }();
    return index < kPlayerAnimLabelCount ? hashes[index] : 0;
}

const char* getPlayerAnimLabelName(uint32_t index) {
    return index < kPlayerAnimLabelCount ? kAnimLabelNames[index] : nullptr;
}
