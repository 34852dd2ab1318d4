/*
 * Runs the boss 10 fight as coroutines played in order: entrance, battle, finale, closing. Event
 * and boss take turns through battleState: the event writes a cue, then polls once a frame until
 * the state it waits for appears, so the order of those writes is the script of the fight. Room
 * figures are held by weak reference and made at play start, before createBoss passes them to the
 * boss. In the finale, figures stand in for the hidden players, the first slash to be released
 * picks the chosen one, and the story state picks the ending.
 */
#include "game/event/cEvBoss10.h"

#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/render/QorSScrollEng.h"
#include "game/app/cTaskCamera.h"
#include "game/boss/bs10/Bs10Labels.h"
#include "game/boss/bs10/cBs10.h"
#include "game/boss/bs10/cBs10RoomLinks.h"
#include "game/boss/bs10/cEffBs10.h"
#include "game/boss/common/BossShared.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventManager.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/player/registry/PlayerGameData.h"

namespace EventBoss {

namespace {

// Story values other than these two run the third ending, coLastAttackEx.
constexpr uint32_t kStoryBad = 1;
constexpr uint32_t kStoryGood = 2;
constexpr int32_t kPartyLayer = 4;
constexpr int32_t kSofaLayer = 16;
// Character that player 2 changes into for the finale; player 1 changes into character 0.
constexpr uint32_t kSecondSwordUser = 7;
constexpr int32_t kHudReason = 1;
constexpr int32_t kStandbyFigure = 1;
constexpr int32_t kScaffold = 0;
constexpr float kSwordUserLife = 100.0f;

bool isPresentAndAliveEvBoss10(uint32_t player) {
    return !cWorkLinks::players().isPlayerNotAlive(player);
}

bool twoPlayers() { return cWorkLinks::gameManager().playerCount() >= 2; }

// The room furniture and the boss are both placed from this one label, so moving it moves them
// together.
QorVec3 roomLabel() {
    QorVec3 l;
    getSetLabelPoint(&l, Bs10Label::kAppearLabel.text);
    return l;
}

QorVec3 cameraPositionEvBoss10() {
    QorVec3 c;
    getSceneCameraPosition(&c);
    return c;
}

// An empty reference, or one whose figure is already gone, is skipped. The reference itself is not
// cleared, so callers that need it empty must reset it.
void endWork(QorTWeakPointer<cWork>& ref) {
    if (cWork* w = ref.get()) w->requestEnd();
}

}  // namespace

cEvBoss10::cEvBoss10() : cManager(kSlot) {}

// The end requests go out before the references are cleared, because endWork needs them to find
// the figures. The energy effect is asked separately, since endRoomObjects leaves it alone.
cEvBoss10::~cEvBoss10() {
    endRoomObjects();
    if (EffBs10::cEffBs10* shell = energy.get()) shell->requestEnd();
    for (auto& f : party) f = nullptr;
    for (auto& f : swordUsers) f = nullptr;
    for (auto& f : scaffolds) f = nullptr;
    exorcist = nullptr;
    standby = nullptr;
    sofa = nullptr;
    energy = nullptr;
}

cManager* createEvBoss10() { return new cEvBoss10(); }

// Without a scroll engine or a current scroll the request is simply dropped, so the script runs on
// without the map animation.
void cEvBoss10::playMapSequence(const char* name) {
    QorSScrollEng* scrolls = QorSScrollEng::instance();
    if (QorScroll* scroll = scrolls != nullptr ? scrolls->getScroll() : nullptr) scroll->playSequence(hashName(name));
}

void cEvBoss10::endRoomObjects() {
    for (auto& f : party) endWork(f);
    for (auto& f : swordUsers) endWork(f);
    for (auto& f : scaffolds) endWork(f);
    endWork(exorcist);
    endWork(standby);
    if (EffBs10::cEffBs10Sofa* s = sofa.get()) s->requestEnd();
}

// Offsets are taken from the label. With the label at (500, 300) the exorcist is placed at (500,
// 244), the sofa at (500, 252) and the scaffolds at (668, 212) and (332, 212).
void cEvBoss10::setupRoom() {
    Bs10::cBs10RoomLinks& links = Bs10::roomLinks();
    const QorVec3 l = roomLabel();
    // A restart builds the room afresh: whatever stood from the last play goes.
    endWork(standby);
    endWork(exorcist);
    for (auto& f : scaffolds) endWork(f);
    if (EffBs10::cEffBs10Sofa* s = sofa.get()) s->requestEnd();
    // The assignments from here on overwrite the old references, which is why the old figures had
    // to be asked to end first; afterwards nothing here could reach them.
    standby = links.createRoomGimmick(l, kStandbyFigure);
    exorcist = links.createAlly(QorVec3(l.x, l.y - 56.0f, 0.0f));
    // Emptied before the layer test, so that without the sofa's layer createBoss passes null and
    // not the sofa of the last play.
    sofa = nullptr;
    if (BossShared::hasSceneLayer(kSofaLayer)) {
        EffBs10::cEffBs10Sofa::SPtr made(new EffBs10::cEffBs10Sofa(QorVec3(l.x, l.y - 48.0f, 0.0f)));
        made->layerIndex = kSofaLayer;
        QorWorkBase::addToSceneLayer(made.get(), kSofaLayer, nullptr);
        sofa = made.get();
    }
    // The order matters: createBoss hands the boss index 0, the right scaffold, ahead of index 1,
    // the left one.
    scaffolds[0] = links.createRoomGimmick(QorVec3(l.x + 168.0f, l.y - 88.0f, 0.0f), kScaffold);
    scaffolds[1] = links.createRoomGimmick(QorVec3(l.x - 168.0f, l.y - 88.0f, 0.0f), kScaffold);
}

void cEvBoss10::onPlayStart() {
    setupRoom();
    playMapSequence(Bs10Label::kMapChangeClean.text);
}

// A restart takes the same path as a first start, which works because setupRoom ends the earlier
// figures before making new ones.
void cEvBoss10::onPlayRestart() { onPlayStart(); }

void cEvBoss10::onPlayEnd() { Bs10::stopBs10StageAnimations(); }

void cEvBoss10::collectOSBList(std::vector<QorKEMString>& names) {
    names.emplace_back(Bs10::cBs10Body::kOsbName);
    names.emplace_back(EffBs10::kOsbName);
    names.emplace_back(EffBs10::cEffBs10ScreenEff::kFlashBackOsb);
}

// Relies on setupRoom having run, since the boss is given the figures made there. A figure that
// does not exist is passed as null.
void cEvBoss10::createBoss() {
    // A boss outside a scene would never step: without the layer there is no boss.
    if (!BossShared::hasSceneLayer(kBossLayer)) return;
    Bs10::cBs10Body::SPtr made(new Bs10::cBs10Body(roomLabel()));
    made->layerIndex = kBossLayer;
    QorWorkBase::addToSceneLayer(made.get(), kBossLayer, nullptr);
    boss = made;
    made->setRoomObjects(exorcist.get(), sofa.get(), scaffolds[0].get(), scaffolds[1].get());
}

// isEnd is read again before each phase, so a request to end skips the phases still to come but
// does not by itself cut short the one that is running.
QorCo cEvBoss10::coActionBossEvent(QorCoArgs& args) {
    if (args.isEnd == 0) co_await qorCall<&cManager::coAppear>(this);
    if (args.isEnd == 0) co_await qorCall<&cManager::coBattle>(this);
    if (args.isEnd == 0) co_await qorCall<&cManager::coLastAttack>(this);
    if (args.isEnd == 0) co_await qorCall<&cManager::coDeadDemo>(this);
    co_return;
}

QorCo cEvBoss10::coAppear(QorCoArgs&) {
    // Registered before demo mode is switched on, so that demo mode is lifted however this
    // coroutine is left.
    auto cleanup = co_await qorCleanup([] { setDemoMode(false); });
    gPlayerInputBlock |= kGameFlowDemo;
    playBgmByIndex(kEntranceMusic);
    setDemoMode(true);
    if (cTaskCamera* camera = getCurrentSceneCamera()) camera->clearFixedPoint();
    co_await qorCall<&cManager::coWaitPlStay>(this);
    co_await qorCall<&cEvBoss10::coMovePl>(this);
    pushPlayersDemoCommand(makeDemoCommand(kDemoPlayLabel, hashName("demo_stand_back")), kAllPlayers, false);
    co_await qorCall<&cEventBase::coWaitProc>(this, 30.0f);
    co_await qorCall<&cEventBase::coWaitDemoCommandPlayer>(this);
    // The stand-by figure is asked to end just before the boss is cued, so that it gives up its
    // place to the real one.
    endWork(standby);
    // Two exchanges with the boss: the appear cue is answered by kStateGlassOpen, then the catch
    // cue by kStateAppeared. The gauge opens only after the second answer.
    battleState = kStateAppear;
    while (battleState != kStateGlassOpen) co_await qorNextFrame();
    battleState = kStateCatchAlly;
    while (battleState != kStateAppeared) co_await qorNextFrame();
    co_await qorCall<&cManager::coOpenBossGauge>(this);
    pushPlayersDemoCommand(makeDemoCommand(kDemoStand), kAllPlayers, false);
    gPlayerInputBlock &= ~kGameFlowDemo;
    co_return;
}

// The requests are posted to both players first and share one wait, so two players walk side by
// side in 82 frames instead of one after the other in 164. The wait uses the same constant as the
// request and must stay equal to it.
QorCo cEvBoss10::coMovePl(QorCoArgs&) {
    for (uint32_t player = 0; player < 2; ++player) {
        if (!isPresentAndAliveEvBoss10(player)) continue;
        if (cPlWork* body = getEventPlayerBody(player)) body->postRequest(-1.0f, kWalkFrames);
    }
    co_await qorCall<&cEventBase::coWaitProc>(this, kWalkFrames);
    co_return;
}

// started reads false while the battle runs and turns true when the coroutine is left, also when
// it is cut short, because the cleanup sets it.
QorCo cEvBoss10::coBattle(QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] { started = true; });
    started = false;
    playBgmByIndex(kBattleMusic);
    battleState = kStateBattle;
    while (battleState != kStateBattleOver) co_await qorNextFrame();
    co_return;
}

