/*
 * Runs the shells that enemies fire, from creation to removal. A create call spawns one shell, or
 * three linked ones for a chain, and co_initialize then picks the shape, sets up the hit data and
 * starts two coroutines. One moves the shell; the other records its trail and decides when it
 * ends. The hit callbacks remove nothing themselves: they raise flags in local_ that the frame
 * coroutine reads, and the object asks to end when that coroutine finishes. Chain links steer by
 * their leader's trail, so they must be joined before they start.
 */
#include "game/shooting/cShootingEnemyShell.h"

#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/shooting/ShootingGeometry.h"
#include "game/shooting/ShootingParamSheets.h"
#include "game/shooting/cShootingManager.h"

namespace {

constexpr const char* kSpriteFile = "Esh_Stg_Cmm.osb";
constexpr uint32_t kEnemyShellRenderPass = 16;
constexpr uint32_t kEnemyShellBoxWord = 0x20000;
constexpr uint32_t kEnemyShellPlayerShotKind = 112;
constexpr uint32_t kEnemyShellShieldKind = 11;
constexpr uint32_t kContactFlags = cHitWork::kMoveWallRight | cHitWork::kMoveWallLeft | cHitWork::kMoveFloor |
                                   cHitWork::kMoveCeilingMet;
constexpr uint32_t kSeBankMenu = 0x8003u;
constexpr uint32_t kSeBankGame = 0x8001u;
constexpr uint32_t kBreakCue = 0xAC3307B0u;
constexpr uint32_t kChainCue = 0xADE3F2C5u;

// The order matters: the anim and endAnim numbers in the shapes below are indices into this table.
// kLargeShape, with 2 and 3, plays "24_shell" and then "24_shell_end".
constexpr const char* kLabelNames[cShootingEnemyShell::kLabelCount] = {
    "8_shell", "8_shell_end", "24_shell", "24_shell_end", "chain_shell1", "chain_shell2", "chain_shell3",
    "chain_shell1_end", "chain_shell2_end", "chain_shell3_end", "bone_shell", "bone_shell_end", "16_32_shell",
    "16_32_shell_end",
};

// One shape: its body box, its flight and end labels and its launch sound.
struct Shape {
    float width;
    float height;
    uint16_t probesX;
    uint16_t probesY;
    int32_t anim;
    int32_t endAnim;
    uint32_t cue;
    uint32_t bank;
};

constexpr Shape kSmallShape = {8, 8, 0, 0, 0, 1, 0xAAD0880Eu, kSeBankMenu};
constexpr Shape kLargeShape = {24, 24, 1, 1, 2, 3, 0xEDBE640Au, kSeBankMenu};
// Indexed by place in the chain: head, middle, tail. The tail has the smaller box. No launch cue
// is set, because the head plays the chain sound when it takes off.
constexpr Shape kChainShapes[3] = {
    {16, 16, 1, 1, 4, 7, cWork::kNoSound, 0},
    {16, 16, 1, 1, 5, 8, cWork::kNoSound, 0},
    {8, 8, 0, 0, 6, 9, cWork::kNoSound, 0},
};
constexpr Shape kBoneShape = {8, 8, 0, 0, 10, 11, cWork::kNoSound, 0};
constexpr Shape kTallShape = {16, 32, 1, 2, 12, 13, 0x1CF8D480u, kSeBankGame};

float lengthOf(const QorVec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// v of unit length times s; straight down for a zero vector.
QorVec3 velocityOf(const QorVec3& v, float s) {
    const float length = lengthOf(v);
    // Written as a negated test so that a length that is not a number also takes this way out. For
    // (3, 4, 0) and s = 10 the result below is (6, 8, 0).
    if (!(length > 0.0f)) return QorVec3(0.0f, -s, 0.0f);
    return QorVec3(v.x / length * s, v.y / length * s, v.z / length * s);
}

} // namespace

void addShootingEnemyShellResources(std::vector<QorKEMString>& sequences) { sequences.emplace_back(kSpriteFile); }

const std::array<uint32_t, cShootingEnemyShell::kLabelCount>& cShootingEnemyShell::labels() {
    // The names are hashed once, on the first call, and the table is shared by all shells
    // afterwards.
    static const std::array<uint32_t, kLabelCount> table = [] {
        std::array<uint32_t, kLabelCount> out{};
        for (int32_t i = 0; i < kLabelCount; ++i) out[i] = hashName(kLabelNames[i]);
        return out;
    }();
    return table;
}

const HitParam::DefenceEntry& cShootingEnemyShell::destroyableDamageAttributes() {
    // Static because shells keep a pointer to the record, so it has to outlive each of them.
    static const HitParam::DefenceEntry record = {0.0f, {1.0f, 1.0f, 1.0f}, 1.0f, 0, 1.0f, 1.0f};
    return record;
}

const HitParam::AttackEntry& cShootingEnemyShell::defaultAttack() {
    static const HitParam::AttackEntry record = {{1.0f, 1.0f, 1.0f}, 1, 0, 6.0f};
    return record;
}

cShootingEnemyShell::cCreateParams::cCreateParams()
    : attackRecord(&defaultAttack()), life(readShootingFloat(kShootingSheetEnemyLife, "大型機の破壊可能弾")) {}

// Makes a shell and puts it in the scene layer, but does not start it, which leaves create() time
// to link a chain. Owner and leader move to the link fields of local_ and are cleared in the
// stored parameters, so later code must read them from local_.
cShootingEnemyShell* cShootingEnemyShell::spawn(const cCreateParams& params, int32_t chainPos) {
    auto* shell = new cShootingEnemyShell();
    QorWorkBase::addToSceneLayer(shell, kSceneLayer, nullptr);
    cLocalParams& local = *shell->local_;
    local.create = params;
    local.create.chainPos = chainPos;
    local.owner = params.owner;
    local.create.owner = nullptr;
    local.leader = params.leader;
    local.create.leader = nullptr;
    return shell;
}

// Const, so a caller may alter a few fields and call it again, as the boss does for its volleys.
// For a chain the return value is the head; the other two links are reached through follower.
cShootingEnemyShell* cShootingEnemyShell::cCreateParams::create() const {
    if (kind != kChain) {
        cShootingEnemyShell* shell = spawn(*this, chainPos);
        shell->start();
        return shell;
    }
    // Made head first: the walk then moves each link after the one it follows, so that it reads
    // its leader's trail of this frame.
    cShootingEnemyShell* head = spawn(*this, chainPos);
    cShootingEnemyShell* middle = spawn(*this, 1);
    cShootingEnemyShell* tail = spawn(*this, 2);
    // The links must stand before start(): co_shellChain takes a shell without a leader for the
    // head and would send a follower off on its own.
    head->local_->follower = middle;
    middle->local_->leader = head;
    middle->local_->follower = tail;
    tail->local_->leader = middle;
    head->start();
    middle->start();
    tail->start();
    return head;
}

cShootingEnemyShell::cShootingEnemyShell() : local_(std::make_unique<cLocalParams>()) {
    // They hit the ships and take the ships' and their shots' hits.
    setHitSide(1, 4, 2);
}

cShootingEnemyShell::~cShootingEnemyShell() = default;

void cShootingEnemyShell::start() {
    startCo<&cShootingEnemyShell::co_initialize>(this, 0);
    reservedWord = kWorkKind;
    cWork* owner = local_->owner.get();
    // The shell takes over its owner's subKind, or 0 when it has no owner.
    subKind = owner != nullptr ? owner->subKind : 0;
}

QorVec3 cShootingEnemyShell::cameraPosition() const {
    const cShootingManagerParam* p = getShootingManagerParam();
    return p != nullptr ? p->cameraPos : QorVec3();
}

// Turns the creation parameters into a working shell. The order counts at the end: the trail,
// labels and hit data are in place before the two coroutines that use them are started.
QorCo cShootingEnemyShell::co_initialize(QorTask::QorCoArgs&) {
    cLocalParams& p = *local_;
    cCreateParams& c = p.create;
    setPosition(c.position);
    // Default for the kinds that do not set their own life; kLarge replaces it with the life from
    // the parameters and gets a damage table, which lets it be shot down.
    p.lifeRecord = HitParam::LifeRecord{1.0f, 0};
    const Shape* shape = &kSmallShape;
    // The caller's wish holds for small and large shells only. Chains and bones are silent at this
    // point, and the tall one sounds regardless of the flag.
    bool sound = c.spawnSound;
    switch (c.kind) {
    case kLarge:
        shape = &kLargeShape;
        p.lifeRecord = HitParam::LifeRecord{c.life, 0};
        c.damageAttributeRecord = &destroyableDamageAttributes();
        break;
    case kChain:
        shape = &kChainShapes[c.chainPos == 0 ? 0 : c.chainPos == 1 ? 1 : 2];
        p.trail = std::make_unique<std::array<QorVec3, kTrailLength>>();
        sound = false;  // the head sounds when it starts flying
        break;
    case kBone: shape = &kBoneShape; sound = false; break;
    case kTall: shape = &kTallShape; sound = true; break;
    default: break;
    }
    movement().body = BodyBox{0.0f, 0.0f, shape->width, shape->height, shape->probesX, shape->probesY, kEnemyShellBoxWord};
    p.anim = shape->anim;
    p.endAnim = shape->endAnim;
    if (sound && shape->cue != kNoSound) {
        SePlayer handle;
        playSe(handle, shape->cue, shape->bank, 0.0f);
    }
    if (!c.ignoreWalls) {
        movement().flags |= kMoveMap | kMoveSolidBoxes;
    } else {
        movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
    }
    // The hit parameters point into local_, so the life record has to stay there rather than in a
    // local variable.
    hits().params->lifeRecord = &p.lifeRecord;
    hits().params->life = p.lifeRecord.maxLife;
    hits().params->setAttackTable(c.attackRecord, 1);
    // Each hit flag follows its table: without an attack record the shell deals no hits, and
    // without a damage record it takes none.
    hits().flags = c.attackRecord != nullptr ? (hits().flags | kHitAttack) : (hits().flags & ~kHitAttack);
    hits().params->setDefenceTable(c.damageAttributeRecord, 1);
    hits().flags = c.damageAttributeRecord != nullptr ? (hits().flags | kHitDamage) : (hits().flags & ~kHitDamage);
    createObjSeq(kSpriteFile, kEnemyShellRenderPass, 0);
    attachHitParamsToObjSeq(0);
    if (p.anim != kNoAnim) playObjSeq(labels()[p.anim], 0);
    startCo<&cShootingEnemyShell::co_updateFrame>(this, kGroupFrame);
    if (c.kind == kChain) {
        startCo<&cShootingEnemyShell::co_shellChain>(this, kGroupMove);
    } else {
        startCo<&cShootingEnemyShell::co_shellSimple>(this, kGroupMove);
    }
    co_return;
}

// Watches for the end of the shell once per frame. A wipe or a wall leads to the end animation;
// leaving the screen does not; a hit does so only if kFlagEndAnim was raised with it.
QorCo cShootingEnemyShell::co_updateFrame(QorTask::QorCoArgs&) {
    // Tied to the coroutine's end, so each way out of the loop, with or without an end animation,
    // leads to requestEnd().
    auto cleanup = co_await qorCleanup([this] { requestEnd(); });
    cLocalParams& p = *local_;
    if (p.trail) {
        const QorVec3 here = getPosition() - cameraPosition();
        // Fills the whole trail with the starting point, so a follower that reads far back on the
        // first frames gets a real place instead of the origin.
        p.trail->fill(here);
    }
    for (;;) {
        if (p.trail) {
            // Shifts from the back so that no entry is overwritten before it is copied. Entry 0 is
            // the newest. Places are stored relative to the camera, and the follower adds the
            // current camera position back, so scrolling does not pull the chain apart.
            for (size_t i = kTrailLength - 1; i > 0; --i) (*p.trail)[i] = (*p.trail)[i - 1];
            (*p.trail)[0] = getPosition() - cameraPosition();
        }
        const cShootingManagerParam* m = getShootingManagerParam();
        if (m != nullptr && (m->flags & cShootingManagerParam::kFlagShellWipe) != 0) {
            p.flags |= kFlagEndAnim;
            break;
        }
        if ((p.flags & kFlagHit) != 0) break;
        if (!p.create.ignoreWalls && (movement().flags & kContactFlags) != 0) {
            p.flags |= kFlagEndAnim;
            break;
        }
        QorVec3 centre;
        getCenter(centre);
        if (!isShootingRectInScreenRange(centre.x, centre.y, p.margin, p.margin)) break;
        co_await qorNextFrame();
    }
    // From here the shell is only a picture: it must not hit anybody while its end animation
    // plays.
    hits().flags &= ~kHitActive;
    // The movement coroutine goes before the motions are stopped, since a chain head waiting to
    // turn could otherwise start them again.
    stopCoroutines(kGroupMove);
    motion.stopMove(QorObjMotion::kPositionX);
    motion.stopMove(QorObjMotion::kPositionY);
    if ((p.flags & kFlagEndAnim) != 0 && p.endAnim != kNoAnim) {
        if (p.create.kind == kLarge) {
            SePlayer handle;
            playSe(handle, kBreakCue, kSeBankMenu, 0.0f);
        }
        playObjSeq(labels()[p.endAnim], 0);
        while (getObjSeq(0) != nullptr && isObjSeqPlaying(0)) co_await qorNextFrame();
    }
    co_return;
}

QorCo cShootingEnemyShell::co_shellSimple(QorTask::QorCoArgs&) {
    const cCreateParams& c = local_->create;
    // Speeds below 1 are raised to 1, so a shell cannot hang still on the screen. Only x and y are
    // used; the endless motions carry on after this coroutine returns.
    const QorVec3 v = velocityOf(c.direction, std::max(c.speed, 1.0f));
    motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kLinearEndless, 0, v.x, 1.0f);
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kLinearEndless, 0, v.y, 1.0f);
    co_return;
}

