/*
 * Runs two scripts of stage 4. The stage-end script gives control back to the players and polls
 * the dropped item until it is taken, interrupting them with the exorcist when one walks too far
 * right. The forge script starts from a trigger area, which is enabled after the intro, and turns
 * three key items into the sword. Both put the progress flags in their cleanup, so the reward does
 * not depend on how far the scene got.
 */
#include "game/event/EventStage04.h"

#include <array>

#include "engine/app/QorSAchievement.h"
#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "engine/core/QorWorkBase.h"
#include "game/app/Achievements.h"
#include "game/event/EventFunctions.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/links/cGameDataLinks.h"
#include "game/framework/links/cGimmickLinks.h"
#include "game/framework/work/cHitWork.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/player/PlayerSheetGetters.h"
#include "game/player/body/CharacterIds.h"
#include "game/player/registry/PlayerGameData.h"
#include "game/player/registry/PlayerRegistry.h"

namespace EventStage {

namespace {

using PlBase::kKessrin;
using PlBase::kPalvena;
using PlBase::kSecondForm;
constexpr int32_t kItemLayer = 4;
constexpr uint32_t kExorcistPass = 18;
constexpr uint32_t kKeyItemPass = 20;
constexpr float kMoveFrames = 120.0f;

bool skipInactive(uint32_t player) { return isEventPlayerInactive(player); }

// Gives the sword and takes away the weapon and the key items. The forge script calls it when the
// sword appears and again from its cleanup; setting the same values twice changes nothing.
void setForgedFlags() {
    setGameDataFlag(cStage04::kSwordFlag);
    clearGameDataFlag(cStage04::kWeaponFlag);
    for (uint32_t flag : cStage04::kKeyItemFlags) clearGameDataFlag(flag);
}

// The target is a world position, although startMove wants a distance, hence the subtraction. Both
// axes share curve and duration, so the path is a straight line covered in 120 frames.
void moveBy(cDemoWork* actor, const QorVec3& target, int32_t curve) {
    const QorVec3 at = actor->getPosition();
    actor->motion.startMove(QorObjMotion::kPositionX, curve, 0, target.x - at.x, kMoveFrames);
    actor->motion.startMove(QorObjMotion::kPositionY, curve, 0, target.y - at.y, kMoveFrames);
}

// A null actor counts as standing still, so a loop that waits on it ends instead of hanging.
bool isMoving(const cDemoWork* actor) {
    return actor != nullptr &&
           (actor->motion.hasTrack(QorObjMotion::kPositionX) || actor->motion.hasTrack(QorObjMotion::kPositionY));
}

void eventTalkerState(cWork* talker, bool& talkable, bool& taken) {
    talkable = false;
    taken = false;
    if (talker == nullptr) {
        // Without the gimmick nothing could ever be taken: the scene goes on as if it was.
        talkable = taken = true;
        return;
    }
    cWorkLinks::gimmicks().eventTalkerState(*talker, talkable, taken);
}

// Indexes match kKeyItemTargets: the item with label i flies to target i.
constexpr const char* kKeyItemLabels[3] = {"KeyItem_01", "KeyItem_02", "KeyItem_03"};
// Where the key items fly to around the forge point.
constexpr float kKeyItemTargets[3][2] = {{-64.0f, -16.0f}, {64.0f, -16.0f}, {0.0f, 16.0f}};
constexpr cScriptBase::Line kWeaponTalk[] = {{"DANPAKUTOU_GET_COMMON_00", 15, 4.0f}};
constexpr cScriptBase::Line kStage04SwordTalk[] = {{"ZANMATOU_GET_COMMON_00", 15, 4.0f}};
constexpr cScriptBase::Line kStage04SwordTalkEnd[] = {{"ZANMATOU_GET_COMMON_01", 15}};

}  // namespace

cStage04::cStage04() : cScriptBase({4, kModeEndEp1, kModeEndEpFinal, kFinalCardFlag}) {
    // Min and max corners: y grows upward, so the rectangle's "top" 960 is its lower edge.
    addTriggerArea(kForgeArea, 432.0f, 960.0f, 864.0f, 1200.0f);
    // Stays off until coEventMain has finished the intro, so a player standing in the area cannot
    // start the forge scene during it.
    setTriggerAreaEnabled(kForgeArea, false);
}

cStage04::~cStage04() = default;

// Needs a slot in its second episode (index 1) whose number is not beyond kBossRushSlot, no sword
// yet, all three key items, and at least one living character of the two who can receive the
// sword. Without a current slot the answer is no.
bool cStage04::canForgeSword() {
    const cGameSlotLink* slot = cWorkLinks::gameData().currentSlot();
    if (slot == nullptr || slot->getSlotIndex() > kBossRushSlot || slot->getEpisode() != 1) return false;
    if (isGameDataFlagSet(kSwordFlag)) return false;
    for (uint32_t flag : kKeyItemFlags) {
        if (!isGameDataFlagSet(flag)) return false;
    }
    return isCharacterAlive(kKessrin) || isCharacterAlive(kSecondForm);
}

void cStage04::onTriggerEnter(int32_t id) {
    // The area is not switched off after the scene; the sword flag makes canForgeSword refuse
    // later entries.
    if (id == kForgeArea && canForgeSword()) startEventMain(kModeGetZanmatouEp2);
}

void cStage04::collectOSBList(std::vector<QorKEMString>& names) {
    cBase::collectOSBList(names);
    names.emplace_back("Item01.osb");
    names.emplace_back("Button.osb/Item01.osb");
}

void cStage04::playStageBGM() { playEventBGM(25, 0.0f); }

QorCo cStage04::coEventMain(QorCoArgscoEventMain& args) {
    switch (args.mode) {
    case kModeIntro:
        co_await qorCall<&cBase::coEventMainBase>(this, args.mode);
        // Checked after the intro has run: an event that was ended meanwhile leaves the area
        // disabled.
        if (args.isEnd == 0) setTriggerAreaEnabled(kForgeArea, true);
        break;
    case kModeGetZanmatouEp2:
        co_await qorCall<&cStage04::coEventGetZanmatouEp2>(this);
        break;
    default:
        co_await qorCall<&cScriptBase::coScriptMain>(this, args.mode);
        break;
    }
    co_return;
}

// Alternates between demo mode, where the script drives the players, and free play, where it only
// watches. The order matters: the item must be ready to be talked to before demo mode is lifted,
// and demo mode returns before the closing talk.
QorCo cStage04::coEventEndEp1(QorCoArgs&) {
    QorTSharedPointer<cDemoWork> actor;
    QorTSharedPointer<cWork> item;
    TalkRecord talk;
    std::vector<QorTWeakPointer<cHitWork>> bodies;
    // Undoes what the script changes in the game: character change, sleeping set layers, demo
    // mode, camera and stage display. The weapon flag is set here too, so the weapon is granted
    // even if the script ends before the talk. The item may already have left the scene, hence the
    // test of its parent.
    auto cleanup = co_await qorCleanup([&] {
        detach(actor);
        if (item && item->parentNode() != nullptr) item->removeFromParent(true);
        item = nullptr;
        setOptionFlag(kCharacterChangeOption, true);
        setGameDataFlag(kWeaponFlag);
        setSetLayersSleep(false);
        setDemoMode(false);
        releaseCamera(false);
        setStageHudVisible(true);
    });
    const QorVec3 end = stageEndPoint();
    const QorVec3 floor = stageEndFloorPoint();
    setOptionFlag(kCharacterChangeOption, false);
    setStageHudVisible(false);
    setSetLayersSleep(true);
    lockCamera(end);
    {
        const char* file = getCharacterOsbName(kPalvena);
        actor = new cDemoWork(file != nullptr ? file : "", kExorcistPass);
        actor->stayLabel = hashName("stay0");
        actor->visible = 0;
    }
    setPlayersCharacter(static_cast<int>(kKessrin), static_cast<int>(kSecondForm));
    setDemoMode(true);
    pushPlayersDemoCommand(makeDemoCommand(kDemoLeaveHyoutan, 1), kAllPlayers, true);
    placePlayers(QorVec3(floor.x - 120.0f, floor.y, floor.z), kSecondPlayerGap);
    co_await qorCall<&cEventBase::coStayActionPlayer>(this, false);
    co_await qorCall<&cEventBase::coWaitProc>(this, 120.0f);
    co_await qorCall<&cScriptBase::coFadeIn>(this);
    co_await qorCall<&cEventBase::coWaitProc>(this, 60.0f);
    item = cWorkLinks::gimmicks().createEventTalker(floor);
    // Placed as every world object is, its parameters hung from the layer's (and so from the
    // camera's): a task child of the layer alone would be drawn at its world position in view
    // space, far off the picture.
    if (item) QorWorkBase::addToSceneLayer(item.get(), kItemLayer, nullptr);
    // An item that did not get into the scene is dropped. eventTalkerState then reports it as
    // taken, and both loops below end on their first pass.
    if (item && item->parentNode() == nullptr) item = nullptr;
    for (;;) {
        bool talkable = false, taken = false;
        eventTalkerState(item.get(), talkable, taken);
        if (talkable) break;
        co_await qorNextFrame();
    }
    playEventBGM(kTutorialMusic, 0.0f);
    setDemoMode(false);
    for (;;) {
        bool talkable = false, taken = false;
        eventTalkerState(item.get(), talkable, taken);
        if (taken) break;
        uint32_t mask = 0;
        // Collected afresh each frame, since bodies can change during free play; the weak pointers
        // are locked before use.
        bodies.clear();
        cWorkLinks::players().collectPlayerBodies(bodies, &skipInactive);
        std::vector<QorTSharedPointer<cPlWork>> past;
        for (auto& weak : bodies) {
            QorTSharedPointer<cHitWork> body = weak.lock();
            auto* player = dynamic_cast<cPlWork*>(body.get());
            // Keeps players at or beyond x = 14472 + 168 = 14640 whose directionFlags are 0, that
            // is, facing right. Someone already heading back left is not stopped.
            if (player == nullptr || player->getPosition().x < end.x + kStopLine || player->movement().directionFlags != 0) continue;
            // One bit per player: player 0 gives 1, player 1 gives 2, both give 3. The walk back
            // moves just these players.
            mask |= 1u << player->getPlayerIndex();
            past.emplace_back(player);
        }
        if (mask == 0) {
            co_await qorNextFrame();
            continue;
        }
        setDemoMode(true);
        co_await qorCall<&cEventBase::coStayActionPlayer>(this, true);
        const QorVec3 first = past.front()->getPosition();
        // She appears at the first stopped player's x but at floor height, so a player caught in
        // mid-air does not lift her. She then walks 32 to the left and turns right to face the
        // player.
        actor->setPosition(QorVec3(first.x, floor.y, first.z));
        actor->setDirection(cDemoWork::kFacingLeft);
        actor->startStay();
        actor->visible = 1;
        stoppedPlayer = static_cast<int32_t>(past.front()->getPlayerIndex());
        startWalk(actor.get(), actor->getPosition().x - 32.0f, kPalvena);
        co_await qorCall<&cScriptBase::coWaitWalks>(this, actor.get());
        actor->setDirection(0);
        // Turns the stopped players left, the way they are about to walk.
        for (auto& body : past) body->movement().directionFlags = 1;
        {
            TalkRecord stop(new QorCoArgscoOpenTalkWindow());
            stop->lines.emplace_back(hashName("Demo.ttb"), "STAGE_END_EP1_ST04_00", 4, 0.0f);
            stop->style = stoppedPlayer;
            co_await qorCallWith<&cEventBase::coOpenTalkWindow>(this, stop);
        }
        startWalk(actor.get(), actor->getPosition().x + 32.0f, kPalvena);
        co_await qorCall<&cScriptBase::coWaitWalks>(this, actor.get());
        actor->visible = 0;
        // The walk ends at 14472 + 152 = 14624, 16 short of the stop line, so the test above does
        // not catch the same players again as soon as they have control.
        co_await qorCall<&cEventBase::coWalkPlayer>(this, floor.x + kWalkBackX, 1u, 0.0f, false, mask);
        co_await qorNextFrame();
        setDemoMode(false);
    }
    setDemoMode(true);
    playEventBGM(30, 0.0f);
    talk = startTalk(kWeaponTalk, false);
    // Started without waiting, so the players' action runs while the weapon talk is on screen.
    startCo<&cEventBase::coOutroActionPlayer>(this, kMainGroup, false);
    co_await qorCall<&cScriptBase::coWaitTalkEnd>(this, talk);
    co_await qorCall<&cEventBase::coWaitProc>(this, 60.0f);
    co_await qorCall<&cScriptBase::coFadeOut>(this);
    co_return;
}

// Chooses who receives the sword, makes that player a character able to hold it, walks the players
// to the forge and animates the three items into one sword. keys[0] becomes the sword; the other
// two are just hidden until the cleanup detaches them.
QorCo cStage04::coEventGetZanmatouEp2(QorCoArgs&) {
    std::array<QorTSharedPointer<cDemoWork>, 3> keys;
    TalkRecord talk;
    auto cleanup = co_await qorCleanup([&keys] {
        for (auto& key : keys) detach(key);
        setDemoMode(false);
        setForgedFlags();
    });
    while (isEventBlocked()) co_await qorNextFrame();
    setDemoMode(true);
    co_await qorCall<&cEventBase::coHyoutanReleasePlayer>(this, true, static_cast<uint8_t>(0));
    // Player 1 receives the sword only when player 0 is dead and player 1 is alive; in all other
    // cases it is player 0.
    receiver = !cWorkLinks::players().isPlayerAlive(0) && cWorkLinks::players().isPlayerAlive(1) ? 1 : 0;
    otherPlayer = 1 - receiver;
    std::array<uint32_t, 2> characters = {static_cast<uint32_t>(getPlayerCharacter(0)),
                                          static_cast<uint32_t>(getPlayerCharacter(1))};
    // References into the array, so the exchange below writes straight into what the change
    // commands send.
    uint32_t& mine = characters[receiver];
    uint32_t& theirs = characters[otherPlayer];
    if (mine != kKessrin && mine != kSecondForm) {
        for (uint32_t wanted : {kKessrin, kSecondForm}) {
            if (!isCharacterAlive(wanted)) continue;
            // If the partner already plays the wanted character, the two swap. With the receiver
            // as Palvena and the partner as Kessrin, the receiver becomes Kessrin and the partner
            // Palvena, so no character is used twice. Kessrin is tried before the second form.
            if (theirs == wanted) theirs = mine;
            mine = wanted;
            break;
        }
    }
    for (uint32_t player = 0; player < 2; ++player) {
        // A player without a body is skipped. The command is sent even when the character stays
        // the same.
        if (cPlWork* body = getEventPlayerBody(player)) body->pushDemoCommand(makeDemoCommand(kDemoChangeCharacter, characters[player]));
    }
    co_await qorCall<&cEventBase::coWaitDemoCommandPlayer>(this);
    const QorVec3 forge = forgePoint();
    co_await qorCall<&cEventBase::coWalkPlayer>(this, forgeFloorPoint().x + 3.0f, 1u, 32.0f, receiver == 1, kAllPlayers);
    co_await qorCall<&cEventBase::coWaitProc>(this, 30.0f);
    QorVec3 start;
    cWorkLinks::players().playerCenter(start, static_cast<uint32_t>(receiver));
    for (int i = 0; i < 3; ++i) {
        keys[i] = new cDemoWork("Item01.osb", kKeyItemPass);
        keys[i]->stayLabel = hashName(kKeyItemLabels[i]);
        // The items leave from the receiver's centre and spread to (584, 1064), (712, 1064) and
        // (648, 1096) around the forge point.
        keys[i]->setPosition(start);
        keys[i]->setDirection(0);
        keys[i]->startStay();
        keys[i]->visible = 1;
        const QorVec3 target(forge.x + kKeyItemTargets[i][0], forge.y + kKeyItemTargets[i][1], 0.0f);
        moveBy(keys[i].get(), target, 2);
    }
    playCues({{0xce54e77c, 0x8002}, {0xce54e809, 0x8003}, {0xce56304d, 0x8004}, {0xce545ee4, 0x8001}});
    co_await qorCall<&cEventBase::coPlaySeqPlayer>(this, receiver, hashName("damage"));
    while (isMoving(keys[0].get()) || isMoving(keys[1].get()) || isMoving(keys[2].get())) co_await qorNextFrame();
    co_await qorCall<&cEventBase::coWaitProc>(this, 120.0f);
    co_await qorCall<&cEventBase::coPlaySeqPlayer>(this, receiver, hashName("demo_standby"));
    // The third item has come to rest by now, so its position is a fixed meeting point for the
    // other two.
    moveBy(keys[0].get(), keys[2]->getPosition(), 0);
    moveBy(keys[1].get(), keys[2]->getPosition(), 0);
    for (auto& key : keys) key->colorCycle.setPulse(3.0f, -1.0f, 0.0f, 1.0f);
    playCues({{0x4612dfd2, 0x8002}, {0x4612e05f, 0x8003}, {0x461428a3, 0x8004}, {0x4612573a, 0x8001}});
    while (isMoving(keys[0].get()) || isMoving(keys[1].get())) co_await qorNextFrame();
    for (auto& key : keys) key->colorCycle.reset();
    keys[1]->visible = keys[2]->visible = 0;
    play(keys[0].get(), "sword03_sphere");
    {
        const QorVec3 at = keys[0]->getPosition();
        // Lifts the sphere from y = 1096 to 1104. Its next move ends at 1080 - 39 = 1041, so it
        // sinks 63 units.
        keys[0]->setPosition(QorVec3(at.x, at.y + 8.0f, at.z));
    }
    playCues({{0x7d86d3a6, 0x8002}, {0x7d86d433, 0x8003}, {0x7d881c77, 0x8004}, {0x7d864b0e, 0x8001}});
    co_await qorCall<&cEventBase::coWaitProc>(this, 60.0f);
    moveBy(keys[0].get(), QorVec3(forge.x, forge.y - 39.0f, 0.0f), 2);
    while (isMoving(keys[0].get())) co_await qorNextFrame();
    play(keys[0].get(), "sword03");
    // Written as soon as the sword is visible, ahead of the talk and the achievement checks that
    // follow.
    setForgedFlags();
    playCues({{0x11638433, 0x8002}, {0x116384c0, 0x8003}, {0x1164cd04, 0x8004}, {0x1162fb9b, 0x8001}});
    co_await qorCall<&cEventBase::coWaitProc>(this, 120.0f);
    co_await qorCall<&cEventBase::coPlaySeqPlayer>(this, receiver, hashName("pose3"));
    co_await qorCall<&cEventBase::coWaitProc>(this, 25.0f);
    playCues({{kJoinCue, kJoinBank}});
    keys[0]->visible = 0;
    QorSAchievement::unlock(kSwordAchievement);
    checkCompletionAchievement();
    setStageHudVisible(false);
    playEventBGM(30, 0.0f);
    talk = startTalk(kStage04SwordTalk, false);
    co_await qorCall<&cScriptBase::coWaitTalkEnd>(this, talk);
    talk = startTalk(kStage04SwordTalkEnd);
    co_await qorCall<&cScriptBase::coWaitTalkEnd>(this, talk);
    setStageHudVisible(true);
    // The talk's music replaced the stage's, so the stage music has to be started again before
    // play goes on.
    playStageBGM();
    co_await qorCall<&cEventBase::coStayActionPlayer>(this, true);
    co_return;
}

}  // namespace EventStage
