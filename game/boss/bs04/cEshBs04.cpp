/*
 * Builds the boss-04 shells and runs each from creation to its end. create makes the object and
 * puts it in the shell layer; the constructor stores the kind, setUpKind chooses sprites, body and
 * hit tables by it, and startKind starts the coroutine that is the shell's behaviour. Several
 * coroutines wait on public fields set from outside, such as dropArmed or tentacleStep, and the
 * two master kinds spawn further shells and keep weak pointers to them. A shell goes by requesting
 * its own end, by leaving its allowed range, or through coActDisappear, which both damage and
 * disappear switch to.
 */
#include "game/boss/bs04/cEshBs04.h"

#include <cmath>

#include "game/app/cTaskCamera.h"
#include "game/boss/bs04/Bs04Labels.h"
#include "game/boss/bs04/EshBs04Labels.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/framework/helpers/GameRandom.h"

namespace {

using namespace EshBs04Label;

// The kinds kTsunami and kWater take the 99 record; the other kinds stay on 0.1.
constexpr HitParam::LifeRecord kLifeTough{99.0f, 0};
constexpr HitParam::LifeRecord kLifeFrail{0.1f, 0};
constexpr HitParam::AttackEntry kAttackTsunami[] = {{{3.0f, 3.0f, 3.0f}, 1, 0, 0.0f}};
constexpr HitParam::AttackEntry kAttackWater[] = {{{2.0f, 2.0f, 2.0f}, 1, 0, 0.0f}};
constexpr HitParam::AttackEntry kAttackShell[] = {{{2.0f, 2.0f, 2.0f}, 2, 0, 0.0f}};

constexpr uint32_t kBank1 = 0x8001;
constexpr uint32_t kBank3 = 0x8003;
constexpr uint32_t kBank4 = 0x8004;
constexpr uint32_t kFilthSound = 0xf6659fa4u;

}  // namespace

cEshBs04::cEshBs04(const QorVec3& position, const std::array<float, 4>& arena, uint32_t kindWord, uint32_t variant,
                   uint32_t optionWord)
    : cEshWork(0, static_cast<int32_t>(kindWord), static_cast<int32_t>(variant), static_cast<int32_t>(optionWord), 0),
      arenaRect(arena) {
    // kind(), variantWord() and option() read these words, so they must be filled before setUpKind
    // and startKind run.
    createWord0 = 0;
    createWord1 = static_cast<int32_t>(kindWord);
    createWord2 = static_cast<int32_t>(variant);
    createWord3 = static_cast<int32_t>(optionWord);
    setPosition(position);
    subKind = kShellSubKind;
    movement().directionFlags = 0;
    movement().flags &= ~(kMoveGravity | kMoveFriction);
    // A default 32 by 32 body; setUpKind shrinks it for some kinds, so this has to come first.
    movement().body = {0.0f, 0.0f, 32.0f, 32.0f, 2, 2, 0};
    movement().centerOffset = QorVec3();
    setUpKind();
    startKind();
    // The sequences exist only once setUpKind has run, and a kind it does not know has none, hence
    // the test.
    if (getObjSeq(0) != nullptr) attachHitParamsToObjSeq(0);
}

cEshBs04::~cEshBs04() = default;

// The returned pointer owns nothing, as the local shared pointer is released on return. Code that
// keeps a shell should hold it weakly, as the masters do, and expect null when the layer is
// absent.
cEshBs04* cEshBs04::create(const QorVec3& position, const std::array<float, 4>& arena, uint32_t kind,
                           uint32_t variant, uint32_t option) {
    if (!BossShared::hasSceneLayer(kShellLayer)) return nullptr;
    SPtr shell(new cEshBs04(position, arena, kind, variant, option));
    shell->addToSceneLayer(shell.get(), kShellLayer, nullptr);
    return shell.get();
}