bool cEvBoss10::arePlayersReady() {
    const QorVec3 camera = cameraPositionEvBoss10();
    const auto grounded = [](uint32_t player) {
        const cPlWork* body = getEventPlayerBody(player);
        return body != nullptr && body->isOnGround();
    };
    // A lone player is tested on x only, with both edges excluded. With the camera at x 1000, 865
    // is ready, while 864 and 1136 are not.
    if (!twoPlayers()) {
        const cPlWork* body = getEventPlayerBody(0);
        if (body == nullptr || !grounded(0)) return false;
        const float x = body->getPosition().x;
        return x > camera.x - kReadyX && x < camera.x + kReadyX;
    }
    // A fallen partner cannot stand anywhere: only the living are asked to be on the ground.
    uint32_t alive = 0, inside = 0;
    // One living player in the air makes the whole answer false at once. A living player who gets
    // past that test has a body, because grounded refuses a null one, so the position can be read
    // without another check.
    for (uint32_t player = 0; player < 2; ++player) {
        if (cWorkLinks::players().isPlayerNotAlive(player)) continue;
        ++alive;
        if (!grounded(player)) return false;
        const QorVec3 p = getEventPlayerBody(player)->getPosition();
        // Here the lower edges count and the upper ones do not: with the camera at x 1000, 864 is
        // inside and 1136 is outside. Height is tested as well, unlike for a lone player.
        if (p.x >= camera.x - kReadyX && p.x < camera.x + kReadyX && p.y >= camera.y - kReadyY && p.y < camera.y + kReadyY)
            ++inside;
    }
    // With one partner fallen, 1 inside out of 1 alive is enough. With nobody alive 0 >= 0 holds,
    // so the finale does not wait forever.
    return inside >= alive;
}

