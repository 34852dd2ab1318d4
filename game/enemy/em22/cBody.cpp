/*
 * Runs the turret as coroutines that meet in a few shared fields. The action chain, coActionStay
 * to startStepAction to one head move and back, only changes aim, neckStretch and swayAmount, plus
 * extension at the end of a full rise. coPostProc grows extension once the turret has been on
 * screen and turns all four values into part positions every frame. The shot runs in its own
 * group, so the head keeps moving while it charges and fires. Part 0 is the head and part 4 the
 * segment nearest the mount; offsets stay unmirrored until a world position is needed.
 */
#include "game/enemy/em22/cBody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorMatrix.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/enemy/em22/Em22Records.h"
#include "game/enemy/em22/cShell.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/links/cPlayerWorkLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace Em22 {

namespace {

constexpr uint32_t kSubKind = 45;
constexpr HitParam::LifeRecord kLife{25.0f, 500};
constexpr float kPi = 3.14159265f;
constexpr int32_t kShellLayer14 = 14;
constexpr int32_t kItemLayer = 18;

// The head's height is gain * aim + base, so the first two rows run from -48 at aim 0 to 16 at aim
// 1. The last two are their vertical mirror, 48 to -16: there a rising aim lowers y.
struct Placement {
    uint32_t facing;
    float base;
    float gain;
};
constexpr Placement kPlacements[4] = {{0, -48.0f, 64.0f}, {1, -48.0f, 64.0f}, {0, 48.0f, -64.0f}, {1, 48.0f, -64.0f}};
// Each part's share of the head's height, head first. The 0 keeps the last segment level with the
// mount.
constexpr float kWeights[cBody::kPartCount] = {1.0f, 1.125f, 1.0f, 0.75f, 0.0f};
// Rows are patterns, columns are steps. A 0 means that the stay before that step does not wait.
constexpr float kDurations[4][3] = {{30, 15, 15}, {45, 30, 30}, {30, 15, 15}, {15, 0, 0}};
// The actions of each step: 0 up, 1 half up, 2 down, 3 half down.
constexpr int kActions[4][3] = {{1, 1, 2}, {0, 3, 1}, {2, 0, 3}, {3, 0, 2}};

struct Labels {
    uint32_t head = hashName("head");
    uint32_t body = hashName("body");
    uint32_t shotStart0 = hashName("shot_start0");
    uint32_t shotStart1 = hashName("shot_start1");
    uint32_t shot = hashName("shot");
    uint32_t frozen0 = hashName("frozen0");
    uint32_t frozen1 = hashName("frozen1");
    uint32_t frozen2 = hashName("frozen2");
    uint32_t frozen3 = hashName("frozen3");
    uint32_t shellPos = hashName("Shell_pos");
};
// Built on the first call, so the names are hashed once for all turrets.
const Labels& labels() {
    static const Labels table;
    return table;
}

}  // namespace

cBody::cBody(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer) {
    pattern = randomInt(4);
    // An unknown placement takes the first row.
    const Placement& place = kPlacements[p0 >= 0 && p0 < 4 ? p0 : 0];
    base_ = place.base;
    gain_ = place.gain;
    movement().directionFlags = place.facing;
    subKind = kSubKind;
    // The record points at this object's own array, which onFreezeStart fills later, so it cannot
    // be a constant shared between turrets.
    ice_.freezeBoxes = frozenBoxes;
    ice_.freezeBoxCount = kPartCount;
    ice_.partKey = 0;
    ice_.solidFlags = 0x01010010u;
    ice_.makeSolid = 1;
    setHitRecords(kLife, kAttack, defence(), ice_);
    // Runs from part 4 down to 0, so the head is created last. The test comes before the
    // decrement, so the body never sees a wrapped index.
    for (uint32_t part = kPartCount; part-- > 0;) {
        if (createObjSeq("Em_22.osb", 16, part) == nullptr) continue;
        playObjSeq(part == 0 ? labels().head : labels().body, part);
        attachHitParamsToObjSeq(part);
    }
}

float cBody::stepDuration(uint32_t p, uint32_t s) { return kDurations[p & 3u][s % 3u]; }

// Reads the translation row of the part's matrix. A missing part gives a zero offset, as if it sat
// at the mount.
QorVec3 cBody::partOffset(uint32_t part) {
    const QorMatrix* m = getObjSeqParams(part);
    return m != nullptr ? QorVec3(m->m[3][0], m->m[3][1], m->m[3][2]) : QorVec3();
}

void cBody::playOnParts(uint32_t headLabel, uint32_t bodyLabel) {
    for (uint32_t part = 0; part < kPartCount; ++part) playObjSeq(part == 0 ? headLabel : bodyLabel, part);
}

void cBody::onStartAction() {
    switchAction<&cBody::coActionStay>(this);
    startCo<&cBody::coPostProc>(this, kGroupPost);
}