void cEshBs04::setUpKind() {
    HitParam::cHitParams& params = *hits().params;
    const HitParam::LifeRecord* life = &kLifeFrail;
    const auto mapCollision = [this](bool on) {
        if (on) movement().flags |= kMoveMap | kMoveSolidBoxes;
        else movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
    };
    switch (kind()) {
        case kTsunami:
            // The tsunami is drawn as two sequences, a back part and part 0; coActTsunami plays a
            // label in each.
            createObjSeq(kOsbName, 7, uint32_t(Bs04Label::kPartBack));
            createObjSeq(kOsbName, 22, 0);
            life = &kLifeTough;
            params.setAttackTable(kAttackTsunami);
            mapCollision(false);
            break;
        case kTsunamiMaster:
        case kPoisonMaster:
            createObjSeq(kOsbName, 16, 0);
            break;
        case kWater:
            createObjSeq(kOsbName, 9, 0);
            movement().body.width = movement().body.height = 16.0f;
            life = &kLifeTough;
            params.setAttackTable(kAttackWater);
            mapCollision(false);
            break;
        case kWaterShot:
            createObjSeq(kOsbName, 7, 0);
            mapCollision(false);
            break;
        case kIcicle:
            createObjSeq(kOsbName, 13, 0);
            movement().body.width = 12.0f;
            movement().body.height = 16.0f;
            params.setAttackTable(kAttackShell);
            params.setDefenceTable(EshBs04Record::kDefence);
            mapCollision(true);
            break;
        case kPoisonShot:
        case kPoisonFall:
            createObjSeq(kOsbName, 14, 0);
            movement().body.width = movement().body.height = 16.0f;
            params.setAttackTable(kAttackShell);
            params.setDefenceTable(EshBs04Record::kDefence);
            // The two kinds share body and tables, but the rising shot has to get out above the
            // arena, while the falling one needs the map so that its wait for ground can end.
            mapCollision(kind() == kPoisonFall);
            break;
        case kEffect:
            createObjSeq(kOsbName, 7, 0);
            break;
        case kSword: createObjSeq(kItemOsbName, 7, 0); break;
        case kBlood: createObjSeq(kBloodOsbName, 7, 0); break;
        case kNeck: createObjSeq(kHeadOsbName, 6, 0); break;
        case kNeckBlood: createObjSeq(kOsbName, 7, 0); break;
        case kTentacles: createObjSeq(kOsbName, 4, 0); break;
        default: break;
    }
    // The shot, the sword and the falling head never end themselves: they leave with the screen.
    // A shot waits for its rain above the arena, so it leaves only once it is as far beyond that
    // line as the others are beyond the screen.
    if (kind() == kPoisonShot || kind() == kSword || kind() == kNeck) {
        movement().outOfRangeX = kLeaveMargin;
        movement().outOfRangeY = kind() == kPoisonShot ? kLeaveMargin + kPoisonShotStopHeight : kLeaveMargin;
    }
    params.lifeRecord = life;
    params.life = life->maxLife;
}

// Both action groups are emptied first, so a shell runs one behaviour at a time. A kind outside
// the list gets no coroutine.
void cEshBs04::startKind() {
    stopCoroutines(kGroupAction);
    stopCoroutines(kGroupAction2);
    switch (kind()) {
        case kTsunami: startCo<&cEshBs04::coActTsunami>(this, kGroupAction); break;
        case kTsunamiMaster: startCo<&cEshBs04::coActTsunamiMaster>(this, kGroupAction); break;
        case kWater: startCo<&cEshBs04::coActWater>(this, kGroupAction); break;
        case kWaterShot: startCo<&cEshBs04::coActWaterShot>(this, kGroupAction); break;
        case kIcicle: startCo<&cEshBs04::coActQorNeedle>(this, kGroupAction); break;
        case kPoisonMaster: startCo<&cEshBs04::coActPoisunMaster>(this, kGroupAction); break;
        case kPoisonShot: startCo<&cEshBs04::coActPoisun>(this, kGroupAction); break;
        case kPoisonFall: startCo<&cEshBs04::coActPoisunFall>(this, kGroupAction); break;
        case kEffect: startCo<&cEshBs04::coActEffect>(this, kGroupAction); break;
        case kSword: startCo<&cEshBs04::coActSowd>(this, kGroupAction); break;
        case kBlood: startCo<&cEshBs04::coActBlood>(this, kGroupAction); break;
        case kNeck: startCo<&cEshBs04::coActNeck>(this, kGroupAction); break;
        case kNeckBlood: startCo<&cEshBs04::coActNeckBlood>(this, kGroupAction); break;
        case kTentacles: startCo<&cEshBs04::coActTetacles>(this, kGroupAction); break;
        default: break;
    }
}

