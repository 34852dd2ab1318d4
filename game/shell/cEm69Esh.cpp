/*
 * Runs the bomb and its embers as one class, with the variant choosing the first action in the
 * constructor. A bomb flies in coActionBomb until it meets floor or wall, then creates embers
 * through spawnEmber as separate works that outlive it. Ground embers start in coActionFire; air
 * embers start in coActionAirFire and switch to coActionFire if they land. A hit by an ember leads
 * to coActionFireEnd, while damage or a guard break ends any variant at once through destroy.
 * Throw and burn values are read from the parameter sheet when an action needs them.
 */
#include "game/shell/cEm69Esh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "engine/render/QorScroll.h"
#include "engine/render/QorSScrollEng.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/work/cBsWork.h"
#include "game/framework/sheets/cParamSheet.h"

namespace Em69::Shell {

namespace {

constexpr HitParam::LifeRecord kLife{0.1f, 0};
constexpr HitParam::AttackEntry kAttack{{4.0f, 4.0f, 4.0f}, 1, 0, 6.0f};
const HitParam::DefenceEntry kDefence = makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f}, 0, 1.0f, 1.0f);
constexpr uint32_t kEmberCue = 0xe8306a78u;
constexpr uint32_t kEmberBank = 0x8001u;
constexpr uint32_t kFloorBit = 0x10;
constexpr float kMargin = 32.0f;
constexpr float kSize = 16.0f;
constexpr uint32_t kSkipMask = 0x20000;
constexpr float kFirstSpread = 8.0f;
constexpr float kSpreadStep = 16.0f;
constexpr float kPairFrames = 3.0f;
constexpr float kAirEmberFrames = 30.0f;

struct Labels {
    uint32_t shell = hashName("shell");
    uint32_t shellEnd = hashName("shell_end");
    uint32_t groundFire = hashName("ground_fire");
    uint32_t groundFireEnd = hashName("ground_fireend");
    uint32_t airFire = hashName("air_fire");
    uint32_t airFireEnd = hashName("air_fireend");
    uint32_t title = hashName(kSheetTitle);
    uint32_t items[6];
    Labels() {
        // The six here, the size of kShellItems and the index check in getEm69ShellParam must
        // change together.
        for (int i = 0; i < 6; ++i) items[i] = hashName(kShellItems[i].name);
    }
};
const Labels& labels() {
    static const Labels l;
    return l;
}

uint32_t attributeAt(float x, float y) {
    QorSScrollEng* engine = QorSScrollEng::instance();
    // With no engine or scroll the result is 0, which lacks the floor bit, so the bomb then lays
    // no ground embers.
    const QorScroll* scroll = engine != nullptr ? engine->getScroll() : nullptr;
    return scroll != nullptr ? scroll->getChipAttrAt(QorVec3(x, y, 0.0f)) : 0;
}

}  // namespace

float getEm69ShellParam(int32_t index) {
    if (index < 0 || index >= 6) return 0.0f;
    return getParamValue(labels().title, labels().items[index]);
}

cEm69Esh::cEm69Esh(const Em69ShellLaunch& launch, int32_t shellVariant, int32_t layer)
    : cEshWork(shellVariant, 0, 0, 0, static_cast<uint32_t>(layer)), targetX(launch.targetX), layerWord(layer) {
    setPosition(QorVec3(launch.x, launch.y, launch.z));
    movement().directionFlags = launch.dirFlags;
    movement().outOfRangeX = kMargin;
    movement().outOfRangeY = kMargin;
    hits().params->lifeRecord = &kLife;
    hits().params->life = kLife.maxLife;
    hits().params->setAttackTable(&kAttack, 1);
    hits().params->setDefenceTable(&kDefence, 1);
    if (createObjSeq("Em_69.osb", 16, 0) != nullptr) attachHitParamsToObjSeq(0);
    // A ground ember stays where it is put, so it returns before the body and map flags are set
    // up.
    if (shellVariant == kGroundEmber) {
        switchAction<&cEm69Esh::coActionFire>(this);
        return;
    }
    movement().body = {.anchorX = 0.0f, .anchorY = 0.0f, .width = kSize, .height = kSize,
                       .probeColumns = 2, .probeRows = 2, .skipMask = kSkipMask};
    movement().flags |= kMoveMap | kMoveSolidBoxes;
    if (shellVariant == kAirEmber) switchAction<&cEm69Esh::coActionAirFire>(this);
    else switchAction<&cEm69Esh::coActionBomb>(this);
}

