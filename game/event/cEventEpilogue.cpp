/*
 * Plays the epilogue as nested coroutines: startEventMain launches coEventMain, which awaits the
 * scene script for the kind, so isRunning holds until that script is done. Each script registers
 * its cleanup, builds its actors, bonfire and hidden text, then advances by waiting on frames,
 * fades, talks or an animation. The good ending is split into steps that share one Ep2GoodScene
 * kept by coEp2Good, while the extra episode keeps its state in local variables. In both, a
 * sequence is started before its figures are placed or attached, because those calls work on the
 * actor's seq.
 */
#include "game/event/cEventEpilogue.h"

#include <initializer_list>
#include <span>

#include "engine/core/QorHashName.h"
#include "engine/render/QorSScrollEng.h"
#include "engine/render/QorScroll.h"
#include "game/app/SceneFunctions.h"
#include "game/app/cScene.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventSequence.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/helpers/SoundHelpers.h"
#include "game/framework/work/cDemoWork.h"
#include "game/framework/links/cPlayerBodyLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/hud/cTextSprite.h"
#include "game/hud/talk/cHudTalkWindow.h"

namespace {

constexpr uint32_t kFigurePass = 19;
constexpr uint32_t kKessrinPass = 20;
const char* const kEp2GoodClosing = "EPILOGUE_EP2_GOOD_07";
const char* const kEpExClosing = "EPILOGUE_EPEX_07";
const char* const kEp2GoodLast = "EPILOGUE_EP2_GOOD_08";
const char* const kEpExLast = "EPILOGUE_EPEX_08";

// Gates the link and the text preload. The branches in addEpilogueOsbPreloads and coEventMain test
// the same two numbers on their own, so a new kind has to be added in all these places.
bool hasEpilogue(int32_t kind) { return kind == 2 || kind == 3; }

struct Figure {
    const char* node;
    uint32_t character;
};
// The five seated figures, then the mech dog's machine and the gunner's hand.
constexpr Figure kFigures[7] = {{"Palvena", 4},      {"Pumble", 6}, {"Kessrin", 0},     {"Kessrin2p", 7},
                                {"Orvick", 5},       {"Pumble_Robot", 6}, {"Orvick_Hand", 5}};
// One label for each group of kFigures: entries 0 to 4 take seated, entry 5 robot and entry 6
// hand.
struct AnimSet {
    const char* seated;
    const char* robot;
    const char* hand;
};
constexpr AnimSet kDark1 = {"demo_ep2_good_sit_dark1", "demo_ep2_good_robot_dark1", "demo_ep2_good_hand_dark1"};
constexpr AnimSet kDark2 = {"demo_ep2_good_sit_dark2", "demo_ep2_good_robot_dark2", "demo_ep2_good_hand_dark2"};
constexpr AnimSet kReaction = {"demo_ep2_good_reaction", "demo_ep2_good_robot_reaction", "demo_ep2_good_reaction_hand"};

void attachSet(cDemoWork* actor, const AnimSet& set) {
    if (actor == nullptr) return;
    for (int i = 0; i < 7; ++i) {
        // Chosen by position, so the order of kFigures matters: i = 4 (Orvick) gets the seated
        // label, i = 5 (Pumble_Robot) the robot one and i = 6 (Orvick_Hand) the hand one.
        const char* label = i < 5 ? set.seated : i == 5 ? set.robot : set.hand;
        attachFigure(actor->seq, kFigures[i].node, kFigures[i].character, label, &actor->nameString, kFigurePass);
    }
}

// The sequence plays the label, its camera root at the scene point and the camera following it.
QorObjSeq::QorPlayer::SPtr setUpSequence(cDemoWork* actor, const char* label) {
    if (actor == nullptr) return nullptr;
    // Must come before the return below, which hands out the player of the label just started. A
    // null actor gives a null player, so a caller that waits on the result has to accept null.
    actor->playSeq(hashName(label));
    anchorSequenceCamera(actor->seq, cEventEpilogue::scenePoint());
    return actor->currentPlayer;
}

// Swaps one scroll sequence for the next. Either name may be null: the first call of the good
// ending only starts "Dark01", the later ones stop the former stage by name. Without a scroll
// nothing is played and the script keeps its timing.
void playDarkSequence(const char* stop, const char* start) {
    QorSScrollEng* scrolls = QorSScrollEng::instance();
    QorScroll* scroll = scrolls != nullptr ? scrolls->getScroll() : nullptr;
    if (scroll == nullptr) return;
    if (stop != nullptr) scroll->stopSequence(hashName(stop));
    if (start != nullptr) scroll->playSequence(hashName(start));
}

void playCues(std::initializer_list<std::pair<uint32_t, uint16_t>> cues) {
    for (const auto& [cue, bank] : cues) {
        // Each cue gets a handle of its own that goes at the end of the pass, so the script keeps
        // no hold on these sounds to stop them later.
        QorSSoundEng::PlayerPtr handle;
        playSound(handle, cue, bank);
    }
}

// Returns a bare new object, which the callers put into a shared pointer at once. With a null stay
// label no stay animation is started, and the caller plays a sequence itself.
cDemoWork* makeActor(const char* file, uint32_t pass, const QorVec3& at, const char* stay) {
    auto* actor = new cDemoWork(file, pass);
    actor->setPosition(at);
    if (stay != nullptr) {
        // startStay takes no label, so the hash has to be stored first.
        actor->stayLabel = hashName(stay);
        actor->startStay();
    }
    return actor;
}

// Accepts an empty pointer and an actor without a parent, so a cleanup can name actors that its
// script has not made yet.
void detachActor(QorTSharedPointer<cDemoWork>& actor) {
    if (actor && actor->parentNode() != nullptr) actor->removeFromParent(true);
    actor = nullptr;
}

void detachText(QorTSharedPointer<cTextSprite>& text) {
    if (text && text->parentNode() != nullptr) text->removeFromParent(true);
    text = nullptr;
}

// The flag is read at the moment of the call; a later change of it does not reach a scene already
// set up.
void setKessrin2pShown(cDemoWork* actor) {
    setNodeVisible(actor != nullptr ? actor->seq : nullptr, "Kessrin2p", isGameDataFlagSet(cEventEpilogue::kSecondSwordFlag));
}

}  // namespace

