/*
 * Runs a hanging launcher that answers a sighted player with a timed burst of hammer-heads. The
 * constructor sets the search rectangle and loads timings from the parameter sheet; onSighted then
 * counts the living hammer-heads and picks the attack coroutine for the variant. Both attacks pass
 * through coWindUp, fireHammerHead and coCooldown, and it is coCooldown that clears sighted and
 * returns to the watch. Sheet items are found by the titles and names that registerSheetOf uses.
 */
#include "game/enemy/em63/cEm63.h"

#include <cmath>

#include "game/enemy/common/EnemyQueries.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/enemy/em63/cEm63Tables.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/links/cPlayerLinks.h"

namespace Em63 {

namespace {

constexpr const char* kWarningItem = "攻撃前兆フレーム";
constexpr const char* kSpeedItem = "Em08射出速度";
constexpr const char* kAimItem = "Y軸照準定数";
constexpr const char* kCountItem = "連射数";
constexpr const char* kIntervalItem = "連射間隔フレーム";
constexpr const char* kCooldownItem = "冷却時間フレーム";
constexpr const char* kManagedItem = "最大管理数";

struct Variant {
    uint32_t subKind;
    const char* osbName;
    const char* sheetTitle;
    HitParam::LifeRecord life;
    HitParam::AttackEntry attack;
    int32_t count;
    float interval;
    float cooldown;
    int32_t managed;
};
// The variant number indexes this table, so the row order has to match kVariantA and kVariantB.
constexpr Variant kVariants[2] = {
    {103, "Em_63_a.osb", "[EM]63A ハンマーヘッドジェネレーター", {3.0f, 200}, {{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f}, 2,
     30.0f, 165.0f, 2},
    {104, "Em_63_b.osb", "[EM]63B ハンマーヘッドジェネレーター 亜種", {3.0f, 300}, {{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f},
     3, 20.0f, 210.0f, 6},
};

constexpr float kDefaultHalfWidth = 176.0f;
constexpr float kSearchDepth = 240.0f;
constexpr float kAfterShot = 5.0f;
constexpr float kMuzzleY = -16.0f;
// The hammer-heads are the second kind of the sine-wave flyer, hidden until launched.
constexpr uint32_t kHammerVariant = 1;
constexpr int32_t kHammerWaitsHidden = 2;
constexpr uint32_t kAttackCue = 0xbaa99415u;
constexpr uint32_t kAttackBank = 0x8001u;

void registerSheetOf(const Variant& v) {
    // Items marked true are the ones readParams fetches with readSheetInt.
    EmShared::registerSheet(v.sheetTitle, {{kWarningItem, 30.0f},
                                           {kSpeedItem, 1.3f},
                                           {kAimItem, 12.0f},
                                           {kCountItem, static_cast<float>(v.count), true},
                                           {kIntervalItem, v.interval},
                                           {kCooldownItem, v.cooldown},
                                           {kManagedItem, static_cast<float>(v.managed), true}});
}

// A missing player counts as length 0, so coAtkOnce_A then simply rests longer.
float lengthOf(const QorObjSeq::QorPlayer* player) { return player != nullptr ? player->length : 0.0f; }

}  // namespace

cEm63::cEm63(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
             int32_t variantIndex)
    : cEmSightWork(position, p0, p1, p2, p3, drawLayer), variant(variantIndex) {
    const auto halfWidth = static_cast<uint32_t>(p1);
    // A p1 of zero selects the default, giving a rectangle from -176 to 176 across, reaching 240
    // down from the launcher's own height.
    searchHalfWidth = halfWidth != 0 ? static_cast<float>(halfWidth) : kDefaultHalfWidth;
    searchRect[0] = -searchHalfWidth;
    searchRect[1] = -kSearchDepth;
    searchRect[2] = searchHalfWidth;
    searchRect[3] = 0.0f;
    readParams();
    setupVariant();
}

cEm63::~cEm63() { fired.clear(); }

void cEm63::readParams() {
    movement().centerOffset = QorVec3(0.0f, 8.0f, 0.0f);
    const char* title = kVariants[variant].sheetTitle;
    warningTime = EmShared::readSheetFloat(title, kWarningItem);
    launchSpeed = EmShared::readSheetFloat(title, kSpeedItem);
    aimConstantY = EmShared::readSheetFloat(title, kAimItem);
    burstCount = EmShared::readSheetInt(title, kCountItem);
    burstInterval = EmShared::readSheetFloat(title, kIntervalItem);
    cooldownTime = EmShared::readSheetFloat(title, kCooldownItem);
    maxManaged = static_cast<uint32_t>(EmShared::readSheetInt(title, kManagedItem));
}

void cEm63::setupVariant() {
    const Variant& v = kVariants[variant];
    subKind = v.subKind;
    createMainPart(v.osbName);
    setHitRecords(v.life, v.attack, tables().defence, tables().freeze);
    movement().body = {.anchorX = 0.0f, .anchorY = -0.5f, .width = 32.0f, .height = 16.0f,
                       .probeColumns = 2, .probeRows = 2, .skipMask = 0};
    // It hangs where it is placed.
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes | kMoveGravity);
}

void cEm63::onDead() {
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    // The switch replaces whatever attack is running, so no further shot follows.
    switchAction<&cEm63::coOnDestroy>(this);
}

uint32_t cEm63::findTarget() {
    uint32_t strongest = 0;
    // The search writes to a local, so a failed one cannot disturb the previous target.
    if (findStrongestPlayerInSight(strongest)) targetPlayer = strongest;
    return targetPlayer;
}

void cEm63::playAttackSound() {
    SePlayer se;
    playSe(se, kAttackCue, kAttackBank, 0.0f);
}

void cEm63::purgeFired() {
    // The entries are weak pointers, so a hammer-head that is gone reads as null; unswept, it
    // would still count towards maxManaged.
    fired.remove_if([](const QorTWeakPointer<Em08::cEm08>& entry) { return entry.get() == nullptr; });
}

void cEm63::fireHammerHead() {
    const QorVec3 spawnPoint = getPosition() + QorVec3(0.0f, kMuzzleY, 0.0f);
    // Outside a scene with the layer the hammer-head would never step: none is made.
    if (!EmShared::hasSceneLayer(kHammerLayer)) return;
    Em08::cEm08::SPtr made(new Em08::cEm08(spawnPoint, kHammerWaitsHidden, 0, 0, 0, 0, kHammerVariant));
    // The list keeps a weak entry; the local made holds the object through the launch call below.
    fired.emplace_back(made.get());
    addToSceneLayer(made.get(), kHammerLayer, nullptr);
    made->launchFromGenerator(launchSpeed, aimConstantY, findTarget());
}

void cEm63::onSighted() {
    purgeFired();
    // The limit is tested once per burst, not per shot: with a limit of 6 and five alive, b still
    // fires its full three.
    if (fired.size() >= maxManaged) {
        // No attack follows here, so no cooldown would clear the flag.
        sighted = 0;
        return;
    }
    if (variant == kVariantA) switchAction<&cEm63::coAtkOnce_A>(this);
    else switchAction<&cEm63::coAtkOnce_B>(this);
}

QorCo cEm63::coWindUp(QorTask::QorCoArgs&) {
    playObjSeq(tables().standby, 0);
    float timer = 0.0f;
    // The test comes before the wait: a warning time of 30 with a delta of 1 waits thirty frames,
    // a time of 0 none.
    while (timer < warningTime) {
        timer += getDeltaTime();
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cEm63::coCooldown(QorTask::QorCoArgs&) {
    float timer = 0.0f;
    while (timer < cooldownTime) {
        timer += getDeltaTime();
        co_await qorNextFrame();
    }
    sighted = 0;
    switchAction<&cEm63::coWaitLoop>(this);
    co_return;
}

QorCo cEm63::coAtkOnce_A(QorTask::QorCoArgs&) {
    int32_t remaining = burstCount;
    co_await qorCall<&cEm63::coWindUp>(this);
    while (remaining-- > 0) {
        const float attackLength = lengthOf(playObjSeq(tables().attack, 0));
        playAttackSound();
        while (isObjSeqPlaying(0)) co_await qorNextFrame();
        fireHammerHead();
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kAfterShot);
        const float endLength = lengthOf(playObjSeq(tables().attackEnd, 0));
        while (isObjSeqPlaying(0)) co_await qorNextFrame();
        playObjSeq(tables().stay, 0);
        // The interval runs from one attack to the next, as long as the animations fit in it.
        const float rest = burstInterval - attackLength - endLength - kAfterShot;
        float timer = 0.0f;
        // With an interval of 30 and animations of 10 and 8, rest is 30 - 10 - 8 - 5 = 7. A rest
        // of zero or less skips the wait, and the next attack starts at once.
        while (rest > 0.0f && timer < rest) {
            timer += getDeltaTime();
            co_await qorNextFrame();
        }
    }
    // coCooldown switches the action itself, so it has to stay the last step.
    co_await qorCall<&cEm63::coCooldown>(this);
    co_return;
}

QorCo cEm63::coAtkOnce_B(QorTask::QorCoArgs&) {
    int32_t remaining = burstCount;
    co_await qorCall<&cEm63::coWindUp>(this);
    playObjSeq(tables().attack, 0);
    playAttackSound();
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    while (remaining-- > 0) {
        fireHammerHead();
        // This wait follows the last shot too: three shots 20 apart put the closing animation 60
        // after the first.
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), burstInterval);
    }
    playObjSeq(tables().attackEnd, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    playObjSeq(tables().stay, 0);
    co_await qorCall<&cEm63::coCooldown>(this);
    co_return;
}

QorCo cEm63::coOnDestroy(QorTask::QorCoArgs&) {
    markDefeated();
    addDefeatScore();
    dropItem(0.0f, 0.0f);
    // The end is requested last, once the score and the item are dealt with.
    requestEnd();
    co_return;
}

}  // namespace Em63

void registerEm63aParamSheet() { Em63::registerSheetOf(Em63::kVariants[0]); }
void registerEm63bParamSheet() { Em63::registerSheetOf(Em63::kVariants[1]); }