void cEm69Esh::onHitTarget(AttackInfo&) {
    // A bomb is not ended by touching its target; it flies on until it meets floor or wall.
    if (isEmber()) switchAction<&cEm69Esh::coActionFireEnd>(this);
}

void cEm69Esh::onHitGuard(AttackInfo& info) {
    if (isEmber()) switchAction<&cEm69Esh::coActionFireEnd>(this);
    else cEshWork::onHitGuard(info);
}

void cEm69Esh::onDamage(DamageInfo&) { destroy(); }

void cEm69Esh::onBrokenByGuard() { destroy(); }

void cEm69Esh::destroy() {
    QorVec3 centre;
    getCenter(centre);
    createCommonEffect(0, centre, movement().directionFlags, 0, 3, 20);
    requestEnd();
}

bool cEm69Esh::isWallStopping() const {
    // A wall counts only on the side the shell is moving towards, so a bomb thrown with a wall at
    // its back still flies off.
    const float moved = motion.displacement().x;
    return (moved > 0.0f && (movement().flags & kMoveWallRight) != 0) || (moved < 0.0f && (movement().flags & kMoveWallLeft) != 0);
}

void cEm69Esh::spawnEmber(const QorVec3& at, uint32_t dirFlags, float spread, int32_t emberVariant) {
    // For an ember the launch field targetX carries the spread, not a position. coActionAirFire
    // turns it into a speed; coActionFire ignores it.
    const Em69ShellLaunch launch{at.x, at.y, at.z, dirFlags, spread};
    SPtr ember(new cEm69Esh(launch, emberVariant, layerWord));
    addToSceneLayer(ember.get(), kLayer, nullptr);
}

void cEm69Esh::playEmberSe() {
    SePlayer se;
    playSe(se, kEmberCue, kEmberBank, 0.0f);
}