void cBody::onFreezeStart() {
    playOnParts(labels().frozen0, labels().frozen2);
    for (uint32_t part = 0; part < kPartCount; ++part) {
        const QorVec3 at = partOffset(part);
        // The positions are taken once. They stay right because coPostProc does not move the parts
        // while the turret is frozen.
        frozenBoxes[part] = FreezeBox{at.x, at.y, part == 0 ? 24.0f : 16.0f, 16.0f};
    }
}

void cBody::onFreezeBlink() { playOnParts(labels().frozen1, labels().frozen3); }

void cBody::onFreezeEnd() { playOnParts(labels().head, labels().body); }

void cBody::onDead() {
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    switchAction<&cBody::coActionDead>(this);
}

// Works from the head to the root, with h as the length left, 16 less for each part. At full
// extension and neckStretch 1 the parts aim for x = 72, 56, 40, 24 and 8. Parts without a matrix
// are skipped, but h still shrinks, so the others keep their places.
void cBody::updateNeckLayout(float cycle) {
    float h = extension * 64.0f;
    for (uint32_t part = 0; part < kPartCount; ++part) {
        const float f = static_cast<float>(part + 1) / 5.0f;
        // One wave takes 60 units of cycle, and each part runs a tenth of a wave ahead of the one
        // before it.
        const float wave = std::sin(2.0f * kPi * (cycle / 60.0f + 0.1f * static_cast<float>(part))) * swayAmount * 8.0f;
        const float targetY = (wave + (gain_ * aim + base_) * kWeights[part]) * h / 64.0f;
        const float targetX = ((1.0f - f) * neckStretch + f) * h + 8.0f;
        h = std::max(h - 16.0f, 0.0f);
        QorMatrix* m = getObjSeqParams(part);
        if (m == nullptr) continue;
        const QorVec3 at(m->m[3][0], m->m[3][1], m->m[3][2]);
        // The share of the height taken per call is about 0.45 for the head and 1 for the last
        // segment, so the head trails behind. Sideways, each part covers a tenth of the remaining
        // way. These steps count calls, not delta time.
        const float k = std::sqrt(f);
        m->setTranslation(QorVec3(0.9f * at.x + 0.1f * targetX, (1.0f - k) * at.y + k * targetY, at.z));
    }
}

QorCo cBody::coPostProc(QorTask::QorCoArgs&) {
    float growTime = 0.0f;
    float cycleTime = 0.0f;
    for (;;) {
        // Freezing and hit stop hold the growth, the sway and the layout together, and all of them
        // resume where they stood.
        if (!isFrozen() && hits().hitStopTimer == 0.0f) {
            const QorVec3 p = getPosition();
            const float square[4] = {p.x, p.y, 32.0f, 32.0f};
            // Latches: leaving the screen later does not stop the growth.
            if (isRectInScreenRange(square)) seen = true;
            const float dt = getDeltaTime();
            if (seen && growTime < 90.0f) {
                growTime = std::min(growTime + dt, 90.0f);
                // Nothing shows for the first 30 frames, then the neck grows for 60: growTime 60
                // gives 0.5, 90 gives 1.
                extension = std::clamp((growTime - 30.0f) / 60.0f, 0.0f, 1.0f);
            }
            cycleTime += dt;
            while (cycleTime >= 60.0f) cycleTime -= 60.0f;
            updateNeckLayout(cycleTime);
            // The centre follows the head, not the mount.
            movement().centerOffset = partOffset(0);
        }
        co_await qorNextFrame();
    }
}

void cBody::startStepAction() {
    // Skips steps that would push aim past its end: pattern 2 at aim 0 starts with a down, so step
    // 1, an up, is taken instead. Every row of kActions holds both a rise and a sink, so with aim
    // between 0 and 1 three tries always find a move. A row without both could leave the turret
    // with no next action.
    for (int tries = 0; tries < 3; ++tries) {
        const int action = kActions[pattern & 3u][step % 3u];
        const bool rising = action == 0 || action == 1;
        if (rising ? aim < 1.0f : aim > 0.0f) {
            switch (action) {
            case 0: switchAction<&cBody::coActionUpHead>(this); break;
            case 1: switchAction<&cBody::coActionHalfupHead>(this); break;
            case 2: switchAction<&cBody::coActionDownHead>(this); break;
            default: switchAction<&cBody::coActionHalfdownHead>(this); break;
            }
            return;
        }
        step = (step + 1) % 3;
    }
}

QorCo cBody::coActionStay(QorTask::QorCoArgs&) {
    // The initial 0xffffffff wraps to 0, so the first stay begins at step 0 without a shot.
    step += 1;
    if (step > 2) {
        step = 0;
        pattern = (pattern + 1) & 3u;
        // A shot still running is stopped first, so two never drive the head's animation together.
        stopCoroutines(kGroupSubAction);
        startCo<&cBody::coActionShot>(this, kGroupSubAction);
    }
    const float duration = stepDuration(pattern, step);
    float timer = duration;
    for (;;) {
        const float dt = getDeltaTime();
        // The test for 0 avoids a division by zero. Nothing here lowers swayAmount again, so the
        // sway stays full once reached.
        swayAmount = duration == 0.0f ? 1.0f : std::min(swayAmount + dt / duration, 1.0f);
        timer = std::max(timer - dt, 0.0f);
        // The first move also waits for the full neck, however short the step's duration.
        if (timer == 0.0f && extension >= 1.0f) {
            startStepAction();
            co_return;
        }
        co_await qorNextFrame();
    }
}

