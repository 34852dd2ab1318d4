/*
 * Implements several cooperating shells in one class. A seed lands, roots, opens and drops a
 * healing item, while an invisible check follows it and fires bursts when it touches something
 * frozen. A ball rises to a ceiling and splits into two sparks that crawl along surfaces. A gust
 * slides along the ground until an enemy is overhead, then becomes a rising column. The
 * constructor configures each kind and starts its coroutine; spawn makes the dependent shells,
 * which watch their parent through parentLink. Parents hold their children weakly and poll them,
 * so the order in which they end matters.
 */
#include "game/player/shell/cPshPalvena.h"

#include <cmath>
#include <iterator>
#include <limits>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "engine/core/QorWorkBase.h"
#include "engine/render/QorObjSeq.h"
#include "engine/render/QorSScrollEng.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/links/cEventLinks.h"
#include "game/framework/work/cPlWork.h"
#include "game/framework/work/cWorkGroup.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/player/PlayerSheetGetters.h"
#include "game/player/body/c2ndFloorObj.h"
#include "game/player/item/ItmStd.h"

namespace PshStd {

namespace {

constexpr uint32_t kPalvena = 4;
constexpr float kPalvenaMargin = 32.0f;
// Takes the place of the normal vertical margin for the ball and the sparks while a registered
// event runs in stage 6.
constexpr float kWideMarginY = 96.0f;
constexpr uint32_t kWideMarginStage = 6;
constexpr float kPalvenaForever = QorObjMotion::kNeverEnds;
constexpr float kBurstScale = 20.0f;
constexpr int32_t kPalvenaShellLayer = 8;
constexpr int32_t kItemLayer = 18;
constexpr int32_t kPalvenaEffectPass = 20;
constexpr uint32_t kPlantPass = 17;
constexpr uint32_t kItemPart = 1;
constexpr uint32_t kCannotRootKind = 0x60000000u;
constexpr uint32_t kColumnFlags = 0x580000u;
constexpr uint32_t kProbeLayer = 0x20000u;

// A weakly held work that still acts: neither destroyed nor ended.
template <class T>
T* live(const QorTWeakPointer<T>& link) {
    // endRequested counts as well as hasEnded(), so a shell stops being live as soon as it asks to
    // end. The prism check tests hasEnded() alone and so lasts longer.
    T* work = link.get();
    return work != nullptr && !work->hasEnded() && work->endRequested == 0 ? work : nullptr;
}

// The plant's one life and its freeze, in ice of its own pictures.
const HitParam::LifeRecord kPlantLife{1.0f, 0};
const HitParam::DefenceEntry kPlantDefence{100.0f, {0.0f, 0.0f, 1.0f}, 1.0f, 12, 1.0f, 0.0f};
const cHitWork::FreezeBox kPlantIce[] = {{0.0f, 0.0f, 16.0f, 16.0f}, {0.0f, 16.0f, 16.0f, 16.0f}};

}  // namespace

float getPalvenaShellParam(uint32_t index) {
    // Callers use positions in this list: 0 and 1 launch the seed, 2 lifts the ball, 3 is the
    // sparks' crawl speed, 4 to 6 move the gust, and 7 to 9 are the column's starting speed,
    // acceleration and top speed.
    static const uint32_t kItems[] = {
        hashName("ヒーリング:シェル跳躍速度"),     hashName("ヒーリング:シェル横速度"),
        hashName("エレクトロ:シェル上昇速度"),     hashName("エレクトロ:分裂後速度"),
        hashName("ライジング:シェル横速度"),       hashName("ライジング:シェル落下初速度"),
        hashName("ライジング:シェル落下加速度"),   hashName("ライジング:シェル上昇初速度"),
        hashName("ライジング:シェル上昇加速度"),   hashName("ライジング:シェル上昇最大速度")};
    // The index is unsigned, so one upper bound is enough; anything past the list reads as zero.
    if (index >= std::size(kItems)) return 0.0f;
    return getCharacterSheetValue(kPalvena, kItems[index]);
}

// Setup runs in two passes over the kind: the first gives it its body, flags and freeze data, the
// second starts its action. That way the action finds a finished shell. A kind that neither switch
// names stays without an action.
cPshPalvena::cPshPalvena(cPlWork* ownerBody, const QorVec3& position, uint32_t direction, const ShellSetup& setup,
                         cWork* parent)
    : cPshBase(setup, kPalvenaMargin, kPalvenaMargin, kShellOsb, setup.shellKind == kSeed ? 5u : 1u) {
    const uint32_t kind = getShellKind();
    parentLink = parent;
    endWhenOutOfRange = true;
    setPosition(position);
    movement().directionFlags = direction;
    owner = ownerBody;
    movement().flags |= kMoveMap | kMoveSolidBoxes;
    if (kind == kBall || kind == kSpark) {
        // The event list is checked for null first, and the stage is looked up once an event is
        // known to be running.
        if (cWorkLinks::events().stageEvents() != nullptr && cWorkLinks::events().isRegisteredEventRunning() &&
            getCurrentStageNo() == kWideMarginStage)
            movement().outOfRangeY = kWideMarginY;
    }
    auto box = [this](float y, float w, float h) {
        // The whole body is replaced here, so fields not named return to their defaults instead of
        // keeping what the base set up.
        movement().body = {.anchorX = 0.0f, .anchorY = y, .width = w, .height = h,
                           .probeColumns = 2, .probeRows = 2, .skipMask = kProbeLayer};
    };
    switch (kind) {
        case kSeed: {
            // Static because freezing() is given its address; spriteCount below must match the
            // number of entries.
            static const FreezeSpriteEntry ice[] = {
                {kPlantIce, 2, 0, hashName("palvena_hearingplant_frozen00"), hashName("palvena_hearingplant_frozen01"),
                 0x01010010u, 1},
                {kPlantIce, 2, 0, hashName("palvena_hearingplant_frozen10"), hashName("palvena_hearingplant_frozen11"),
                 0x01010010u, 1}};
            box(-0.5f, 12.0f, 12.0f);
            // A seed may be thrown above the view. coActionW2 sets this again once it has fallen
            // into it.
            endWhenOutOfRange = false;
            hits().flags &= static_cast<uint8_t>(~kHitFlash);
            // Only the players' attacks reach it, so that their freezing ones can encase it.
            hits().ownGroupBits = 2;
            hits().params->lifeRecord = &kPlantLife;
            hits().params->life = 1.0f;
            hits().params->setDefenceTable(&kPlantDefence, 1);
            freezing().sprites = ice;
            freezing().spriteCount = 2;
            splashFlags |= kSplashOn;
            break;
        }
        case kPrismBurst: hits().attackMask = 4; break;
        case kBall:
            box(0.0f, 0.0f, 10.0f);
            movement().flags |= kMoveCeiling;
            break;
        case kSpark:
            // The width matters beyond collision: snapToSurface takes half of it, here 5, as the
            // distance from the spark's centre to the surface.
            box(0.0f, 10.0f, 10.0f);
            movement().flags = (movement().flags & ~kMoveWallColumns) | kMoveCeiling;
            break;
        case kGust:
            box(-0.5f, 4.0f, 4.0f);
            movement().flags &= ~kMoveWallColumns;
            endWhenOutOfRange = false;
            break;
        default: break;
    }
    switch (kind) {
        case kSeed: startAction<&cPshPalvena::coActionW2>(this); break;
        case kPrismCheck: startAction<&cPshPalvena::coActionPrismComboCheck>(this); break;
        case kPrismBurst: startAction<&cPshPalvena::coActionPrismComboHit>(this); break;
        case kLance: startAction<&cPshPalvena::coActionW3>(this); break;
        case kBall: startAction<&cPshPalvena::coActionW4>(this); break;
        case kSpark: startAction<&cPshPalvena::coActionW4_BIG>(this); break;
        case kGust: startAction<&cPshPalvena::coActionW5>(this); break;
        default: break;
    }
}

cPshPalvena::~cPshPalvena() { parentLink = nullptr; }

bool cPshPalvena::isHurtBySpike(uint32_t) { return false; }
void cPshPalvena::onDamage(DamageInfo&) {}
void cPshPalvena::onDamageFrozen(DamageInfo&) {}

void cPshPalvena::onAttackContact(AttackInfo& info) {
    // Latched until coActionPrismComboCheck uses it, so a contact made while the burst timer is
    // still running is not lost.
    if (getShellKind() == kPrismCheck && info.other != nullptr && info.other->isFrozen()) frozenContact = true;
}

void cPshPalvena::onHitTarget(AttackInfo& info) { vibrateAndMarkHit(info); }
void cPshPalvena::onHitInvincible(AttackInfo&) { markHit(); }
void cPshPalvena::onHitGuard(AttackInfo& info) { vibrateAndMarkHit(info); }
void cPshPalvena::onHitFrozen(AttackInfo& info) { vibrateAndMarkHit(info); }

void cPshPalvena::onFreezeStart() {
    if (getShellKind() != kSeed) return;
    // The prism check reads this flag, so a frozen plant fires no bursts and the burst timer
    // stands still.
    plantActive = false;
    // While frozen, attacks aimed at enemies alone reach it too.
    hits().ownGroupBits = 4;
    // An opened plant gives up its item at the freeze. itemDropped then keeps coActionW2_End from
    // dropping a second one after the thaw.
    if (plantOpened) {
        setObjSeqVisible(false, kItemPart);
        dropPlantItem();
    }
}

void cPshPalvena::onFreezeEnd() {
    if (getShellKind() != kSeed) return;
    plantActive = true;
    hits().ownGroupBits = 2;
    // A plant frozen before it opened goes straight to opening, without the rest of the rooting
    // time; one already open goes on to its end.
    if (plantOpened) startAction<&cPshPalvena::coActionW2_End>(this);
    else startAction<&cPshPalvena::coActionW2_Open>(this);
}

// Param 9 caps the column's rise, whose acceleration is never switched off in coActionW5.
float cPshPalvena::getMaxSpeedY() { return getShellKind() == kGust ? getPalvenaShellParam(9) : 8.0f; }

void cPshPalvena::onOutOfRange() {
    if (endWhenOutOfRange) requestEnd();
}

bool cPshPalvena::isSolidAt(float x, float y) {
    // Ground here is the map's own chips.
    const uint32_t flags = PlBase::getMapChipAttr(x, y);
    // One-way platforms do not count as solid, so a shell may start inside one.
    return (flags & kCellAnySolid) != 0 && (flags & kCellOneWay) == 0;
}

cPshPalvena::SPtr cPshPalvena::spawn(uint32_t kind, const QorVec3& at, uint32_t direction,
                                     const PlBase::AttackRecordRef& table, cWork* parent) {
    // The cast gives null when the attack source is missing or is no player, and the new shell
    // then has no owner.
    cPlWork* source = dynamic_cast<cPlWork*>(getAttackSource());
    SPtr made(new cPshPalvena(source, at, direction, ShellSetup{kPalvena, kind, table, true}, parent));
    made->layerIndex = kPalvenaShellLayer;
    QorWorkBase::addToSceneLayer(made.get(), kPalvenaShellLayer, nullptr);
    return made;
}

void cPshPalvena::dropPlantItem() {
    // Reached from the freeze and from coActionW2_End, so the flag makes the drop happen once per
    // plant.
    if (getShellKind() != kSeed || itemDropped) return;
    setObjSeqVisible(false, kItemPart);
    ItmStd::cBody::SPtr item(new ItmStd::cBody(getPosition() + QorVec3(0.0f, 12.0f, 0.0f), kHealingItem, 0, 0, 1, 0));
    item->layerIndex = kItemLayer;
    QorWorkBase::addToSceneLayer(item.get(), kItemLayer, nullptr);
    droppedItem = item.get();
    itemDropped = true;
}

// Throws the seed, waits for the ground, then either breaks it on spikes or roots it and hands
// over to coActionW2_Open. The item part is created hidden at the start, so that the opening has
// just to play and show it.
QorCo cPshPalvena::coActionW2(QorTask::QorCoArgs&) {
    if (QorObjSeq* seq = getObjSeq(0)) seq->renderPass = kPlantPass;
    // In flight the seed neither strikes nor can be struck. kHitDamage returns once it has rooted,
    // so it cannot be frozen in the air.
    hits().flags &= static_cast<uint8_t>(~(kHitAttack | kHitDamage));
    const QorVec3 start = getPosition();
    // Thrown inside the ground: nothing comes of it.
    if (isSolidAt(start.x, start.y) && isSolidAt(start.x, start.y - 16.0f)) {
        requestEnd();
        co_return;
    }
    if (createObjSeq(kShellOsb, kPlantPass, kItemPart) != nullptr) attachHitParamsToObjSeq(kItemPart);
    setObjSeqVisible(false, kItemPart);
    movement().flags |= kMoveGravity;
    setSpeed(QorObjMotion::kPositionX, getPalvenaShellParam(1) * mirrorX(), kPalvenaForever);
    setSpeedAccel(QorObjMotion::kPositionY, getPalvenaShellParam(0), 0.0f, kPalvenaForever);
    playObjSeq(hashName("palvena_hearingplant_seed"), 0);
    while (!isOnGround()) {
        const float vx = getSpeed(QorObjMotion::kPositionX);
        // A wall stops the seed only if it is moving towards that wall; the fall goes on, so it
        // slides down to the ground.
        if ((vx > 0.0f && (movement().flags & kMoveWallRight) != 0) || (vx < 0.0f && (movement().flags & kMoveWallLeft) != 0))
            setSpeed(QorObjMotion::kPositionX, 0.0f, kPalvenaForever);
        if (!endWhenOutOfRange) {
            QorVec3 camera;
            getCameraPosition(camera);
            // Both tests are needed: a seed thrown from inside the view and still rising could
            // leave over the top and must be allowed to come back.
            if (getPosition().y <= camera.y + kScreenRangeY && getSpeed(QorObjMotion::kPositionY) < 0.0f)
                endWhenOutOfRange = true;
        }
        co_await qorNextFrame();
    }
    motion.stopPositionMoves();
    plantActive = true;
    // Spawned before the spike test below. If the seed breaks there, the check finds its plant
    // gone and ends by itself.
    prismCheck = spawn(kPrismCheck, getPosition(), movement().directionFlags, getAttackTable(), this);
    const QorVec3 p = getPosition();
    const float half = movement().body.width / 2.0f;
    // Probes just under both bottom corners, 6 units either side of the centre for the 12 wide
    // body, so a seed that half overhangs spikes still meets them.
    const uint32_t ground =
        PlBase::getMapChipAttr(p.x - half, p.y - 1.0f / 256.0f) | PlBase::getMapChipAttr(p.x + half, p.y - 1.0f / 256.0f);
    // Spikes break the seed unless both kind bits are set; on that one kind it roots like on plain
    // ground.
    if ((ground & kCellSpike) != 0 && (ground & kCannotRootKind) != kCannotRootKind) {
        createCommonEffect(0, p, movement().directionFlags, 0, 18, kPalvenaEffectPass);
        requestEnd();
        co_return;
    }
    hits().flags |= kHitDamage;
    SePlayer se;
    playSe(se, 0x1d1600e5u, 0x8003u, 0.0f);
    playObjSeq(hashName("palvena_hearingplant"), 0);
    // Rooting time before the plant opens. A freeze in this span leads to coActionW2_Open through
    // onFreezeEnd instead.
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kRootFrames);
    startAction<&cPshPalvena::coActionW2_Open>(this);
    co_return;
}