// Cues the first count members, so the slot order decides who acts: 2 cues party[0] and party[1].
// The second bound keeps a larger count inside the array, and empty slots are skipped.
void cEvBoss10::cueParty(uint32_t count) {
    for (uint32_t i = 0; i < count && i < 3; ++i)
        if (cWork* f = party[i].get()) Bs10::roomLinks().setPartyCue(*f, true);
}

// Does nothing when there is no second figure, as in a one-player fight, so the endings call it
// without asking how many play.
void cEvBoss10::startOtherAction(int32_t kind) {
    if (cWork* other = otherFigure()) Bs10::roomLinks().startSwordUserAction(*other, kind);
}

QorCo cEvBoss10::coLastAttack(QorCoArgs&) {
    // Read once, so that the whole finale works with the same number of players.
    const bool two = twoPlayers();
    while (!arePlayersReady()) co_await qorNextFrame();

    if (Event::cManager* manager = Event::cManager::getInstance()) manager->setHudVisible(kHudReason, false);
    if (two) {
        // A fallen partner's body is brought to the living one, so that both sword users start together.
        for (uint32_t player = 0; player < 2; ++player) {
            const uint32_t partner = 1 - player;
            cPlWork* fallen = getEventPlayerBody(player);
            const cPlWork* living = getEventPlayerBody(partner);
            const cPlayerLinks& players = cWorkLinks::players();
            // Moves a body only when exactly one of the two is down; with both alive or both
            // fallen the positions stay as they are.
            if (fallen != nullptr && living != nullptr && players.isPlayerNotAlive(player) &&
                !players.isPlayerNotAlive(partner))
                fallen->setPosition(living->getPosition());
        }
    }
    // Life is given to characters 0 and 7, the same two that the change commands below select,
    // before the change takes place.
    setCurrentCharacterLife(0, kSwordUserLife);
    if (two) setCurrentCharacterLife(kSecondSwordUser, kSwordUserLife);
    applyPlayersCharacter();
    setDemoMode(true);
    pushPlayersDemoCommand(makeDemoCommand(kDemoLeaveHyoutan, 0), kAllPlayers, true);
    co_await qorCall<&cEventBase::coWaitDemoCommandPlayer>(this);
    co_await qorCall<&cEventBase::coWaitProc>(this, 30.0f);

    // The player argument is a bit mask here: 1 addresses player 1 and 2 addresses player 2, so
    // each gets a different character.
    pushPlayersDemoCommand(makeDemoCommand(kDemoChangeCharacter, 0), 1u, false);
    if (two) pushPlayersDemoCommand(makeDemoCommand(kDemoChangeCharacter, kSecondSwordUser), 2u, false);
    // The bodies are hidden, not removed: makeSwordUser still reads position and facing from them.
    setPlayersVisible(false);
    const auto makeSwordUser = [](uint32_t player) -> cWork* {
        const cPlWork* body = getEventPlayerBody(player);
        if (body == nullptr) return nullptr;
        return Bs10::roomLinks().createSwordUser(static_cast<int32_t>(player), body->getPosition(), body->movement().directionFlags);
    };
    if (two) swordUsers[1] = makeSwordUser(1);
    swordUsers[0] = makeSwordUser(0);

    // Only the figures that exist are waited for: one that could not be made, or has ended,
    // never stands by.
    const auto busyOf = [](cWork& f) { return Bs10::roomLinks().swordUserBusy(f); };
    for (;;) {
        bool waiting = false;
        for (auto& ref : swordUsers)
            if (cWork* f = ref.get(); f != nullptr && busyOf(*f) != 0) waiting = true;
        if (!waiting) break;
        co_await qorNextFrame();
    }
    battleState = kStateLastAttack;
    while (battleState != kStateReadyForParty) co_await qorNextFrame();

    // The party enters at player 1's figure, else at player 2's, else at the camera, so there is a
    // usable point even when both figures are gone.
    cWork* first = swordUsers[0].get() != nullptr ? swordUsers[0].get() : swordUsers[1].get();
    const QorVec3 partyAt = first != nullptr ? first->getPosition() : cameraPositionEvBoss10();
    // Starts as nulls, so a member that createParty does not fill becomes an empty reference that
    // later cues pass over.
    cWork* made[3] = {nullptr, nullptr, nullptr};
    Bs10::roomLinks().createParty(getCurrentEpisode(), partyAt, made);
    for (int i = 0; i < 3; ++i) party[i] = made[i];
    const QorVec3 camera = cameraPositionEvBoss10();
    energy = EffBs10::cEffBs10::create(QorVec3(camera.x, camera.y + kScreenRangeY, camera.z));
    for (auto& ref : swordUsers)
        if (cWork* f = ref.get()) Bs10::roomLinks().startSwordUserSlash(*f);
    // Demo mode is off only while the slashes are charged and released; it returns as soon as the
    // choice is made.
    setDemoMode(false);

    // The first released slash is chosen, player 1's figure asked first; with no figure left
    // there is nothing to wait for.
    for (;;) {
        bool any = false;
        // The loop condition stops the search at the first hit, so when both release in the same
        // frame index 0 wins. If only figure 1 reads 3, chosenIndex becomes 1 and otherIndex 0.
        for (uint8_t i = 0; i < 2 && chosenIndex == kNone; ++i) {
            cWork* f = swordUsers[i].get();
            if (f == nullptr) continue;
            any = true;
            if (busyOf(*f) == 3) {
                chosenIndex = i;
                otherIndex = static_cast<uint8_t>(1 - i);
                Bs10::roomLinks().setSwordUserChosen(*f, true);
            }
        }
        if (chosenIndex != kNone || !any) break;
        co_await qorNextFrame();
    }
    setDemoMode(true);

    const uint32_t story = getStoryState();
    if (story == kStoryGood) {
        co_await qorCall<&cEvBoss10::coLastAttackGood>(this);
    } else if (story == kStoryBad) {
        if (cWork* f = chosenFigure())
            if (QorObjSeq* seq = f->getObjSeq(0)) seq->setRenderPass(28);
        co_await qorCall<&cEvBoss10::coLastAttackBad>(this);
    } else {
        co_await qorCall<&cEvBoss10::coLastAttackEx>(this);
    }
    co_return;
}

