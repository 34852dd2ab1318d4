/*
 * Scripts the boss 11 fight from the walk into the room to the final fade to black. Event and boss
 * cue each other through battleState, which is polled once a frame. The last attack swaps the
 * players for a party of ally figures and runs five steps in a fixed order: gather, auras, charge,
 * rush, fade. The allies array filled in the first step is shared by the later ones, which reach
 * members through ally() so that absent ones drop out of the scene.
 */
#include "game/event/cEvBoss11.h"

#include "engine/core/QorHashName.h"
#include "game/app/SceneFunctions.h"
#include "game/app/cScene.h"
#include "game/app/sApplication.h"
#include "game/boss/bs11/cBs11.h"
#include "game/boss/common/BossShared.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventManager.h"
#include "game/event/effects/cEff_MagicalPower_Aura.h"
#include "game/event/effects/cEff_ScreenFade.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/work/cHitWork.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/player/registry/PlayerGameData.h"

namespace EventBoss {

namespace {

constexpr uint32_t kJoinedFlagBase = 64;
constexpr float kPartyJumpHeight = 32.0f;
constexpr float kPartyJumpFrames = 40.0f;
constexpr float kLineSpacing = 32.0f;
constexpr float kAuraRise = 64.0f;
constexpr float kAuraFrames = 60.0f;
constexpr float kMusicFade = 30.0f;
constexpr float kSlowMotionRate = 0.1f;
constexpr float kSlowMotionFrames = 60.0f;
constexpr float kGreyStep = 30.0f;
// Indices into the fade colours: coLastAttackFade steps through them from white at 0 to black at
// 4, so the ones between are its greys.
constexpr int32_t kWhite = 0;
constexpr int32_t kBlack = 4;

// The supporting members, who hand their power over.
constexpr uint32_t kSupporters[] = {kCharWhipUser, kCharAlchemist, kCharBatUser, kCharExorcist, kCharGunner,
                                    kCharMechDog};
constexpr uint32_t kSwordUsers[] = {kCharSwordUser, kCharSwordUser2};

struct Labels {
    uint32_t standBack = hashName("demo_stand_back");
    uint32_t jumpSlash = hashName("demo_Bs11_jumpslash");
};
// The table is built on the first call, so the names are hashed once and not in each frame of the
// loop that compares them.
const Labels& labels() {
    static const Labels table;
    return table;
}

bool twoPlayersEvBoss11() { return cWorkLinks::gameManager().playerCount() > 1; }

QorVec3 playerPosition(uint32_t player) {
    QorVec3 at;
    return cWorkLinks::players().playerPosition(at, player);
}

QorVec3 centreOf(cHitWork& work) {
    QorVec3 at;
    return work.getCenter(at);
}

void stopMusic() {
    if (sApplication* application = sApplication::instance()) application->stopBGM(kMusicFade);
}

// Without an application the answer is false, as if the music had already stopped.
bool isMusicPlaying() {
    const sApplication* application = sApplication::instance();
    return application != nullptr && application->isBGMPlaying();
}

FinalEffects::cEff_ScreenFade* flash(int32_t kind, int32_t colour, int32_t pass, float in, float out) {
    FinalEffects::ScreenFadeParams p;
    p.kind = kind;
    p.colourIndex = colour;
    p.renderPass = pass;
    p.fadeIn = in;
    p.fadeOut = out;
    return FinalEffects::cEff_ScreenFade::create(p);
}

}  // namespace

cEvBoss11::cEvBoss11() : cEvBossFinal(kSlot) {}

cEvBoss11::~cEvBoss11() {
    for (auto& member : allies) member = nullptr;
}

cManager* createEvBoss11() { return new cEvBoss11(); }

// The one gate to the party: an index out of range, an empty slot and a member already asked to
// end all come back as null. A member on its way out therefore counts as absent before it is
// really gone.
cHitWork* cEvBoss11::ally(uint32_t character) const {
    cHitWork* member = character < kPartyCharacterCount ? allies[character].get() : nullptr;
    return member != nullptr && member->endRequested == 0 ? member : nullptr;
}

// Absent members do not hold the answer back, and an empty party counts as idle, so the waits
// built on this cannot hang on someone who never joined.
bool cEvBoss11::areAlliesIdle() {
    cFinalBattleAllyLinks& party = finalBattleAllyLinks();
    for (uint32_t character = 0; character < kPartyCharacterCount; ++character) {
        if (cHitWork* member = ally(character); member != nullptr && !party.isIdle(*member)) return false;
    }
    return true;
}

void cEvBoss11::onPlayStart() {
    createBossStandEffect(QorVec3(kBossX, kBossY, 0.0f));
    releaseActor(0);
    addCameraLimit(kStartLimit, 0);
}

// The stand effect is made once in onPlayStart and merely hidden by createBoss, so a restart shows
// it again instead of creating a second one.
void cEvBoss11::onPlayRestart() {
    setBossStandEffectVisible(true);
    releaseActor(0);
    addCameraLimit(kStartLimit, 0);
}

void cEvBoss11::collectOSBList(std::vector<QorKEMString>& names) {
    names.emplace_back("Bs_21_1.osb");
    names.emplace_back("bs21_ef.osb");
    names.emplace_back("Bs_21_2.osb");
}

void cEvBoss11::createBoss() {
    // The boss is made at the same point as the stand effect, which has to disappear first or both
    // would be seen in one place.
    setBossStandEffectVisible(false);
    // A boss outside a scene would never step: without the layer there is no boss.
    if (!BossShared::hasSceneLayer(kBossLayer)) return;
    cBs11_Base::cCreateParam param;
    param.position = QorVec3(kBossX, kBossY, 0.0f);
    cBs11::SPtr made(new cBs11(param));
    // The boss is set up and given its layer index before it joins the scene layer.
    made->setupBoss();
    made->layerIndex = kBossLayer;
    QorWorkBase::addToSceneLayer(made.get(), kBossLayer, nullptr);
    boss = made;
}

QorCo cEvBoss11::coAppear(QorCoArgs&) {
    // Registered first, so that demo mode is lifted however the entrance ends.
    auto cleanup = co_await qorCleanup([] { setDemoMode(false); });
    setDemoMode(true);
    playBgmByIndex(kEntranceMusic);
    co_await qorCall<&cEventBase::coWalkPlayer>(this, kWalkTargetX, 0u);
    // Started beside this coroutine and not awaited: the stairs break while the players step back
    // and the camera moves.
    startCoWith<&cEvBossFinal::coScrollStairsBreak>(
        QorTSharedPointer<QorCoArgscoScrollStairsBreak>(new QorCoArgscoScrollStairsBreak(kStairsColumn, kStairsRow, 1)),
        kStairsGroup);
    pushPlayersDemoCommand(makeDemoCommand(kDemoPlayLabel, labels().standBack), kAllPlayers, false);
    co_await qorCall<&cEventBase::coWaitDemoCommandPlayer>(this);
    co_await qorCall<&cEvBossFinal::coMoveCamera>(this, QorVec3(kBossX, kCameraTargetY, 0.0f), kCameraRamp,
                                                  kCameraSpeed, kCameraRamp);
    // Added only after the camera move has finished, so the battle limit does not apply while the
    // camera is still travelling.
    addCameraLimit(kBattleLimit, 0);
    battleState = kStateAppear;
    while (battleState != kStateHeadsOut) co_await qorNextFrame();
    stopMusic();
    // The same cue is written twice on purpose of the script: the first runs up to kStateHeadsOut,
    // where the music stops, and the second carries the boss on to kStateAppeared.
    battleState = kStateAppear;
    while (battleState != kStateAppeared) co_await qorNextFrame();
    co_await qorCall<&cEventBase::coStayActionPlayer>(this, true);
    co_await qorCall<&cManager::coOpenBossGauge>(this);
    co_return;
}

// started is false for the length of the battle and becomes true when the coroutine is left, also
// when it is cut short.
QorCo cEvBoss11::coBattle(QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] { started = true; });
    started = false;
    playBgmByIndex(kBattleMusic);
    battleState = kStateBattle;
    while (battleState != kStateBattleOver) co_await qorNextFrame();
    co_return;
}