bool cEshBs04::isClipToPlayArea() { return true; }

void cEshBs04::onDamage(DamageInfo&) { onBrokenByGuard(); }

// More hits can arrive while the shell is breaking up. The flag lets just the first start the
// disappearance, which would otherwise begin its sound and animation again. The check lives here,
// so a direct call to disappear is not held back by it.
void cEshBs04::onBrokenByGuard() {
    if (isDisappearing != 0) return;
    isDisappearing = 1;
    disappear();
}

void cEshBs04::disappear() { switchAction<&cEshBs04::coActDisappear>(this); }

void cEshBs04::randomMirror() { movement().directionFlags = (randomInt(0) & 1u) == 0 ? 1u : 0u; }

// A missing player counts as ended, so the loops that wait on this do not hang when part 0 has
// nothing to play. Other parts are not looked at.
bool cEshBs04::animationEnded() const {
    const QorObjSeq::QorPlayer* player = getObjSeqPlayer(0);
    return player == nullptr || player->ended != 0;
}

cEshBs04* cEshBs04::spawnChild(const QorVec3& position, uint32_t childKind, uint32_t childVariant) {
    return create(position, arenaRect, childKind, childVariant, 0);
}

// ---------------------------------------------------------------------------------------------
// One-shot effects

QorCo cEshBs04::coActEffect(QorTask::QorCoArgs&) {
    // The order must follow EffectVariant, as the variant is the index: 4, the splash that the
    // boss's move spawns, picks kDemoStartWave. A variant of 7 or more plays nothing.
    static constexpr uint32_t kLabels[] = {kDemoWave1, kDemoWave2, kDemoWave3, kDemoWave4,
                                           kDemoStartWave, kHowlingBeat, kBreathChargeEff};
    if (variantWord() < std::size(kLabels)) playObjSeq(kLabels[variantWord()], 0);
    randomMirror();
    while (!animationEnded()) co_await qorNextFrame();
    requestEnd();
    co_return;
}

QorCo cEshBs04::coActBlood(QorTask::QorCoArgs&) {
    playObjSeq(kDeadeffBlood, 0);
    while (!animationEnded()) co_await qorNextFrame();
    requestEnd();
    co_return;
}

QorCo cEshBs04::coActNeckBlood(QorTask::QorCoArgs&) {
    playObjSeq(kDead1Splash, 0);
    // Starting at zero makes the first pass play both sounds at once; after that they repeat every
    // 25 frames until stopNeckBlood is set from outside.
    float timer = 0.0f;
    while (stopNeckBlood == 0) {
        timer -= getDeltaTime();
        if (timer <= 0.0f) {
            timer = 25.0f;
            SePlayer handle;
            playSe(handle, 0x4032fc10u, kBank4, 0.0f);
            playSe(handle, 0x40312aa7u, kBank1, 0.0f);
        }
        co_await qorNextFrame();
    }
    BossShared::setPartRate(*this, 0, 0.0f);
    co_await qorCall<&QorWorkBase::waitProc>(this, 60.0f);
    requestEnd();
    co_return;
}

QorCo cEshBs04::coActSowd(QorTask::QorCoArgs&) {
    SePlayer handle;
    playSe(handle, 0xb2b5b307u, kBank1, 0.0f);
    playObjSeq(kSword02Fall, 0);
    setSpeed(QorObjMotion::kPositionY, 3.0f, QorObjMotion::kNeverEnds);
    // The coroutine has no end of its own; the range that setUpKind gives this kind takes the
    // sword away.
    for (;;) co_await qorNextFrame();
}

