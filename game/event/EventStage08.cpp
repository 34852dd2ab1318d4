/*
 * Plays the ending of the first episode in five phases run one after another: cast, boss's end,
 * struggle, burst and close. They share one cast of actors and pass timing through members.
 * Coroutines started on the side handle camera shake, vibration, falling rubble and the two
 * fighters' moves, and they follow demoPhase, shakeActive, shakePower and rubbleInterval as the
 * phases change them. Delays come from a parameter sheet, which is read before the event starts.
 * Both fighters report through actionFlags, and the struggle waits for both.
 */
#include "game/event/EventStage08.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "engine/render/QorSOSprite.h"
#include "engine/storage/QorSSoundEngPlayer.h"
#include "game/app/SceneFunctions.h"
#include "game/app/cScene.h"
#include "game/app/cTaskCamera.h"
#include "game/event/EpisodeOneEndingParamSheet.h"
#include "game/event/EventFunctions.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/helpers/SoundHelpers.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/player/body/CharacterIds.h"

namespace EventStage {

namespace {

using PlBase::kKessrin;
using PlBase::kPalvena;
using PlBase::kOrvick;
using PlBase::kPumble;
using PlBase::kSecondForm;
// The order is the line-up from left to right. kExorcist and kSwordUser are indexes into this
// table, so reordering it means changing them too.
constexpr uint32_t kPartyCharacters[cStage08::kPartySize] = {kPalvena, kPumble, kOrvick, kSecondForm, kKessrin};
constexpr int kExorcist = 0;
constexpr int kSwordUser = 4;
constexpr float kLayoutStart = 24.0f;
// Five actors have four gaps, so the normal gap is 64 / 4 = 16.
constexpr int kGapCount = 4;
constexpr float kTotalGap = 64.0f;
constexpr float kFirstBlowAngle = std::numbers::pi_v<float> / 12.0f;
constexpr float kBlowAwayFan = std::numbers::pi_v<float> / 4.0f;
constexpr int kPushCount = 6;
constexpr uint32_t kRumbleCue = 0x43223b18;
constexpr float kRubbleSpread = 216.0f;
constexpr float kRubbleFall = -0.5f;
constexpr const char* kScreenLabel = "cStage08_EventEndEp1_ScreenRoot";
constexpr const char* kLandLabel = "cStage08_EventEndEp1_LandRoot";
constexpr const char* kRubbleLabels[3] = {"Hahen1", "Hahen2", "Hahen3"};

// A time that divides a motion: anything below one frame is one frame.
float atLeastOneFrame(float frames) { return frames < 1.0f ? 1.0f : frames; }

// Hashed once and kept, since coViblation asks for it each frame. The hash depends on the exact
// bytes of the string.
uint32_t vibrationId() {
    static const uint32_t id = hashName("cEventBoss08：振動");
    return id;
}

// Stages without the label fall back to the start point, so the scene still has a place to play.
QorVec3 labelOrStart(const char* label) {
    QorVec3 at;
    if (!findSetLabelPosition(at, label)) getSetLabelPosition(at, "Start0");
    return at;
}

// Turns clockwise for a positive angle, with y upward. The vector (-1, 0) turned by 15 degrees
// becomes about (-0.97, 0.26): left and slightly up.
QorVec3 rotateByMinus(const QorVec3& v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return QorVec3(v.x * c + v.y * s, -v.x * s + v.y * c, v.z);
}

void moveRelative(cDemoWork* actor, int32_t component, float distance, float frames, int32_t curve = 0) {
    if (actor != nullptr) actor->motion.startMove(component, curve, 0, distance, frames);
}

cDemoWork* makeEffectActor(const char* file, uint32_t pass, const char* stay, const QorVec3& at, bool facingLeft,
                           bool visible) {
    auto* actor = new cDemoWork(file, pass);
    actor->setPosition(at);
    actor->setDirection(facingLeft ? cDemoWork::kFacingLeft : 0u);
    // Set before startStay, so that the actor begins in this pose.
    actor->stayLabel = hashName(stay);
    actor->visible = visible ? 1 : 0;
    actor->startStay();
    return actor;
}

// A sound whose player is already gone counts as finished, so the wait at the end cannot hang on
// it.
bool anyPlaying(const std::array<QorTWeakPointer<QorSSoundEng::QorPlayer>, 4>& sounds) {
    for (const auto& weak : sounds) {
        QorSSoundEng::PlayerPtr player = weak.lock();
        if (player && player->isPlaying()) return true;
    }
    return false;
}

}  // namespace

// Gives -1 and 0 where the other stages pass their final-episode mode and card flag.
cStage08::cStage08() : cScriptBase({8, kModeEndEp1, -1, 0}) {}

cStage08::~cStage08() = default;

void cStage08::collectOSBList(std::vector<QorKEMString>& names) {
    cBase::collectOSBList(names);
    names.emplace_back("EpilogueEp1.osb/BlackBg00.osb");
}

void cStage08::playStageBGM() { playEventBGM(21, 0.0f); }

void cStage08::onStageEndStage() {
    // Only the first episode has this ending; in the others the end of the stage starts nothing
    // here.
    if (episodeWord() == 0) startEventMain(kModeEndEp1);
}

QorCo cStage08::coEventMain(QorCoArgscoEventMain& args) {
    if (args.mode == kModeEndEp1) {
        // Must precede the event: its phases and side coroutines take delays, shake and rubble
        // values from these members.
        readParamSheet();
        co_await qorCall<&cStage08::coEventEndEp1>(this);
    } else {
        // The base hands control back after an intro, which this stage has no script to do.
        co_await qorCall<&cBase::coEventMainBase>(this, args.mode);
    }
    co_return;
}

void cStage08::readParamSheet() {
    const uint32_t title = hashName(kEpisodeOneEndingSheetTitle);
    // The index serves both as the slot in sheet and as the key for the entry's name, so the two
    // orders have to agree.
    for (uint32_t i = 0; i < kEp1FloatEntryCount; ++i) sheet[i] = getParamValue(title, hashName(episodeOneEndingEntryName(i)));
    const uint32_t vibration = hashName(episodeOneEndingEntryName(kEp1VibrationBytes));
    const uint32_t rubble = hashName(episodeOneEndingEntryName(kEp1RubbleBytes));
    for (uint32_t n = 0; n < 4; ++n) {
        vibrationBytes[n] = getParamValueByte(title, vibration, n);
        rubbleBytes[n] = getParamValueByte(title, rubble, n);
    }
    whiteHold = 5.0f;
    exorcistPause = 15.0f;
    poseHold = 10.0f;
    // Bytes hold tenths: 25 means a power of 2.5. Power and target start equal, so the shake is
    // steady until the struggle changes them.
    shakePower = shakeTarget = static_cast<float>(vibrationBytes[0]) * 0.1f;
    rubbleInterval = static_cast<float>(rubbleBytes[0]);
}

// Chosen so that the sphere arrives when the exorcist takes her guard pose. With action delays of
// 30 (exorcist) and 20 (sphere), a jump of 40, a charge of 60 and no adjustment, the rush is 30 -
// 20 + 10 + 40 + 15 - 60 = 15. The sphere then needs 20 + 60 + 15 = 95 frames, the exorcist 30 +
// 15 + 40 + 10 = 95. A change to the waits in either action has to be repeated here.
float cStage08::rushTime() const {
    const float rush = sheet[kEp1ExorcistActionDelay] - sheet[kEp1SphereActionDelay] + poseHold + sheet[kEp1JumpTime] +
                       exorcistPause - atLeastOneFrame(sheet[kEp1ChargeTime]) + sheet[kEp1RushAdjust];
    return atLeastOneFrame(rush);
}

// Divides the stage into cells one view in size and returns the middle of the label's cell, so the
// label need not be placed precisely: an x of 2.3 view widths gives 2.5.
QorVec3 cStage08::screenCellCentre(const QorVec3& label) {
    return QorVec3((std::trunc(label.x / kSceneViewWidth) + 0.5f) * kSceneViewWidth,
                   (std::trunc(label.y / kSceneViewHeight) + 0.5f) * kSceneViewHeight, 0.0f);
}

// Takes the left edge of the label's view column but keeps the label's own height, which is the
// ground the actors stand on.
QorVec3 cStage08::screenColumnRoot(const QorVec3& label) {
    return QorVec3(std::trunc(label.x / kSceneViewWidth) * kSceneViewWidth, label.y, 0.0f);
}

void cStage08::updateFixedPoints() {
    screenCentre = screenCellCentre(labelOrStart(kScreenLabel));
    landRoot = screenColumnRoot(labelOrStart(kLandLabel));
}

std::array<float, cStage08::kPartySize> cStage08::layoutParty(const std::array<Extent, kPartySize>& extents,
                                                             const std::array<bool, kPartySize>& shown, int gapCount,
                                                             float totalGap) {
    // Actors not shown keep x = 0, so callers have to check shown before using a position.
    std::array<float, kPartySize> xs{};
    float x = kLayoutStart;
    int previous = -1;
    const float gap = gapCount > 0 ? totalGap / static_cast<float>(gapCount) : 0.0f;
    for (int i = 0; i < kPartySize; ++i) {
        if (!shown[i]) continue;
        // Positions are centres: each step adds half of this actor, the gap and half of the
        // previous one. With widths of 32 and gaps of 16, the first stands at 24 + 16 = 40 and the
        // second at 40 + 16 + 16 + 16 = 88.
        x += extents[i].width / 2.0f;
        if (previous >= 0) x += gap + extents[previous].width / 2.0f;
        xs[i] = x;
        previous = i;
    }
    return xs;
}

// Spreads the thrown actors evenly from 15 to 60 degrees. Four of them get 15, 30, 45 and 60;
// without the copy gapCount is 3 and they get 15, 37.5 and 60. An angle of -1 marks an actor who
// is not thrown: index 0, the exorcist, and whoever is hidden.
std::array<float, cStage08::kPartySize> cStage08::blowAwayAngles(const std::array<bool, kPartySize>& shown,
                                                                int gapCount) {
    std::array<float, kPartySize> angles;
    angles.fill(-1.0f);
    // There is one step fewer than thrown actors; a single actor would otherwise divide by zero.
    const float step = gapCount > 1 ? kBlowAwayFan / static_cast<float>(gapCount - 1) : 0.0f;
    float angle = kFirstBlowAngle;
    bool first = true;
    for (int i = 1; i < kPartySize; ++i) {
        if (!shown[i]) continue;
        if (!first) angle += step;
        first = false;
        angles[i] = angle;
    }
    return angles;
}

// Measures the box around the vertices of the actor's active sprite nodes. Only the translation of
// each node's matrix is applied, so rotation and scale do not count. An actor with nothing drawn
// yet returns the default extent.
cStage08::Extent cStage08::spriteExtent(const cDemoWork* actor) {
    Extent extent;
    if (actor == nullptr || actor->seq == nullptr) return extent;
    float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
    bool any = false;
    for (const auto& node : actor->seq->activeNodes) {
        if (!node || !node->sprite || !node->sprite->geometry || node->sprite->section == nullptr) continue;
        QorSOSprite::QorSectionView view;
        if (!QorSOSprite::readSection(node->sprite->geometry.get(), node->sprite->section, view)) continue;
        for (uint32_t v = 0; v < view.vertexCount; ++v) {
            float xy[2];
            // The vertices are raw bytes with a stride of vertexSize; copying the first two floats
            // avoids assuming any alignment.
            std::memcpy(xy, view.vertices + static_cast<size_t>(v) * view.vertexSize, sizeof xy);
            const float x = xy[0] + node->localMatrix.m[3][0], y = xy[1] + node->localMatrix.m[3][1];
            // The first vertex sets all four limits. Starting from zero would stretch the box to
            // include the origin.
            if (!any) {
                minX = maxX = x;
                minY = maxY = y;
                any = true;
            }
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (any) extent = Extent{maxX - minX, maxY - minY};
    return extent;
}

QorCo cStage08::coEventEndEp1(QorCoArgs&) {
    EndEp1Cast cast;
    cast.shown.fill(true);
    cast.gapCount = kGapCount;
    cast.totalGap = kTotalGap;
    // The party is held in members, which outlive this coroutine, so its actors have to be
    // detached here along with the cast. The end flag is set here as well and does not depend on
    // reaching the last phase.
    auto cleanup = co_await qorCleanup([&] {
        for (auto& actor : party) detach(actor);
        detach(cast.boss);
        detach(cast.energy);
        detach(cast.white);
        detach(cast.blackBg);
        setGameDataFlag(kEndFlag);
    });
    co_await qorCall<&cStage08::coEndEp1Cast>(this, cast);
    co_await qorCall<&cStage08::coEndEp1BossEnd>(this, cast);
    co_await qorCall<&cStage08::coEndEp1Struggle>(this, cast);
    co_await qorCall<&cStage08::coEndEp1Burst>(this, cast);
    co_await qorCall<&cStage08::coEndEp1Close>(this, cast);
    co_return;
}

QorCo cStage08::coEndEp1Cast(QorCoArgscoEndEp1Cast& args) {
    EndEp1Cast& cast = args.cast;
    std::array<Extent, kPartySize> extents{};
    // Bits left over from an earlier run would let the struggle begin before the fighters are in
    // place.
    actionFlags = 0;
    for (auto& sound : burstSounds) sound = nullptr;
    // Has to run before the camera lock and the first actor, since both use the points it sets.
    updateFixedPoints();
    setStageHudVisible(false);
    setDemoMode(true);
    setSetLayersSleep(true);
    lockCamera(screenCentre);
    setPlayersVisible(false);

    cast.boss = makeEffectActor("EpilogueEp1.osb", 17, "Bs", landRoot + QorVec3(336.0f, 16.0f, 0.0f), true, true);
    cast.energy = makeEffectActor("EpilogueEp1.osb", 15, "dark_energy_start", cast.boss->getPosition(), true, false);
    cast.white =
        makeEffectActor("EpilogueEp1.osb", 20, "white", screenCentre + QorVec3(0.0f, -kScreenRangeY, 0.0f), false, false);
    cast.blackBg = makeEffectActor("BlackBg00.osb", 20, "BlackBg", screenCentre, false, false);
    // All start at the same spot in the pose they are measured in; their real places follow once
    // the widths are known.
    for (int i = 0; i < kPartySize; ++i) party[i] = createActor(kPartyCharacters[i], "demo_down", landRoot, false, true);
    if (!hasSecondPlayer()) {
        cast.shown[kCopyActor] = false;
        party[kCopyActor]->visible = 0;
    }
    // The sequences draw their first cells in the next frame; the screen is still black.
    co_await qorNextFrame();
    for (int i = 0; i < kPartySize; ++i) extents[i] = spriteExtent(party[i].get());
    if (!cast.shown[kCopyActor]) {
        cast.gapCount = kGapCount - 1;
        // The missing copy's width goes into the gaps, so the line keeps its total length and the
        // sword user his place. With a copy 32 wide, three gaps share 64 + 32 = 96 and are 32
        // each.
        cast.totalGap += extents[kCopyActor].width;
    }
    {
        const std::array<float, kPartySize> xs = layoutParty(extents, cast.shown, cast.gapCount, cast.totalGap);
        for (int i = 0; i < kPartySize; ++i) {
            if (!cast.shown[i]) continue;
            party[i]->setPosition(landRoot + QorVec3(xs[i], 0.0f, 0.0f));
            party[i]->setDirection(0);
        }
    }
    co_return;
}

QorCo cStage08::coEndEp1BossEnd(QorCoArgscoEndEp1BossEnd& args) {
    EndEp1Cast& cast = args.cast;
    co_await qorCall<&cEventBase::coWaitProc>(this, sheet[kEp1FadeDelay]);

    // Set before the coroutines start: coShake ends at once when shakeActive is 0, and coViblation
    // when the phase is kPhaseOver.
    shakeActive = 1;
    demoPhase = kPhaseCalm;
    startCo<&cStage08::coShake>(this, kEffectGroup);
    startCo<&cStage08::coViblation>(this, kEffectGroup);
    // Makes the plain fade colour transparent just before fadeInYoko, which brings in the picture
    // from here on.
    setFadeColorNow(QorColor4{0.0f, 0.0f, 0.0f, 0.0f});
    fadeInYoko();
    while (isFading()) co_await qorNextFrame();
    startCo<&cStage08::coRubblesFall>(this, kEffectGroup);
    co_await qorCall<&cEventBase::coWaitProc>(this, sheet[kEp1ShadowDelay]);

    playCues({{0x7efcf3d5, 0x8002}, {0x7efcf462, 0x8003}, {0x7efe3ca6, 0x8004}});
    cast.energy->visible = 1;
    play(cast.energy.get(), "dark_energy_start");
    co_await qorCall<&cEventBase::coWaitProc>(this, 16.0f);
    play(cast.energy.get(), "dark_energy_stay");
    co_await qorCall<&cEventBase::coWaitProc>(this, sheet[kEp1Whiteout1Delay]);

    cast.white->visible = 1;
    play(cast.white.get(), "white");
    // The white picture is up for these frames before the boss changes to his dying sequence and
    // the stronger vibration sets in.
    co_await qorCall<&cEventBase::coWaitProc>(this, whiteHold);
    playCues({{0xc1579452, 0x8002}, {0xc15794df, 0x8003}, {0xc158dd23, 0x8004}, {0xc1570bba, 0x8001}});
    demoPhase = kPhaseStrong;
    play(cast.boss.get(), "Bs_dead");
    play(cast.white.get(), "white_end");
    co_await qorCall<&cEventBase::coWaitProc>(this, sheet[kEp1Whiteout2Delay]);

    demoPhase = kPhaseCalm;
    play(cast.boss.get(), "Bs_dead_end");
    co_await qorCall<&cEventBase::coWaitProc>(this, sheet[kEp1SphereWaitDelay]);
    co_return;
}

QorCo cStage08::coEndEp1Struggle(QorCoArgscoEndEp1Struggle& args) {
    EndEp1Cast& cast = args.cast;
    // From here on the boss actor is the black sphere.
    play(cast.boss.get(), "dark_energy_stay");
    cast.energy->visible = 0;
    // The jump is measured on the line-up, so it adapts to the sprites' widths. With the exorcist
    // at 40 and the sword user at 232, d is 176, d75 is 132 and the jump covers 308.
    const float d = party[kSwordUser]->getPosition().x - party[kExorcist]->getPosition().x - 16.0f;
    const float d75 = 0.75f * d;
    cast.sphereTarget = QorVec3(landRoot.x + 30.0f + d + d75, landRoot.y, 0.0f);
    // The actions get weak pointers, so they do not keep an actor alive after the cleanup has
    // detached it.
    startCo<&cStage08::coPalvenaAction>(this, kActionGroup, QorTWeakPointer<cDemoWork>(party[kExorcist]), d, d75);
    startCo<&cStage08::coBossAction>(this, kActionGroup, QorTWeakPointer<cDemoWork>(cast.boss), cast.sphereTarget);

    while ((actionFlags & 3u) != 3u) co_await qorNextFrame();
    // Reached when both bits are set: 1 from the exorcist's guard and 2 from the sphere's arrival.
    demoPhase = kPhaseStrong;
    startCo<&cStage08::coAntagonism>(this, kActionGroup, QorTWeakPointer<cDemoWork>(party[kExorcist]),
                                     QorTWeakPointer<cDemoWork>(cast.boss));
    // coAntagonism runs beside this wait and lasts for the same sheet value, so its pushes fit
    // inside the phase.
    co_await qorCall<&cEventBase::coWaitProc>(this, sheet[kEp1StruggleTime]);
    co_return;
}

QorCo cStage08::coEndEp1Burst(QorCoArgscoEndEp1Burst& args) {
    EndEp1Cast& cast = args.cast;
    demoPhase = kPhaseCalm;
    play(cast.white.get(), "white");
    playCues({{0x4eab1914, 0x8002}, {0x4eab19a1, 0x8003}, {0x4eac61e5, 0x8004}, {0x4eaa907c, 0x8001}});
    // The struggle has pushed the sphere 28 left and 24 down in total. It is put back to 12 left
    // of its target, at ground height, as the white sequence starts, which helps to hide the jump.
    cast.boss->setPosition(cast.sphereTarget + QorVec3(-12.0f, 0.0f, 0.0f));
    co_await qorCall<&cEventBase::coWaitProc>(this, whiteHold);

    play(cast.boss.get(), "dark_hold");
    play(party[kExorcist].get(), "demo_down");
    // coRubblesFall compares against this member each frame, so the new rate applies without
    // restarting it.
    rubbleInterval = static_cast<float>(rubbleBytes[2]);
    play(cast.white.get(), "white_end");
    co_await qorCall<&cEventBase::coWaitProc>(this, sheet[kEp1BurstDelay]);

    {
        constexpr Cue kBurst[4] = {{0x29e2df9f, 0x8002}, {0x29e2e02c, 0x8003}, {0x29e42870, 0x8004}, {0x29e25707, 0x8001}};
        for (int i = 0; i < 4; ++i) {
            QorSSoundEng::PlayerPtr handle;
            playSound(handle, kBurst[i].hash, kBurst[i].bank);
            // Weak handles are kept because the closing phase waits until these four sounds have
            // ended.
            burstSounds[i] = handle;
        }
    }
    play(cast.boss.get(), "dark_energy_wide");
    demoPhase = kPhaseStrong;
    {
        const std::array<float, kPartySize> angles = blowAwayAngles(cast.shown, cast.gapCount);
        const float speed = sheet[kEp1BlowAwaySpeed];
        for (int i = 1; i < kPartySize; ++i) {
            // Skips hidden actors, marked by a negative angle; the loop starts at 1 because the
            // exorcist is not thrown.
            if (angles[i] < 0.0f || !party[i]) continue;
            play(party[i].get(), "damage");
            const QorVec3 v = rotateByMinus(QorVec3(-1.0f, 0.0f, 0.0f), angles[i]);
            // The speed has no end, so the actors fly on until the cleanup detaches them.
            party[i]->setSpeed(QorObjMotion::kPositionX, v.x * speed, QorObjMotion::kNeverEnds);
            party[i]->setSpeed(QorObjMotion::kPositionY, v.y * speed, QorObjMotion::kNeverEnds);
        }
    }
    co_await qorCall<&cEventBase::coWaitProc>(this, sheet[kEp1FinalFadeDelay]);
    co_return;
}

// Vibration ends first, through the phase, while the camera goes on shaking until the picture is
// gone. The fade colour is then set to opaque black, and the event lasts until the burst sounds
// have died away.
QorCo cStage08::coEndEp1Close(QorCoArgscoEndEp1Close&) {
    demoPhase = kPhaseOver;
    fadeOutYoko();
    while (isFading()) co_await qorNextFrame();
    setFadeColorNow(QorColor4{0.0f, 0.0f, 0.0f, 1.0f});
    shakeActive = 0;
    while (anyPlaying(burstSounds)) co_await qorNextFrame();
    co_return;
}

// Stands up, jumps over the line-up, poses and guards. Its waits add up to the exorcist's side of
// the sum in rushTime. The actor is locked again after each wait, since it may have gone in the
// meantime.
QorCo cStage08::coPalvenaAction(QorCoArgscoPalvenaAction& args) {
    co_await qorCall<&cEventBase::coWaitProc>(this, sheet[kEp1ExorcistActionDelay]);
    play(args.actor.lock().get(), "stay0");
    co_await qorCall<&cEventBase::coWaitProc>(this, exorcistPause);
    const float distance = args.d + args.d75;
    const float height = sheet[kEp1JumpHeight];
    // Used as a divisor of the motion, hence the lower limit of one frame.
    const float time = atLeastOneFrame(sheet[kEp1JumpTime]);
    {
        QorTSharedPointer<cDemoWork> actor = args.actor.lock();
        play(actor.get(), "jump0");
        moveRelative(actor.get(), QorObjMotion::kPositionX, distance, time);
        // The rise is timed to half the jump, while the sideways move takes all of it.
        moveRelative(actor.get(), QorObjMotion::kPositionY, height, time * 0.5f, QorObjMotion::kDecelerateEndless);
    }
    co_await qorCall<&cEventBase::coWaitProc>(this, time * 0.5f);
    play(args.actor.lock().get(), "jump1");
    co_await qorCall<&cEventBase::coWaitProc>(this, time * 0.5f);
    if (QorTSharedPointer<cDemoWork> actor = args.actor.lock()) {
        // Clears whatever position moves are still running, so that she does not slide on during
        // the pose.
        actor->motion.stopPositionMoves();
        play(actor.get(), "pose1");
    }
    co_await qorCall<&cEventBase::coWaitProc>(this, poseHold);
    play(args.actor.lock().get(), "demo_ep1_guard");
    actionFlags |= 1u;
    co_return;
}

// Circles the sphere while it charges, then sends it at the target so that it arrives after
// exactly rushTime frames. The rush takes over the speed of the last circling frame, so there is
// no visible jolt between the two.
QorCo cStage08::coBossAction(QorCoArgscoBossAction& args) {
    playCues({{0x345d7757, 0x8003}, {0x345ebf9b, 0x8004}, {0x345cee32, 0x8001}});
    play(args.actor.lock().get(), "dark_energy_charge");
    co_await qorCall<&cEventBase::coWaitProc>(this, sheet[kEp1SphereActionDelay]);

    playCues({{0x8a0f99bd, 0x8002}, {0x8a0f9a4a, 0x8003}, {0x8a10e28e, 0x8004}, {0x8a0f1125, 0x8001}});
    const float charge = atLeastOneFrame(sheet[kEp1ChargeTime]);
    QorVec3 centre;
    // The circle's centre lies 16 right of and 64 above the sphere, which gives a radius of about
    // 66.
    if (QorTSharedPointer<cDemoWork> sphere = args.actor.lock()) centre = sphere->getPosition() + QorVec3(16.0f, 64.0f, 0.0f);
    const float turns = 0.8f;
    const float w = 2.0f * std::numbers::pi_v<float> / (charge / turns);
    const float w0 = 0.66f * w;
    const float total = turns * 2.0f * std::numbers::pi_v<float>;
    // Solves w0 * T + accel * T * T / 2 = total, so the sphere covers 0.8 of a turn, 288 degrees,
    // while speeding up. For a charge of 60 frames the average is 4.8 degrees a frame, the start
    // about 3.17 and the end about 6.43.
    const float accel = (total - charge * w0) * 2.0f / (charge * charge);
    float elapsed = 0.0f;
    while (elapsed < charge) {
        const float step = getSceneFrameStep();
        elapsed += step;
        if (QorTSharedPointer<cDemoWork> sphere = args.actor.lock()) {
            const float angle = w0 + accel * (elapsed + step / 2.0f);
            const QorVec3 at = sphere->getPosition();
            const QorVec3 next = centre + rotateByMinus(at - centre, angle);
            // Moves by speed rather than by setting positions, because the rush reads this speed
            // back as its starting value.
            sphere->setSpeed(QorObjMotion::kPositionX, next.x - at.x, QorObjMotion::kNeverEnds);
            sphere->setSpeed(QorObjMotion::kPositionY, next.y - at.y, QorObjMotion::kNeverEnds);
        }
        co_await qorNextFrame();
    }

    const float rush = rushTime();
    if (QorTSharedPointer<cDemoWork> sphere = args.actor.lock()) {
        // Has to be read before stopPositionMoves ends the circling motion.
        const QorVec3 velocity(sphere->getSpeed(QorObjMotion::kPositionX), sphere->getSpeed(QorObjMotion::kPositionY), 0.0f);
        const float s0 = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y);
        sphere->motion.stopPositionMoves();
        play(sphere.get(), "dark_energy_move");
        const QorVec3 to = args.target - sphere->getPosition();
        const float distance = std::sqrt(to.x * to.x + to.y * to.y);
        // Solves distance = s0 * rush + g * rush * rush / 2. For a distance of 300, 15 frames and
        // a starting speed of 5, g is (300 - 75) * 2 / 225 = 2. It is negative when the starting
        // speed alone would overshoot, and the sphere then slows down.
        const float g = (distance - rush * s0) * 2.0f / (rush * rush);
        // A sphere already on the target has no direction; the zero vector avoids dividing by
        // zero.
        const QorVec3 dir = distance > 0.0f ? QorVec3(to.x / distance, to.y / distance, 0.0f) : QorVec3();
        sphere->setSpeedAccel(QorObjMotion::kPositionX, s0 * dir.x, g * dir.x, QorObjMotion::kNeverEnds);
        sphere->setSpeedAccel(QorObjMotion::kPositionY, s0 * dir.y, g * dir.y, QorObjMotion::kNeverEnds);
    }
    co_await qorCall<&cEventBase::coWaitProc>(this, rush);
    if (QorTSharedPointer<cDemoWork> sphere = args.actor.lock()) sphere->motion.stopPositionMoves();
    // Set even if the sphere is gone, so the struggle's wait still ends.
    actionFlags |= 2u;
    co_return;
}

QorCo cStage08::coAntagonism(QorCoArgscoAntagonism& args) {
    playCues({{0x027f04fb, 0x8002}, {0x027f0588, 0x8003}, {0x02804dcc, 0x8004}, {0x027e7c63, 0x8001}});
    shakePower = static_cast<float>(vibrationBytes[1]) * 0.1f;
    shakeTarget = static_cast<float>(vibrationBytes[2]) * 0.1f;
    // The coroutine copies shakePower and shakeTarget when it begins, so both are assigned before
    // it is started.
    startCo<&cStage08::coShakePowerCheck>(this, kSettleGroup, static_cast<float>(vibrationBytes[3]));
    rubbleInterval = static_cast<float>(rubbleBytes[1]);
    const float length = sheet[kEp1StruggleTime];
    // A push lasts 6 percent of the struggle and they come a seventh apart, so each ends before
    // the next. With a length of 210, pushes start at 30, 60 and so on up to 180 and last 12.6
    // frames.
    const float pushFrames = length * 0.06f;
    int next = 0;
    float elapsed = 0.0f;
    while (elapsed < length) {
        elapsed += getSceneFrameStep();
        if (next < kPushCount && elapsed >= length / 7.0f * static_cast<float>(next + 1)) {
            if (QorTSharedPointer<cDemoWork> sphere = args.sphere.lock()) {
                // Six equal pushes move the sphere 28 left and 24 down in all.
                moveRelative(sphere.get(), QorObjMotion::kPositionX, -28.0f / kPushCount, pushFrames);
                moveRelative(sphere.get(), QorObjMotion::kPositionY, -24.0f / kPushCount, pushFrames);
            }
            // The exorcist gives way on the second, fourth and sixth push, by 4 each time and 12
            // in all.
            if (next % 2 == 1) moveRelative(args.exorcist.lock().get(), QorObjMotion::kPositionX, -12.0f / 3.0f, pushFrames);
            ++next;
        }
        co_await qorNextFrame();
    }
    co_return;
}

// Asks for a new shake each frame with the current shakePower, so changes to it show at once. The
// rumble cue first sounds after kRumbleFrames have passed, not at the start. The camera is fetched
// again each time, and the loop ends when there is none.
QorCo cStage08::coShake(QorCoArgs&) {
    float rumble = 0.0f;
    for (;;) {
        cTaskCamera* camera = getCurrentSceneCamera();
        if (shakeActive == 0 || camera == nullptr) break;
        if (rumble < kRumbleFrames) {
            rumble += getSceneFrameStep();
        } else {
            rumble = 0.0f;
            playCues({{kRumbleCue, 0x8001}});
        }
        camera->queueShake(1.0f, QorVec3(shakePower, shakePower, shakePower));
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cStage08::coViblation(QorCoArgs&) {
    for (;;) {
        cScene* scene = getCurrentScene();
        if (demoPhase == kPhaseOver || scene == nullptr) break;
        // Half strength in the calm phase and full strength in the strong one; in any other phase
        // the loop goes on without vibrating.
        if (demoPhase == kPhaseCalm || demoPhase == kPhaseStrong) {
            scene->addVibration(static_cast<int32_t>(vibrationId()), getPlayerCountMask(),
                                demoPhase == kPhaseCalm ? 0.5f : 1.0f, 1.0f);
        }
        co_await qorNextFrame();
    }
    co_return;
}

// Moves shakePower to shakeTarget in equal steps, counted in frames. From 4 to 2 over 10 frames
// the first step gives 3.8 and the tenth exactly 2. With a settle time of 0 the loop is skipped
// and the power stays as it was.
QorCo cStage08::coShakePowerCheck(QorCoArgscoShakePowerCheck& args) {
    const float settle = args.settleTime;
    const float start = shakePower;
    const float target = shakeTarget;
    // Lets one comparison serve both directions: multiplied by -1, a rising power is tested like a
    // falling one.
    const float sign = start - target >= 0.0f ? 1.0f : -1.0f;
    // Each frame's value from the start, so that the last step lands on the target exactly.
    float steps = 0.0f;
    while (settle > 0.0f && sign * shakePower > sign * target) {
        steps += 1.0f;
        shakePower = steps >= settle ? target : start - (start - target) * steps / settle;
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cStage08::coRubblesFall(QorCoArgs&) {
    float timer = 0.0f;
    // The list holds weak pointers, so clearing it would not remove the pieces; each one still
    // alive is asked to end first.
    auto cleanup = co_await qorCleanup([this] {
        for (auto& weak : rubbles) {
            if (QorTSharedPointer<cDemoWork> piece = weak.lock()) piece->endRequested = 1;
        }
        rubbles.clear();
    });
    // Ends only with its group or the event.
    for (;;) {
        // The timer is tested before it advances, as the rumble's is: a piece on the frame after
        // the timer has reached the interval; an interval of 0 or less, one every frame.
        if (timer < rubbleInterval) {
            timer += getSceneFrameStep();
        } else {
            timer = 0.0f;
            const char* label = kRubbleLabels[randomRange(0, 2)];
            // Random across 216 to each side of the centre, and 16 above the upper edge of the
            // view, so a piece falls into the picture instead of appearing in it.
            const QorVec3 at(screenCentre.x + randomFloatRange(-kRubbleSpread, kRubbleSpread),
                             screenCentre.y + kSceneViewHeight / 2.0f + 16.0f, 0.0f);
            QorTSharedPointer<cDemoWork> piece(makeEffectActor("EpilogueEp1.osb", 20, label, at, false, true));
            piece->motion.setPosition(at);
            // Starts at rest and gains 0.5 of downward speed per frame, so it falls at 5 after ten
            // frames.
            piece->setSpeedAccel(QorObjMotion::kPositionY, 0.0f, kRubbleFall, QorObjMotion::kNeverEnds);
            rubbles.emplace_back(piece);
        }
        // Drops entries whose piece is gone or has ended. One that is asked to end below stays
        // listed until a later pass finds it finished.
        std::erase_if(rubbles, [](const QorTWeakPointer<cDemoWork>& weak) {
            QorTSharedPointer<cDemoWork> piece = weak.lock();
            return !piece || piece->hasEnded();
        });
        for (auto& weak : rubbles) {
            QorTSharedPointer<cDemoWork> piece = weak.lock();
            // Pieces below the lower edge of the view are ended; their fall has no end of its own,
            // and they would otherwise pile up.
            if (piece && piece->getPosition().y < screenCentre.y - kSceneViewHeight / 2.0f) piece->endRequested = 1;
        }
        co_await qorNextFrame();
    }
    co_return;
}

}  // namespace EventStage