// The head flies straight until it is in line with a living player, pauses, then turns up or down.
// The others copy their leader's past places and fly on alone once the leader has gone.
QorCo cShootingEnemyShell::co_shellChain(QorTask::QorCoArgs&) {
    cLocalParams& p = *local_;
    setAlwaysTrackScroll(false);
    const float s = std::max(p.create.speed, 1.0f);
    const auto fly = [this](const QorVec3& v) {
        motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kLinearEndless, 0, v.x, 1.0f);
        motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kLinearEndless, 0, v.y, 1.0f);
    };
    if (p.leader.get() == nullptr) {
        SePlayer handle;
        playSe(handle, kChainCue, kSeBankGame, 0.0f);
        fly(velocityOf(p.create.direction, s));
        QorVec3 turn(0.0f, 1.0f, 0.0f);
        for (;;) {
            bool level = false;
            const cShootingManagerParam* m = getShootingManagerParam();
            for (int32_t i = 0; i < 2 && m != nullptr && !level; ++i) {
                const cShootingManagerParam::PlayerSlot& slot = m->players[i];
                if (slot.present == 0 || !slot.alive()) continue;
                const QorVec3 here = getPosition();
                // The window grows with the speed so that one frame's step does not leap over it:
                // at speed 6 it reaches 10 units to each side, 20 in all.
                if (std::fabs(slot.position.x - here.x) > s + 4.0f) continue;
                // A player at the same height counts as below, so the chain turns down. The first
                // slot that fits decides; the second is then not looked at.
                if (slot.position.y - here.y <= 0.0f) turn.y = -1.0f;
                level = true;
            }
            if (level) break;
            co_await qorNextFrame();
        }
        motion.stopMove(QorObjMotion::kPositionX);
        motion.stopMove(QorObjMotion::kPositionY);
        const float stop = readShootingFloat(kShootingSheetEnemy18To20, "EM18:曲がる際に停止するフレーム数");
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), stop);
        fly(velocityOf(turn, s));
        co_return;
    }
    const float gap = p.create.chainPos == 1 ? 8.0f : 6.0f;
    // Where it was before its last step: once its leader has gone it flies on the way that step went.
    QorVec3 last = getPosition();
    for (;;) {
        cShootingEnemyShell* leader = p.leader.get();
        if (leader == nullptr) break;
        last = getPosition();
        const float dt = getDeltaTime();
        // A frame time of 0 would divide by zero below, so the link keeps its place for that
        // frame.
        if (dt > 0.0f && leader->local_->trail) {
            // Turns the gap into a trail index. With gap 8, speed 2 and a frame time of 1, n is -4
            // and the index 3. When one step is longer than the gap, n truncates to 0 and the
            // newest entry is used; slow shells are capped at entry 9.
            const float n = std::trunc(-gap / (s * dt));
            const size_t index = n >= 0.0f ? 0 : static_cast<size_t>(std::min(-n - 1.0f, 9.0f));
            setPosition(cameraPosition() + (*leader->local_->trail)[index]);
        }
        co_await qorNextFrame();
    }
    fly(velocityOf(getPosition() - last, s));
    co_return;
}