// The neck draws in and out once per move: at the middle of a full move neckStretch is 0.75, which
// pulls the head's target x from 72 to 59.2. A full move ends on its timer alone; a half move also
// ends as soon as aim reaches its limit. Aim changes by 1/60 per frame, so a half move covers
// about 0.5.
bool cBody::moveHead(float& timer, float duration, bool up, bool full) {
    const float dt = getDeltaTime();
    timer = std::max(timer - dt, 0.0f);
    neckStretch = 1.0f - std::sin(timer / duration * kPi) * (full ? 0.25f : 0.125f);
    aim = up ? std::min(aim + dt / 60.0f, 1.0f) : std::max(aim - dt / 60.0f, 0.0f);
    if (full) return timer <= 0.0f;
    return timer == 0.0f || aim == (up ? 1.0f : 0.0f);
}

QorCo cBody::coActionUpHead(QorTask::QorCoArgs&) {
    float timer = 60.0f;
    while (!moveHead(timer, 60.0f, true, true)) co_await qorNextFrame();
    extension = 1.0f;
    // Added fractions may stop just short of 1; the exact value makes startStepAction see that
    // there is no room left to rise.
    aim = 1.0f;
    switchAction<&cBody::coActionStay>(this);
    co_return;
}

QorCo cBody::coActionHalfupHead(QorTask::QorCoArgs&) {
    float timer = 30.0f;
    while (!moveHead(timer, 30.0f, true, false)) co_await qorNextFrame();
    switchAction<&cBody::coActionStay>(this);
    co_return;
}

QorCo cBody::coActionDownHead(QorTask::QorCoArgs&) {
    float timer = 60.0f;
    while (!moveHead(timer, 60.0f, false, true)) co_await qorNextFrame();
    switchAction<&cBody::coActionStay>(this);
    co_return;
}

QorCo cBody::coActionHalfdownHead(QorTask::QorCoArgs&) {
    float timer = 30.0f;
    while (!moveHead(timer, 30.0f, false, false)) co_await qorNextFrame();
    switchAction<&cBody::coActionStay>(this);
    co_return;
}

// The shell leaves after 50 frames of charging and 10 of holding; another 60 pass before the
// coroutine ends.
QorCo cBody::coActionShot(QorTask::QorCoArgs&) {
    SePlayer se;
    playSe(se, 0x97d0d954u, 0x8003u, 0.0f);
    playObjSeq(labels().shotStart0, 0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), 50.0f);
    QorObjSeq* head = getObjSeq(0);
    // Holds the head's animation still until the timeScale is put back to 1 after the wait.
    if (head != nullptr) head->timeScale = 0.0f;
    playObjSeq(labels().shotStart1, 0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), 10.0f);
    head = getObjSeq(0);
    if (head != nullptr) head->timeScale = 1.0f;
    playSe(se, 0x5b8b12c4u, 0x8001u, 0.0f);
    playObjSeq(labels().shot, 0);
    QorVec3 node;
    getObjSeqNodePosition(node, labels().shellPos, 0);
    QorVec3 muzzle = partOffset(0) + node;
    muzzle.y -= 8.0f;
    // The head's offset and the node are added unmirrored, so x is flipped once, for the sum.
    muzzle.x *= facingSign();
    if (EmShared::hasSceneLayer(kShellLayer14)) {
        cShell::SPtr shell(new cShell(getPosition() + muzzle, movement().directionFlags, static_cast<int32_t>(getGroupLabel())));
        addToSceneLayer(shell.get(), kShellLayer14, nullptr);
    }
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), 30.0f);
    playObjSeq(labels().head, 0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), 30.0f);
    co_return;
}

// Does everything without waiting a frame: up to ten items, two for each part. The part's offset
// is mirrored, the 4 to either side is not: a mount at x 100 facing left with a part at 72 gives
// 24 and 32.
QorCo cBody::coActionDead(QorTask::QorCoArgs&) {
    addDefeatScore();
    if (EmShared::hasSceneLayer(kItemLayer)) {
        const QorVec3 p = getPosition();
        for (uint32_t part = 0; part < kPartCount; ++part) {
            const QorVec3 t = partOffset(part);
            for (float side : {-4.0f, 4.0f}) {
                const QorVec3 at(p.x + side + t.x * facingSign(), p.y + t.y, p.z);
                QorWorkBase* item = cWorkLinks::playerWorks().createItem(at, kItemKind);
                if (item != nullptr) addToSceneLayer(item, kItemLayer, nullptr);
            }
        }
    }
    markDefeated();
    requestEnd();
    co_return;
}

}  // namespace Em22