QorCo cEvBoss10::coLastAttackGood(QorCoArgs&) {
    if (EffBs10::cEffBs10* shell = energy.get()) shell->shotRequest = EffBs10::cEffBs10::kShotCancel;
    battleState = kStateFinaleCue;
    startOtherAction(0);
    cueParty(2);
    playMapSequence("bs10finish_EP02");
    while (battleState != kStateFinaleClosing) co_await qorNextFrame();
    playMapSequence("bs10finishEnd_EP02");
    // party[0] acts as the gunner and party[1] as the dog in this ending. The target is set before
    // the cue, and without a gunner or an exorcist both are skipped.
    if (cWork* gunner = party[0].get(); gunner != nullptr && exorcist.get() != nullptr) {
        Bs10::roomLinks().setGunnerTarget(*gunner, exorcist.get());
        cueParty(1);
    }
    co_await qorCall<&cEventBase::coWaitProc>(this, 30.0f);
    startOtherAction(1);
    if (cWork* dog = party[1].get()) Bs10::roomLinks().setPartyCue(*dog, true);
    // The gunner clears its cue as it takes it, then its catch leaves a fresh one standing.
    while (cWork* gunner = party[0].get()) {
        // The loop also ends when the gunner itself is gone, since the reference then yields null.
        if (Bs10::roomLinks().isPartyCued(*gunner)) break;
        co_await qorNextFrame();
    }
    while (battleState != kStateDead) co_await qorNextFrame();
    co_return;
}

