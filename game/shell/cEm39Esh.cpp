/*
 * Runs one reusable ball that drops on a strand, climbs back and waits hidden for its next drop.
 * startFall begins coFall, which hands over to coReturn, or to coDead when the drop is cut short.
 * Hits and the release do not switch the action themselves: strike clears active, released is a
 * flag read here, and stepWay polls both each frame. The coroutines then read the same two flags
 * to learn why the way ended.
 */
#include "game/shell/cEm39Esh.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorMatrix.h"
#include "engine/core/QorObjMotion.h"
#include "game/framework/work/cEmWork.h"

namespace Em39Esh {

namespace {

constexpr const char* kOsb = "Em_39.osb";
constexpr uint32_t kSubKind = 26;
constexpr uint32_t kBallPart = 0;
constexpr uint32_t kStrandPart = 1;
constexpr HitParam::LifeRecord kLife{0.1f, 0};
constexpr HitParam::AttackEntry kAttack{{2.0f, 2.0f, 2.0f}, 2, 0, 6.0f};
constexpr HitParam::DefenceEntry kDefence{0.0f, {1.0f, 1.0f, 1.0f}, 1.0f, 0, 1.0f, 0.0f};
constexpr uint32_t kDownCue = 0x587011eu;
constexpr uint32_t kUpCue = 0xd34c6fc7u;
constexpr uint32_t kMoveBank = 0x8003u;
constexpr uint32_t kBurstCue = 0x8f007a8fu;
constexpr uint32_t kBurstBank = 0x8001u;
constexpr uint32_t kAnyContact = cHitWork::kMoveWallRight | cHitWork::kMoveWallLeft | cHitWork::kMoveFloor |
                                 cHitWork::kMoveCeilingMet;

struct Labels {
    uint32_t shell = hashName("shell");
    uint32_t shellBack = hashName("shell_back");
    uint32_t shellEnd = hashName("shell_end");
};
const Labels& labels() {
    static const Labels table;
    return table;
}

}  // namespace

cEm39Esh::cEm39Esh() : cEshWork(0, 0, 0, 0, 0) {
    subKind = kSubKind;
    if (createObjSeq(kOsb, 17, kBallPart) != nullptr) attachHitParamsToObjSeq(kBallPart);
    if (createObjSeq(kOsb, 16, kStrandPart) != nullptr) {
        // The strand hangs above the ball.
        if (QorMatrix* local = getObjSeqParams(kStrandPart)) local->setTranslation(QorVec3(0.0f, 32.0f, 0.0f));
    }
    hits().params->lifeRecord = &kLife;
    hits().params->life = kLife.maxLife;
    hits().params->setAttackTable(&kAttack, 1);
    hits().params->setDefenceTable(&kDefence, 1);
    movement().body = {.anchorX = 0.0f, .anchorY = 0.0f, .width = 16.0f, .height = 16.0f,
                       .probeColumns = 2, .probeRows = 2, .skipMask = 0x20000};
    // On its strand the ball moves by the motion alone and passes through the map; letGo turns map
    // collision and gravity on for the free fall.
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes | kMoveGravity);
    visible = 0;
}

// The caller must have set origin, moveDistance and moveTime beforehand, since the drop reads them
// and nothing here fills them in. released is not cleared either: left non-zero, it makes the
// first step let the ball go. The flags that an earlier letGo turned on are taken back here.
bool cEm39Esh::startFall(const QorVec3& pos) {
    if (active != 0) return false;
    setPosition(pos);
    setObjSeqVisible(false, kStrandPart);
    movement().flags &= ~(kMoveMap | kMoveGravity);
    switchAction<&cEm39Esh::coFall>(this);
    return true;
}

// The first hit clears active, so further hits in the same drop do nothing and only one effect
// appears. The burst itself follows when the running coroutine sees the flag.
void cEm39Esh::strike() {
    if (active == 0) return;
    QorVec3 centre;
    getCenter(centre);
    createCommonEffect(cEmWork::damageEffectLabel(), centre, movement().directionFlags, 0, 0, cEmWork::kSparkRenderPass);
    active = 0;
}