cEventEpilogue::cEventEpilogue(int32_t endingKind) : kind(endingKind) {}

cEventEpilogue::~cEventEpilogue() { running = nullptr; }

void cEventEpilogue::addEpilogueSoundGroups(std::vector<QorKEMString>& names) { names.emplace_back("GROUP_ENDING"); }

void cEventEpilogue::addEpilogueOsbPreloads(std::vector<QorKEMString>& names) {
    if (kind == 2) {
        names.emplace_back("Sub.osb");
        names.emplace_back("EpilogueEp2Good.osb/Set54_01.osb/Warp_Eff.osb");
    } else if (kind == 3) {
        names.emplace_back("Sub.osb");
        names.emplace_back("EpilogueEpEx.osb/Set54_01.osb/");
    } else {
        // Leaves before the player bodies are added, so for any other kind the list stays as it
        // came.
        return;
    }
    cWorkLinks::playerBodies().addPlayerOsbNames(names);
}

// Both the talk lines and the closing texts are looked up in this table.
void cEventEpilogue::addEpilogueTextPreloads(std::vector<QorKEMString>& names) {
    if (hasEpilogue(kind)) names.emplace_back("Demo.ttb");
}

void cEventEpilogue::startEventMain() { running = startCo<&cEventEpilogue::coEventMain>(this, kMainGroup); }

// False before the first start as well, when there is no handle yet.
bool cEventEpilogue::isRunning() { return running && running->isEnd == 0; }

QorCo cEventEpilogue::coEventMain(QorTask::QorCoArgs&) {
    if (kind == 2) co_await qorCall<&cEventEpilogue::coEp2Good>(this);
    else if (kind == 3) co_await qorCall<&cEventEpilogue::coEpEx>(this);
    co_return;
}

