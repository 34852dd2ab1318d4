/*
 * Runs the goblin's cycle of watching, winding up, throwing and recovering, and follows the two
 * lanterns it throws. The shared class drives the cycle, while the variants supply the lanterns,
 * their flight and the answer to a landing through virtual calls. coAttack launches through
 * launchShells, which starts coCheckShell beside the action and raises throwInFlight; both the
 * attack and the death sequence wait for that flag to drop. The lanterns are held by weak links,
 * so each use checks that they still exist.
 */
#include "game/enemy/em42/cEm42.h"

#include <cmath>

#include "engine/core/QorHashName.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/work/cEshStdParam.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/shell/cEm42aEsh.h"
#include "game/shell/cEm42bEsh.h"

namespace Em42 {

namespace {

constexpr const char* kRangeItem = "水平方向索敵範囲";
constexpr const char* kOmenItem = "攻撃予兆時間";
constexpr const char* kRecoverItem = "攻撃硬直時間";
constexpr const char* kDistanceItem = "シェル水平方向距離";
constexpr const char* kRiseItem = "シェル上昇距離";
constexpr const char* kRiseTimeItem = "シェル上昇時間";
constexpr const char* kFallItem = "シェル落下加速度";
constexpr const char* kFireItem = "火シェル持続時間";

constexpr HitParam::LifeRecord kLifeA = {0.1f, 200};
constexpr HitParam::LifeRecord kLifeB = {0.1f, 250};
constexpr HitParam::AttackEntry kAttack = {{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f};
constexpr cHitWork::FreezeBox kIceBoxes[1] = {{0.0f, 0.0f, 16.0f, 16.0f}};
constexpr int32_t kShellLayer = 14;
constexpr uint32_t kFireCue = 0xf540c470u;
constexpr uint32_t kFireBank = 0x8001u;

const HitParam::DefenceEntry kDefence = EmShared::plainDefence();
const cHitWork::FreezeSpriteEntry kIce = EmShared::solidIce(kIceBoxes, 1);

// The fire of a landed lantern: it stands where it is lit and burns a while.
constexpr HitParam::LifeRecord kFireLife = {0.1f, 0};
constexpr HitParam::AttackEntry kFireAttack = {{3.0f, 3.0f, 3.0f}, 2, 0, 6.0f};
constexpr HitParam::DefenceEntry kFireDefence = {0.0f, {1.0f, 1.0f, 1.0f}, 1.0f, 0, 0.0f, 0.0f};

struct Labels {
    uint32_t stay = hashName("stay");
    uint32_t standby = hashName("attack_standby");
    uint32_t attack = hashName("attack");
    uint32_t impact = hashName("shell_impact");
    uint32_t impactEnd = hashName("shell_impact_end");
};
// Built on the first call, so the names are hashed once and not at each comparison.
const Labels& labels() {
    static const Labels table;
    return table;
}

// The shared constructor reads a variant only while it runs and keeps no reference to it.
const cEm42::Variant kVariantA = {TypeA::cEm42a::kSheetTitle, "Em_42_a.osb", TypeA::cEm42a::kKindWord, &kLifeA};
const cEm42::Variant kVariantB = {TypeB::cEm42b::kSheetTitle, "Em_42_b.osb", TypeB::cEm42b::kKindWord, &kLifeB};

using Lantern = Em42Esh::cEm42LanternEsh;

}  // namespace

cEm42::cEm42(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
             const Variant& variant)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer) {
    subKind = variant.kindWord;
    createMainPart(variant.osbName);
    setHitRecords(*variant.life, kAttack, kDefence, kIce);
    movement().centerOffset = QorVec3();
    movement().body = {.anchorX = 0.0f, .anchorY = 0.0f, .width = 16.0f, .height = 16.0f,
                       .probeColumns = 2, .probeRows = 2, .skipMask = 0};
    // With map, solid box and gravity movement off, the goblin hangs where it was placed.
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes | kMoveGravity);
    searchHalfWidth = EmShared::readSheetFloat(variant.sheetTitle, kRangeItem);
    omenTime = EmShared::readSheetFloat(variant.sheetTitle, kOmenItem);
    recoverTime = EmShared::readSheetFloat(variant.sheetTitle, kRecoverItem);
    shellDistance = EmShared::readSheetFloat(variant.sheetTitle, kDistanceItem);
    shellRise = EmShared::readSheetFloat(variant.sheetTitle, kRiseItem);
    fallAcceleration = EmShared::readSheetFloat(variant.sheetTitle, kFallItem);
    QorVec3 centre;
    getCenter(centre);
    // findFloorY answers exactly -1.0f when it finds nothing, hence the direct comparison.
    float floor = findFloorY();
    if (floor == -1.0f) {
        // No floor below: the lanterns fall to the bottom of the screen as it is now.
        QorVec3 camera;
        getCameraPosition(camera);
        floor = camera.y - kScreenRangeY;
    }
    // The fall starts at the top of the rise, so the rise is added to the height above the floor:
    // a rise of 48 from a centre 100 above the floor gives a fall of 148. It is worked out once,
    // here, and later camera movement does not alter it. shellRise must already have been read.
    fallDistance = shellRise + (centre.y - floor);
}