QorCo cPshPalvena::coActionW2_Open(QorTask::QorCoArgs&) {
    // Set before anything is played, so that a freeze during the opening already takes the path of
    // an opened plant.
    plantOpened = true;
    playObjSeq(hashName("palvena_hearingplant_open"), 0);
    SePlayer se;
    playSe(se, 0x65303174u, 0x8003u, 0.0f);
    if (!itemDropped) {
        playObjSeq(hashName("palvena_hearingplant_Item00"), kItemPart);
        setObjSeqVisible(true, kItemPart);
    }
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    startAction<&cPshPalvena::coActionW2_End>(this);
    co_return;
}

QorCo cPshPalvena::coActionW2_End(QorTask::QorCoArgs&) {
    playObjSeq(hashName("palvena_hearingplant_end"), 0);
    // The item appears as the end animation starts, not when it is over.
    dropPlantItem();
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

// Shadows the plant with an invisible copy of its animation, so that its attack boxes sit where
// the plant is drawn. Contacts with frozen targets arrive through onAttackContact, and this loop
// turns them into bursts spaced by kBurstInterval.
QorCo cPshPalvena::coActionPrismComboCheck(QorTask::QorCoArgs&) {
    float comboTimer = 0.0f;
    playObjSeq(hashName("palvena_hearingplant"), 0);
    setObjSeqVisible(false, 0);
    hits().flags |= kHitAttack;
    for (;;) {
        // The check outlives its plant by a frame: it goes once the plant is gone, not as soon as
        // the plant asks to end.
        auto* plant = dynamic_cast<cPshPalvena*>(parentLink.get());
        if (plant == nullptr || plant->hasEnded()) {
            requestEnd();
            co_return;
        }
        setPosition(plant->getPosition());
        // The check's boxes follow the plant's frame by frame.
        if (QorObjSeq::QorPlayer* from = plant->getObjSeqPlayer(0)) {
            const uint32_t current = plant->getObjSeqLabel(0);
            // The label is played only when it differs, since playing it in every frame would
            // restart it; the seek then matches the time within it.
            if (getObjSeqLabel(0) != current) playObjSeq(current, 0);
            if (QorObjSeq::QorPlayer* to = getObjSeqPlayer(0)) to->seek(from->time);
        }
        if (plant->plantActive) {
            // The timer starts at zero and runs on below it while nothing is touched, so a contact
            // after a pause bursts at once. After that, kBurstInterval must pass before the next
            // one.
            comboTimer -= getDeltaTime();
            if (comboTimer <= 0.0f && frozenContact) {
                frozenContact = false;
                comboTimer = kBurstInterval;
                PlBase::AttackRecordRef next = getAttackTable();
                // next is a copy, so the burst gets the record after the check's own and the
                // check's table stays as it was.
                next.first += 1;
                spawn(kPrismBurst, getPosition(), movement().directionFlags, next, this);
                ++burstCount;
            }
        }
        co_await qorNextFrame();
    }
}

// Strikes for a single frame with an invisible sequence scaled by 20 both ways, then ends. The
// range check is held off so that a burst at the view's edge still gets that frame.
QorCo cPshPalvena::coActionPrismComboHit(QorTask::QorCoArgs&) {
    endWhenOutOfRange = false;
    playObjSeq(hashName("Orvick_W3_shell"), 0);
    motion.setComponent(QorObjMotion::kScaleX, kBurstScale);
    motion.setComponent(QorObjMotion::kScaleY, kBurstScale);
    setObjSeqVisible(false, 0);
    co_await qorNextFrame();
    hits().flags &= static_cast<uint8_t>(~kHitAttack);
    requestEnd();
    co_return;
}

QorCo cPshPalvena::coActionW3(QorTask::QorCoArgs&) {
    playObjSeq(hashName("palvena_impactlance_eff"), 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

QorCo cPshPalvena::coActionW4(QorTask::QorCoArgs&) {
    const QorVec3 start = getPosition();
    // A ball thrown with its upper part in solid ground ends before it is drawn.
    if (isSolidAt(start.x, start.y + 8.0f)) {
        requestEnd();
        co_return;
    }
    playObjSeq(hashName("palvena_electro_mini"), 0);
    setSpeed(QorObjMotion::kPositionY, getPalvenaShellParam(2), kPalvenaForever);
    for (;;) {
        // The hit is tested before the ceiling, so a ball that meets both in one frame ends
        // without splitting.
        if (hasHit) {
            motion.stopPositionMoves();
            playObjSeq(hashName("palvena_electro_miniend"), 0);
            while (isObjSeqPlaying(0)) co_await qorNextFrame();
            requestEnd();
            co_return;
        }
        if ((movement().flags & kMoveCeilingMet) != 0) break;
        co_await qorNextFrame();
    }
    // Without an attack table the ball stops at the ceiling and splits into nothing.
    if (getAttackTable().block != nullptr) {
        // Direction 1 sends a spark left and 0 sends one right. Both get this ball as parent and
        // end when it is no longer live.
        sparkLeft = spawn(kSpark, getPosition(), 1, getAttackTable(), this);
        sparkRight = spawn(kSpark, getPosition(), 0, getAttackTable(), this);
    }
    SePlayer se;
    playSe(se, 0xf04a5c84u, 0x8001u, 0.0f);
    // The ball stays on, hidden and without attack, for the sake of its sparks. If the view's edge
    // ended it, they would end with it.
    endWhenOutOfRange = false;
    motion.stopPositionMoves();
    setObjSeqVisible(false, 0);
    hits().flags &= static_cast<uint8_t>(~kHitAttack);
    while (live(sparkLeft) != nullptr || live(sparkRight) != nullptr) co_await qorNextFrame();
    requestEnd();
    co_return;
}

// Starts on the ceiling the ball met and crawls with the surface always to one side. crawlStep
// picks the surface and the direction before applyCrawlSpeed turns that choice into motion. The
// spark ends when it comes to cling to a floor, or when its attack source or its ball is gone.
QorCo cPshPalvena::coActionW4_BIG(QorTask::QorCoArgs&) {
    playObjSeq(hashName("palvena_electro_big"), 0);
    crawlDirection = (movement().directionFlags & 1u) != 0 ? kLeft : kRight;
    crawlSurface = kUp;
    for (;;) {
        if (getAttackSource() == nullptr || live(parentLink) == nullptr) {
            requestEnd();
            co_return;
        }
        crawlStep();
        applyCrawlSpeed();
        if (crawlSurface == kDown && (movement().flags & kMoveFloor) != 0) {
            motion.stopPositionMoves();
            playObjSeq(hashName("palvena_electro_bigend"), 0);
            while (isObjSeqPlaying(0)) co_await qorNextFrame();
            requestEnd();
            co_return;
        }
        co_await qorNextFrame();
    }
}

// Writes one axis and leaves the other alone. After an inner corner, the old speed therefore keeps
// pressing the spark against the wall it now clings to.
void cPshPalvena::applyCrawlSpeed() {
    const float v = getPalvenaShellParam(3);
    switch (crawlDirection) {
        case kUp: setSpeed(QorObjMotion::kPositionY, v, kPalvenaForever); break;
        case kDown: setSpeed(QorObjMotion::kPositionY, -v, kPalvenaForever); break;
        case kLeft: setSpeed(QorObjMotion::kPositionX, -v, kPalvenaForever); break;
        case kRight: setSpeed(QorObjMotion::kPositionX, v, kPalvenaForever); break;
        default: break;
    }
}

bool cPshPalvena::isBlocked(uint32_t side) const {
    // Indexed by side, so the order must follow kUp, kDown, kLeft, kRight. kNone needs the bounds
    // test to come out as not blocked.
    static const uint32_t kFlags[] = {kMoveCeilingMet, kMoveFloor, kMoveWallLeft, kMoveWallRight};
    return side < std::size(kFlags) && (movement().flags & kFlags[side]) != 0;
}

// Handles three cases in order: free flight, a surface ahead, and a surface that has run out. A
// spark going right along a ceiling that meets a wall takes the wall as its surface and goes down;
// if the ceiling ends first, it goes up along the side of the block.
void cPshPalvena::crawlStep() {
    if (crawlSurface == kNone) {
        // Flying straight up off the top of a wall, until a ceiling.
        if (!isBlocked(kUp)) return;
        crawlSurface = kUp;
        crawlDirection = (movement().directionFlags & 1u) != 0 ? kLeft : kRight;
    }
    // Snapping comes first, so that small gaps left by the last move are closed before the contact
    // flags decide the case.
    snapToSurface(crawlSurface);
    if (isBlocked(crawlDirection)) {
        // An inner corner: the surface ahead becomes the one clung to.
        static const uint32_t kAway[] = {kDown, kUp, kRight, kLeft};
        const uint32_t oldSurface = crawlSurface;
        crawlSurface = crawlDirection;
        crawlDirection = kAway[oldSurface];
        snapToSurface(crawlSurface);
        snapToSurface(crawlSurface);
        return;
    }
    if (isBlocked(crawlSurface)) return;
    // An outer corner: turn around the block crawled on.
    const uint32_t oldSurface = crawlSurface;
    switch (crawlDirection) {
        // The top of a wall is left in a straight climb, so the speeds are kept. The other cases
        // stop first, because their old motion would carry the spark past the corner.
        case kUp: crawlSurface = kNone; break;
        case kDown: crawlSurface = kUp; break;
        case kLeft: crawlSurface = kRight; break;
        case kRight: crawlSurface = kLeft; break;
        default: break;
    }
    if (crawlSurface != kNone) {
        motion.stopPositionMoves();
        crawlDirection = oldSurface;
    }
}

// Pulls the spark flush against the given side when the surface is within half a body width of
// where the next step leads. Map walls are tried first, then stage boxes at the two corners facing
// that side. Floors and kNone need no snap and return without touching the position.
void cPshPalvena::snapToSurface(uint32_t side) {
    const float d = movement().body.width / 2.0f;
    // The same speed that applyCrawlSpeed uses, so the test looks exactly one step ahead.
    const float v = getPalvenaShellParam(3);
    QorVec3 p = getPosition();
    QorSScrollEng* scroll = QorSScrollEng::instance();
    // root is null whenever scroll is, so the single test in boxAt covers both.
    QorObjAdjustRoot* root = scroll != nullptr ? scroll->adjustRoot() : nullptr;
    // A stage solid box at the probe point that the shell runs into; null without one.
    auto boxAt = [&](float x, float y) -> QorObjAdjust* {
        if (root == nullptr) return nullptr;
        QorObjAdjust* found = scroll->findAdjust(this, x, y, 0.0f, 0.0f);
        if (found == nullptr || (found->kind & kCellSolid) == 0 || (found->kind & kProbeLayer) != 0) return nullptr;
        return found;
    };
    switch (side) {
        case kUp: {
            const float c = findCeilingY();
            // -1 stands for no ceiling. With d 5, v 2 and a ceiling at 100, a y from 93 to 103 is
            // moved to 95.
            if (c != -1.0f && std::fabs(p.y + v - c) <= d) {
                p.y = c - d;
                break;
            }
            for (float dx : {-d, d}) {
                if (QorObjAdjust* box = boxAt(p.x + dx, p.y + v + d); box != nullptr && p.y + v + d >= box->bottom) {
                    p.y = box->bottom - d;
                    break;
                }
            }
            break;
        }
        case kLeft: {
            const float w = findWallLeftX();
            // The same test mirrored: with a left wall at 100, an x from 97 to 107 is moved to
            // 105.
            if (w != -1.0f && std::fabs(p.x - v - w) <= d) {
                p.x = w + d;
                break;
            }
            for (float dy : {-d, d}) {
                if (QorObjAdjust* box = boxAt(p.x - d - v, p.y + dy); box != nullptr && p.x - d - v <= box->right + d) {
                    p.x = box->right + d;
                    break;
                }
            }
            break;
        }
        case kRight: {
            const float w = findWallRightX();
            if (w != -1.0f && std::fabs(p.x + v - w) <= d) {
                p.x = w - d;
                break;
            }
            for (float dy : {-d, d}) {
                if (QorObjAdjust* box = boxAt(p.x + d + v, p.y + dy); box != nullptr && p.x + d + v >= box->left - d) {
                    p.x = box->left - d;
                    break;
                }
            }
            break;
        }
        default: return;
    }
    motion.setPosition(p);
}

// The return value steers the walk over the enemies: true goes on to the next, false stops because
// one was found. The finding itself is kept in enemyAbove, which coActionW5 reads after the walk.
// An enemy with target points is tested point by point, any other by its centre.
bool cPshPalvena::isEnemyAbove(cHitWork& enemy) {
    const QorVec3 here = getPosition();
    auto above = [&](const QorVec3& point) {
        return isInScreenRange(point) && point.y > here.y && std::fabs(point.x - here.x) <= kEnemyAboveReach;
    };
    if (enemy.movement().offsetPoints.empty()) {
        QorVec3 centre;
        enemy.getCenter(centre);
        if (above(centre)) enemyAbove = true;
        return !enemyAbove;
    }
    QorVec3 camera;
    getCameraPosition(camera);
    constexpr float kEmpty = std::numeric_limits<float>::max();
    uint32_t index = 0;
    for (const auto& [id, point] : enemy.movement().offsetPoints) {
        // The index advances for empty points too, because getTargetPoint counts positions in the
        // whole list.
        const uint32_t i = index++;
        if (point.x == kEmpty && point.y == kEmpty) continue;
        QorVec3 at;
        enemy.getTargetPoint(at, i);
        if (std::fabs(at.x - camera.x) > kScreenRangeX || std::fabs(at.y - camera.y) > kScreenRangeY) continue;
        if (above(at)) {
            enemyAbove = true;
            return false;
        }
    }
    return true;
}

bool isEnemyAboveWind(cHitWork* enemy, cPshPalvena* gust) {
    // A null on either side counts as nothing found, so the walk goes on.
    if (enemy == nullptr || gust == nullptr) return true;
    return gust->isEnemyAbove(*enemy);
}

// Runs in two phases. The small gust falls and slides until it hits something, meets a wall or
// finds an enemy overhead; in the last case it turns into the column, and hits no longer end it.
QorCo cPshPalvena::coActionW5(QorTask::QorCoArgs&) {
    const QorVec3 start = getPosition();
    if (isSolidAt(start.x, start.y) && isSolidAt(start.x, start.y - 16.0f)) {
        requestEnd();
        co_return;
    }
    playObjSeq(hashName("palvena_wind_mini"), 0);
    for (;;) {
        if (isOnGround()) motion.stopMove(QorObjMotion::kPositionY);
        else if (!hasSpeed(QorObjMotion::kPositionY))
            setSpeedAccel(QorObjMotion::kPositionY, getPalvenaShellParam(5), getPalvenaShellParam(6), kPalvenaForever);
        setSpeed(QorObjMotion::kPositionX, getPalvenaShellParam(4) * mirrorX(), kPalvenaForever);
        // Tested before the enemy search, so a gust that strikes or meets a wall in this frame
        // dies small even with an enemy above it.
        if (hasHit || (movement().flags & (kMoveWallRight | kMoveWallLeft)) != 0) {
            motion.stopPositionMoves();
            playObjSeq(hashName("palvena_wind_miniend"), 0);
            while (isObjSeqPlaying(0)) co_await qorNextFrame();
            requestEnd();
            co_return;
        }
        QorVec3 camera;
        getCameraPosition(camera);
        // Unlike the seed, the gust need not be falling: being level with the view's top or below
        // it is enough.
        if (getPosition().y <= camera.y + kScreenRangeY) endWhenOutOfRange = true;
        if (Work::cWorkGroup* enemies = Work::getWorkGroup(Work::cWorkGroup::kEnemies)) {
            enemies->forEach(
                [this](cWork& work, void*) {
                    auto* enemy = dynamic_cast<cHitWork*>(&work);
                    // Works that are no cHitWork are passed over by returning true, which keeps
                    // the walk going.
                    return enemy == nullptr || isEnemyAboveWind(enemy, this);
                },
                nullptr);
        }
        if (enemyAbove) break;
        co_await qorNextFrame();
    }
    endWhenOutOfRange = true;
    SePlayer se;
    playSe(se, 0x0c9f1914u, 0x8001u, 0.0f);
    playObjSeq(hashName("palvena_wind_big"), 0);
    // The column must not be stopped by ceilings or stage boxes on its way up, so both collision
    // flags go before it starts to rise.
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
    motion.stopMove(QorObjMotion::kPositionX);
    static const float kColumn[4] = {0.0f, -48.0f, 24.0f, 128.0f};
    addObjAdjust(kColumn, kColumnFlags, 0);
    // Replaces whatever fall was still running with the rise, which getMaxSpeedY limits.
    setSpeedAccel(QorObjMotion::kPositionY, getPalvenaShellParam(7), getPalvenaShellParam(8), kPalvenaForever);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kColumnFrames);
    // The vertical speed is not stopped, so the column keeps rising while it fades.
    playObjSeq(hashName("palvena_wind_bigend"), 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

}  // namespace PshStd