namespace {

cTextSprite* makeClosingText(QorTask& owner) {
    auto* text = new cTextSprite(cTextSprite::kRaisedFont);
    text->setDrawPriority(cEventEpilogue::kTextPriority);
    // The object parent is the current scene, while addChild below makes the event its parent in
    // the task tree, which is the link detachText cuts.
    text->QorObjParams::parent = getCurrentScene();
    text->setTextTable(hashName("Demo.ttb"));
    // Hidden until coClosingText or coLastText has given it a key, so no empty text shows.
    text->setTextVisible(false);
    owner.addChild(text);
    return text;
}

struct Line {
    const char* key;
    int32_t speaker;
};
constexpr Line kEp2GoodTalk1[] = {{"EPILOGUE_EP2_GOOD_00", 4}, {"EPILOGUE_EP2_GOOD_01", 5}, {"EPILOGUE_EP2_GOOD_02", 4},
                                  {"EPILOGUE_EP2_GOOD_03", 0}, {"EPILOGUE_EP2_GOOD_04", 4}};
constexpr Line kEp2GoodTalk2[] = {{"EPILOGUE_EP2_GOOD_05", 4}, {"EPILOGUE_EP2_GOOD_06", 5}, {"EPILOGUE_EP2_GOOD_06_01", 0}};
constexpr Line kEpExTalk[] = {{"EPILOGUE_EPEX_00", 4}, {"EPILOGUE_EPEX_01", 5}, {"EPILOGUE_EPEX_02", 4},
                              {"EPILOGUE_EPEX_03", 0}, {"EPILOGUE_EPEX_04", 3}, {"EPILOGUE_EPEX_05", 1},
                              {"EPILOGUE_EPEX_06", 4}};

// Builds the arguments by hand because the number of lines varies: kEp2GoodTalk1 gives five
// entries and kEp2GoodTalk2 three, in the order of the array. The result goes to qorCallWith,
// which takes ready arguments.
QorTSharedPointer<Event::cEventBase::QorCoArgscoOpenTalkWindow> talkOf(std::span<const Line> lines) {
    QorTSharedPointer<Event::cEventBase::QorCoArgscoOpenTalkWindow> talk(new Event::cEventBase::QorCoArgscoOpenTalkWindow());
    for (const Line& line : lines) talk->lines.emplace_back(hashName("Demo.ttb"), line.key, line.speaker, 0.0f);
    return talk;
}

// The good ending's party: the sequence actor sitting round the fire, its figures in the scene.
QorTSharedPointer<cDemoWork> makeEp2GoodParty(const QorVec3& point, QorObjParams*& former) {
    QorTSharedPointer<cDemoWork> actor(makeActor("EpilogueEp2Good.osb", kFigurePass, QorVec3(), nullptr));
    // The camera follows the sequence's camera node, which must stand in plain world units.
    former = detachFromParent(*actor);
    setUpSequence(actor.get(), "Demo01");
    // The actor itself stays at the origin; the scene point reaches the figures here, together
    // with the parent the actor had before it was detached.
    placeSequenceFigures(actor->seq, point, former);
    attachFigure(actor->seq, "Palvena", 4, "demo_ep2_good_sit", &actor->nameString, kFigurePass);
    setKessrin2pShown(actor.get());
    return actor;
}

// The party's reaction to the closing text, the sword user drawn in front.
void showEp2GoodReaction(cDemoWork& actor, const QorVec3& point, QorObjParams* former) {
    setUpSequence(&actor, "Demo03");
    // In the good ending each change of sequence is followed by a new placement with the same
    // point and former parent.
    placeSequenceFigures(actor.seq, point, former);
    attachFigure(actor.seq, "Palvena", 4, "demo_ep2_good_reaction", &actor.nameString, kFigurePass);
    if (QorObjSeq::QorNode* node = actor.seq != nullptr ? actor.seq->findNode(hashName("Kessrin")) : nullptr) {
        // Pass 20 against the others' 19. It applies to the figure below the node, so it is
        // skipped while nothing is attached there; coEp2GoodReaction later attaches Kessrin at
        // kFigurePass again.
        if (node->child) node->child->setRenderPass(kKessrinPass);
    }
    attachFigure(actor.seq, "Kessrin2p", 7, "demo_ep2_good_reactionstay", &actor.nameString, kFigurePass);
}

}  // namespace

