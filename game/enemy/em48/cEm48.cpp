/*
 * Runs a standing ice caster and its volleys, with a separate veil object that decides whether
 * some blows reach it. The constructor builds the parts and the veil, and readParams fills the
 * ranges and times the coroutines use. Control passes from coOnCreate, which settles the body, to
 * coStay, which watches the search rectangle, then to coSpell, which warns and lowers the veil,
 * and on to coAttack or coSpAttack, which fire and hand back to coStay. Death leaves this cycle
 * through coOnDestroy. The veil hangs on a weak link, so it is asked for again after a wait and
 * tested for null.
 */
#include "game/enemy/em48/cEm48.h"

#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorMatrix.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/work/cEshStdParam.h"

namespace Em48 {

namespace {

constexpr const char* kShortItem = "水平方向索敵範囲(索敵範囲:短い)";
constexpr const char* kLongItem = "水平方向索敵範囲(索敵範囲:長い)";
constexpr const char* kUpItem = "上方向索敵範囲";
constexpr const char* kDownItem = "下方向索敵範囲";
constexpr const char* kWarningItem = "攻撃予兆時間";
constexpr const char* kRecoverItem = "攻撃硬直時間";
constexpr const char* kOffsetItem = "シェルx方向オフセット";
constexpr const char* kShotItem = "シェル毎発間隔時間";
constexpr const char* kSetItem = "シェル毎セット間隔時間";
constexpr const char* kSpeedItem = "シェル弾速";
constexpr const char* kCountItem = "1回攻撃のシェルセット数";

// What differs between the variants. The floats after life are defaults: registerEm48Sheet puts
// them on the parameter sheet, and readParams takes the working values from there.
struct Variant {
    const char* osbName;
    const char* sheetTitle;
    uint32_t kindWord;
    HitParam::LifeRecord life;
    float shortRange;
    float downRange;
    float warning;
    float recover;
    int32_t sets;
};
// Indexed directly by the variant, which must lie in 0 to 3, so the rows have to keep the order of
// kVariantA to kVariantD.
constexpr Variant kVariants[4] = {
    {"Em_48_a.osb", "[EM]48a アイスウィザード低級", 96, {5.0f, 250}, 152.0f, 32.0f, 15.0f, 120.0f, 3},
    {"Em_48_b.osb", "[EM]48b アイスウィザード中級", 97, {5.0f, 250}, 176.0f, 16.0f, 30.0f, 150.0f, 2},
    {"Em_48_c.osb", "[EM]48c アイスウィザード上級", 98, {5.0f, 250}, 176.0f, 16.0f, 30.0f, 150.0f, 2},
    {"Em_48_d.osb", "[EM]48d アイスウィザード特級", 99, {5.0f, 350}, 176.0f, 16.0f, 30.0f, 150.0f, 4},
};
constexpr HitParam::AttackEntry kAttack{{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f};
constexpr cHitWork::FreezeBox kIceBoxes[1] = {{0.0f, 16.0f, 24.0f, 32.0f}};
constexpr HitParam::LifeRecord kShellLife{0.1f, 0};
constexpr HitParam::AttackEntry kShellAttack{{3.0f, 3.0f, 3.0f}, 2, 0, 6.0f};
// The bit in attackKind that marks a blow the veil can stop. A blow without it hurts the wizard
// even through a raised veil.
constexpr uint32_t kVeiledKind = 0x2;
constexpr uint32_t kSpellCue = 0xafb24b6au;
constexpr uint32_t kMuzzleCue = 0x1e63cbf4u;
constexpr uint32_t kShellCue = 0xe21e0564u;
constexpr uint32_t kBank1 = 0x8001u;
constexpr uint32_t kBank3 = 0x8003u;
constexpr int32_t kShellLayer = 14;
// Number 4 keeps the one muzzle of a and d apart from parts 1 to 3, the muzzles of b and c.
constexpr uint32_t kSingleMuzzle = 4;
constexpr float kShotDelay = 12.0f;
constexpr float kLostTime = 120.0f;
constexpr float kMarginX = 24.0f;
constexpr float kMarginY = 16.0f;
constexpr float kMuzzleX = 28.0f;
// In firing order, not from bottom to top: shot 0 leaves at the middle height, shot 1 at the low
// one and shot 2 at the high one.
constexpr float kMuzzleHeights[3] = {24.0f, 8.0f, 40.0f};

HitParam::DefenceEntry wizardEntry(float hitStop) {
    HitParam::DefenceEntry entry;
    entry.weakness = 1.0f;
    entry.freezeTime = 0.0f;
    entry.hitStopFactor = hitStop;
    return entry;
}
const HitParam::DefenceEntry kDefence[2] = {wizardEntry(1.0f), wizardEntry(0.0f)};
HitParam::DefenceEntry shellEntry() {
    HitParam::DefenceEntry entry;
    entry.weakness = 1.0f;
    entry.freezeTime = 1.0f;
    return entry;
}
const HitParam::DefenceEntry kShellDefence = shellEntry();
const cHitWork::FreezeSpriteEntry kIce = EmShared::solidIce(kIceBoxes, 1);

struct Labels {
    uint32_t stay = hashName("stay");
    uint32_t standby = hashName("attack_standby");
    uint32_t attack = hashName("attack");
    uint32_t attackEnd = hashName("attack_end");
    uint32_t fall = hashName("fall");
    uint32_t muzzleStandby = hashName("muzzle_standby");
    uint32_t muzzleShot = hashName("muzzle_shot");
    uint32_t muzzleEnd = hashName("muzzle_end");
    uint32_t attackVeil = hashName("attack_veil");
    uint32_t attackVeilEnd = hashName("attack_veil_end");
    uint32_t fallVeil = hashName("fall_veil");
    uint32_t shell = hashName("shell");
    uint32_t shellBreak = hashName("shell_break");
};
// Built on the first call and then kept, so the names are hashed once and not at each start of an
// animation.
const Labels& labels() {
    static const Labels l;
    return l;
}

}  // namespace

cEm48::cEm48(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
             int32_t variantIndex)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer), variant(variantIndex) {
    const Variant& v = kVariants[variant];
    subKind = v.kindWord;
    createMainPart(v.osbName);
    // The local pointer lets go when the constructor returns and veilLink is weak, so neither
    // keeps the veil alive afterwards.
    cEm48Veli::SPtr made(new cEm48Veli(position, variant, p1, p2, p3, drawLayer));
    if (EmShared::hasSceneLayer(kShellLayer)) addToSceneLayer(made.get(), kShellLayer, nullptr);
    veilLink.assign(made.get());
    if (isSingleMuzzle()) {
        createObjSeq(v.osbName, 20, kSingleMuzzle);
        if (QorMatrix* m = getObjSeqParams(kSingleMuzzle)) m->setTranslation(QorVec3(0.0f, 2.0f, 0.0f));
    } else {
        // Part 1 sits at height 8, part 2 at 24 and part 3 at 8 + 16 * 2 = 40. These match
        // kMuzzleHeights, so a change to one needs the other.
        for (uint32_t part = 1; part <= 3; ++part) {
            createObjSeq(v.osbName, 20, part);
            if (QorMatrix* m = getObjSeqParams(part)) m->setTranslation(QorVec3(kMuzzleX, 8.0f + 16.0f * (part - 1), 0.0f));
        }
    }
    setHitRecords(v.life, kAttack, kDefence[0], kIce);
    hits().params->setDefenceTable(kDefence, 2);
    setGroundBody(QorVec3(0.0f, 16.0f, 0.0f), 24.0f, 32.0f);
    offerCentreAsTarget();
    movement().body.skipMask = 0;
    // Gravity starts off. coOnCreate turns it on for a wizard placed above the ground; one that
    // starts on the ground keeps it off.
    movement().flags &= ~(kMoveSolidBoxes | kMoveGravity);
    // Options 0 and 2 set the facing bit that coStay reads as a mirrored search. Options 4 and 5
    // turn to a player later, in coOnCreate.
    if (p0 == 0 || p0 == 2) movement().directionFlags |= 1u;
    readParams();
}

// Covers a wizard that goes away without dying: the veil is an object of its own and has to be
// told to end.
cEm48::~cEm48() {
    if (cEm48Veli* left = veil()) left->requestEnd();
}

// The creation option picks the reach: 0, 1 and 4 take the short range, 2, 3 and 5 the long one,
// and another value leaves the right edge at 0. The edges are left, down, right and up relative to
// the wizard, so the down range is negated: 32 on the sheet becomes -32.
void cEm48::readParams() {
    const char* title = kVariants[variant].sheetTitle;
    auto item = [title](const char* name) { return EmShared::readSheetFloat(title, name); };
    const int32_t option = createWord0;
    float right = 0.0f;
    if (option == 0 || option == 1 || option == 4) right = item(kShortItem);
    if (option == 2 || option == 3 || option == 5) right = item(kLongItem);
    searchRect[0] = variant == kVariantA ? 16.0f : 0.0f;
    searchRect[1] = -item(kDownItem);
    searchRect[2] = right;
    searchRect[3] = item(kUpItem);
    warningTime = item(kWarningItem);
    recoverTime = item(kRecoverItem);
    shellOffsetX = item(kOffsetItem);
    shotInterval = item(kShotItem);
    setInterval = item(kSetItem);
    shellSpeed = item(kSpeedItem);
    // The sheet of d has no set count, because registerEm48Sheet leaves that item out, so d must
    // not ask for it.
    setCount = variant == kVariantD ? 4 : EmShared::readSheetInt(title, kCountItem);
}

// onFreezeEnd puts part 0 on stay whatever it played before. Counting stay as finished lets a wait
// for attack_end go on after a freeze has replaced that animation.
bool cEm48::isStayOrAnimEnded() const { return getObjSeqLabel(0) == labels().stay || !isObjSeqPlaying(0); }

void cEm48::onStartAction() { switchAction<&cEm48::coOnCreate>(this); }

void cEm48::onDead() {
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    switchAction<&cEm48::coOnDestroy>(this);
}

void cEm48::onFreezeEnd() { playObjSeq(labels().stay, 0); }

// True lets the blow hurt. It is stopped when it carries the veiled bit, the veil still exists and
// veilUp is set. The guard and the spark are then shown from here, because the blow met the wizard
// and not the veil's own body.
bool cEm48::canTakeDamage(DamageInfo& info) {
    if ((info.attackKind & kVeiledKind) == 0) return true;
    cEm48Veli* shield = veil();
    if (shield == nullptr || shield->veilUp == 0) return true;
    shield->playGuard(info.contactX);
    onGuardSpark(info);
    return false;
}

void cEm48::playMuzzles(uint32_t label) {
    if (isSingleMuzzle()) {
        playObjSeq(label, kSingleMuzzle);
        return;
    }
    for (uint32_t part = 1; part <= 3; ++part) playObjSeq(label, part);
}

// Success has a side effect: wizard and veil both turn to the player found. coSpAttack relies on
// this to aim again between sets.
bool cEm48::findPlayerInFront(bool mirror) {
    uint32_t player = 0;
    if (!findQualifyingPlayerIn(searchRect, mirror, player)) return false;
    faceWithVeil(player);
    return true;
}

void cEm48::faceWithVeil(uint32_t player) {
    faceTowardsPlayer(player);
    if (cEm48Veli* shield = veil()) shield->faceTowardsPlayer(player);
}

// The screen test uses the wizard's position, not the muzzle's. On false there is neither sound
// nor shell; coAttack ends its volley on that result.
bool cEm48::fireShell(int32_t set, int32_t shot) {
    const QorVec3 p = getPosition();
    if (!isInScreenRange(p, kMarginX, kMarginY)) return false;
    QorVec3 offset;
    if (shot >= 0 && shot < 3) offset = QorVec3(kMuzzleX, kMuzzleHeights[shot], 0.0f);
    // The sheet offset is added before the facing sign, so a positive value moves the muzzle
    // forward on either side: 28 + 4 gives 32 or -32.
    offset.x = (offset.x + shellOffsetX) * facingSign();
    SePlayer se;
    playSe(se, kShellCue, kBank1, 0.0f);
    const cEshStdParam param = EmShared::makeStraightShot(kVariants[variant].osbName, labels().shell,
                                                          variant == kVariantA ? labels().shellBreak : 0, shellSpeed,
                                                          &kShellLife, &kShellAttack, &kShellDefence, 1);
    // Numbers the shells across sets, so that no two of one volley share a number until the set
    // count starts over: set 2, shot 1 gives 7.
    fireStdShell(static_cast<uint32_t>(shot + 3 * set), param, p + offset, movement().directionFlags);
    return true;
}

QorCo cEm48::coOnCreate(QorTask::QorCoArgs&) {
    if (!isOnGround()) {
        playObjSeq(labels().fall, 0);
        if (cEm48Veli* shield = veil()) {
            // Set directly because raise() would start stay_veil in place of the falling
            // animation. The veil thus already guards during the fall.
            shield->veilUp = 1;
            shield->play(labels().fallVeil);
        }
        movement().flags |= kMoveGravity;
        while (!isOnGround()) co_await qorNextFrame();
    }
    if (cEm48Veli* shield = veil()) {
        // The veil falls with its own body and gravity, so its position is matched to the wizard's
        // after landing, before it is raised.
        shield->setPosition(getPosition());
        shield->raise();
    }
    playObjSeq(labels().stay, 0);
    uint32_t first = 0;
    if ((createWord0 == 4 || createWord0 == 5) && findFirstQualifyingPlayer(first)) faceWithVeil(first);
    switchAction<&cEm48::coStay>(this);
    co_return;
}

QorCo cEm48::coStay(QorTask::QorCoArgs&) {
    // Read once: nothing in this action turns the wizard until a player has been found.
    const bool mirror = movement().directionFlags == 1u;
    while (!findPlayerInFront(mirror)) co_await qorNextFrame();
    co_await qorNextFrame();
    switchAction<&cEm48::coSpell>(this);
    co_return;
}

QorCo cEm48::coSpell(QorTask::QorCoArgs&) {
    SePlayer se;
    playSe(se, kSpellCue, kBank1, 0.0f);
    playObjSeq(labels().standby, 0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), warningTime);
    // The veil guards through the whole warning and stops doing so at this call, before its
    // lowering animation has played.
    if (cEm48Veli* shield = veil()) shield->lower(labels().attackVeil);
    if (isSingleMuzzle()) playSe(se, kMuzzleCue, kBank3, 0.0f);
    playMuzzles(labels().muzzleStandby);
    // The veil can vanish during the wait, so the link is read anew each frame. With no veil left
    // the attack starts at once.
    for (;;) {
        cEm48Veli* shield = veil();
        if (shield == nullptr || !shield->isPlaying()) break;
        co_await qorNextFrame();
    }
    if (variant == kVariantD) switchAction<&cEm48::coSpAttack>(this);
    else switchAction<&cEm48::coAttack>(this);
    co_return;
}