QorCo cEshBs04::coActNeck(QorTask::QorCoArgs&) {
    SePlayer handle;
    playSe(handle, 0x40357732u, kBank1, 0.0f);
    playObjSeq(kDead1BodyNeckFall, 0);
    co_await qorCall<&QorWorkBase::waitProc>(this, 42.0f);
    // The fall starts at 1 and gains half a unit each frame, so after 20 frames the head is about
    // 120 units lower. No end is requested afterwards, since the head goes by leaving its range.
    setSpeedAccel(QorObjMotion::kPositionY, -1.0f, -0.5f, QorObjMotion::kNeverEnds);
    co_await qorCall<&QorWorkBase::waitProc>(this, 182.0f);
    co_return;
}

// ---------------------------------------------------------------------------------------------
// The tsunami

QorCo cEshBs04::coActTsunamiMaster(QorTask::QorCoArgs&) {
    QorVec3 c;
    getCenter(c);
    const float y0 = arenaBottom() + 42.0f;
    const float z = getPosition().z;
    SePlayer handle;
    playSe(handle, 0xb3e74cc8u, kBank1, 0.0f);
    shakeCamera(4.0f, 174.0f);
    const uint32_t v = variantWord();
    spawnChild(QorVec3(c.x + 112.0f, y0, z), kTsunami, v);
    spawnChild(QorVec3(c.x - 112.0f, y0, z), kTsunami, v);
    // The wave grows from the two columns 112 either side of the centre, by one step of 16 a frame
    // for 29 frames. The outer fronts keep spreading the whole time, out to 112 + 16 * 29 = 576.
    for (uint32_t n = 1; n < 30; ++n) {
        co_await qorCall<&QorWorkBase::waitProc>(this, 1.0f);
        const float step = 16.0f * static_cast<float>(n);
        const auto record = [&](float x) {
            cEshBs04* piece = spawnChild(QorVec3(x, y0, z), kTsunami, v);
            if (piece != nullptr) waveChildren[n - 1] = QorTWeakPointer<cEshBs04>(piece);
        };
        record(c.x + 112.0f + step);
        // The inner fronts stop at the seventh step, where 112 - 16 * 7 = 0 brings both to the
        // centre; further steps would make them cross.
        if (n <= 7) record(c.x + 112.0f - step);
        record(c.x - 112.0f - step);
        if (n <= 7) record(c.x - 112.0f + step);
    }
    requestEnd();
    co_return;
}

QorCo cEshBs04::coActTsunami(QorTask::QorCoArgs&) {
    // Variant 0 takes the normal pair of labels, any other the hard pair. Only part 0 is waited
    // for, so the back part goes with it even if its own animation is longer.
    const bool normal = variantWord() == 0;
    playObjSeq(normal ? kNormalTsunamiF : kHardTsunamiF, 0);
    playObjSeq(normal ? kNormalTsunamiB : kHardTsunamiB, uint32_t(Bs04Label::kPartBack));
    while (!animationEnded()) co_await qorNextFrame();
    requestEnd();
    co_return;
}

// ---------------------------------------------------------------------------------------------
// The water breath

QorCo cEshBs04::coActWaterShot(QorTask::QorCoArgs&) {
    SePlayer handle;
    playSe(handle, 0x77c51be1u, kBank3, 0.0f);
    // targetX is read after this one-frame wait, so a value that the spawner writes just after
    // create still counts.
    co_await qorCall<&QorWorkBase::waitProc>(this, 1.0f);
    playObjSeq(kBreathShell1, 0);
    const QorVec3 start = getPosition();
    const float stepX = (targetX - start.x) / 10.0f;
    const float stepY = (start.y - (arenaBottom() + 48.0f)) / 10.0f;
    int stage = 0;
    // k takes whole values, so the two thresholds are first passed at k = 4 and k = 7. stage makes
    // each change of animation happen once instead of restarting it every frame.
    for (float k = 0.0f; k <= 10.0f; k += 1.0f) {
        if (k >= 3.3333333f && stage == 0) {
            playObjSeq(kBreathShell2, 0);
            stage = 1;
        }
        if (k >= 6.6666665f && stage == 1) {
            playObjSeq(kBreathShell3, 0);
            stage = 2;
        }
        const QorVec3 p = getPosition();
        setPosition(QorVec3(p.x + stepX, p.y - stepY, p.z));
        co_await qorNextFrame();
    }
    requestEnd();
    co_return;
}