QorCo cEventEpilogue::coClosingText(QorCoArgscoClosingText& args) {
    // Without a text the wait for the press still takes place. The text is left visible on return:
    // coEp2GoodFirstText hides it, and coEpEx leaves it up for coLastText to fade out and replace.
    if (args.text != nullptr) {
        args.text->setTableText(1, 1, args.key);
        args.text->setTextVisible(true);
    }
    // A fresh press only: a button still held from the talk does not close the text.
    while (!cHudTalkWindow::isAdvanceTriggered(0)) co_await qorNextFrame();
    co_return;
}

QorCo cEventEpilogue::coLastText(QorCoArgscoClosingText& args) {
    // The fade must be complete before the text changes its key and position, or the swap would be
    // seen.
    fadeOutTateFlipped();
    while (isFading()) co_await qorNextFrame();
    if (args.text != nullptr) {
        args.text->setTableText(2, 2, args.key);
        args.text->setTextVisible(true);
        args.text->localMatrix.setTranslation(QorVec3(200.0f, -100.0f, 0.0f));
    }
    // Done while the screen is still covered, so the wipe back in reveals the text without the
    // scene. In coEpEx the camera is already off at this point.
    setCameraVisible(false);
    fadeInYoko();
    while (isFading()) co_await qorNextFrame();
    co_await qorCall<&cEventBase::coWaitProc>(this, 240.0f);
    co_return;
}

// The good ending's scene: what its script creates and each of its steps plays with.
struct cEventEpilogue::Ep2GoodScene {
    QorTSharedPointer<cTextSprite> text;
    QorTSharedPointer<cDemoWork> actor, bonfire, smoke;
    // The player of "Bonfire_End", kept so that the script can wait for the rest of that
    // animation.
    QorObjSeq::QorPlayer::SPtr bonfireEnd;
    // Borrowed, set by makeEp2GoodParty and needed again for every later placement of the figures.
    QorObjParams* former = nullptr;
    QorVec3 point;
};

QorCo cEventEpilogue::coEp2Good(QorTask::QorCoArgs&) {
    // Lives in this coroutine's frame, and the steps only get its address. That holds because each
    // step is awaited here before the next begins.
    Ep2GoodScene scene;
    // Registered before anything is made, so it covers whatever the script has created by then; it
    // captures by reference and reads the pointers as they are when it runs.
    auto cleanup = co_await qorCleanup([&] {
        // The camera has been following a node of the actor's sequence, so it is fixed at the
        // scene point before that actor is removed.
        lockCamera(scenePoint());
        detachActor(scene.smoke);
        detachActor(scene.bonfire);
        detachActor(scene.actor);
        detachText(scene.text);
    });
    scene.point = scenePoint();
    scene.actor = makeEp2GoodParty(scene.point, scene.former);
    scene.bonfire = makeActor("Set54_01.osb", kBonfirePass, scene.point, "Bonfire1");
    scene.text = makeClosingText(*this);

    co_await qorCall<&cEventEpilogue::coEp2GoodAtTheFire>(this, &scene);
    co_await qorCall<&cEventEpilogue::coEp2GoodFirstText>(this, &scene);
    co_await qorCall<&cEventEpilogue::coEp2GoodReaction>(this, &scene);
    co_await qorCall<&cEventEpilogue::coLastText>(this, scene.text.get(), kEp2GoodLast);

    stopEventBGM(30.0f, 0.0f);
    fadeOutYoko();
    while (isFading()) co_await qorNextFrame();
    // Alpha 1 keeps the screen black once the wipe is over, where the opening's alpha 0 leaves it
    // clear.
    setFadeColorNow(QorColor4{0.0f, 0.0f, 0.0f, 1.0f});
    co_return;
}