QorCo cEvBoss10::coLastAttackBad(QorCoArgs&) {
    QorTWeakPointer<EffBs10::cEffBs10ScreenEff> fade(EffBs10::cEffBs10ScreenEff::create(0, cameraPositionEvBoss10()));
    if (EffBs10::cEffBs10* shell = energy.get()) shell->loopSoundMuted = 1;
    // A vanished effect counts as finished, so the waits below cannot hang on one that has ended
    // or was not made.
    const auto playing = [](const QorTWeakPointer<EffBs10::cEffBs10ScreenEff>& e) { return e && e.get()->isPlaying(); };
    while (playing(fade)) co_await qorNextFrame();
    startOtherAction(0);
    QorTWeakPointer<EffBs10::cEffBs10ScreenEff> flash(EffBs10::cEffBs10ScreenEff::create(1, cameraPositionEvBoss10()));
    while (playing(flash)) co_await qorNextFrame();
    if (EffBs10::cEffBs10ScreenEff* e = fade.get()) e->startEnd();
    if (EffBs10::cEffBs10ScreenEff* e = flash.get()) e->startEnd();
    // The fade had already stopped playing before startEnd, so polling in the same frame could
    // pass at once; the frame between lets its ending begin.
    co_await qorNextFrame();
    while (playing(fade)) co_await qorNextFrame();
    if (EffBs10::cEffBs10* shell = energy.get()) shell->loopSoundMuted = 0;
    // This ending takes the chosen mark back from the figure before the boss gets its finale cue.
    if (cWork* f = chosenFigure()) Bs10::roomLinks().setSwordUserChosen(*f, false);
    battleState = kStateFinaleCue;
    playMapSequence("bs10finish_EP02");
    co_await qorCall<&cEventBase::coWaitProc>(this, 30.0f);
    playMapSequence("bs10finishEnd_EP02");
    cueParty(2);
    while (battleState != kStateFinaleClosing) co_await qorNextFrame();
    // Here the shot is fired, while the other two endings cancel it at their start. It waits for
    // the closing state, and the same two members are then cued a second time.
    if (EffBs10::cEffBs10* shell = energy.get()) shell->shotRequest = EffBs10::cEffBs10::kShotFire;
    cueParty(2);
    while (battleState != kStateDead) co_await qorNextFrame();
    co_return;
}