QorCo cEshBs04::coActWater(QorTask::QorCoArgs&) {
    SePlayer handle;
    playSe(handle, 0x5fa49942u, kBank1, 0.0f);
    randomMirror();
    playObjSeq(variantWord() == 0 ? kBreathNormalWave : kBreathHardWave, 0);
    shakeCamera(1.0f, 5.0f);
    requestVibration({0.5f, 5.0f, 1, kVibrationWaterBreath, kAlivePlayers});
    while (!animationEnded()) co_await qorNextFrame();
    requestEnd();
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Icicles

QorCo cEshBs04::coActQorNeedle(QorTask::QorCoArgs&) {
    if (variantWord() == 0) {
        playObjSeq(kTsunamiIcicleAppear, 0);
        while (!animationEnded()) co_await qorNextFrame();
    }
    // Two flags must be set from outside, in turn: dropNow is not looked at until dropArmed is
    // set, so setting dropNow early does not release an unarmed icicle.
    playObjSeq(kTsunamiIcicleStay, 0);
    while (dropArmed == 0) co_await qorNextFrame();
    while (dropNow == 0) co_await qorNextFrame();
    playObjSeq(kHowlingFallIcicle, 0);
    // The constructor cleared gravity, which is why the icicle could hang until now; without
    // adding it here the wait for ground below would not end.
    movement().flags |= kMoveMap | kMoveSolidBoxes | kMoveGravity;
    while ((movement().flags & kMoveOnGround) == 0) co_await qorNextFrame();
    playObjSeq(kHowlingLandingIcicle, 0);
    co_await qorCall<&QorWorkBase::waitProc>(this, 1.0f);
    switchAction<&cEshBs04::coActDisappear>(this);
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Filth

QorCo cEshBs04::coActPoisunMaster(QorTask::QorCoArgs&) {
    QorVec3 c;
    getCenter(c);
    // option is the delay in frames before the rain and variantWord the pause before each pair.
    // Only even drops wait, so an odd one falls with its partner.
    co_await qorCall<&QorWorkBase::waitProc>(this, static_cast<float>(option()));
    const float y = arenaTop() - 16.0f;
    for (uint32_t i = 0; i < kDropCount; ++i) {
        float x;
        if (i % 2 == 0) {
            co_await qorCall<&QorWorkBase::waitProc>(this, static_cast<float>(variantWord()));
            // Pairs lie mirrored about the centre: i = 0 and 1 give +8 and -8, 2 and 3 give +40
            // and -40, and the last, 12 and 13, give +200 and -200.
            x = c.x + 16.0f * static_cast<float>(i) + 8.0f;
        } else {
            x = c.x - 16.0f * static_cast<float>(i) + 8.0f;
        }
        cEshBs04* drop = create(QorVec3(x, y, c.z), arenaRect, kPoisonFall, 1, 0);
        if (drop != nullptr) dropChildren[i] = QorTWeakPointer<cEshBs04>(drop);
    }
    requestEnd();
    co_return;
}

QorCo cEshBs04::coActPoisun(QorTask::QorCoArgs&) {
    playObjSeq(kFilthShellShot, 0);
    // The sideways speed grows with the distance from the arena's centre, so shots spread apart:
    // one 48 to the right drifts 3 a frame to the right, one at the centre goes straight up.
    setSpeed(QorObjMotion::kPositionX, (getPosition().x - arenaRect[0]) / 16.0f, QorObjMotion::kNeverEnds);
    setSpeed(QorObjMotion::kPositionY, 6.0f, QorObjMotion::kNeverEnds);
    // Up out of sight above the arena, where it waits to come down as rain.
    while (getPosition().y < arenaTop() + kPoisonShotStopHeight) co_await qorNextFrame();
    // The coroutine stops without requesting the end, so the shot stays up there until something
    // else ends it.
    motion.stopPositionMoves();
    co_return;
}

QorCo cEshBs04::coActPoisunFall(QorTask::QorCoArgs&) {
    setSpeed(QorObjMotion::kPositionY, -7.0f, QorObjMotion::kNeverEnds);
    playObjSeq(kFilthShellFall, 0);
    while ((movement().flags & kMoveOnGround) == 0) co_await qorNextFrame();
    SePlayer handle;
    playSe(handle, kFilthSound, kBank1, 0.0f);
    motion.stopPositionMoves();
    const QorObjSeq::QorPlayer* player = playObjSeq(kFilthShellEnd, 0);
    // The vibration lasts as long as the landing animation, or zero frames when there is no
    // player.
    requestVibration({0.5f, player != nullptr ? player->length : 0.0f, 1, kVibrationFilthFall, kAlivePlayers});
    while (!animationEnded()) co_await qorNextFrame();
    requestEnd();
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Tentacles

QorCo cEshBs04::coActTetacles(QorTask::QorCoArgs&) {
    // Each wait below compares tentacleStep with <, so a step that has jumped ahead skips the
    // waits it has passed. With 3 set from the start, the stages run on to the second
    // kTentaclesDead, pausing just for the start and return animations, and wait there for 4.
    playObjSeq(kTentaclesStart, 0);
    while (!animationEnded()) co_await qorNextFrame();
    playObjSeq(kTentaclesStay, 0);
    while (tentacleStep < 1) co_await qorNextFrame();
    playObjSeq(kTentaclesDead, 0);
    while (tentacleStep < 2) co_await qorNextFrame();
    playObjSeq(kTentaclesDeadReturn, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    playObjSeq(kTentaclesStay, 0);
    while (tentacleStep < 3) co_await qorNextFrame();
    playObjSeq(kTentaclesDead, 0);
    while (tentacleStep < 4) co_await qorNextFrame();
    setSpeed(QorObjMotion::kPositionY, -0.5f, QorObjMotion::kNeverEnds);
    // The end animation does not end the shell; it keeps sinking until step 5 arrives.
    playObjSeq(kTentaclesEnd, 0);
    while (tentacleStep < 5) co_await qorNextFrame();
    requestEnd();
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Disappearance

QorCo cEshBs04::coActDisappear(QorTask::QorCoArgs&) {
    // Kinds without a branch below go straight to the request at the bottom and vanish with no
    // animation or sound.
    const uint32_t k = kind();
    if (k == kPoisonShot || k == kPoisonFall) {
        SePlayer handle;
        playSe(handle, kFilthSound, kBank1, 0.0f);
        motion.stopPositionMoves();
        playObjSeq(kFilthShellPLend, 0);
        while (!animationEnded()) co_await qorNextFrame();
    } else if (k == kIcicle) {
        SePlayer handle;
        playSe(handle, 0xf4c14b66u, kBank1, 0.0f);
        if (BossShared::hasSceneLayer(kShellLayer)) {
            static constexpr uint32_t kPieces[] = {kIcicleFragments[0], kIcicleFragments[1], kIcicleFragments[2]};
            const EffBrokenPiece::PieceSet set{kOsbName, kPieces, 3, 1};
            EffBrokenPiece::BurstParam param;
            param.count = 3;
            param.offsetX = 8.0f;
            param.offsetY = 8.0f;
            param.rangeX = 8.0f;
            param.rangeY = 8.0f;
            param.speedMin = 1.0f;
            param.speedMax = 2.0f;
            param.mapCollision = 0;
            param.gravity = 1;
            param.bounce = 0;
            EffBrokenPiece::Origin origin;
            origin.position = getPosition();
            origin.flags = movement().directionFlags;
            origin.velocity = QorVec3(0.0f, 2.0f, 0.0f);
            EffBrokenPiece::cManager::SPtr pieces = createBrokenPieces(set, param, origin);
            if (pieces) addToSceneLayer(pieces.get(), kShellLayer, nullptr);
        }
    } else if (k == kTsunamiMaster) {
        // Pieces that have already gone give null from their weak pointer and are skipped. The
        // others get requestEnd, not disappear, so they go without a disappearance of their own.
        for (QorTWeakPointer<cEshBs04>& piece : waveChildren)
            if (cEshBs04* p = piece.get()) p->requestEnd();
    } else if (k == kPoisonMaster) {
        for (QorTWeakPointer<cEshBs04>& drop : dropChildren)
            if (cEshBs04* p = drop.get()) p->requestEnd();
    }
    requestEnd();
    co_return;
}