QorCo cEvBoss11::coLastAttack(QorCoArgs&) {
    if (Event::cManager* manager = Event::cManager::getInstance()) manager->setHudVisible(kHudReason, false);
    Event::closeBossGauge();
    // The call goes through the base's virtual method. Its last step, coLastAttackFade, writes
    // kStateDead, which is the state the loop below waits for.
    co_await qorCall<&cManager::coLastAttackDefault>(this);
    while (battleState != kStateDead) co_await qorNextFrame();
    co_return;
}

// Supporters come only if their game flag is set, for example flag 67 for kCharBatUser; the sword
// users need no flag. All start at player 1's position except the second sword user, who starts at
// player 2's.
void cEvBoss11::createParty(bool two) {
    const struct {
        uint32_t flag;
        uint32_t character;
    } joined[] = {{65, kCharWhipUser}, {66, kCharAlchemist}, {67, kCharBatUser},
                  {68, kCharExorcist}, {69, kCharGunner},    {70, kCharMechDog}};
    const QorVec3 first = playerPosition(0);
    for (const auto& j : joined) {
        if (isGameDataFlagSet(j.flag)) allies[j.character] = finalBattleAllyLinks().create(j.character, first);
    }
    if (two) allies[kCharSwordUser2] = finalBattleAllyLinks().create(kCharSwordUser2, playerPosition(1));
    allies[kCharSwordUser] = finalBattleAllyLinks().create(kCharSwordUser, first);
}