QorCo cEm48::coAttack(QorTask::QorCoArgs&) {
    playObjSeq(labels().attack, 0);
    if (variant == kVariantA) co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kShotDelay);
    playMuzzles(labels().muzzleShot);
    float interval = shotInterval;
    // Starting with a full timer makes the first shell leave without waiting for an interval.
    float timer = interval;
    int32_t shot = 0;
    int32_t set = 0;
    for (;;) {
        if (timer < interval) {
            // After a shot the loop comes straight here, so the firing frame counts too: with an
            // interval of 10 and a delta of 1, shells leave 10 frames apart.
            timer += getDeltaTime();
            co_await qorNextFrame();
            continue;
        }
        timer = 0.0f;
        if (set > setCount || !fireShell(set, shot)) break;
        if (++shot == 3) {
            shot = 0;
            ++set;
            interval = setInterval;
        } else {
            interval = shotInterval;
        }
    }
    playObjSeq(labels().attackEnd, 0);
    playMuzzles(labels().muzzleEnd);
    while (!isStayOrAnimEnded()) co_await qorNextFrame();
    playObjSeq(labels().stay, 0);
    // The recovery passes with the veil still down. The closing animation after it keeps veilUp at
    // 0, and raise() brings the guard back once that animation has ended.
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), recoverTime);
    if (cEm48Veli* shield = veil()) shield->lower(labels().attackVeilEnd);
    for (;;) {
        cEm48Veli* shield = veil();
        if (shield == nullptr || !shield->isPlaying()) break;
        co_await qorNextFrame();
    }
    if (cEm48Veli* shield = veil()) shield->raise();
    switchAction<&cEm48::coStay>(this);
    co_return;
}