cEm42::~cEm42() {
    // Idle lanterns left behind would stay in the scene, more at each placement.
    for (auto& link : lanterns_) {
        if (Lantern* held = link.get()) held->requestEnd();
    }
}

// Fills only the empty links, so it can be called again after one lantern has ended. It calls the
// pure virtual makeLantern and therefore cannot be called from the shared constructor; each
// variant's own constructor does it.
void cEm42::createShells(const QorVec3& position) {
    for (uint32_t i = 0; i < 2; ++i) {
        if (lanterns_[i].get() != nullptr || !EmShared::hasSceneLayer(kShellLayer)) continue;
        // This pointer is dropped at the end of each turn and the link below is weak, so neither
        // keeps the lantern alive afterwards. If the scene layer is absent the link stays empty,
        // and callers have to cope with that.
        Lantern::SPtr made(makeLantern(position, i == 0));
        addToSceneLayer(made.get(), kShellLayer, nullptr);
        lanterns_[i] = made.get();
    }
}

void cEm42::setupShells(const QorVec3& position) {
    for (auto& link : lanterns_) {
        if (Lantern* held = link.get()) setupLantern(*held, position);
    }
}

// The attack counts as over once part 0 has moved on to an idle label or stopped, so coAttack does
// not depend on which of these ends the sequence.
bool cEm42::isAnimationDone() const {
    const uint32_t label = getObjSeqLabel(0);
    return label == labels().stay || label == labels().standby || !isObjSeqPlaying(0);
}

// A refusal changes nothing, which lets coAttack simply ask again each frame until the goblin is
// on screen. If even one lantern is gone, both are set up again from the present centre, including
// the one that survived. A link that is still empty after that is skipped, and the call still
// returns true.
bool cEm42::launchShells() {
    if (throwInFlight != 0 || !isInScreenRange(getPosition())) return false;
    if (lanterns_[0].get() == nullptr || lanterns_[1].get() == nullptr) {
        QorVec3 centre;
        getCenter(centre);
        createShells(centre);
        setupShells(centre);
    }
    for (auto& link : lanterns_) {
        if (Lantern* held = link.get()) held->launch();
    }
    // Runs in its own group beside the action, as coAttack has to go on with its animation while
    // the lanterns fly.
    startCo<&cEm42::coCheckShell>(this, kGroupPost);
    throwInFlight = 1;
    return true;
}

void cEm42::startWatching() { switchAction<&cEm42::coOnCreate>(this); }

QorCo cEm42::coOnCreate(QorTask::QorCoArgs&) {
    playObjSeq(labels().stay, 0);
    switchAction<&cEm42::coStay>(this);
    co_return;
}

// Checks before its first wait, so a player already near starts the attack at once. The distance
// is strict: with a half width of 120, a player 119 away on either side triggers it and one at 120
// does not.
QorCo cEm42::coStay(QorTask::QorCoArgs&) {
    for (;;) {
        for (uint32_t player : {0u, 1u}) {
            if (!EmShared::isQualifyingPlayer(player)) continue;
            QorVec3 c;
            cWorkLinks::players().playerCenter(c, player);
            if (std::fabs(getPosition().x - c.x) < searchHalfWidth) {
                switchAction<&cEm42::coAttack>(this);
                co_return;
            }
        }
        co_await qorNextFrame();
    }
}