// With the camera at x 500 the left side lands at 468, 436 and 404. On the right, the second sword
// user takes 532, the exorcist 564, the gunner 596 and the alchemist 628; without a second sword
// user those three move in to 532, 564 and 596.
void cEvBoss11::lineUpParty() {
    QorVec3 camera;
    getSceneCameraPosition(&camera);
    const float cx = camera.x;
    // Jumps are only queued here, so the caller has to wait until the allies are idle. They share
    // one height and one length of 40 frames, and the landing sound is asked for a single member.
    const auto jump = [this](uint32_t character, float x, bool landingSound = false) {
        cHitWork* member = ally(character);
        if (member == nullptr) return;
        AllyJump j;
        j.height = kPartyJumpHeight;
        j.targetX = x;
        j.frames = kPartyJumpFrames;
        j.landingSound = landingSound;
        finalBattleAllyLinks().queueJump(*member, j);
    };
    // The right side closes up from the sword user outwards; an absent member keeps its place.
    float r = cx + kLineSpacing;
    if (ally(kCharSwordUser2) != nullptr) {
        jump(kCharSwordUser2, r);
        r += kLineSpacing;
    }
    jump(kCharExorcist, r);
    r += kLineSpacing;
    jump(kCharGunner, r);
    jump(kCharAlchemist, r + kLineSpacing);
    jump(kCharSwordUser, cx, true);
    jump(kCharWhipUser, cx - kLineSpacing);
    jump(kCharBatUser, cx - 2.0f * kLineSpacing);
    jump(kCharMechDog, cx - 3.0f * kLineSpacing);
}

// An absent member is not done, the opposite of isAllyIdleOrGone. This keeps a missing second
// sword user from ending the charge of the first.
bool cEvBoss11::isSwordUserDone(uint32_t character) const {
    cHitWork* member = ally(character);
    cFinalBattleAllyLinks& party = finalBattleAllyLinks();
    return member != nullptr && (party.isIdle(*member) || party.actionNumber(*member) == kActionFullCharge);
}

// The order is fixed: the first step creates the figures that the others command, and the last one
// writes kStateDead, which releases coLastAttack.
QorCo cEvBoss11::coLastAttackDefault(QorCoArgs&) {
    co_await qorCall<&cEvBoss11::coLastAttackGather>(this);
    co_await qorCall<&cEvBoss11::coLastAttackAuras>(this);
    co_await qorCall<&cEvBoss11::coLastAttackCharge>(this);
    co_await qorCall<&cEvBoss11::coLastAttackRush>(this);
    co_await qorCall<&cEvBoss11::coLastAttackFade>(this);
    co_return;
}

QorCo cEvBoss11::coLastAttackGather(QorCoArgs&) {
    while (battleState != kStateLastAttack) co_await qorNextFrame();

    const bool two = twoPlayersEvBoss11();
    setCurrentCharacterLife(kCharSwordUser, kSwordUserLife);
    if (two) setCurrentCharacterLife(kCharSwordUser2, kSwordUserLife);
    applyPlayersCharacter();
    setDemoMode(true);
    pushPlayersDemoCommand(makeDemoCommand(kDemoChangeCharacter, kCharSwordUser), 1u, false);
    if (two) pushPlayersDemoCommand(makeDemoCommand(kDemoChangeCharacter, kCharSwordUser2), 2u, false);
    // The character change has to finish before the players are hidden and the figures are placed
    // at their positions.
    co_await qorCall<&cEventBase::coWaitDemoCommandPlayer>(this);

    setPlayersVisible(false);
    createParty(two);
    lineUpParty();
    while (!areAlliesIdle()) co_await qorNextFrame();
    co_await qorCall<&cEventBase::coWaitProc>(this, 10.0f);

    // The three members left of the centre face right and the others, the first sword user
    // included, face left. This waits until the jumps have ended, and it overwrites the whole flag
    // word.
    for (uint32_t character = 0; character < kPartyCharacterCount; ++character) {
        const bool facesRight =
            character == kCharWhipUser || character == kCharBatUser || character == kCharMechDog;
        if (cHitWork* member = ally(character)) member->movement().directionFlags = facesRight ? 0u : 1u;
    }
    co_await qorCall<&cEventBase::coWaitProc>(this, 20.0f);
    co_return;
}

