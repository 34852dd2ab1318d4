/*
 * Plays one scripted assist in a single coroutine, paced by a boss event state word shared with
 * the fight. The script waits for one value, jumps in, writes that it is ready, waits for the next
 * value, and then holds until a separate flag dismisses it. Slot 0 shows the normal body, slot 1
 * its powered-up copy and slot 2 the steam; slots 0 and 1 take turns being visible. The event slot
 * picks the word to poll, so it has to be set before the script first reads it.
 */
#include "game/gimmick/bossroom/bs03/cGmkBs03Pumble.h"

#include <span>

#include "engine/core/QorHashName.h"
#include "game/app/SystemData.h"
#include "game/event/EventManager.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/gimmick/GimmickQueries.h"

namespace GmkBs03 {

namespace {

constexpr uint32_t kPumbleCharacter = 6;
constexpr int32_t kRequestLeave = 2;
constexpr uint32_t kEffectKey = 2;

// The order must match the Motion enum, whose values index this list.
const char* const kMotionNames[] = {"stay0",  "jump0",         "jump1",         "stomp", "landing",
                                    "muteki", "attack_stand0", "attack_stand1", "pose3", "attack_steam_stand",
                                    "attack_steam_squat"};

// The labels are hashed once, on the first call. An index past the end falls back to stay0: there
// are 11 names, so index 11 gives the label of index 0.
uint32_t motionLabel(uint8_t index) {
    static const struct Words {
        uint32_t words[std::size(kMotionNames)];
        Words() {
            for (size_t k = 0; k < std::size(kMotionNames); ++k) words[k] = hashName(kMotionNames[k]);
        }
    } table;
    return index < std::size(kMotionNames) ? table.words[index] : table.words[0];
}

struct Cue {
    uint32_t label;
    uint32_t bank;
};
constexpr Cue kLandCues[] = {{0x21e406e8u, 0x8004}, {0x21e2357fu, 0x8001}};
constexpr Cue kPowerUpCues[] = {{0xcd3d13deu, 0x8002}, {0xcd3d146bu, 0x8003}, {0xcd3c8b46u, 0x8001}};
constexpr Cue kSteamCues[] = {{0x34f8e9deu, 0x8002}, {0x34f8ea6bu, 0x8003}, {0x34fa32afu, 0x8004}, {0x34f86146u, 0x8001}};
constexpr Cue kPowerDownCues[] = {{0x567790f0u, 0x8002}, {0x5677917du, 0x8003}, {0x5678d9c1u, 0x8004}};
constexpr Cue kPoseCues[] = {{0x91c8a5edu, 0x8003}, {0x91c9ee31u, 0x8004}, {0x91c81cc8u, 0x8001}};

void playCues(cWork& work, std::span<const Cue> cues) {
    for (const Cue& cue : cues) {
        cWork::SePlayer handle;
        work.playSe(handle, cue.label, cue.bank, 0.0f);
    }
}

// Only the first costume of the mech dog has a body file.
const char* bodyFile() {
    const SystemData::cSystemData* system = SystemData::cSystemData::instance();
    const uint32_t costume = system != nullptr ? system->params().costume[kPumbleCharacter] : 0;
    return costume == 0 ? "PlPumble.osb" : nullptr;
}

}  // namespace

cGmkBs03Pumble::cGmkBs03Pumble(const QorVec3& position) : cGmkWork(0, 0, 0, 0, 0, 3) {
    setPosition(position);
    subKind = 30;
    const char* file = bodyFile();
    // A costume without a body file leaves slots 0 and 2 unfilled; the powered-up copy in slot 1
    // does not depend on the costume.
    if (file != nullptr) createObjSeq(file, kRenderPass, 0);
    createObjSeq("PlPumbleInv.osb", kRenderPass, 1);
    if (file != nullptr) createObjSeq(file, kRenderPass, 2);
    attachHitParamsToObjSeq(0);
    attachHitParamsToObjSeq(1);
    setObjSeqVisible(false, 1);
    playMotion(kStay);
    movement().directionFlags = 1;
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    movement().body = {0.0f, -0.5f, 14.0f, 40.0f, 3, 3, 0x180000};
    // Map collision stays off while it waits for its cue; coActStay turns it on one frame after
    // the jump has started.
    movement().flags &= ~static_cast<uint32_t>(kMoveMap);
    movement().flags |= kMoveCeiling;
    switchAction<&cGmkBs03Pumble::coActStay>(this);
}

cGmkBs03Pumble::~cGmkBs03Pumble() = default;

void cGmkBs03Pumble::playMotion(uint8_t index) {
    playObjSeq(motionLabel(index), 0);
    playObjSeq(motionLabel(index), 1);
}

bool cGmkBs03Pumble::isEventState(int32_t state) const {
    // Without the stage's event manager there is no fight to wait for: every poll passes.
    const Event::cManager* manager = GmkQuery::eventManager();
    return manager == nullptr || manager->getBossEventState(eventSlot) == state;
}

void cGmkBs03Pumble::writeEventState(int32_t state) {
    if (Event::cManager* manager = GmkQuery::eventManager()) manager->setBossEventState(state, eventSlot);
}

// Time left in slot 0's animation, never negative: length 40 at time 1 gives 39. A missing or
// ended player gives 0, so a costume without a body adds no landing or pose time.
float cGmkBs03Pumble::animRemaining() const {
    const QorObjSeq::QorPlayer* player = getObjSeqPlayer(0);
    if (player == nullptr || player->ended != 0) return 0.0f;
    return player->length > player->time ? player->length - player->time : 0.0f;
}

QorCo cGmkBs03Pumble::coActStay(QorTask::QorCoArgs& args) {
    while (!isEventState(kStateJumpIn)) {
        if (args.isEnd != 0) co_return;
        co_await qorNextFrame();
    }
    QorVec3 camera;
    getCameraPosition(camera);
    const float targetX = camera.x + kScreenRangeX - 224.0f;
    // The dog has to start to the right of targetX, as d is both the distance travelled left and
    // the source of the duration. From x 960 to a target of 640, d is 320 and both axes get a
    // duration of 320 / 4 = 80.
    const float d = getPosition().x - targetX;
    motion.startMove(0, QorObjMotion::kLinear, 0, -d, d / kJumpSpeed);
    motion.startMove(1, QorObjMotion::kThereAndBackEndless, 0, kArcHeight, d / kJumpSpeed);
    playMotion(kJump0);
    co_await qorNextFrame();
    movement().flags |= kMoveMap;
    // The arc needs time to rise before its height is tested; a displacement still at 0 would end
    // the loop below at once.
    co_await qorWaitFrames(10);
    while (motion.displacement().y > 0.0f) {
        if (args.isEnd != 0) co_return;
        co_await qorNextFrame();
    }
    playMotion(kJump1);
    // It lands on the floor; with none below it, it stops once it has fallen out of the screen, so
    // that the fight still hears that it is ready.
    for (;;) {
        if (args.isEnd != 0) co_return;
        if (isOnGround()) break;
        getCameraPosition(camera);
        if (getPosition().y < camera.y - kScreenRangeY) break;
        co_await qorNextFrame();
    }
    // The loop above ends on contact or on leaving the screen, not on the end of the moves, so
    // both axes are stopped by hand to keep them from displacing the dog further.
    motion.stopMove(0);
    motion.stopMove(1);
    playMotion(kLanding);
    playCues(*this, kLandCues);
    co_await qorNextFrame();
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), animRemaining());
    playMotion(kStay);
    co_await qorWaitFrames(15);

    playCues(*this, kPowerUpCues);
    playMotion(kMuteki);
    // playMotion drives slots 0 and 1 together, so the copy appears in the same motion as the body
    // it replaces.
    setObjSeqVisible(true, 1);
    setObjSeqVisible(false, 0);
    co_await qorWaitFrames(60);
    playMotion(kStay);
    co_await qorWaitFrames(40);
    playMotion(kAttackStand0);
    co_await qorWaitFrames(15);

    // One word carries both directions: ready overwrites the jump-in value, and the script goes on
    // once the word reads kStateSteam. Without an event manager the write is skipped and the wait
    // passes at once.
    writeEventState(kStateReady);
    while (!isEventState(kStateSteam)) {
        if (args.isEnd != 0) co_return;
        co_await qorNextFrame();
    }
    playCues(*this, kSteamCues);
    playMotion(kAttackStand1);
    // Slot 2 is outside playMotion, so the steam is started on its own beside the attack motion.
    playObjSeq(motionLabel(kSteamStand), 2);
    co_await qorWaitFrames(180);
    playMotion(kStay);
    co_await qorWaitFrames(30);

    setObjSeqVisible(false, 1);
    setObjSeqVisible(true, 0);
    playCues(*this, kPowerDownCues);
    createCommonEffect(kEffectKey, getPosition(), movement().directionFlags, 3, 2, 20);
    createCommonEffect(kEffectKey, getPosition(), movement().directionFlags, 3, 3, 14);
    co_await qorWaitFrames(30);

    // The flag is not cleared by the script, so a dismissal that arrives during an earlier step is
    // kept and lets this wait pass immediately.
    while (!dismissed) {
        if (args.isEnd != 0) co_return;
        co_await qorNextFrame();
    }
    playMotion(kPose3);
    playCues(*this, kPoseCues);
    co_await qorNextFrame();
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), animRemaining());
    co_return;
}

// The work comes back as a raw pointer and is not yet in a scene layer; placing it there is left
// to the caller.
cWork* createAlly(uint32_t boss, const QorVec3& position) { return boss == 3 ? new cGmkBs03Pumble(position) : nullptr; }

// A work of another type, or a request other than 2, is ignored.
void setAllyRequest(cWork& ally, int32_t request) {
    if (auto* dog = dynamic_cast<cGmkBs03Pumble*>(&ally)) {
        if (request == kRequestLeave) dog->dismissed = true;
    }
}

}  // namespace GmkBs03