QorCo cEm69Esh::coActionBomb(QorTask::QorCoArgs&) {
    const int32_t pairs = variant() == kHeatBomb ? 4 : 2;
    playObjSeq(labels().shell, 0);
    const float g = getEm69ShellParam(1);
    const float h = getEm69ShellParam(0);
    const float d = std::fabs(targetX - getPosition().x) - getEm69ShellParam(5);
    const float shortest = getEm69ShellParam(2);
    // With limits of 44 and 192 and a shortfall of 32, a target 150 away gives a throw of 118, one
    // 50 away gives 18 and is raised to 44, and one 300 away gives 268 and is cut to 192.
    const float throwDistance = d < shortest ? shortest : std::min(getEm69ShellParam(3), d);
    // Bit 0 of the direction flags means towards negative x. The distance above is unsigned, so a
    // target behind the bomb does not turn the throw round.
    const float s = (movement().directionFlags & 1u) != 0 ? -1.0f : 1.0f;
    if (g > 0.0f) {
        // This is the upward speed that peaks at height h under acceleration g: a height of 28 and
        // an acceleration of 0.25 give about 3.74, with the peak after about 15 frames.
        const float u = std::sqrt(std::max(0.0f, 2.0f * g * h));
        const float floor = findFloorY();
        const float depth = floor >= 0.0f ? std::fabs(floor - getPosition().y - movement().body.height * 0.5f) : 0.0f;
        const float flight = u / g + std::sqrt(std::max(0.0f, 2.0f * h + depth) / g);
        setSpeedAccel(QorObjMotion::kPositionY, u, -g, QorObjMotion::kNeverEnds);
        if (flight > 0.0f) setSpeed(QorObjMotion::kPositionX, throwDistance / flight * s, QorObjMotion::kNeverEnds);
    } else {
        // Without a vertical acceleration there is no flight time to spread the throw over: the
        // bomb drops where it is.
        movement().flags |= kMoveGravity;
    }
    while (!isOnGround() && !isWallStopping()) co_await qorNextFrame();
    motion.stopPositionMoves();
    movement().flags &= ~kMoveGravity;
    playObjSeq(labels().shellEnd, 0);
    requestVibration({0.5f, 15.0f, 1, 0, 0x3u});
    // The ground is tested first, so a bomb that lands in a corner lays ground embers rather than
    // throwing air embers.
    if (isOnGround()) {
        QorVec3 origin = getPosition();
        const float floor = findFloorY();
        if (floor >= 0.0f) origin.y = floor;
        float spread = kFirstSpread;
        // Pairs go down 8, 24, 40 and 56 to each side, a plain bomb stopping after 24. A spot
        // needs no floor bit at the point itself but one a pixel below, so ledges and walls leave
        // a gap; later spots are still tried.
        for (int32_t i = 0; i < pairs; ++i) {
            for (float side : {1.0f, -1.0f}) {
                const QorVec3 at(origin.x + spread * side, origin.y, origin.z);
                if ((attributeAt(at.x, at.y) & kFloorBit) == 0 && (attributeAt(at.x, at.y - 1.0f) & kFloorBit) != 0)
                    spawnEmber(at, movement().directionFlags, 0.0f, kGroundEmber);
            }
            spread += kSpreadStep;
            playEmberSe();
            co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kPairFrames);
        }
    } else {
        playEmberSe();
        // Flipping bit 0 sends the embers back from the wall. Their spreads of 8, 24, 40 and 56
        // are divided by 30 in coActionAirFire, giving speeds of about 0.27, 0.8, 1.33 and 1.87,
        // so they fan out from one point.
        for (int32_t i = 0; i < pairs; ++i)
            spawnEmber(getPosition(), movement().directionFlags ^ 1u, kFirstSpread + kSpreadStep * static_cast<float>(i),
                       kAirEmber);
    }
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

QorCo cEm69Esh::coActionFire(QorTask::QorCoArgs&) {
    playObjSeq(labels().groundFire, 0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), getEm69ShellParam(4));
    playObjSeq(labels().groundFireEnd, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

QorCo cEm69Esh::coActionAirFire(QorTask::QorCoArgs&) {
    movement().flags |= kMoveGravity;
    const float s = (movement().directionFlags & 1u) != 0 ? -1.0f : 1.0f;
    setSpeed(QorObjMotion::kPositionX, targetX / kAirEmberFrames * s, QorObjMotion::kNeverEnds);
    playObjSeq(labels().airFire, 0);
    while (!isOnGround() && !isWallStopping()) co_await qorNextFrame();
    motion.stopPositionMoves();
    movement().flags &= ~kMoveGravity;
    if (isOnGround()) {
        // The body is centred on the position, so placing the ember on the floor line sinks its
        // lower half into the map. Collision goes off first so that it is not pushed back out.
        movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
        const float floor = findFloorY();
        if (floor >= 0.0f) {
            const QorVec3 p = getPosition();
            setPosition(QorVec3(p.x, floor, p.z));
        }
        switchAction<&cEm69Esh::coActionFire>(this);
        co_return;
    }
    playObjSeq(labels().airFireEnd, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

QorCo cEm69Esh::coActionFireEnd(QorTask::QorCoArgs&) {
    playObjSeq(variant() == kGroundEmber ? labels().groundFireEnd : labels().airFireEnd, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

}  // namespace Em69::Shell