// Takes the fire down in stages, each changing the scroll sequence, the figures' animation set and
// the bonfire together: "Dark01" with the full fire, "Dark02" with kDark1 and the waning fire,
// "Dark03" with kDark2 and its end. Each playDarkSequence call names the stage before it, so the
// order cannot be changed alone.
QorCo cEventEpilogue::coEp2GoodAtTheFire(QorCoArgscoEp2GoodStep& args) {
    Ep2GoodScene& scene = *args.scene;
    playDarkSequence(nullptr, "Dark01");
    setFadeColorNow(QorColor4{0.0f, 0.0f, 0.0f, 0.0f});
    fadeInYoko();
    while (isFading()) co_await qorNextFrame();
    co_await qorCall<&cEventBase::coWaitProc>(this, 120.0f);

    playEventBGM(kRestMusic, 0.0f);
    co_await qorCallWith<&cEventBase::coOpenTalkWindow>(this, talkOf(kEp2GoodTalk1));
    co_await qorCall<&cEventBase::coWaitProc>(this, 120.0f);

    playDarkSequence("Dark01", "Dark02");
    attachSet(scene.actor.get(), kDark1);
    scene.bonfire->playSeq(hashName("Bonfire1_wane"));
    co_await qorCall<&cEventBase::coWaitProc>(this, 240.0f);

    co_await qorCallWith<&cEventBase::coOpenTalkWindow>(this, talkOf(kEp2GoodTalk2));

    playDarkSequence("Dark02", "Dark03");
    attachSet(scene.actor.get(), kDark2);
    scene.bonfire->playSeq(hashName("Bonfire_End"));
    // Taken right after playSeq, before the next playSeq on the bonfire changes the current
    // player.
    scene.bonfireEnd = scene.bonfire->currentPlayer;
    playCues({{0x2d1b7ad5, 0x8001}});
    {
        // An ended or missing animation has no rest to wait for.
        const QorObjSeq::QorPlayer::SPtr& end = scene.bonfireEnd;
        // Only what is left is waited for: a length of 90 at time 10 gives 80 frames.
        const float rest = end && end->ended == 0 ? end->length - end->time : 0.0f;
        co_await qorCall<&cEventBase::coWaitProc>(this, rest);
    }

    // Started only after the wait, otherwise it would cut "Bonfire_End" short.
    scene.bonfire->playSeq(hashName("Bonfire2"));
    scene.smoke = makeActor("Set54_01.osb", kFigurePass, scene.bonfire->getPosition(), "Smoke");
    co_await qorCall<&cEventBase::coWaitProc>(this, 240.0f);
    co_return;
}

QorCo cEventEpilogue::coEp2GoodFirstText(QorCoArgscoEp2GoodStep& args) {
    Ep2GoodScene& scene = *args.scene;
    // Hides the scene without removing it: the actors stay as they are behind the text and are
    // shown again below.
    setCameraVisible(false);
    stopEventBGM(30.0f, 0.0f);
    co_await qorCall<&cEventBase::coWaitProc>(this, 30.0f);

    co_await qorCall<&cEventEpilogue::coClosingText>(this, scene.text.get(), kEp2GoodClosing);
    scene.text->setTextVisible(false);
    co_await qorCall<&cEventBase::coWaitProc>(this, 30.0f);

    // The wipe is started and given one frame before the camera comes back; the other way round,
    // the scene could appear uncovered for a frame.
    fadeInCenter();
    co_await qorNextFrame();
    setCameraVisible(true);
    while (isFading()) co_await qorNextFrame();
    co_await qorCall<&cEventBase::coWaitProc>(this, 60.0f);
    co_return;
}

// Runs on fixed waits: kReaction starts after 60 frames, a cue follows 16 later, and "Demo03"
// takes over 20 after that, at frame 96. With the 92 and 120 frames that follow, the step lasts
// 308, so changing one wait shifts everything after it.
QorCo cEventEpilogue::coEp2GoodReaction(QorCoArgscoEp2GoodStep& args) {
    Ep2GoodScene& scene = *args.scene;
    cDemoWork& actor = *scene.actor;
    setUpSequence(&actor, "Demo02");
    placeSequenceFigures(actor.seq, scene.point, scene.former);
    attachSet(&actor, kDark1);
    playCues({{0xcd40ef0d, 0x8002}, {0xcd40ef9a, 0x8003}});
    co_await qorCall<&cEventBase::coWaitProc>(this, 60.0f);

    playEventBGM(kReactionMusic, 0.0f);
    attachSet(&actor, kReaction);
    co_await qorCall<&cEventBase::coWaitProc>(this, 16.0f);
    playCues({{0xf360da11, 0x8003}});
    co_await qorCall<&cEventBase::coWaitProc>(this, 20.0f);

    showEp2GoodReaction(actor, scene.point, scene.former);
    co_await qorCall<&cEventBase::coWaitProc>(this, 92.0f);

    attachFigure(actor.seq, "Kessrin", 0, "stay0", &actor.nameString, kFigurePass);
    co_await qorCall<&cEventBase::coWaitProc>(this, 120.0f);
    co_return;
}