void cEm39Esh::onHitTarget(AttackInfo&) { strike(); }
void cEm39Esh::onDamage(DamageInfo&) { strike(); }
void cEm39Esh::onBrokenByGuard() { strike(); }

void cEm39Esh::letGo() {
    motion.stopPositionMoves();
    state = kReleased;
    setObjSeqVisible(false, kStrandPart);
    movement().flags |= kMoveMap | kMoveGravity;
}

bool cEm39Esh::stepWay(float& timer, bool down) {
    if (active == 0) {
        motion.stopPositionMoves();
        state = kStruck;
        setObjSeqVisible(false, kStrandPart);
        return true;
    }
    if (released != 0) {
        letGo();
        return true;
    }
    if (timer < moveTime) {
        timer += getDeltaTime();
        const float depth = origin.y - getPosition().y;
        if (down && state == kDown && depth > kWebDepth) {
            setObjSeqVisible(true, kStrandPart);
            state = kDownWeb;
        } else if (!down && state == kUpWeb && depth <= kWebDepth) {
            setObjSeqVisible(false, kStrandPart);
            state = kUp;
        }
        return false;
    }
    timer = 0.0f;
    motion.stopMove(QorObjMotion::kPositionY);
    return true;
}

// Puts the ball back on its plain animation, since a drop cut short on the way up was playing
// shell_back.
void cEm39Esh::startDead() {
    setObjSeqVisible(false, kStrandPart);
    playObjSeq(labels().shell, kBallPart);
    switchAction<&cEm39Esh::coDead>(this);
}

QorCo cEm39Esh::coFall(QorTask::QorCoArgs&) {
    float timer = 0.0f;
    state = kDown;
    SePlayer se;
    playSe(se, kDownCue, kMoveBank, 0.0f);
    playObjSeq(labels().shell, kBallPart);
    playObjSeq(kStrandLabel, kStrandPart);
    hits().params->life = kLife.maxLife;
    hits().flags |= kHitActive;
    visible = 1;
    active = 1;
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kDecelerate, 0, -moveDistance, moveTime);
    while (!stepWay(timer, true)) co_await qorNextFrame();
    if (active != 0 && released == 0) {
        switchAction<&cEm39Esh::coReturn>(this);
    } else {
        startDead();
    }
    co_return;
}

QorCo cEm39Esh::coReturn(QorTask::QorCoArgs&) {
    float timer = 0.0f;
    state = kUpWeb;
    SePlayer se;
    playSe(se, kUpCue, kMoveBank, 0.0f);
    playObjSeq(labels().shellBack, kBallPart);
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kAccelerate, 0, moveDistance, moveTime);
    while (!stepWay(timer, false)) co_await qorNextFrame();
    if (active != 0 && released == 0) {
        hits().flags &= static_cast<uint8_t>(~kHitActive);
        state = kIdle;
        float rest = 0.0f;
        // Keeps the ball visible but harmless for one more unit of time. active stays set
        // meanwhile, so startFall refuses a new drop until the ball is hidden.
        while (rest < 1.0f) {
            rest += getDeltaTime();
            co_await qorNextFrame();
        }
        hits().flags &= static_cast<uint8_t>(~kHitActive);
        visible = 0;
        active = 0;
        co_return;
    }
    startDead();
    co_return;
}

QorCo cEm39Esh::coDead(QorTask::QorCoArgs&) {
    if (released != 0) {
        // Gravity gives the ball its fall in the move step that follows.
        co_await qorNextFrame();
        // The free fall ends on contact with the map, on a hit, or when the ball has no vertical
        // speed left. Testing the speed before gravity had acted could end it at once, hence the
        // frame waited above.
        while (active != 0 && (movement().flags & kAnyContact) == 0 && hasSpeed(QorObjMotion::kPositionY))
            co_await qorNextFrame();
        co_await qorNextFrame();
    }
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    SePlayer se;
    playSe(se, kBurstCue, kBurstBank, 0.0f);
    playObjSeq(labels().shellEnd, kBallPart);
    while (isObjSeqPlaying(kBallPart)) co_await qorNextFrame();
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    visible = 0;
    active = 0;
    co_return;
}

}  // namespace Em39Esh