// Fires on with no fixed end. After a set it looks for a player; when none is found it is lost and
// keeps firing while lostTimer runs to kLostTime. A player found in that time starts the volley
// over, otherwise done ends it.
QorCo cEm48::coSpAttack(QorTask::QorCoArgs&) {
    const bool mirror = movement().directionFlags == 1u;
    playObjSeq(labels().attack, 0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kShotDelay);
    playObjSeq(labels().muzzleShot, kSingleMuzzle);
    float interval = shotInterval;
    float timer = interval;
    int32_t shot = 0;
    int32_t set = 0;
    bool firstSet = true;
    bool lost = false;
    bool done = false;
    float lostTimer = 0.0f;
    for (;;) {
        // The frame that gives up still fires as any other; the volley ends in the next.
        if (done) break;
        if (lost) {
            if (lostTimer < kLostTime) {
                lostTimer += getDeltaTime();
                if (findPlayerInFront(mirror)) {
                    // The full timer makes this same frame fire shell 0 of a new volley, and
                    // firstSet puts off the next look for a player.
                    timer = interval = shotInterval;
                    shot = set = 0;
                    lostTimer = 0.0f;
                    firstSet = true;
                    lost = false;
                }
            } else {
                lostTimer = 0.0f;
                done = true;
            }
        }
        if (timer < interval) {
            // The firing frame does not count here, unlike in coAttack: with an interval of 10 and
            // a delta of 1, shells leave 11 frames apart.
            timer += getDeltaTime();
        } else {
            timer = 0.0f;
            // The result is ignored: a shell refused off screen still takes its turn, and the
            // volley goes on.
            fireShell(set, shot);
            if (++shot == 3) {
                shot = 0;
                // Here set just numbers the shells and does not end the volley.
                set = set > setCount ? 0 : set + 1;
                interval = setInterval;
                // The first set ends without a look for the player: set goes from 0 to 1 and
                // clears firstSet. The first look follows the second set, after six turns to fire.
                if (firstSet) {
                    if (set > 0) firstSet = false;
                } else if (!lost && !findPlayerInFront(mirror)) {
                    lost = true;
                }
            } else {
                interval = shotInterval;
            }
        }
        co_await qorNextFrame();
    }
    playObjSeq(labels().attackEnd, 0);
    if (cEm48Veli* shield = veil()) shield->lower(labels().attackVeilEnd);
    playObjSeq(labels().muzzleEnd, kSingleMuzzle);
    while (!isStayOrAnimEnded()) co_await qorNextFrame();
    playObjSeq(labels().stay, 0);
    // Unlike coAttack, the veil goes up before the recovery, so d waits out recoverTime guarded.
    if (cEm48Veli* shield = veil()) shield->raise();
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), recoverTime);
    switchAction<&cEm48::coStay>(this);
    co_return;
}