// Ends this link and passes the call along the chain. Each neighbour is told to go on in the same
// direction only, so the recursion never returns: from the middle, the head gets leader only and
// the tail follower only.
void cShootingEnemyShell::breakChain(bool alsoEnd, bool towardLeader, bool towardFollower) {
    cLocalParams& p = *local_;
    hits().flags &= ~kHitActive;
    p.flags |= kFlagHit;
    if (alsoEnd) p.flags |= kFlagEndAnim;
    if (cShootingEnemyShell* leader = p.leader.get(); towardLeader && leader != nullptr) {
        leader->breakChain(alsoEnd, true, false);
    }
    if (cShootingEnemyShell* follower = p.follower.get(); towardFollower && follower != nullptr) {
        follower->breakChain(alsoEnd, false, true);
    }
}

void cShootingEnemyShell::onHitTarget(AttackInfo& info) {
    cLocalParams& p = *local_;
    if (!p.create.pierce) p.flags |= kFlagHit;
    const cHitWork* target = info.other;
    // The kind sits in the second byte of subKind: 0x0B02 gives 11 and matches. Such a hit breaks
    // the complete chain with end animations, even for piercing shells, which otherwise survive
    // their hits.
    if (target != nullptr && target->getWorkKind() == kEnemyShellPlayerShotKind && ((target->subKind >> 8) & 0xffu) == kEnemyShellShieldKind) {
        breakChain(true, true, true);
    }
}

void cShootingEnemyShell::onHitOther(AttackInfo& info) { onHitTarget(info); }

// Shot down: both flags are needed, the first to leave the frame loop and the second to get the
// end animation. Other links of a chain are not told.
void cShootingEnemyShell::onDeath(DamageInfo&) { local_->flags |= kFlagHit | kFlagEndAnim; }