QorCo cEvBoss10::coLastAttackEx(QorCoArgs&) {
    if (EffBs10::cEffBs10* shell = energy.get()) shell->shotRequest = EffBs10::cEffBs10::kShotCancel;
    startOtherAction(0);
    battleState = kStateFinaleCue;
    playMapSequence("bs10finish_EP03");
    while (battleState != kStateFinaleClosing) co_await qorNextFrame();
    playMapSequence("bs10finishEnd_EP03");
    cueParty(3);
    co_await qorCall<&cEventBase::coWaitProc>(this, 120.0f);
    // The target must be set before the action starts. The other figure's follow-up hangs on the
    // same condition, so it stays still when the chosen one or the exorcist is missing.
    if (cWork* f = chosenFigure(); f != nullptr && exorcist.get() != nullptr) {
        Bs10::roomLinks().setSwordUserTarget(*f, exorcist.get());
        Bs10::roomLinks().startSwordUserAction(*f, 2);
        startOtherAction(1);
    }
    while (battleState != kStateDead) co_await qorNextFrame();
    co_await qorCall<&cEventBase::coWaitProc>(this, 120.0f);
    co_return;
}

QorCo cEvBoss10::coDeadDemo(QorCoArgs&) {
    // The fight is won once the finale is over, the gauge's closing cut short or not.
    auto cleanup = co_await qorCleanup([this] {
        // Clears the boss-down bit alone and leaves the other play flags as they are.
        if (uint32_t* flags = cWorkLinks::gameManager().playFlags()) *flags &= ~kPlayFlagBossDown;
        concluded = true;
    });
    co_await qorCall<&cManager::coCloseBossGauge>(this);
    co_return;
}

}  // namespace EventBoss
