/*
 * Supplies the shooting attack and the solid body of an ambush enemy. The creation word chooses
 * both the facing in the constructor and the kind of watch in isPlayerInAttackRange.
 * coActionAttack narrows the box, winds up, fires one shell and recovers. It leaves the box
 * narrow, and the base class's coActionStay widens it again after the closing. The box calls all
 * work on index 0, so one box is replaced or switched on and off.
 */
#include "game/enemy/em13/cEm13b.h"

#include "engine/core/QorHashName.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/work/cEshStdParam.h"

namespace Em13::TypeB {

namespace {

constexpr const char* kOsbName = "Em_13_b.osb";
constexpr HitParam::LifeRecord kLife{6.0f, 250};
constexpr HitParam::AttackEntry kAttack{{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f};
constexpr float kNearRect[4] = {0.0f, -48.0f, 128.0f, 64.0f};
constexpr float kFarRect[4] = {0.0f, -48.0f, 160.0f, 64.0f};
constexpr uint32_t kSolidFlags = 0x00020010u;
constexpr float kRestWidth = 32.0f;
constexpr float kShootWidth = 20.0f;
constexpr float kWindUpFrames = 30.0f;
constexpr float kAimFrames = 6.0f;
constexpr float kRecoverFrames = 30.0f;
constexpr uint32_t kShotCue = 0x51425186u;
constexpr uint32_t kShotBank = 0x8001u;

struct Labels {
    uint32_t shotStart = hashName("shot_start");
    uint32_t shot = hashName("shot");
    uint32_t stay0 = hashName("stay0");
    uint32_t stay1 = hashName("stay1");
    uint32_t muzzle = hashName("Shell_pos");
};
const Labels& labels() {
    static const Labels table;
    return table;
}

constexpr HitParam::LifeRecord kShellLife{0.0f, 0};
constexpr HitParam::AttackEntry kShellAttack{{3.0f, 3.0f, 3.0f}, 2, 0, 6.0f};
const HitParam::DefenceEntry kShellDefence = EmShared::plainDefence();
// The result holds the addresses of the three records, so they must be constants of the file;
// locals would be gone once this function returned.
cEshStdParam shellParam() {
    cEshStdParam p;
    cEshStdParam::init(p);
    p.osbName = kOsbName;
    p.renderPass = 16;
    p.moveAnim = hashName("shell");
    p.endAnim = hashName("shell_end");
    p.action = 2;
    p.param[0] = 1.33f;
    p.param[1] = 0.0f;
    p.lifeTime = cEshStdParam::kForever;
    p.lifeRecord = &kShellLife;
    p.attackRecord = &kShellAttack;
    p.defenceRecord = &kShellDefence;
    return p;
}

}  // namespace

cEm13b::cEm13b(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer)
    : cEm13(position, p0, p1, p2, p3, drawLayer) {
    buildBody(26, kOsbName, kLife, kAttack);
    // p0 3 to 5 repeat the facings of 0 to 2 and differ only in the range test: 0 and 3 look for a
    // player, 1 and 4 set directionFlags to 1, 2 and 5 set it to 0.
    if (p0 == 0 || p0 == 3)
        faceFirstPlayer();
    else if (p0 == 1 || p0 == 4)
        movement().directionFlags = 1;
    else if (p0 == 2 || p0 == 5)
        movement().directionFlags = 0;
}

bool cEm13b::isPlayerInAttackRange() {
    // A player 150 ahead with their back turned sets off p0 4, whose range is 160, but not p0 1,
    // whose range ends at 128.
    const bool far = createWord0 >= 3 && createWord0 <= 5;
    return far ? isPlayerInRect(kFarRect, true) : isPlayerInRect(kNearRect, false);
}

void cEm13b::setSolidBox(float width) {
    const float box[4] = {0.0f, 12.0f, width, 24.0f};
    addObjAdjust(box, kSolidFlags, 0);
}

void cEm13b::setAttackSolidBox() { setSolidBox(kShootWidth); }
void cEm13b::setStaySolidBox() { setSolidBox(kRestWidth); }
void cEm13b::enableSolidBox() { setObjAdjustActive(true, 0); }
void cEm13b::disableSolidBox() { setObjAdjustActive(false, 0); }

void cEm13b::startAttack() { switchAction<&cEm13b::coActionAttack>(this); }

QorCo cEm13b::coActionAttack(QorTask::QorCoArgs&) {
    static const cEshStdParam shell = shellParam();
    setAttackSolidBox();
    playObjSeq(labels().shotStart, 0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kWindUpFrames);
    playObjSeq(labels().stay0, 0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kAimFrames);
    playObjSeq(labels().shot, 0);
    QorVec3 node;
    // Read after the shot sequence has started, since the node is looked up in what part 0 is
    // playing. Its x is mirrored with the body: at x 100 with mirrorX -1, a node x of 12 fires
    // from 88. The shell leaves 36 frames into the attack, 30 of wind-up and 6 of aim.
    getObjSeqNodePosition(node, labels().muzzle, 0);
    const QorVec3 p = getPosition();
    fireStdShell(0, shell, QorVec3(p.x + node.x * mirrorX(), p.y + node.y, p.z + node.z), movement().directionFlags);
    SePlayer se;
    playSe(se, kShotCue, kShotBank, 0.0f);
    co_await qorCall<&cEm13b::coWaitAnimation>(this);
    playObjSeq(labels().stay1, 0);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kRecoverFrames);
    switchToClose();
    co_return;
}

}  // namespace Em13::TypeB