QorCo cEm48::coOnDestroy(QorTask::QorCoArgs&) {
    markDefeated();
    addDefeatScore();
    dropItem(0.0f, 0.0f);
    if (cEm48Veli* shield = veil()) shield->requestEnd();
    requestEnd();
    co_return;
}

}  // namespace Em48

namespace {
// Uses the same item constants as readParams, so the names on both sides agree. The entry with a
// third value of true is the one read back as an integer.
void registerEm48Sheet(int32_t index) {
    using namespace Em48;
    const Variant& v = kVariants[index];
    std::vector<EmShared::SheetItem> items = {
        {kShortItem, v.shortRange}, {kLongItem, 392.0f},    {kUpItem, 80.0f},     {kDownItem, v.downRange},
        {kWarningItem, v.warning},  {kRecoverItem, v.recover}, {kOffsetItem, 0.0f}, {kShotItem, 10.0f},
        {kSetItem, 10.0f},          {kSpeedItem, 4.0f}};
    if (index != cEm48::kVariantD) items.push_back({kCountItem, static_cast<float>(v.sets), true});
    EmShared::registerSheet(v.sheetTitle, items);
}
}  // namespace

void registerEm48aParamSheet() { registerEm48Sheet(0); }
void registerEm48bParamSheet() { registerEm48Sheet(1); }
void registerEm48cParamSheet() { registerEm48Sheet(2); }
void registerEm48dParamSheet() { registerEm48Sheet(3); }