QorCo cEventEpilogue::coEpEx(QorTask::QorCoArgs&) {
    QorTSharedPointer<cTextSprite> text;
    // Two actors from the same file: first holds the rest and the talk with "Demo01", second is
    // made now but gets its sequence only after the talk.
    QorTSharedPointer<cDemoWork> first, second, bonfire;
    QorObjSeq::QorPlayer::SPtr secondPlayer;
    auto cleanup = co_await qorCleanup([&] {
        lockCamera(scenePoint());
        detachActor(bonfire);
        detachActor(first);
        detachActor(second);
        detachText(text);
    });
    const QorVec3 point = scenePoint();
    first = makeActor("EpilogueEpEx.osb", kFigurePass, QorVec3(), nullptr);
    second = makeActor("EpilogueEpEx.osb", kFigurePass, QorVec3(), nullptr);
    QorObjParams* former = detachFromParent(*first);
    first->QorObjParams::parent = getCurrentScene();
    first->playSeq(hashName("Demo01"));
    // A fixed camera, unlike the good ending's: 272 + 88 puts it at y 360. It stays there until
    // setUpSequence for second ties it to that actor's camera root.
    lockCamera(point + QorVec3(0.0f, 88.0f, 0.0f));
    placeSequenceFigures(first->seq, point, former);
    setKessrin2pShown(first.get());
    bonfire = makeActor("Set54_01.osb", kBonfirePass, point, "Bonfire1");
    text = makeClosingText(*this);

    setFadeColorNow(QorColor4{0.0f, 0.0f, 0.0f, 0.0f});
    fadeInYoko();
    while (isFading()) co_await qorNextFrame();
    co_await qorCall<&cEventBase::coWaitProc>(this, 120.0f);

    playEventBGM(kRestMusic, 0.0f);
    co_await qorCallWith<&cEventBase::coOpenTalkWindow>(
        this, talkOf(kEpExTalk));

    // Replaces the animation on this one node; the 60 frames let it show before second takes over.
    attachFigure(first->seq, "Palvena", 4, "demo_epex_handup", &first->nameString, kFigurePass);
    co_await qorCall<&cEventBase::coWaitProc>(this, 60.0f);

    secondPlayer = setUpSequence(second.get(), "Demo02");
    // A missing or ended animation has finished.
    while (secondPlayer && secondPlayer->ended == 0 && secondPlayer->time < secondPlayer->length) co_await qorNextFrame();
    co_await qorCall<&cEventBase::coWaitProc>(this, 30.0f);

    // Stays off for the rest of the script, so both texts stand on a dark screen.
    setCameraVisible(false);
    stopEventBGM(30.0f, 0.0f);
    co_await qorCall<&cEventBase::coWaitProc>(this, 30.0f);

    co_await qorCall<&cEventEpilogue::coClosingText>(this, text.get(), kEpExClosing);

    co_await qorCall<&cEventEpilogue::coLastText>(this, text.get(), kEpExLast);

    fadeOutYoko();
    while (isFading()) co_await qorNextFrame();
    setFadeColorNow(QorColor4{0.0f, 0.0f, 0.0f, 1.0f});
    co_return;
}

// The cast turns values above the int32_t range negative, which hasEpilogue refuses like any other
// unknown kind. Nothing here keeps a reference to the new event, so it is up to the caller to hold
// it.
cEpilogueEventLink* cEventEpilogue::cLink::createEpilogueEvent(uint32_t kind) {
    if (!hasEpilogue(static_cast<int32_t>(kind))) return nullptr;
    return new cEventEpilogue(static_cast<int32_t>(kind));
}
