// The last attack of the fifth battle: three demos in turn, each in the fight script, and the
// mech dog's shaking and the allies' support shells beside the second.
#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorMatrix.h"
#include "game/app/SceneFunctions.h"
#include "game/app/cScene.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/boss/bs12/cBs12.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventManager.h"
#include "game/event/cFinalBattleAllyLinks.h"
#include "game/event/cEvBoss12.h"
#include "game/event/effects/cEff_AllySupportShell.h"
#include "game/event/effects/cEff_ScreenFade.h"
#include "game/event/effects/cEff_Utility.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/work/cHitWork.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/player/PlayerSheetGetters.h"
#include "game/player/registry/PlayerGameData.h"

namespace EventBoss {

namespace {

constexpr float kDemoSwordUserLife = 100.0f;
constexpr int32_t kLaterPass = 19;
// Measured down from the camera's resting y, this is where the members who leap up later are
// placed.
constexpr float kBelowView = 184.0f;
constexpr float kDemoMusicFade = 30.0f;
constexpr uint32_t kStandBox = 0;
constexpr uint32_t kMarkerBox = 1;
constexpr uint32_t kMarkerPart = 1;
constexpr uint32_t kHoverPart = 2;
constexpr uint32_t kHoverSoundGroup = 321;
constexpr int32_t kBossBodyPart = 0;
constexpr int32_t kSpaceBossPass = 9;
constexpr int32_t kDemoWhite = 0;
constexpr int32_t kFlashPass = 7;
constexpr float kSupportJitter = 48.0f;
constexpr float kSupportShellSpeed = 6.0f;

struct DemoLabels {
    uint32_t rezurrection0 = hashName("rezurrection0");
    uint32_t rezurrection1 = hashName("rezurrection1");
    uint32_t stay0 = hashName("stay0");
    uint32_t pose1 = hashName("pose1");
    uint32_t pose2 = hashName("pose2");
    uint32_t backstand = hashName("demo_backstand");
    uint32_t standBack = hashName("demo_stand_back");
    uint32_t hover = hashName("hover");
    uint32_t purgeFly = hashName("body_purge_fly");
    uint32_t impact0 = hashName("Impact0");
    uint32_t impact1 = hashName("Impact1");
    uint32_t impact2 = hashName("Impact2");
    uint32_t afterLance = hashName("demo_Bs011_afterlance");
    uint32_t chargeFull = hashName("demo_Bs11jumpchargefull");
    uint32_t jumpSlash = hashName("demo_Bs11_jumpslash");
    uint32_t split2Of1 = hashName("body_dead2_split1p");
    uint32_t split2Of2 = hashName("body_dead2_split2p");
    uint32_t miniJump = hashName("demo_Bs11_minijump");
    uint32_t miniSlash = hashName("demo_Bs11_minislash");
    uint32_t dead3 = hashName("body_dead3");
    uint32_t split3Of1 = hashName("body_dead3_split1p");
    uint32_t split3Of2 = hashName("body_dead3_split2p");
    uint32_t backdrop = hashName("Bs12_Demo01");
};
// The table is built on the first call and lives for the rest of the program, so the coroutines
// may hold a reference to it across their waits.
const DemoLabels& labelsDemo() {
    static const DemoLabels table;
    return table;
}

bool twoPlayersDemo() { return cWorkLinks::gameManager().playerCount() > 1; }

QorVec3 cameraPositionDemo() {
    QorVec3 at;
    getSceneCameraPosition(&at);
    return at;
}

// Null when the character is not in play. The helpers below accept that and do nothing, which lets
// the demos name the second sword user without first asking how many play.
cHitWork* member(uint32_t character) { return getFinalBattleAlly(character); }

// An absent member counts as idle, so a wait on it ends instead of hanging.
bool isIdleOrGone(uint32_t character) {
    cHitWork* m = member(character);
    return m == nullptr || finalBattleAllyLinks().isIdle(*m);
}

// Here an absent member is not idle. coSpaceDemoSlash() needs this: with one player, the missing
// second sword user must not end the wait for the first one's charge.
bool isMemberIdle(uint32_t character) {
    cHitWork* m = member(character);
    return m != nullptr && finalBattleAllyLinks().isIdle(*m);
}

void play(uint32_t character, uint32_t label) {
    if (cHitWork* m = member(character)) m->playObjSeq(label, 0);
}

void cues(uint32_t character, AllyCueSet set) {
    if (cHitWork* m = member(character)) finalBattleAllyLinks().playCues(*m, set);
}

void face(uint32_t character, bool left) {
    // The whole word is written, not just bit 0, so any other direction flags are cleared too.
    if (cHitWork* m = member(character)) m->movement().directionFlags = left ? 1u : 0u;
}

// A jump whose flags are the three words given.
void jump(uint32_t character, float height, float x, float frames, bool keepMap, bool faceTarget, bool landing) {
    // The jump is queued with the member and this returns at once; callers follow it through the
    // idle state or the ground flag.
    cHitWork* m = member(character);
    if (m == nullptr) return;
    AllyJump j;
    j.height = height;
    j.targetX = x;
    j.frames = frames;
    j.keepMapCollision = keepMap;
    j.faceTarget = faceTarget;
    j.landingSound = landing;
    finalBattleAllyLinks().queueJump(*m, j);
}

// A timed move of the work's y by the distance.
void moveY(cWork& work, int32_t curve, float distance, float frames) {
    work.motion.startMove(QorObjMotion::kPositionY, curve, 0, distance, frames);
}

// Takes a height to reach and turns it into a distance from where the member is now, scaled by
// share. The demos pair two calls for a smooth move: from 2376 to 2184, a share of 0.5 accelerates
// by -96 to 2280, and a second call with the full share covers the remaining -96 while slowing
// down. The second call must wait for the first to end, since the distance is measured at the
// start.
void moveYOf(uint32_t character, int32_t curve, float to, float frames, float share = 1.0f) {
    if (cHitWork* m = member(character)) moveY(*m, curve, (to - m->getPosition().y) * share, frames);
}

// False for an absent member as well, so loops that wait for a move to finish end when the member
// is gone.
bool hasYTrack(uint32_t character) {
    cHitWork* m = member(character);
    return m != nullptr && m->motion.hasTrack(QorObjMotion::kPositionY);
}

// The fade-out is 30000 long against the 70 that the callers wait, so the white has barely begun
// to fade when they move on. It will not clear in time by itself: the caller has to end it or
// cover it.
FinalEffects::cEff_ScreenFade* whiteFlash() {
    FinalEffects::ScreenFadeParams p;
    p.kind = 0;
    p.colourIndex = kDemoWhite;
    p.renderPass = kFlashPass;
    p.fadeIn = 0.0f;
    p.fadeOut = 30000.0f;
    return FinalEffects::cEff_ScreenFade::create(p);
}

void shakeScene() {
    if (cScene* scene = getCurrentScene()) scene->addVibration(0, getAlivePlayerMask(), 1.0f, 30.0f);
}

// The camera holding still on the point, its limits off.
void fixCameraOn(const QorVec3& point) {
    cTaskCamera* camera = getCurrentSceneCamera();
    if (camera == nullptr) return;
    camera->clearFixedPoint();
    camera->setFocus(point);
}

void destroyAllies(std::initializer_list<uint32_t> characters) {
    for (uint32_t character : characters) finalBattleAllyLinks().destroy(character);
}

// With a random value of 0.25 this gives (0.5 - 1) * 48 = -24; the values lie between -48 and 48.
float jitter() { return (2.0f * randomFloat(1.0f) - 1.0f) * kSupportJitter; }

}  // namespace

// The steps run strictly one after another and hand their results on through roomDemo and the
// party members in play. The first one fills in the home position and the floor height on which
// the others build.
QorCo cEvBoss12::coBossRoomDemo(QorCoArgs&) {
    co_await qorCall<&cEvBoss12::coRoomDemoAwaitDeath>(this);
    co_await qorCall<&cEvBoss12::coRoomDemoGatherParty>(this);
    co_await qorCall<&cEvBoss12::coRoomDemoRevival>(this);
    co_await qorCall<&cEvBoss12::coRoomDemoBoarding>(this);
    co_await qorCall<&cEvBoss12::coRoomDemoMount>(this);
    co_await qorCall<&cEvBoss12::coRoomDemoFlight>(this);
    co_return;
}

// Waits for the players to land, lifts the camera to the boss, then sets kStateLastAttack and
// waits for that state to be changed.
QorCo cEvBoss12::coRoomDemoAwaitDeath(QorCoArgs&) {
    setDemoMode(true);
    roomDemo.home = cameraPositionDemo();
    roomDemo.target = roomDemo.home;
    // The reverse of kCameraOverFloor: the floor is worked out from the camera's height. It stands
    // in when there is no boss to ask.
    roomDemo.floorY = roomDemo.home.y - kScreenRangeY + 32.0f;
    if (cBs12* b = liveBs12()) {
        roomDemo.floorY = b->floorY();
        roomDemo.target.y = b->headBaseY + 480.0f + 64.0f;
    }
    while (!arePlayersLandedBelow(roomDemo.floorY + 64.0f)) co_await qorNextFrame();
    co_await qorCall<&cEventBase::coWaitProc>(this, 60.0f);

    // Measured again because the camera and the boss may have moved during the waits. These are
    // the values that the later steps keep; home must be taken before the camera rises, as it is
    // the place the camera returns to.
    roomDemo.home = roomDemo.target = cameraPositionDemo();
    roomDemo.floorY = roomDemo.home.y - kScreenRangeY + 32.0f;
    if (cBs12* b = liveBs12()) {
        roomDemo.floorY = b->floorY();
        roomDemo.target.y = b->headBaseY + 480.0f + 72.0f;
    }
    // The target lies 480 + 72 = 552 above the boss's head base, or is the camera's present place
    // if the boss has gone, which makes this no real move.
    co_await qorCall<&cEvBossFinal::coMoveCamera>(this, roomDemo.target, kCameraRamp, kCameraSpeed, kCameraRamp);

    // Without a boss nobody would start the death: the demo goes on.
    battleState = kStateLastAttack;
    while (battleState == kStateLastAttack && liveBs12() != nullptr) co_await qorNextFrame();
    co_return;
}

QorCo cEvBoss12::coRoomDemoGatherParty(QorCoArgs&) {
    roomDemo.twoPlayers = twoPlayersDemo();
    setDemoMode(false);
    // Life and character are set before the party is made, with the demo mode lifted for these
    // calls and put back straight after them.
    setCurrentCharacterLife(kCharSwordUser, kDemoSwordUserLife);
    if (roomDemo.twoPlayers) setCurrentCharacterLife(kCharSwordUser2, kDemoSwordUserLife);
    applyPlayersCharacter();
    setDemoMode(true);
    co_await qorCall<&cEventBase::coHyoutanReleasePlayer>(this, false, static_cast<uint8_t>(0));

    // The whole party, lined up on the floor and below the view.
    setPlayersVisible(false);
    const float x0 = roomDemo.home.x;
    // One AllyMake serves the whole party, so a field keeps its value until it is written again.
    // kLaterPass therefore applies to the exorcist and the five members after it, but not to the
    // sword users, who are made before it is set.
    AllyMake make;
    make.position = QorVec3(x0, roomDemo.floorY, 0.0f);
    make.facingLeft = true;
    finalBattleAllyLinks().make(kCharSwordUser, make);
    if (roomDemo.twoPlayers) {
        make.position.x = x0 + 32.0f;
        finalBattleAllyLinks().make(kCharSwordUser2, make);
    }
    make.renderPass = kLaterPass;
    make.position.x = x0 + 64.0f;
    finalBattleAllyLinks().make(kCharExorcist, make);
    // Taken from home and not from the current camera, which is still up at the boss. The members
    // wait below the view that the camera will come back to.
    const float below = roomDemo.home.y - kBelowView;
    const struct {
        uint32_t character;
        float dx;
        bool left;
    } rising[] = {{kCharGunner, 128.0f, true},  {kCharAlchemist, 192.0f, true}, {kCharMechDog, -64.0f, false},
                  {kCharWhipUser, -128.0f, false}, {kCharBatUser, -192.0f, false}};
    // Those to the right of the centre face left and those to the left face right, so the line
    // looks inward.
    for (const auto& r : rising) {
        make.position = QorVec3(x0 + r.dx, below, 0.0f);
        make.facingLeft = r.left;
        finalBattleAllyLinks().make(r.character, make);
    }
    co_await qorNextFrame();
    co_await qorCall<&cEventBase::coWaitProc>(this, 60.0f);
    co_return;
}

QorCo cEvBoss12::coRoomDemoRevival(QorCoArgs&) {
    const DemoLabels& l = labelsDemo();
    // The revival rite while the boss falls away.
    play(kCharExorcist, l.rezurrection0);
    cues(kCharExorcist, AllyCueSet::kSet4C);
    while (battleState == kStateFlyAway) co_await qorNextFrame();
    // The camera returns in a coroutine of its own, so the rite can carry on before it has
    // arrived. The loop below lets the rite continue once the camera is within 96 of its resting
    // height.
    startCoWith<&cEvBossFinal::coMoveCamera>(
        QorTSharedPointer<QorCoArgscoMoveCamera>(new QorCoArgscoMoveCamera(roomDemo.home, kCameraRamp, kCameraSpeed, kCameraRamp)),
        kCameraReturnGroup);
    co_await qorCall<&cEventBase::coWaitProc>(this, 60.0f);
    while (std::fabs(cameraPositionDemo().y - roomDemo.home.y) > 96.0f) co_await qorNextFrame();
    play(kCharExorcist, l.rezurrection1);
    cues(kCharExorcist, AllyCueSet::kSet3);
    if (cHitWork* exorcist = member(kCharExorcist)) {
        if (const char* body = getCharacterOsbName(kCharExorcist))
            FinalEffects::createUtilityEffectWith(exorcist->getPosition(), body, 60.0f);
    }
    co_await qorCall<&cEventBase::coWaitProc>(this, 30.0f);

    // The members below the floor leap up onto it.
    for (uint32_t character : {kCharBatUser, kCharAlchemist, kCharWhipUser, kCharGunner}) {
        // The jump's height is the distance up to home.y and its target is the member's own x, so
        // they rise straight up: one that stands 184 below home.y gets a height of 184. Map
        // collision is not kept, as the floor lies between them and their landing place.
        if (cHitWork* m = member(character))
            jump(character, roomDemo.home.y - m->getPosition().y, m->getPosition().x, 80.0f, false, false, false);
    }
    face(kCharGunner, true);
    face(kCharAlchemist, true);
    // The mech dog leaps last, for the same 80 as the others, so waiting for it alone covers them
    // too. Its landing is the one with the sound, and the camera shake follows it.
    if (cHitWork* dog = member(kCharMechDog))
        jump(kCharMechDog, roomDemo.home.y - dog->getPosition().y, dog->getPosition().x, 80.0f, false, false, true);
    while (!isIdleOrGone(kCharMechDog)) co_await qorNextFrame();
    shakeCamera(1.0f, 30.0f);
    play(kCharExorcist, l.stay0);
    co_await qorCall<&cEventBase::coWaitProc>(this, 60.0f);
    play(kCharBatUser, l.pose1);
    play(kCharWhipUser, l.pose2);
    play(kCharGunner, l.pose2);
    play(kCharAlchemist, l.pose1);
    co_await qorCall<&cEventBase::coWaitProc>(this, 90.0f);
    co_return;
}

QorCo cEvBoss12::coRoomDemoBoarding(QorCoArgs&) {
    // The mech dog comes to the middle with its arrow; the players take the sword users' places.
    if (cHitWork* dog = member(kCharMechDog)) finalBattleAllyLinks().queueMove(*dog, roomDemo.home.x);
    // The sword user stops 64 to the left of the mech dog's place, and the two then turn to face
    // each other.
    if (cHitWork* sword = member(kCharSwordUser)) finalBattleAllyLinks().queueMove(*sword, roomDemo.home.x - 64.0f);
    while (!isIdleOrGone(kCharSwordUser) || !isIdleOrGone(kCharMechDog)) co_await qorNextFrame();
    face(kCharMechDog, true);
    face(kCharSwordUser, false);
    if (cHitWork* dog = member(kCharMechDog)) {
        // The stand box is what the players will stand on. It stays active after boarding, when
        // the marker's box is switched off.
        dog->setObjAdjustActive(true, kStandBox);
        finalBattleAllyLinks().setArrowMarker(*dog, true);
    }
    // The demo mode ends and the players become visible so that they can do the boarding
    // themselves.
    setDemoMode(false);
    setPlayersVisible(true);
    const uint32_t swordOf[2] = {kCharSwordUser, kCharSwordUser2};
    for (uint32_t player = 0; player < 2; ++player) {
        cPlWork* body = getEventPlayerBody(player);
        cHitWork* sword = member(swordOf[player]);
        if (body == nullptr || sword == nullptr) continue;
        // The body takes over the place and facing of its sword user, so the exchange does not
        // show as a jump. The sword user is hidden, not destroyed, because coRoomDemoMount() needs
        // it again.
        body->setPosition(sword->getPosition());
        body->movement().directionFlags = sword->movement().directionFlags;
        sword->visible = 0;
    }
    // Without the mech dog there is nothing to board.
    for (;;) {
        // The mech dog is looked up on each frame, as it could go away during the wait. The event
        // flag is held false while the players are still to board and is set once they stand on
        // it.
        cHitWork* dog = member(kCharMechDog);
        if (dog == nullptr || finalBattleAllyLinks().arePlayersStandingOn(*dog)) {
            if (dog != nullptr) {
                dog->setObjAdjustActive(false, kMarkerBox);
                dog->removeObjSeq(kMarkerPart);
            }
            setPlayersEventFlag(true);
            setDemoMode(true);
            co_await qorCall<&cEventBase::coWaitProc>(this, 20.0f);
            break;
        }
        setPlayersEventFlag(false);
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cEvBoss12::coRoomDemoMount(QorCoArgs&) {
    const uint32_t swordOf[2] = {kCharSwordUser, kCharSwordUser2};
    // The sword users take the players' places again and jump onto the mech dog.
    setPlayersVisible(false);
    for (uint32_t player = 0; player < 2; ++player) {
        cPlWork* body = getEventPlayerBody(player);
        cHitWork* sword = member(swordOf[player]);
        if (body == nullptr) continue;
        // In a two-player game the second sword user may be absent by now; it is then made anew.
        // Snapping to the floor is off because the body's position is to be kept as it is, even if
        // it stands on the mech dog.
        if (sword == nullptr && player == 1 && roomDemo.twoPlayers) {
            AllyMake again;
            again.position = body->getPosition();
            again.snapToFloor = false;
            again.facingLeft = (body->movement().directionFlags & 1u) != 0;
            sword = finalBattleAllyLinks().make(kCharSwordUser2, again);
        }
        // With one player there is normally no second sword user, and that turn of the loop ends
        // here.
        if (sword == nullptr) continue;
        sword->setPosition(body->getPosition());
        sword->movement().directionFlags = body->movement().directionFlags;
        sword->visible = 1;
    }
    const float dogX = member(kCharMechDog) != nullptr ? member(kCharMechDog)->getPosition().x : roomDemo.home.x;
    // With two players the riders stack. The second sword user jumps 64 high for 80 and offers a
    // stand box; the first jumps 96 high for 100, so it comes down later and on top. With one
    // player the first takes the lower, shorter jump.
    if (cHitWork* second = member(kCharSwordUser2)) {
        jump(kCharSwordUser2, 64.0f, dogX, 80.0f, true, false, true);
        second->setObjAdjustActive(true, kStandBox);
        jump(kCharSwordUser, 96.0f, dogX, 100.0f, true, false, true);
    } else {
        jump(kCharSwordUser, 64.0f, dogX, 80.0f, true, false, true);
    }
    co_await qorCall<&cEventBase::coWaitProc>(this, 2.0f);
    // The exorcist starts 2 later but needs just 60, so it lands at about 62, ahead of the sword
    // users at 80 and 100. Its stand box is ready when they come down.
    jump(kCharExorcist, 96.0f, dogX - 8.0f, 60.0f, true, true, true);
    if (cHitWork* exorcist = member(kCharExorcist)) exorcist->setObjAdjustActive(true, kStandBox);
    co_await qorCall<&cEventBase::coWaitProc>(this, 60.0f);
    // The fixed waits come first, so the sword user is in the air by now and its ground flag means
    // a landing, not the place it took off from. The first sword user lands last, so it is the one
    // watched.
    for (;;) {
        cHitWork* sword = member(kCharSwordUser);
        if (sword == nullptr || (sword->movement().flags & cHitWork::kMoveOnGround) != 0) break;
        co_await qorNextFrame();
    }
    if (cHitWork* dog = member(kCharMechDog)) finalBattleAllyLinks().perform(*dog, AllyFeat::kInvincibleForm);
    co_await qorCall<&cEventBase::coWaitProc>(this, 60.0f);
    co_return;
}

QorCo cEvBoss12::coRoomDemoFlight(QorCoArgs&) {
    // The flight up, and the picture flips away.
    if (cHitWork* dog = member(kCharMechDog)) {
        finalBattleAllyLinks().perform(*dog, AllyFeat::kHover);
        // The mech dog alone is moved; the riders stand on its box and on each other's.
        moveY(*dog, QorObjMotion::kAccelerate, 240.0f, 120.0f);
    }
    while (hasYTrack(kCharMechDog)) co_await qorNextFrame();
    if (cHitWork* dog = member(kCharMechDog)) dog->motion.stopPositionMoves();
    fadeOutTateFlipped();
    while (isFading()) co_await qorNextFrame();

    // The teardown waits until the fade has finished, so that it is not seen. The boss is hidden
    // and not removed, since both space demos use it again.
    if (cBs12* b = liveBs12()) {
        b->releaseRabbitHeads();
        b->flyAwayStarted = 0;
        b->visible = 0;
    }
    setPlayersVisible(false);
    for (uint32_t player = 0; player < 2; ++player) {
        if (cPlWork* body = getEventPlayerBody(player)) body->sleeping = 1;
    }
    // The party goes completely. The space demos make their own members, placed for their own
    // scenes.
    destroyAllies({kCharSwordUser, kCharSwordUser2, kCharExorcist, kCharGunner, kCharAlchemist, kCharMechDog,
                   kCharWhipUser, kCharBatUser});
    releaseActor(0);
    co_return;
}

// These steps share no locals: each works from the same point, x 18360 and y 2280. What passes
// between them is the party members, the boss and supportShellFlag. A step may return while its
// last move is still running.
QorCo cEvBoss12::coBossSpace00Demo(QorCoArgs&) {
    co_await qorCall<&cEvBoss12::coSpaceDemoRise>(this);
    co_await qorCall<&cEvBoss12::coSpaceDemoStrike>(this);
    co_await qorCall<&cEvBoss12::coSpaceDemoCharge>(this);
    co_await qorCall<&cEvBoss12::coSpaceDemoSlash>(this);
    co_return;
}

QorCo cEvBoss12::coSpaceDemoRise(QorCoArgs&) {
    const DemoLabels& l = labelsDemo();
    const QorVec3 p(kSpaceX0, kSpaceY, 0.0f);
    fixCameraOn(p);
    if (cBs12* b = liveBs12()) {
        // The boss waits unseen above the centre, at 2400, until the mech dog has risen.
        b->setPosition(p + QorVec3(0.0f, 120.0f, 0.0f));
        b->visible = 0;
        if (QorObjSeq* body = b->getObjSeq(kBossBodyPart)) body->setRenderPass(kSpaceBossPass);
    }

    // The sword users on the exorcist's platform on the mech dog's back, out of sight below.
    const bool two = twoPlayersDemo();
    AllyMake make;
    // The stack is built from the top down, 40 between riders and 56 to the mech dog. With one
    // player the sword user is at 2040, with two they are at 2080 and 2040. The exorcist is at
    // 2000 and the mech dog at 1944 in both cases, so the moves below need no second version.
    make.position = QorVec3(p.x, p.y - (two ? 200.0f : 240.0f), 0.0f);
    make.snapToFloor = false;
    make.facingLeft = true;
    make.startAnimation = l.backstand;
    if (cHitWork* sword = finalBattleAllyLinks().make(kCharSwordUser, make)) sword->setObjAdjustActive(true, kStandBox);
    make.position.y -= 40.0f;
    if (two) {
        if (cHitWork* second = finalBattleAllyLinks().make(kCharSwordUser2, make))
            second->setObjAdjustActive(true, kStandBox);
        make.position.y -= 40.0f;
    }
    make.startAnimation = l.standBack;
    finalBattleAllyLinks().make(kCharExorcist, make);
    make.position.y -= 56.0f;
    make.startAnimation = l.hover;
    make.extra = 1;
    if (cHitWork* dog = finalBattleAllyLinks().make(kCharMechDog, make)) dog->setObjAdjustActive(true, kStandBox);
    fadeInTateFlipped();

    while (isFading()) co_await qorNextFrame();
    if (cHitWork* exorcist = member(kCharExorcist)) finalBattleAllyLinks().setPlatform(*exorcist, true);
    // Moving the mech dog is enough to lift the whole stack, here from 1944 to 2264.
    moveYOf(kCharMechDog, QorObjMotion::kDecelerate, p.y - 16.0f, 180.0f);
    while (hasYTrack(kCharMechDog)) co_await qorNextFrame();
    if (cBs12* b = liveBs12()) {
        b->visible = 1;
        b->playObjSeq(l.purgeFly, kBossBodyPart);
        // A slow drift over a twentieth of the way down: (1960 - 2400) * 0.05 = -22. The later
        // steps continue with 0.65 of what is then left, and finally with the whole rest.
        moveY(*b, QorObjMotion::kDecelerate, (p.y - 320.0f - b->getPosition().y) * 0.05f, 240.0f);
    }
    // The mech dog sinks from 2264 to 2184 in two halves of 40, the first speeding up and the
    // second slowing down. The shaking runs beside the second half and lasts as long, 90.
    moveYOf(kCharMechDog, QorObjMotion::kAccelerate, p.y - 96.0f, 90.0f, 0.5f);
    while (hasYTrack(kCharMechDog)) co_await qorNextFrame();
    moveYOf(kCharMechDog, QorObjMotion::kDecelerate, p.y - 96.0f, 90.0f);
    startCoWith<&cEvBoss12::coGmkCharacter_Pumble_PuruPuru>(
        QorTSharedPointer<QorCoArgscoGmkCharacter_Pumble_PuruPuru>(new QorCoArgscoGmkCharacter_Pumble_PuruPuru(90.0f)),
        kSideGroup);
    // 67 and 23 make up the 90 of the move, so the exorcist begins its strike shortly before the
    // mech dog comes to rest.
    co_await qorCall<&cEventBase::coWaitProc>(this, 67.0f);
    play(kCharExorcist, l.impact0);
    cues(kCharExorcist, AllyCueSet::kSet2B);
    co_await qorCall<&cEventBase::coWaitProc>(this, 23.0f);
    while (hasYTrack(kCharMechDog)) co_await qorNextFrame();
    co_return;
}

QorCo cEvBoss12::coSpaceDemoStrike(QorCoArgs&) {
    const DemoLabels& l = labelsDemo();
    const QorVec3 p(kSpaceX0, kSpaceY, 0.0f);
    // The support shells rain while the mech dog drops away and the exorcist strikes.
    supportShellFlag = 1;
    // The flag has to be set before the start, because the shell coroutine tests it first and
    // would end at once. It runs on through the following steps until coSpaceDemoSlash() clears
    // the flag.
    startCoWith<&cEvBoss12::coBossSpace00Demo_AllySupportShell>(QorTSharedPointer<QorCoArgs>(new QorCoArgs()),
                                                                kSideGroup);
    if (cHitWork* dog = member(kCharMechDog)) {
        dog->removeObjSeq(kHoverPart);
        dog->stopCoroutines(kHoverSoundGroup);
        finalBattleAllyLinks().perform(*dog, AllyFeat::kNormalForm);
        // With the box off, the mech dog can drop to 2040 without taking the riders along. From
        // here the exorcist's platform carries them.
        dog->setObjAdjustActive(false, kStandBox);
        moveY(*dog, QorObjMotion::kLinear, (p.y - 240.0f) - dog->getPosition().y, 40.0f);
    }
    if (cBs12* b = liveBs12()) moveY(*b, QorObjMotion::kDecelerate, (p.y - 320.0f - b->getPosition().y) * 0.65f, 210.0f);
    if (cHitWork* exorcist = member(kCharExorcist)) {
        finalBattleAllyLinks().movePlatformTo(*exorcist, QorVec3(0.0f, 26.0f, 0.0f));
        exorcist->playObjSeq(l.impact1, 0);
        finalBattleAllyLinks().playCues(*exorcist, AllyCueSet::kSet2C);
        finalBattleAllyLinks().perform(*exorcist, AllyFeat::kImpactLance);
    }
    moveYOf(kCharExorcist, QorObjMotion::kDecelerate, p.y + 96.0f, 60.0f);
    while (hasYTrack(kCharExorcist)) co_await qorNextFrame();
    // Down from 2376 to 2184 in two halves of 96, as moveYOf() describes.
    moveYOf(kCharExorcist, QorObjMotion::kAccelerate, p.y - 96.0f, 120.0f, 0.5f);
    while (hasYTrack(kCharExorcist)) co_await qorNextFrame();
    moveYOf(kCharExorcist, QorObjMotion::kDecelerate, p.y - 96.0f, 120.0f);
    // The platform and the stand boxes go as soon as the second half of the descent has begun. The
    // sword users must stand free of one another before the next step moves each of them
    // separately.
    if (cHitWork* exorcist = member(kCharExorcist)) finalBattleAllyLinks().setPlatform(*exorcist, false);
    for (uint32_t character : {kCharSwordUser, kCharSwordUser2}) {
        if (cHitWork* sword = member(character)) sword->setObjAdjustActive(false, kStandBox);
    }
    co_await qorNextFrame();
    co_return;
}

QorCo cEvBoss12::coSpaceDemoCharge(QorCoArgs&) {
    const DemoLabels& l = labelsDemo();
    const QorVec3 p(kSpaceX0, kSpaceY, 0.0f);
    // The exorcist falls away; the sword users fly up to the boss and charge.
    if (cHitWork* exorcist = member(kCharExorcist)) {
        finalBattleAllyLinks().movePlatformTo(*exorcist, QorVec3());
        exorcist->playObjSeq(l.impact2, 0);
        moveY(*exorcist, QorObjMotion::kAccelerate, (p.y - 240.0f) - exorcist->getPosition().y, 40.0f);
    }
    // This covers all of the remaining way to 1960, measured from wherever the earlier moves have
    // brought the boss.
    if (cBs12* b = liveBs12()) moveY(*b, QorObjMotion::kDecelerate, (p.y - 320.0f) - b->getPosition().y, 210.0f);
    moveYOf(kCharSwordUser, QorObjMotion::kDecelerate, p.y + 96.0f, 60.0f);
    if (cHitWork* second = member(kCharSwordUser2)) {
        moveYOf(kCharSwordUser2, QorObjMotion::kDecelerate, p.y + 96.0f, 60.0f);
        // With two players the pair drifts apart to 24 on either side of the centre. This takes
        // 240, longer than the first climb, so it goes on during the descent that follows. With
        // one player the sword user keeps its x.
        if (cHitWork* first = member(kCharSwordUser))
            first->motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kLinear, 0,
                                    (p.x - 24.0f) - first->getPosition().x, 240.0f);
        second->motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kLinear, 0,
                                 (p.x + 24.0f) - second->getPosition().x, 240.0f);
        second->movement().directionFlags = 0;
    }
    for (uint32_t character : {kCharSwordUser, kCharSwordUser2}) {
        // The order is queued while the flight has just begun, so charging and moving overlap. The
        // next step learns from the idle state that the charge is complete.
        if (cHitWork* sword = member(character))
            finalBattleAllyLinks().queueOrder(*sword, AllyOrder::kBs12ChargeSlash, nullptr);
    }
    co_await qorCall<&cEventBase::coWaitProc>(this, 10.0f);
    play(kCharExorcist, l.afterLance);
    while (hasYTrack(kCharSwordUser)) co_await qorNextFrame();
    // Both get the same durations, so the waits watch the first sword user alone. The last half is
    // still running when this step returns.
    for (uint32_t character : {kCharSwordUser, kCharSwordUser2})
        moveYOf(character, QorObjMotion::kAccelerate, p.y - 64.0f, 90.0f, 0.5f);
    while (hasYTrack(kCharSwordUser)) co_await qorNextFrame();
    for (uint32_t character : {kCharSwordUser, kCharSwordUser2})
        moveYOf(character, QorObjMotion::kDecelerate, p.y - 64.0f, 90.0f);
    co_return;
}

QorCo cEvBoss12::coSpaceDemoSlash(QorCoArgs&) {
    const DemoLabels& l = labelsDemo();
    // Full charge: the players release it on their button.
    const auto eitherIdle = [] { return isMemberIdle(kCharSwordUser) || isMemberIdle(kCharSwordUser2); };
    // Without this way out, the waits would never end if neither sword user were in play.
    const auto nobody = [] { return member(kCharSwordUser) == nullptr && member(kCharSwordUser2) == nullptr; };
    while (!eitherIdle() && !nobody()) co_await qorNextFrame();
    for (uint32_t character : {kCharSwordUser, kCharSwordUser2}) play(character, l.chargeFull);
    // The demo mode is off from here until the release, so that the players' input counts. It
    // comes back as soon as the wait is over.
    setDemoMode(false);
    for (uint32_t character : {kCharSwordUser, kCharSwordUser2}) {
        // The next wait tests the idle state without a frame in between. A queued order must
        // therefore already count as busy, or the scene would go on before a button was pressed.
        if (cHitWork* sword = member(character))
            finalBattleAllyLinks().queueOrder(*sword, AllyOrder::kBs12ChargeSlashInputWait, nullptr);
    }
    while (!eitherIdle() && !nobody()) co_await qorNextFrame();

    setDemoMode(true);
    // The shell coroutine ends the next time it tests the flag. Shells already in flight are not
    // touched here.
    supportShellFlag = 0;
    for (uint32_t character : {kCharSwordUser, kCharSwordUser2}) play(character, l.jumpSlash);
    cues(kCharSwordUser, AllyCueSet::kSet6);
    // The split is chosen by whether the second sword user is in play, not by the number of
    // players, so it matches the slashes that are shown.
    if (cBs12* b = liveBs12()) b->playObjSeq(member(kCharSwordUser2) != nullptr ? l.split2Of2 : l.split2Of1, kBossBodyPart);
    if (sApplication* application = sApplication::instance()) application->stopBGM(kDemoMusicFade);
    whiteFlash();
    shakeScene();
    co_await qorCall<&cEventBase::coWaitProc>(this, 70.0f);
    // The white is ended and the party removed together, and the next demo follows at once with
    // the camera on another point.
    FinalEffects::cEff_ScreenFade::endCurrent();
    destroyAllies({kCharSwordUser, kCharSwordUser2, kCharExorcist, kCharMechDog});
    co_return;
}

QorCo cEvBoss12::coBossSpace01Demo(QorCoArgs&) {
    const DemoLabels& l = labelsDemo();
    const QorVec3 p(kSpaceX1, kSpaceY, 0.0f);
    fixCameraOn(p);
    AllyMake make;
    make.position = QorVec3(p.x, p.y - 24.0f, 0.0f);
    make.snapToFloor = false;
    make.startAnimation = l.miniJump;
    // With two players the second stands 16 to the right of the centre and the first 16 to the
    // left; alone, the first stands in the centre. facingLeft is set after the second has been
    // made, so it applies to the first alone.
    if (twoPlayersDemo()) {
        make.position.x = p.x + 16.0f;
        finalBattleAllyLinks().make(kCharSwordUser2, make);
        make.position.x = p.x - 16.0f;
    }
    make.facingLeft = true;
    finalBattleAllyLinks().make(kCharSwordUser, make);
    if (Event::cManager* manager = Event::cManager::getInstance()) {
        manager->playGmk40Anim(l.backdrop);
        manager->setGmk40RenderPass(8);
    }
    // The boss is already visible: the first space demo switched it on and did not hide it again.
    if (cBs12* b = liveBs12()) {
        b->setPosition(p);
        if (QorObjSeq* body = b->getObjSeq(kBossBodyPart)) body->setRenderPass(kSpaceBossPass);
        b->playObjSeq(l.dead3, kBossBodyPart);
    }
    co_await qorCall<&cEventBase::coWaitProc>(this, 20.0f);
    for (uint32_t character : {kCharSwordUser, kCharSwordUser2}) play(character, l.miniSlash);
    cues(kCharSwordUser, AllyCueSet::kSet6);
    if (cBs12* b = liveBs12()) b->playObjSeq(member(kCharSwordUser2) != nullptr ? l.split3Of2 : l.split3Of1, kBossBodyPart);
    whiteFlash();
    shakeScene();
    co_await qorCall<&cEventBase::coWaitProc>(this, 70.0f);
    // Opaque black takes over from the white flash, which is not ended here. coLastAttack()
    // reports kStateDead after this.
    setFadeColorNow(QorColor4{0.0f, 0.0f, 0.0f, 1.0f});
    co_return;
}

// Shakes the mech dog by writing an offset of 1 to the right or left in turn. The offset replaces
// the previous one, so the shaking never drifts away from the middle.
QorCo cEvBoss12::coGmkCharacter_Pumble_PuruPuru(QorCoArgscoGmkCharacter_Pumble_PuruPuru& args) {
    bool toggle = false;
    float elapsed = 0.0f;
    float countdown = 0.0f;
    for (;;) {
        cHitWork* dog = member(kCharMechDog);
        if (dog == nullptr) break;
        // Time is counted in scene frame steps, so the shaking slows down with the scene. The
        // countdown starts at zero, which makes the first pass write an offset at once; with a
        // step of 1 the changes fall on passes 1, 4 and 7.
        const float s = getSceneFrameStep();
        elapsed += s;
        if (elapsed >= args.duration) break;
        countdown -= s;
        if (countdown <= 0.0f) {
            toggle = !toggle;
            countdown = 3.0f;
            if (QorMatrix* part = dog->getObjSeqParams(0)) part->setTranslation(QorVec3(toggle ? 1.0f : -1.0f, 0.0f, 0.0f));
        }
        co_await qorNextFrame();
    }
    co_return;
}

// Fires shells from below the camera at the boss in four lanes until supportShellFlag is cleared.
// Camera and boss are read again on each frame, so new shells aim at the boss's present place
// while it sinks.
QorCo cEvBoss12::coBossSpace00Demo_AllySupportShell(QorCoArgs&) {
    struct Lane {
        float period;
        float angle;
        float startDx;
        float endDx;
        float endDy;
    };
    static constexpr Lane kLanes[4] = {{20.0f, 0.0f, -80.0f, -80.0f, 265.0f},
                                       {20.0f, 90.0f, 160.0f, 160.0f, 300.0f},
                                       {10.0f, 0.0f, -160.0f, -160.0f, 312.0f},
                                       {20.0f, 90.0f, 80.0f, 80.0f, 264.0f}};
    float timers[4];
    // Random first delays keep the lanes from firing together. After that each lane keeps its own
    // period, and the third fires twice as often as the others.
    for (int32_t lane = 0; lane < 4; ++lane) timers[lane] = randomFloat(1.0f) * kLanes[lane].period;
    while (supportShellFlag != 0) {
        const QorVec3 c = cameraPositionDemo();
        const QorVec3 b = boss ? boss->getPosition() : QorVec3();
        const float s = getSceneFrameStep();
        for (int32_t lane = 0; lane < 4; ++lane) {
            timers[lane] -= s;
            if (timers[lane] > 0.0f) continue;
            // The timer is set anew and not topped up, so a lane fires at most one shell per
            // frame, even after a long step.
            timers[lane] = kLanes[lane].period;
            // jx is used for both ends of the path, while jy shifts the target alone. In each lane
            // startDx equals endDx, so when the camera and the boss share an x the shell flies
            // straight up: with jx 10 the first lane starts and ends at 18360 - 80 + 10 = 18290.
            const float jx = jitter();
            const float jy = jitter();
            FinalEffects::AllySupportShellParams shell;
            shell.kind = lane;
            shell.renderPass = 16;
            shell.angle = kLanes[lane].angle;
            shell.start = QorVec3(c.x + kLanes[lane].startDx + jx, c.y - 160.0f, 0.0f);
            shell.target = QorVec3(b.x + kLanes[lane].endDx + jx, b.y + kLanes[lane].endDy + jy, 0.0f);
            shell.speed = kSupportShellSpeed;
            shell.owner = boss.get();
            FinalEffects::cEff_AllySupportShell::create(shell);
        }
        co_await qorNextFrame();
    }
    co_return;
}

}  // namespace EventBoss