QorCo cEvBoss11::coLastAttackAuras(QorCoArgs&) {
    // The pose must be finished before the auras start, hence the wait for the whole party below.
    for (uint32_t character : kSupporters) {
        if (cHitWork* member = ally(character))
            finalBattleAllyLinks().queueOrder(*member, AllyOrder::kHandOverPose, nullptr);
    }
    while (!areAlliesIdle()) co_await qorNextFrame();
    co_await qorCall<&cEventBase::coWaitProc>(this, 20.0f);

    for (uint32_t character : kSupporters) {
        if (cHitWork* member = ally(character)) finalBattleAllyLinks().startAura(*member, 0);
    }
    if (cHitWork* lead = ally(kCharSwordUser)) finalBattleAllyLinks().playCues(*lead, AllyCueSet::kSet4A);
    co_await qorCall<&cEventBase::coWaitProc>(this, kAuraFrames);

    // The auras rise over their members, then fly to the first sword user.
    for (uint32_t character : kSupporters) {
        cHitWork* member = ally(character);
        // A member can be absent or have no aura; either way the move is skipped.
        if (FinalEffects::cEff_MagicalPower_Aura* aura = member != nullptr ? getAllyAura(*member) : nullptr)
            aura->requestMove(centreOf(*member) + QorVec3(0.0f, kAuraRise, 0.0f), kAuraFrames);
    }
    if (cHitWork* lead = ally(kCharSwordUser)) finalBattleAllyLinks().playCues(*lead, AllyCueSet::kSet4B);
    co_await qorCall<&cEventBase::coWaitProc>(this, kAuraFrames);
    co_await qorCall<&cEventBase::coWaitProc>(this, 20.0f);
    // The goal is read once, so all auras fly to the same point. Without the first sword user
    // there is no goal and they stay above their members.
    if (cHitWork* lead = ally(kCharSwordUser)) {
        const QorVec3 to = centreOf(*lead);
        for (uint32_t character : kSupporters) {
            cHitWork* member = ally(character);
            if (FinalEffects::cEff_MagicalPower_Aura* aura = member != nullptr ? getAllyAura(*member) : nullptr)
                aura->requestMove(to, kAuraFrames);
        }
    }
    co_await qorCall<&cEventBase::coWaitProc>(this, kAuraFrames);

    if (cHitWork* lead = ally(kCharSwordUser)) finalBattleAllyLinks().playCues(*lead, AllyCueSet::kSet2A);
    // Auras are stopped for the whole party before the sword users get their own kind, so that the
    // new one is not stopped along with the old.
    for (uint32_t character = 0; character < kPartyCharacterCount; ++character) {
        if (cHitWork* member = ally(character)) finalBattleAllyLinks().stopAura(*member);
    }
    for (uint32_t character : kSwordUsers) {
        if (cHitWork* member = ally(character)) finalBattleAllyLinks().startAura(*member, 1);
    }
    co_await qorCall<&cEventBase::coWaitProc>(this, 20.0f);
    co_return;
}

