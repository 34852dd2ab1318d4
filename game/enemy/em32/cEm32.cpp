/*
 * Runs an enemy that snaps to the ceiling above its placement, waits for a player to enter a
 * search rectangle and then launches a shell to each side. The constructor loads the tuning from
 * the parameter sheet; coMain starts coCheck and hands over to coStay, which alternates with
 * coAttack. They share cooldown: coAttack sets it at launch, coCheck counts it down, and coStay
 * holds the next attack until it reaches zero. Thawing leads back to coStay, and death ends in
 * coDead.
 */
#include "game/enemy/em32/cEm32.h"

#include "engine/core/QorHashName.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/shell/Esh32.h"

namespace Em32 {

namespace {

constexpr const char* kRectItems[4] = {"索敵範囲：オフセットX", "索敵範囲：オフセットY", "索敵範囲：幅",
                                       "索敵範囲：高さ"};
constexpr const char* kOffsetItem = "シェルの起動オフセット位置X";
constexpr const char* kHeightItem = "シェルの移動距離";
constexpr const char* kTimeItem = "シェルの移動時間";
constexpr const char* kCoolItem = "シェルの発射後のクールタイム";
constexpr const char* kWarningItem = "シェルの発射予兆再生時間";

constexpr HitParam::LifeRecord kLife = {5.0f, 200};
constexpr HitParam::AttackEntry kAttack = {{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f};
constexpr cHitWork::FreezeBox kIceBoxes[1] = {{0.0f, -12.0f, 32.0f, 24.0f}};
constexpr uint32_t kShotCue = 0x5818e2b2u, kShotBank = 0x8003u;
constexpr int32_t kShellLayer = 14;
// Runs while the enemy is frozen too.
constexpr uint32_t kGroupWatch = 96;

const HitParam::DefenceEntry kDefence = EmShared::plainDefence();
const cHitWork::FreezeSpriteEntry kIce = EmShared::solidIce(kIceBoxes, 1);

struct Labels {
    uint32_t stay = hashName("stay");
    uint32_t standby = hashName("attack_standby");
    uint32_t attack = hashName("attack");
};
const Labels& labels() {
    static const Labels l;
    return l;
}

}  // namespace

cEm32::cEm32(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer) {
    subKind = kKindWord;
    createMainPart("Em_32.osb");
    setHitRecords(kLife, kAttack, kDefence, kIce);
    movement().centerOffset = QorVec3(0.0f, -12.0f, 0.0f);
    movement().body = {.anchorX = 0.0f, .anchorY = 0.0f, .width = 32.0f, .height = 24.0f,
                       .probeColumns = 2, .probeRows = 2, .skipMask = 0};
    // Gravity is cleared so that nothing pulls the enemy off the height coMain gives it; the map
    // flag is set and the solid-box flag cleared.
    movement().flags = (movement().flags | kMoveMap) & ~(kMoveSolidBoxes | kMoveGravity);
    // The array follows the order of kRectItems: offset X, offset Y, width, height. The search
    // test takes it as it stands, so reordering the names changes the watched area.
    for (int i = 0; i < 4; ++i) searchRect[i] = EmShared::readSheetFloat(kSheetTitle, kRectItems[i]);
    shellOffsetX = EmShared::readSheetFloat(kSheetTitle, kOffsetItem);
    shellHeight = EmShared::readSheetFloat(kSheetTitle, kHeightItem);
    shellTime = EmShared::readSheetFloat(kSheetTitle, kTimeItem);
    coolTime = EmShared::readSheetFloat(kSheetTitle, kCoolItem);
    warningTime = EmShared::readSheetFloat(kSheetTitle, kWarningItem);
}

bool cEm32::isPlayerInSearchArea() {
    // Mirrored only for a plain left facing; empty player entries count at the origin.
    const bool mirror = movement().directionFlags == 1u;
    return isPlayerInCenteredRect(searchRect, mirror, 0) || isPlayerInCenteredRect(searchRect, mirror, 1);
}

void cEm32::onStartAction() { startCo<&cEm32::coMain>(this, kGroupWatch); }

QorCo cEm32::coMain(QorTask::QorCoArgs&) {
    const float ceiling = findCeilingY();
    // A result of -1 or less counts as no ceiling, and the enemy then stays at the height it was
    // placed at.
    if (ceiling > -1.0f) {
        QorVec3 p = getPosition();
        p.y = ceiling;
        setPosition(p);
    }
    startCo<&cEm32::coCheck>(this, kGroupWatch);
    switchAction<&cEm32::coStay>(this);
    co_return;
}

QorCo cEm32::coCheck(QorTask::QorCoArgs&) {
    while (!isLifeZero()) {
        // The watch group keeps running during a freeze, so it is the isFrozen test that pauses
        // the cool-down.
        if (cooldown > 0.0f && !isFrozen()) cooldown -= getDeltaTime();
        // The last step can overshoot: 0.5 less a delta of 1 gives -0.5, which is put back to 0.
        if (cooldown <= 0.0f) cooldown = 0.0f;
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cEm32::coStay(QorTask::QorCoArgs&) {
    playObjSeq(labels().stay, 0);
    while (!isPlayerInSearchArea()) co_await qorNextFrame();
    // Seen once is enough: it fires when the cool-down is over, wherever the player is then.
    while (cooldown > 0.0f) co_await qorNextFrame();
    switchAction<&cEm32::coAttack>(this);
    co_return;
}

QorCo cEm32::coAttack(QorTask::QorCoArgs&) {
    playObjSeq(labels().standby, 0);
    co_await qorCall<&cEm32::waitProc>(this, warningTime);
    playObjSeq(labels().attack, 0);
    SePlayer se;
    playSe(se, kShotCue, kShotBank, 0.0f);
    QorVec3 centre;
    getCenter(centre);
    // Without the layer no shell is made, but the cool-down below still applies, so the next
    // attack is delayed as usual.
    if (EmShared::hasSceneLayer(kShellLayer)) {
        for (int side = 0; side < 2; ++side) {
            // Side 0 gets the positive offset and side 1 the negative one, +32 and -32 with the
            // registered default; all other arguments are equal.
            Esh32::cEsh32::SPtr shell(new Esh32::cEsh32(centre, this, side == 0 ? shellOffsetX : -shellOffsetX,
                                                        shellTime, shellHeight, movement().directionFlags,
                                                        static_cast<int32_t>(getGroupLabel())));
            shells[side].assign(shell.get());
            addToSceneLayer(shell.get(), kShellLayer, nullptr);
        }
    }
    // Set at launch, so the cool-down runs alongside the shells' flight and not after it.
    cooldown = coolTime;
    // A shell counts as gone when its weak pointer yields null or its end has been requested.
    const auto alive = [](cEshWork* s) { return s != nullptr && s->endRequested == 0; };
    while (alive(shells[0].get()) || alive(shells[1].get())) co_await qorNextFrame();
    switchAction<&cEm32::coStay>(this);
    co_return;
}

void cEm32::onFreezeEnd() { switchAction<&cEm32::coFreezeEnd>(this); }

QorCo cEm32::coFreezeEnd(QorTask::QorCoArgs&) {
    // An attack cut short by ice is not resumed: the player has to be seen again and the warning
    // starts over.
    switchAction<&cEm32::coStay>(this);
    co_return;
}

void cEm32::onDead() {
    // Further calls are ignored, so a death already under way is not restarted.
    if (deathStarted) return;
    deathStarted = true;
    switchAction<&cEm32::coDead>(this);
}

QorCo cEm32::coDead(QorTask::QorCoArgs&) {
    dieNow();
    co_return;
}

}  // namespace Em32

// Registers the defaults under the same title and item names the constructor reads, so a renamed
// item stays in step on both sides through the shared constants.
void registerEm32ParamSheet() {
    EmShared::registerFloatSheet(Em32::cEm32::kSheetTitle,
                                 {{Em32::kRectItems[0], 0.0f}, {Em32::kRectItems[1], 80.0f},
                                  {Em32::kRectItems[2], 288.0f}, {Em32::kRectItems[3], 164.0f},
                                  {Em32::kOffsetItem, 32.0f}, {Em32::kHeightItem, 88.0f},
                                  {Em32::kTimeItem, 55.0f}, {Em32::kCoolItem, 120.0f},
                                  {Em32::kWarningItem, 60.0f}});
}