QorCo cEm42::coAttack(QorTask::QorCoArgs&) {
    playObjSeq(labels().standby, 0);
    float time = 0.0f;
    while (omenTime > time) {
        time += getDeltaTime();
        co_await qorNextFrame();
    }
    // Cleared for the recovery below. The waits in between add nothing to it, so recovery is
    // counted in full from the moment both the animation and the throw are over, not from the
    // launch.
    time = 0.0f;
    while (!launchShells()) co_await qorNextFrame();
    playObjSeq(labels().attack, 0);
    while (!isAnimationDone()) co_await qorNextFrame();
    while (throwInFlight != 0) co_await qorNextFrame();
    playObjSeq(labels().stay, 0);
    while (recoverTime > time) {
        time += getDeltaTime();
        co_await qorNextFrame();
    }
    switchAction<&cEm42::coStay>(this);
    co_return;
}

// Follows one throw to its end in two stages: first until the lanterns are under way, then until
// each has landed, stopped or vanished. A missing lantern counts as done in both stages, so a lost
// link cannot hold up the goblin.
QorCo cEm42::coCheckShell(QorTask::QorCoArgs&) {
    // Both ways out, the early co_return and the last one, leave it to this cleanup to lower
    // throwInFlight. If the flag stayed up, coAttack and coOnDestroy would wait forever and
    // launchShells would refuse each new throw.
    auto cleanup = co_await qorCleanup([this] { throwInFlight = 0; });
    bool done[2] = {false, false};
    for (;;) {
        // A lantern that has been launched may not be active yet. The second stage reads an
        // inactive lantern as finished, so starting it too early would end the throw before it
        // began.
        bool allActive = true;
        for (uint32_t i = 0; i < 2; ++i) {
            Lantern* held = lanterns_[i].get();
            if (held == nullptr) done[i] = true;
            else if (held->active == 0) allActive = false;
        }
        if (done[0] && done[1]) co_return;
        if (allActive) break;
        co_await qorNextFrame();
    }
    for (;;) {
        for (uint32_t i = 0; i < 2; ++i) {
            if (done[i]) continue;
            Lantern* held = lanterns_[i].get();
            if (held == nullptr) {
                done[i] = true;
                continue;
            }
            // Landing is tested before activity, so a lantern that lands and goes inactive in the
            // same frame still gets its fire. landed is cleared only afterwards, because spawnFire
            // refuses a lantern whose landed is 0. Variant B answers false here, and its lanterns
            // are done only when they go inactive or vanish.
            if (held->landed != 0 && onLanternLanded(i)) {
                held->landed = 0;
                done[i] = true;
                continue;
            }
            if (held->active == 0) done[i] = true;
        }
        if (done[0] && done[1]) break;
        co_await qorNextFrame();
    }
    co_return;
}

void cEm42::onFreezeEnd() { playObjSeq(labels().stay, 0); }

// Stops the hits at once and changes the action. coCheckShell is not part of the action, and
// coOnDestroy counts on it to finish the throw.
void cEm42::onDead() {
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    switchAction<&cEm42::coOnDestroy>(this);
}

// Score and item are given at once and the goblin is hidden, but the object has to outlive the
// throw: coCheckShell uses its links, and variant A lights its fires through it.
QorCo cEm42::coOnDestroy(QorTask::QorCoArgs&) {
    markDefeated();
    addDefeatScore();
    dropItem(0.0f, 0.0f);
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    visible = 0;
    // The lanterns of a throw finish their flight (and light their fires) first.
    while (throwInFlight != 0) co_await qorNextFrame();
    for (auto& link : lanterns_) {
        if (Lantern* held = link.get()) held->requestEnd();
    }
    requestEnd();
    co_return;
}

