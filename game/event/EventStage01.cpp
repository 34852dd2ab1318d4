/*
 * Scripts the first stage: two openings and the meeting at its end, acted by cut-scene figures
 * instead of the players. At a play's start the episode word and the shown flag pick an opening or
 * the plain intro, and coEventMain sends the mode to its script. An opening runs its scene and
 * goes on into the shared stage intro, after which coEventMain takes the players out of demo mode.
 * The scripts declare their actors first and then register a cleanup that detaches them, so an
 * early stop is covered too.
 */
#include "game/event/EventStage01.h"

#include <array>

#include "engine/core/QorHashName.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventSequence.h"
#include "game/framework/SlotQueries.h"
#include "game/player/PlayerSheetGetters.h"
#include "game/player/body/CharacterIds.h"

namespace EventStage {

namespace {

using PlBase::kKessrin;
using PlBase::kLuvira;
using PlBase::kTemrick;
using PlBase::kDrevan;
using PlBase::kPalvena;
using PlBase::kSecondForm;

// The meeting is set at this point, and the figures are placed from the floor point, 72 lower
// (2520 - 2448).
QorVec3 endPoint() { return QorVec3(13608.0f, 2520.0f, 0.0f); }
QorVec3 endFloorPoint() { return QorVec3(13608.0f, 2448.0f, 0.0f); }
QorVec3 offset(const QorVec3& p, float dx) { return QorVec3(p.x + dx, p.y, p.z); }

QorObjSeq* attachFigure(QorObjSeq* seq, const char* node, uint32_t character, const char* label, const void* user) {
    const char* file = getCharacterOsbName(character);
    if (seq == nullptr || file == nullptr) return nullptr;
    QorObjSeq* figure = seq->attachToNode(hashName(node), hashName(file), hashName(label), user, 0.0f);
    if (figure != nullptr) figure->setRenderPass(cScriptBase::kActorPass);
    return figure;
}

constexpr cScriptBase::Line kWarpTalk[] = {{"STAGE_START_EPEX_ST01_00", 2}, {"STAGE_START_EPEX_ST01_01", 3}, {"STAGE_START_EPEX_ST01_02", 1}};
constexpr cScriptBase::Line kSwordTalk[] = {{"ZANMATOU_GET_COMMON_00", 15, 4.0f}};
constexpr cScriptBase::Line kSwordTalkEnd[] = {{"ZANMATOU_GET_COMMON_01", 15}};
constexpr cScriptBase::Line kMeetingTalk[] = {{"STAGE_END_EP1_ST01_00", 4}, {"STAGE_END_EP1_ST01_01", 0}, {"STAGE_END_EP1_ST01_02", 4}, {"STAGE_END_EP1_ST01_03", 4}, {"STAGE_END_EP1_ST01_04", 0}, {"STAGE_END_EP1_ST01_05", 15, 4.0f}};

constexpr const char* kSwordNodes[] = {"Kessrin1", "Kessrin2"};

}  // namespace

cStage01::cStage01() : cScriptBase({1, kModeEndEp1, kModeEndEpFinal, kFinalCardFlag}) {}
cStage01::~cStage01() = default;

void cStage01::collectOSBList(std::vector<QorKEMString>& names) {
    cBase::collectOSBList(names);
    names.emplace_back("Demo01.osb/Warp_Eff.osb");
}

void cStage01::playStageBGM() {
    // Episodes 0 and 4 play track 32, the others track 1. The stage intro calls this, so after an
    // opening the music starts with the intro.
    const uint32_t episode = episodeWord();
    playEventBGM(episode == 0 || episode == 4 ? 32 : 1, 0.0f);
}

void cStage01::onPlayStartStage() {
    // Episode 0 gets the first opening and episode 2 the other, as long as the flag is not set; 1,
    // 3 and 4 fall through to the intro, as does 5, whatever the flag says.
    const uint32_t episode = episodeWord();
    if (episode != 5 && !isGameDataFlagSet(kOpeningShownFlag)) {
        if (episode == 0) startEventMain(kModeStartEp1);
        else if (episode == 2) startEventMain(kModeStartEpEx);
    }
    // startEventMain has stored a live handle when an opening was chosen, so isRunning tells the
    // two cases apart.
    if (!isRunning()) {
        // No opening plays (seen before, its text skipped, a continued game, or none for this
        // episode): the camera follows the players inside the stage's walls, as it does when an
        // opening runs out, and the stage looks the same whether or not the opening was watched.
        releaseCamera(false);
        startEventMain(kModeIntro);
    }
}

QorCo cStage01::coEventMain(QorCoArgscoEventMain& args) {
    switch (args.mode) {
    // Both openings end in the stage intro, which leaves the players in demo mode for a script
    // to go on from; nothing goes on after an opening, so control comes back here.
    case kModeStartEp1:
        co_await qorCall<&cStage01::coEventStartEp1>(this);
        // isEnd is the word that isRunning reads: demo mode is handed back only while this script
        // still counts as running.
        if (args.isEnd == 0) setDemoMode(false);
        break;
    case kModeStartEpEx:
        co_await qorCall<&cStage01::coEventStartEpEx>(this);
        if (args.isEnd == 0) setDemoMode(false);
        break;
    default:
        co_await qorCall<&cScriptBase::coScriptMain>(this, args.mode);
        break;
    }
    co_return;
}

QorCo cStage01::coEventStartEp1(QorCoArgs&) {
    QorTSharedPointer<cDemoWork> actor;
    QorObjSeq::QorPlayer::SPtr player;
    // Runs at the end of the script as well as when it is stopped halfway, so an opening that was
    // cut short is not shown again. The actor is declared above it, because the cleanup holds it
    // by reference.
    auto cleanup = co_await qorCleanup([&actor] {
        detach(actor);
        setGameDataFlag(kOpeningShownFlag);
    });
    setDemoMode(true);
    // The sequence brings its own figures for the players, so the real ones are hidden to keep
    // them from being seen twice.
    setPlayersVisible(false);
    actor = new cDemoWork("Demo01.osb", kActorPass);
    player = actor->playSeq(hashName("Demo01"));
    // The sequence's camera root must stand in plain world units: the scene's own parameters
    // carry the screen's scale and the layer's the camera's offset, so it hangs from nothing.
    // Its figures go back below the layer, to be drawn where the camera looks.
    QorObjParams* formerParent = actor->QorObjParams::parent;
    actor->QorObjParams::parent = nullptr;
    if (QorObjSeq* seq = actor->seq) {
        setNodeTranslation(seq->findNode(hashName("CameraRoot")), openingAnchor());
        if (QorObjSeq::QorNode* camera = seq->findNode(hashName("Camera"))) lockCameraToObject(camera);
        if (QorObjSeq::QorNode* root = seq->findNode(hashName("ObjRoot"))) {
            // Same point as the camera root: the two nodes now hang from different parents and
            // must still agree on where the scene is.
            setNodeTranslation(root, openingAnchor());
            root->parent = formerParent;
        }
        attachFigure(seq, "Palvena", kPalvena, "demo_st01_start", &actor->nameString);
        attachFigure(seq, "Kessrin1", kKessrin, "Wjump_forward", &actor->nameString);
        QorObjSeq* second = attachFigure(seq, "Kessrin2", kSecondForm, "Wjump_forward", &actor->nameString);
        if (second != nullptr && !hasSecondPlayer()) second->visible = 0;
    }
    co_await qorCall<&cScriptBase::coFadeIn>(this);
    co_await qorCall<&cScriptBase::coWaitAnimTime>(this, player, kCueTimes[0]);
    playCues({{0x8997a1af, 0x8002}, {0x8997a23c, 0x8003}, {0x89971917, 0x8001}});
    co_await qorCall<&cScriptBase::coWaitAnimTime>(this, player, kCueTimes[1]);
    playCues({{0x46808fb4, 0x8001}});
    co_await qorCall<&cScriptBase::coWaitAnimTime>(this, player, kCueTimes[2]);
    if (QorObjSeq* seq = actor->seq) {
        for (const char* node : kSwordNodes) {
            if (QorObjSeq::QorNode* n = seq->findNode(hashName(node))) {
                // The child is the figure attached to the node earlier; a costume without a file
                // leaves none, hence the test.
                if (n->child) n->child->play(hashName("demo_down"), &actor->nameString, 1, 0.0f);
            }
        }
    }
    playCues({{0xdf0d1d1b, 0x8001}});
    co_await qorCall<&cScriptBase::coWaitAnimTime>(this, player, kOpeningEnd);
    // The actor goes before the camera is released and before the intro, so no figure of the
    // sequence is left standing in the stage.
    detach(actor);
    player = nullptr;
    setDemoMode(false);
    releaseCamera(false);
    setPlayersVisible(false);
    // No fade-in is asked for, as this script calls no fade-out; the other opening does, and
    // passes true instead.
    co_await qorCall<&cBase::coEventIntro>(this, false, true);
    co_return;
}

QorCo cStage01::coEventStartEpEx(QorCoArgs&) {
    QorTSharedPointer<cDemoWork> sword, copy, alchemist, whip, bat, warp;
    TalkRecord talk;
    auto cleanup = co_await qorCleanup([&] {
        for (auto* a : {&sword, &copy, &alchemist, &whip, &bat, &warp}) detach(*a);
        setGameDataFlag(kOpeningShownFlag);
    });
    const QorVec3 floor = ep2FloorPoint();
    setStageHudVisible(false);
    setDemoMode(true);
    lockCamera(ep2Point());
    // Both walk 344 units, from -272 to 72 and from -240 to 104, so they end 32 apart as they
    // began.
    sword = createActor(kKessrin, "stay0", offset(floor, -272.0f), false, true);
    copy = createActor(kSecondForm, "stay0", offset(floor, -240.0f), false, hasSecondPlayer());
    alchemist = createActor(kTemrick, "stay0", offset(floor, -96.0f), false, false);
    whip = createActor(kLuvira, "stay0", offset(floor, -64.0f), false, false);
    bat = createActor(kDrevan, "stay0", offset(floor, -128.0f), false, false);
    startWalk(sword.get(), floor.x + 72.0f, kKessrin);
    startWalk(copy.get(), floor.x + 104.0f, kSecondForm);
    sword->stayLabel = copy->stayLabel = hashName("demo_stand_naname");
    co_await qorCall<&cScriptBase::coFadeIn>(this);
    playCues({{0xf6670fa6, 0x8002}, {0xf6671033, 0x8003}, {0xf666870e, 0x8001}, {0xf6680d8f, 0x8007},
              {0xf668e19c, 0x8005}, {0xf668e229, 0x8006}});
    co_await qorCall<&cScriptBase::coWaitWalks>(this, sword.get(), copy.get());
    // One effect serves all three: the alchemist's place at -96 is the middle of -128, -96 and
    // -64.
    warp = new cDemoWork("Warp_Eff.osb", kActorPass);
    warp->setPosition(alchemist->getPosition());
    warp->setDirection(alchemist->directionFlags);
    warp->stayLabel = hashName("Warp_Eff");
    warp->startStay();
    playCues({{0x371ca81e, 0x8002}, {0x371ca8ab, 0x8003}});
    co_await qorCall<&cEventBase::coWaitProc>(this, 10.0f);
    alchemist->visible = 1;
    QorObjSeq::QorPlayer::SPtr appear(play(alchemist.get(), "demo_ep2good_appear"));
    co_await qorCall<&cEventBase::coWaitProc>(this, 10.0f);
    whip->visible = bat->visible = 1;
    play(whip.get(), "demo_ep2good_appear");
    play(bat.get(), "demo_ep2good_appear");
    co_await qorCall<&cScriptBase::coWaitAnimRest>(this, appear, 0.0f);
    // The walks ended at 72 and 104, past the three at -128 to -64, so both must turn left to face
    // them.
    for (cDemoWork* a : std::array<cDemoWork*, 2>{sword.get(), copy.get()}) {
        play(a, "stay0");
        a->setDirection(cDemoWork::kFacingLeft);
    }
    co_await qorCall<&cEventBase::coWaitProc>(this, 60.0f);
    playEventBGM(5, 0.0f);
    talk = startTalk(kWarpTalk);
    co_await qorCall<&cScriptBase::coWaitTalkEnd>(this, talk);
    co_await qorCall<&cEventBase::coWaitProc>(this, 30.0f);
    startWalk(whip.get(), floor.x + 40.0f, kLuvira);
    co_await qorCall<&cScriptBase::coWaitWalks>(this, whip.get());
    co_await qorCall<&cEventBase::coWaitProc>(this, 60.0f);
    playEventBGM(30, 0.0f);
    play(sword.get(), "pose3");
    play(copy.get(), "pose3");
    // Not awaited at once: the join cue has to sound after a wait of 25 from the start of this
    // line. The closing line is therefore a talk of its own.
    talk = startTalk(kSwordTalk, false);
    co_await qorCall<&cEventBase::coWaitProc>(this, 25.0f);
    playCues({{kJoinCue, kJoinBank}});
    co_await qorCall<&cScriptBase::coWaitTalkEnd>(this, talk);
    talk = startTalk(kSwordTalkEnd);
    co_await qorCall<&cScriptBase::coWaitTalkEnd>(this, talk);
    co_await qorCall<&cEventBase::coWaitProc>(this, 60.0f);
    stopEventBGM(30.0f, 0.0f);
    // The screen is dark before the camera is let go, so the jump back to the players is not seen;
    // the intro then fades in.
    co_await qorCall<&cScriptBase::coFadeOut>(this);
    co_await qorCall<&cEventBase::coWaitProc>(this, 120.0f);
    setDemoMode(false);
    releaseCamera(true);
    setStageHudVisible(true);
    co_await qorCall<&cBase::coEventIntro>(this, true, true);
    co_return;
}

QorCo cStage01::coEventEndEp1(QorCoArgs&) {
    QorTSharedPointer<cDemoWork> palvena, sword, copy;
    TalkRecord talk;
    // The cleanup is registered before beginMeeting, so endMeeting pairs with it however the
    // script ends.
    auto cleanup = co_await qorCleanup([&] {
        for (auto* a : {&palvena, &sword, &copy}) detach(*a);
        endMeeting(kJoinedFlag);
    });
    const QorVec3 floor = endFloorPoint();
    beginMeeting(endPoint());
    palvena = createActor(kPalvena, "stay0", offset(floor, 80.0f), true, true);
    sword = createActor(kKessrin, "stay0", offset(floor, -240.0f), false, true);
    copy = createActor(kSecondForm, "stay0", offset(floor, -272.0f), false, hasSecondPlayer());
    co_await qorCall<&cEventBase::coWaitProc>(this, 120.0f);
    co_await qorCall<&cScriptBase::coFadeIn>(this);
    // Both walk 184 units, from -240 to -56 and from -272 to -88, and stop short of the figure at
    // 80, the nearer one 136 away from it.
    startWalk(sword.get(), floor.x - 56.0f, kKessrin);
    startWalk(copy.get(), floor.x - 88.0f, kSecondForm);
    co_await qorCall<&cScriptBase::coWaitWalks>(this, sword.get(), copy.get());
    co_await qorCall<&cEventBase::coWaitProc>(this, 60.0f);
    playEventBGM(kMeetingMusic, 0.0f);
    talk = startTalk(kMeetingTalk);
    // Waits for the last line, not for the end of the talk: coJoinFinish is handed the talk and
    // finishes the scene.
    co_await qorCall<&cScriptBase::coWaitTalkLastLine>(this, talk);
    co_await qorCall<&cScriptBase::coJoinFinish>(
        this, talk, std::array<cDemoWork*, 4>{palvena.get(), sword.get(), copy.get(), nullptr});
    co_return;
}

}  // namespace EventStage