QorCo cEvBoss11::coLastAttackCharge(QorCoArgs&) {
    // The players charge and release their sword users' slashes.
    setDemoMode(false);
    for (uint32_t character : kSwordUsers) {
        if (cHitWork* member = ally(character))
            finalBattleAllyLinks().queueOrder(*member, AllyOrder::kBs11ChargeSlash, nullptr);
    }
    // A missing first sword user has nothing to charge.
    const auto firstDone = [this] { return ally(kCharSwordUser) == nullptr || isSwordUserDone(kCharSwordUser); };
    while (!firstDone() && !isSwordUserDone(kCharSwordUser2)) co_await qorNextFrame();
    flash(0, kWhite, 26, 6.0f, 6.0f);
    // Whoever is still charging when the other is done is lifted to full charge, so that a slower
    // partner does not fall behind.
    for (uint32_t character : kSwordUsers) {
        cHitWork* member = ally(character);
        if (member != nullptr && finalBattleAllyLinks().actionNumber(*member) == kActionCharging)
            finalBattleAllyLinks().setActionNumber(*member, kActionFullCharge);
    }
    // The second sword user must exist to count here. Without that test an absent one would pass
    // as gone and end the wait immediately in a one-player fight.
    while (!isAllyIdleOrGone(kCharSwordUser) &&
           !(ally(kCharSwordUser2) != nullptr && isAllyIdleOrGone(kCharSwordUser2))) {
        co_await qorNextFrame();
    }
    setDemoMode(true);
    // A member still caught in either charging action is moved out of it before the rush order is
    // queued.
    for (uint32_t character : kSwordUsers) {
        cHitWork* member = ally(character);
        if (member == nullptr) continue;
        cFinalBattleAllyLinks& party = finalBattleAllyLinks();
        const int32_t action = party.actionNumber(*member);
        if (action == kActionCharging || action == kActionFullCharge) party.setActionNumber(*member, kActionChargeOver);
    }
    // The fade-out value of 30000, against 6 for the flash above, makes this white last far
    // longer.
    flash(0, kWhite, 6, 120.0f, 30000.0f);
    for (uint32_t character : kSwordUsers) {
        if (cHitWork* member = ally(character))
            finalBattleAllyLinks().queueOrder(*member, AllyOrder::kBs11RushSlash, nullptr);
    }
    co_return;
}

QorCo cEvBoss11::coLastAttackRush(QorCoArgs&) {
    while (!isAllyIdleOrGone(kCharSwordUser)) co_await qorNextFrame();
    // The boss learns that the rush is over only after the first sword user is idle or gone; the
    // second one is not waited for.
    battleState = kStateRushOver;
    co_await qorCall<&cEventBase::coWaitProc>(this, 20.0f);
    // Only the first sword user's order carries the boss as its target; the second one's carries
    // null.
    if (cHitWork* lead = ally(kCharSwordUser))
        finalBattleAllyLinks().queueOrder(*lead, AllyOrder::kBs11JumpLastSlash, liveBoss());
    if (cHitWork* second = ally(kCharSwordUser2))
        finalBattleAllyLinks().queueOrder(*second, AllyOrder::kBs11JumpLastSlash, nullptr);

    // The music is cut at the moment the jump slash begins to show on the first sword user, not
    // when the order is queued. The check comes before the exit test, so the last frame is looked
    // at too.
    for (;;) {
        cHitWork* lead = ally(kCharSwordUser);
        if (isMusicPlaying() && lead != nullptr && lead->getObjSeqLabel(0) == labels().jumpSlash) stopMusic();
        if (isAllyIdleOrGone(kCharSwordUser)) break;
        co_await qorNextFrame();
    }
    // Covers the case where the jump slash label was never seen, such as when the first sword user
    // is missing.
    if (isMusicPlaying()) stopMusic();
    if (cScene* scene = getCurrentScene()) scene->setSlowMotion(kSlowMotionRate, kSlowMotionFrames);
    co_await qorCall<&cEventBase::coWaitProc>(this, 30.0f);
    co_return;
}

QorCo cEvBoss11::coLastAttackFade(QorCoArgs&) {
    // White, then four greys a step apart down to opaque black.
    fadeOutTateWhite();
    while (isFading()) co_await qorNextFrame();
    fadeInTateWhite();
    FinalEffects::startScreenFade(kWhite);
    co_await qorCall<&cEventBase::coWaitProc>(this, 90.0f);
    flash(FinalEffects::cEff_ScreenFade::kKindHold, 1, 63, 10.0f, 10.0f);
    // Index 1 was shown just above; this adds 2, 3 and 4 after 30, 60 and 90 frames, ending on
    // black.
    for (int32_t grey = 2; grey <= kBlack; ++grey) {
        co_await qorCall<&cEventBase::coWaitProc>(this, kGreyStep);
        FinalEffects::startScreenFade(grey);
    }
    // The plain fade is set to opaque black before the screen effect is ended, so that the room
    // does not show again when the effect goes.
    setFadeColorNow(QorColor4{0.0f, 0.0f, 0.0f, 1.0f});
    co_await qorCall<&cEventBase::coWaitProc>(this, 90.0f);
    FinalEffects::cEff_ScreenFade::endCurrent();
    // Written last, because it ends the wait in coLastAttack and lets the event move on.
    battleState = kStateDead;
    co_return;
}

// Absence counts as idle, so a wait on a figure that has vanished ends instead of hanging.
bool cEvBoss11::isAllyIdleOrGone(uint32_t character) const {
    cHitWork* member = ally(character);
    return member == nullptr || finalBattleAllyLinks().isIdle(*member);
}

}  // namespace EventBoss