namespace TypeA {

cEm42a::cEm42a(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEm42(position, p0, p1, p2, p3, drawLayer, kVariantA) {
    // Needed only when a lantern lands, unlike the flight values, which the shared constructor has
    // read before setupShells passes them on.
    fireDuration = EmShared::readSheetFloat(kSheetTitle, kFireItem);
    QorVec3 centre;
    getCenter(centre);
    createShells(centre);
    setupShells(centre);
}

void cEm42a::onStartAction() { startWatching(); }

Lantern* cEm42a::makeLantern(const QorVec3& position, bool flip) { return new Em42Esh::cEm42aEsh(position, flip); }

// The cast holds because the links are filled only by createShells, which gets its lanterns from
// this class's makeLantern. A change of lantern type has to be made in both methods.
void cEm42a::setupLantern(Lantern& lantern, const QorVec3& position) {
    static_cast<Em42Esh::cEm42aEsh&>(lantern).setup(shellDistance, shellRise, fallDistance, fallAcceleration,
                                                     position);
}

bool cEm42a::onLanternLanded(uint32_t index) { return spawnFire(index, index == 0); }

// Returns true once the fire has been requested, which lets coCheckShell tick the lantern off. It
// returns false if the lantern is gone or has not landed. The first lantern uses key 0 and the
// second key 1, so the two fires of one throw are kept apart.
bool cEm42a::spawnFire(uint32_t key, bool first) {
    Lantern* held = lantern(first ? 0 : 1);
    if (held == nullptr || held->landed == 0) return false;
    cEshStdParam fire;
    // Fills in the defaults first; set after the fields below, it could overwrite them.
    cEshStdParam::init(fire);
    fire.osbName = "Em_42_a.osb";
    fire.renderPass = 16;
    fire.startAnim = labels().impact;
    fire.endAnim = labels().impactEnd;
    fire.action = 0;
    fire.lifeTime = fireDuration;
    // These three records have static storage, so the pointers stay valid after the local
    // parameter block is gone.
    fire.lifeRecord = &kFireLife;
    fire.attackRecord = &kFireAttack;
    fire.defenceRecord = &kFireDefence;
    fire.bodyAnchorX = 0.0f;
    fire.bodyAnchorY = -0.5f;
    fire.bodyWidth = 16.0f;
    fire.bodyHeight = 16.0f;
    fire.probeCountX = 2;
    fire.probeCountY = 2;
    fire.probeMask = 0;
    fire.hitEffectCategory = 0;
    fire.hitEffectIndex = 1;
    fire.deadEffectCategory = 0;
    fire.deadEffectIndex = 3;
    const QorVec3 at = held->getPosition();
    fireStdShell(key, fire, at, first ? 1u : 0u);
    // The fire is lit wherever the lantern came down; only the sound depends on the landing being
    // on screen.
    if (isInScreenRange(at)) {
        SePlayer se;
        playSe(se, kFireCue, kFireBank, 0.0f);
    }
    return true;
}

}  // namespace TypeA

namespace TypeB {

cEm42b::cEm42b(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEm42(position, p0, p1, p2, p3, drawLayer, kVariantB) {
    // Must come before setupShells, which passes it to the lanterns through setupLantern; read
    // later, they would be handed a rise time of 0.
    riseTime = EmShared::readSheetFloat(kSheetTitle, kRiseTimeItem);
    QorVec3 centre;
    getCenter(centre);
    createShells(centre);
    setupShells(centre);
    // It acts from the frame it is made, wherever the camera is.
    startWatching();
}

Lantern* cEm42b::makeLantern(const QorVec3& position, bool flip) { return new Em42Esh::cEm42bEsh(position, flip); }

// Same pairing of cast and makeLantern as in variant A, but this flight also takes the rise time.
void cEm42b::setupLantern(Lantern& lantern, const QorVec3& position) {
    static_cast<Em42Esh::cEm42bEsh&>(lantern).setup(shellDistance, shellRise, fallDistance, riseTime,
                                                     fallAcceleration, position);
}

}  // namespace TypeB

}  // namespace Em42

// Six items are common to both goblins and read by the shared constructor; the fire time is read
// by variant A alone.
void registerEm42aParamSheet() {
    EmShared::registerFloatSheet(Em42::TypeA::cEm42a::kSheetTitle, {{Em42::kRangeItem, 120.0f},
                                                                    {Em42::kOmenItem, 30.0f},
                                                                    {Em42::kRecoverItem, 90.0f},
                                                                    {Em42::kDistanceItem, 40.0f},
                                                                    {Em42::kRiseItem, 48.0f},
                                                                    {Em42::kFallItem, 0.3f},
                                                                    {Em42::kFireItem, 15.0f}});
}

// Has the rise time in place of the fire time. Recovery is 240 against variant A's 90, so this
// goblin rests longer between throws, and its lanterns rise 32 instead of 48.
void registerEm42bParamSheet() {
    EmShared::registerFloatSheet(Em42::TypeB::cEm42b::kSheetTitle, {{Em42::kRangeItem, 120.0f},
                                                                    {Em42::kOmenItem, 30.0f},
                                                                    {Em42::kRecoverItem, 240.0f},
                                                                    {Em42::kDistanceItem, 40.0f},
                                                                    {Em42::kRiseItem, 32.0f},
                                                                    {Em42::kRiseTimeItem, 36.0f},
                                                                    {Em42::kFallItem, 0.3f}});
}
