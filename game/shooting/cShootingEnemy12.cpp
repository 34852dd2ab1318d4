/*
 * Builds a boss as a group of linked works and drives its head, wings, arms, effects and beam
 * shells with coroutines. create makes the body first and links the other parts to it, except that
 * an arm's effect is linked to its arm; co_initialize then picks coroutines by part type. The
 * head, wings, arms and beam shells run a pose or attack coroutine beside one that sets the
 * position, and the two talk through flags. A wait on the body also ends once the body has gone,
 * so the code after it must cope with a missing body.
 */
#include "game/shooting/cShootingEnemy12.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/shooting/ShootingGeometry.h"
#include "game/shooting/ShootingParamSheets.h"
#include "game/shooting/cShootingEffect.h"
#include "game/shooting/cShootingEnemyShell.h"
#include "game/shooting/cShootingItem.h"
#include "game/shooting/cShootingManager.h"

namespace {

// World units per cell. Sheet entries given in cells are multiplied by this, so 3 cells are 48
// units.
constexpr float kEnemy12Cell = 16.0f;
constexpr float kEnemy12Pi = std::numbers::pi_v<float>;
constexpr float kEnemy12Degrees = kEnemy12Pi / 180.0f;
constexpr const char* kEnemy12Sprite = "Bs_Stg.osb";
constexpr uint32_t kEnemy12BoxWord = 0x20000;
constexpr float kEnemy12RangeMargin = 16.0f;
constexpr uint32_t kNo = cShootingEnemy12::kNoAnim;

// next is the index co_updateSeq starts once this label has stopped playing; kNo leaves the label
// as it is.
struct LabelRow {
    const char* name;
    uint32_t next;
};
// The order must match the Anim enum, because the indices are used directly, both here in next and
// in playAnim. The lightning also counts on start, loop and end standing in a row, with the second
// set three after the first (25 and 28).
constexpr LabelRow kLabels[cShootingEnemy12::kLabelCount] = {
    {"demo_appear", kNo}, {"demo_body_action", kNo}, {"demo_body_actionend", 4}, {"demo_hand_action", kNo},
    {"body_stay", kNo}, {"head_stay", kNo}, {"wing_stay", kNo}, {"body_beamshot", kNo}, {"body_eff", kNo},
    {"head_beamstandby", kNo}, {"head_beamshot", kNo}, {"head_beamshot_end", 5}, {"wing_beamstandby", kNo},
    {"wing_beamshot", kNo}, {"wing_fold", kNo}, {"wing_fold_end", 6}, {"demo_headcover", kNo}, {"hand_stay", kNo},
    {"hand_shot_standby", kNo}, {"hand_shot", 17}, {"hand_hold_standby", kNo}, {"hand_hold", kNo},
    {"hand_eff", kNo}, {"dead_start", kNo}, {"dead", kNo}, {"blitz1_start", kNo}, {"blitz1", kNo},
    {"blitz1_end", kNo}, {"blitz2_start", kNo}, {"blitz2", kNo}, {"blitz2_end", kNo}, {"beam_start", kNo},
    {"beam", kNo}, {"beam_end", kNo},
};

// By part type 0 to 10: the life entry and the render pass.
struct PartRow {
    const char* life;
    uint32_t renderPass;
};
// Indexed directly by part(), which stays within 0 to 10, so a new part type needs a row here and
// a wider limit in partOf. The head, the effects and the beam shell share the life entry of the
// body.
constexpr PartRow kParts[11] = {
    {"stg10ボス:本体", 15}, {"stg10ボス:本体", 15}, {"stg10ボス:翼", 16},     {"stg10ボス:翼", 16},
    {"stg10ボス:腕_内側", 14}, {"stg10ボス:腕_内側", 14}, {"stg10ボス:腕_外側", 14}, {"stg10ボス:腕_外側", 14},
    {"stg10ボス:本体", 13}, {"stg10ボス:本体", 13}, {"stg10ボス:本体", 15},
};

// Falls back to the origin while there is no manager parameter, so callers need no null test.
QorVec3 screenCentre() {
    const cShootingManagerParam* p = getShootingManagerParam();
    return p != nullptr ? p->cameraPos : QorVec3();
}

// Relies on the four arm types having consecutive values, 4 to 7.
bool isArm(uint32_t part) { return part >= cShootingEnemy12::kInArm && part <= cShootingEnemy12::kOutArmMirrored; }

// Ends a wing or arm the body no longer keeps.
void dismiss(QorTWeakPointer<cShootingEnemy12>& link) {
    // The link is weak, so a part that has already ended, such as a broken arm, is passed over.
    if (cShootingEnemy12* part = link.get()) {
        part->visible = 0;
        part->requestEnd();
    }
    link = nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Structure

cShootingEnemy12::cLocalParams::~cLocalParams() {
    // Wings and arms have no exit from their own loops when the body goes, so they are ended here.
    // The head, the effects and the shells watch their link and end themselves. Parts other than
    // the body hold empty arrays, and for them this loop does nothing.
    for (auto* links : {&wings, &inArms, &outArms}) {
        for (auto& link : *links) dismiss(link);
    }
    body = nullptr;
}

cShootingEnemy12::cShootingEnemy12() : local_(std::make_unique<cLocalParams>()) {}

cShootingEnemy12::~cShootingEnemy12() = default;

uint32_t cShootingEnemy12::labelHash(uint32_t index) {
    // The names are hashed once, on the first call, and the table is shared by all parts.
    static const auto table = [] {
        std::array<uint32_t, kLabelCount> hashes{};
        for (uint32_t i = 0; i < kLabelCount; ++i) hashes[i] = hashName(kLabels[i].name);
        return hashes;
    }();
    return index < kLabelCount ? table[index] : 0;
}

// kNoAnim equals kLabelCount, so it fails the range test and gives kNoAnim back: with no label
// there is no follower.
uint32_t cShootingEnemy12::nextAnim(uint32_t index) { return index < kLabelCount ? kLabels[index].next : kNoAnim; }

float cShootingEnemy12::getParam(const char* entry, bool page2) {
    return readShootingFloat(page2 ? kShootingSheetEnemy24Page2 : kShootingSheetEnemy24Page1, entry);
}

// The length of one inner arm throw in frames: wind-up, interval and time away added up. Entries
// of 30, 60 and 90 would give 180.
float cShootingEnemy12::getArmThrowCycle() {
    return getParam("EM24:腕飛ばしを始めてから実際に腕を飛ばすまでのフレーム", false) + getParam("EM24:腕飛ばし行動間隔フレーム", false) +
           getParam("EM24:腕を飛ばした直後から画面上から戻ってくるまでのフレーム", false);
}

void cShootingEnemy12::addResources(std::vector<QorKEMString>& sequences, int32_t, int32_t variant) {
    if (variant == 0) sequences.emplace_back(kEnemy12Sprite);
}

// The caller's record is copied, so that only the part type differs between the members of the
// group. The link has to be set before co_initialize runs, which reads it for the arm effect and
// the beam shell.
cShootingEnemy12* cShootingEnemy12::createPart(const cShootingEnemyCreateParam& record, uint32_t partType,
                                               cShootingEnemy12* body) {
    cShootingEnemyCreateParam copy = record;
    copy.partType = partType;
    cShootingEnemy12* part = createEnemy<cShootingEnemy12>(copy);
    if (body != nullptr) part->local_->body = body;
    return part;
}

cShootingEnemy12* cShootingEnemy12::create(const cShootingEnemyCreateParam& param) {
    // The body must come first, as the others are given a link to it.
    cShootingEnemy12* body = createPart(param, kBody, nullptr);
    createPart(param, kBodyEffect, body);
    createPart(param, kHead, body);
    cShootingEnemy12* wingRight = createPart(param, kWingRight, body);
    cShootingEnemy12* wingLeft = createPart(param, kWingLeft, body);
    cShootingEnemy12* outMirrored = createPart(param, kOutArmMirrored, body);
    cShootingEnemy12* out = createPart(param, kOutArm, body);
    cShootingEnemy12* inMirrored = createPart(param, kInArmMirrored, body);
    cShootingEnemy12* in = createPart(param, kInArm, body);
    // Each effect gets the arm as its body, so bodyWork() in co_updateEffects is the arm and the
    // effect ends with it.
    for (cShootingEnemy12* arm : {outMirrored, out, inMirrored, in}) createArmEffect(arm);
    cLocalParams& l = *body->local_;
    // Index 0 is the unmirrored wing but the mirrored arm, so the two sides do not share an index
    // across the arrays.
    l.wings[0] = wingLeft;
    l.wings[1] = wingRight;
    l.inArms[0] = inMirrored;
    l.inArms[1] = in;
    l.outArms[0] = outMirrored;
    l.outArms[1] = out;
    return body;
}

cShootingEnemy12* cShootingEnemy12::createArmEffect(cShootingEnemy12* arm) {
    return createPart(arm->createParam(), kArmEffect, arm);
}

cShootingEnemy12* cShootingEnemy12::createBeamShell(int32_t variant, cShootingEnemy12* body) {
    cShootingEnemyCreateParam record = body->createParam();
    // The variant travels in the speed field of the record, and co_updateBeamShell casts it back.
    // Values 0 to 4 are exact as floats.
    record.speedOverride = static_cast<float>(variant);
    return createPart(record, kBeamShell, body);
}

void cShootingEnemy12::startInitialize() {
    cLocalParams& l = *local_;
    // Starts the setup once. The pending flag is set from construction and cleared below; when
    // co_initialize ends, its cleanup sets both flags, and from then on the initialised flag is
    // what blocks a second start.
    if ((l.flags & kFlagInitialised) != 0 || (l.flags & kFlagInitPending) == 0) return;
    startCo<&cShootingEnemy12::co_initialize>(this, 0);
    l.flags &= ~kFlagInitPending;
}

QorCo cShootingEnemy12::co_initialize(QorTask::QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] { local_->flags |= kFlagInitialised | kFlagInitPending; });
    const uint32_t type = part();
    const PartRow& row = kParts[type];
    const QorVec3 centre = screenCentre();
    // The top edge of the screen lies kScreenRangeY above the camera centre. With an entry of 4
    // cells the start is 64 units below that edge.
    const QorVec3 start(centre.x, centre.y + kScreenRangeY - kEnemy12Cell * getParam("EM24:基本位置(画面上から指定セル分降りる)", false), centre.z);
    movement().body = BodyBox{0.0f, 0.0f, 16.0f, 16.0f, 1, 1, kEnemy12BoxWord};
    // The margins of the range around the camera; no part is ended for leaving it.
    movement().outOfRangeX = movement().outOfRangeY = kEnemy12RangeMargin;
    movement().centerOffset = QorVec3(0.0f, 8.0f, 0.0f);
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
    setupLife(row.life);
    // Bit 0 is what mirrored() reads, so it has to be set before the side of the arms is worked
    // out below.
    if (type == kWingRight || type == kInArmMirrored || type == kOutArmMirrored) movement().directionFlags |= 1u;
    if (type == kArmEffect) {
        // Just a starting value: co_updateEffects copies the direction bits from the arm again
        // each frame.
        if (cShootingEnemy12* arm = bodyWork()) movement().directionFlags = (movement().directionFlags & ~1u) | (arm->movement().directionFlags & 1u);
    }
    QorVec3 at = start;
    // Arms wait hidden until co_armEntry shows them. Inner arms start 16 units from the centre
    // line and outer arms 32, so the mirrored outer arm begins at centre.x - 32.
    if (isArm(type)) {
        visible = 0;
        const float side = mirrored() ? -1.0f : 1.0f;
        at.x += (type <= kInArmMirrored ? 16.0f : 32.0f) * side;
    }
    switch (type) {
    case kBody: startCo<&cShootingEnemy12::co_updateBody>(this, kGroupFrame); break;
    case kHead: startCo<&cShootingEnemy12::co_updateHead>(this, kGroupFrame); break;
    case kWingLeft:
    case kWingRight: startCo<&cShootingEnemy12::co_updateWing>(this, kGroupFrame); break;
    case kInArm:
    case kInArmMirrored: startCo<&cShootingEnemy12::co_updateInArm>(this, kGroupFrame); break;
    case kOutArm:
    case kOutArmMirrored: startCo<&cShootingEnemy12::co_updateOutArm>(this, kGroupFrame); break;
    case kBodyEffect:
    case kArmEffect: startCo<&cShootingEnemy12::co_updateEffects>(this, kGroupFrame); break;
    // This is the beam shell, type 10: the other ten types have their own case. The second
    // coroutine watches for the body's death while the first sits in long waits.
    default:
        startCo<&cShootingEnemy12::co_updateBeamShell>(this, kGroupFrame);
        startCo<&cShootingEnemy12::co_updateBeamShellDeadCheck>(this, kGroupFrame);
        break;
    }
    startCo<&cShootingEnemy12::co_updateSeq>(this, kGroupSeq);
    createObjSeq(kEnemy12Sprite, row.renderPass, 0);
    attachHitParamsToObjSeq(0);
    // Kept relative to the camera centre, so the place moves with the screen. The outer arms
    // replace it once they have slid out.
    local_->homeOffset = start - centre;
    setPosition(type == kBeamShell && bodyWork() != nullptr ? bodyWork()->getPosition() : at);
    AutoRemoveParams removal;
    removal.enabled = false;
    // Auto removal is started although it is disabled, because it also carries whether the part
    // joins the enemy group. The head, wings, effects and shells stay out.
    removal.joinEnemyGroup = type == kBody || isArm(type);
    startAutoRemove(removal);
    co_return;
}

void cShootingEnemy12::playAnim(uint32_t index) {
    // Callers may ask for the same label repeatedly without restarting it. It also means that a
    // finished label does not play again until another index has come between. kNoAnim is stored
    // but starts nothing.
    if (index == local_->anim) return;
    local_->anim = index;
    if (index < kLabelCount) playObjSeq(labelHash(index), 0);
}

// Moves a finished label on to its follower. For example kHandShot (19) becomes kHandStay (17),
// which has no follower, so the chain stops there. A label started by another coroutine meanwhile
// simply replaces the chain.
QorCo cShootingEnemy12::co_updateSeq(QorTask::QorCoArgs&) {
    for (;;) {
        const uint32_t next = nextAnim(local_->anim);
        if (next != kNoAnim && !isObjSeqPlaying(0)) playAnim(next);
        co_await qorNextFrame();
    }
    co_return;
}

QorCoCall cShootingEnemy12::waitFor(float frames) {
    return qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), frames);
}

uint32_t cShootingEnemy12::bodyFlags() const {
    // The body has no link to itself, so it reads its own word. In an arm effect the link is the
    // arm, and the word returned is the arm's.
    const cShootingEnemy12* b = part() == kBody ? this : bodyWork();
    return b != nullptr ? b->local_->flags : 0;
}

bool cShootingEnemy12::bodyHolds(uint32_t set, uint32_t clear) const {
    const cShootingEnemy12* b = bodyWork();
    // False for a missing body ends the callers' waits instead of holding them for good. A caller
    // therefore can't tell from false alone whether the flags changed or the body went.
    if (b == nullptr) return false;
    const uint32_t f = b->local_->flags;
    return (f & set) == set && (f & clear) == 0;
}

void cShootingEnemy12::playCues(std::initializer_list<std::pair<uint32_t, uint16_t>> cues) {
    for (const auto& [cue, bank] : cues) {
        SePlayer handle;
        playSe(handle, cue, bank, 0.0f);
    }
}

void cShootingEnemy12::follow(const QorVec3& at) { setPosition(at); }

// Visibility and the hit test change together, so a hidden part can't be struck; the other hit
// flags are left alone.
void cShootingEnemy12::setPresent(bool on) {
    visible = on ? 1 : 0;
    hits().flags = on ? (hits().flags | kHitActive) : (hits().flags & ~kHitActive);
}

void cShootingEnemy12::onDamage(DamageInfo& info) {
    if (part() == kHead) {
        // The head takes no damage itself, it hands the hit to the body. Once the body has gone
        // the damage is dropped.
        if (cShootingEnemy12* b = bodyWork()) b->onDamage(info);
        return;
    }
    cShootingEnemy::onDamage(info);
}

void cShootingEnemy12::onDeath(DamageInfo&) {
    // Only an arm ends on losing its life. Other parts merely leave the hit tests here; a wing's
    // loss of life is picked up by co_updateWing.
    if (isArm(part())) {
        breakArm();
        return;
    }
    hits().flags &= ~kHitActive;
}

void cShootingEnemy12::dropItem(const QorVec3& at) {
    cShootingItemParam item;
    // An odd draw gives kind 2 and an even one kind 1.
    item.kind = (randomInt(0) & 1u) != 0 ? 2u : 1u;
    item.position = at;
    item.playerIndex = local_->itemPlayer;
    cShootingItem::create(item);
}

// The centre is read first, as both the explosion and the item are placed there. Hits are switched
// off before the end is requested, so the arm is not struck again on its way out.
void cShootingEnemy12::breakArm() {
    QorVec3 centre;
    getCenter(centre);
    createShootingEffectWithSe("bomb_L", centre, 0x8b8efa56u, 0x8001u);
    cShootingQuakeRequest quake;
    quake.shakeLevel = 2;
    quake.vibrationLevel = 1;
    applyShootingQuake(quake);
    dropItem(centre);
    hits().flags &= ~kHitActive;
    requestEnd();
}

// ---------------------------------------------------------------------------------------------
// Head

QorCo cShootingEnemy12::co_updateHead(QorTask::QorCoArgs&) {
    playAnim(kHeadStay);
    // Following runs in its own coroutine, so the head stays on the body during the flag waits
    // here.
    startCo<&cShootingEnemy12::co_updateHeadPos>(this, kGroupPlace);
    while (bodyHolds(kFlagThreat, 0)) co_await qorNextFrame();
    for (;;) {
        if (bodyWork() == nullptr) break;
        // One beam, stepped by the body's flags: covered, shown again, firing, firing over. The
        // covered flag must be down by the time the firing ends, or the head goes straight back to
        // its standby label.
        if ((bodyFlags() & kFlagFaceCovered) != 0) {
            while (bodyHolds(0, kFlagFaceShown)) co_await qorNextFrame();
            playAnim(kHeadBeamStandby);
            while (bodyHolds(0, kFlagBeamFiring)) co_await qorNextFrame();
            playAnim(kHeadBeamShot);
            while (bodyHolds(kFlagBeamFiring, 0)) co_await qorNextFrame();
            playAnim(kHeadBeamShotEnd);
            continue;
        }
        co_await qorNextFrame();
    }
    // Reached only when the body has gone, since that is the one way out of the loop.
    requestEnd();
    co_return;
}

QorCo cShootingEnemy12::co_updateHeadPos(QorTask::QorCoArgs&) {
    while (cShootingEnemy12* b = bodyWork()) {
        follow(b->getPosition());
        setPresent((b->local_->flags & kFlagFaceShown) != 0);
        co_await qorNextFrame();
    }
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Wings

QorCo cShootingEnemy12::co_updateWing(QorTask::QorCoArgs&) {
    playAnim(kWingStay);
    startCo<&cShootingEnemy12::co_updateWingPos>(this, kGroupPlace);
    while (bodyHolds(kFlagThreat, 0)) co_await qorNextFrame();
    float revival = 0.0f;
    bool beamPose = false;
    for (;;) {
        const float maximum = enemyParams().lifeRecord.maxLife;
        bool folded = getHitParams()->life <= 0.0f;
        // The label test matters when the countdown reaches 0: life is still 0 in that pass, and
        // without the test the wing would fold and drop an item again instead of reviving.
        if (folded && revival <= 0.0f && local_->anim != kWingFold) {
            // Shot down: one fold, one item.
            beamPose = false;
            playCues({{0xab59891bu, 0x8001u}});
            playAnim(kWingFold);
            QorVec3 c;
            getCenter(c);
            dropItem(c + QorVec3(mirrored() ? -64.0f : 64.0f, 0.0f, 0.0f));
            // With an entry of 300 and one frame per update, the wing stays folded for 300
            // updates. An entry of 0 lets it fall through and revive in the same pass.
            revival = getParam("EM24:翼の復活に要するフレーム", false);
        }
        // The countdown runs only while the body exists with its face uncovered; covering the face
        // cuts it short.
        if (revival > 0.0f && bodyHolds(0, kFlagFaceCovered)) {
            revival -= getDeltaTime();
            co_await qorNextFrame();
            continue;
        }
        folded = getHitParams()->life <= 0.0f;
        if ((bodyWork() == nullptr || (bodyFlags() & kFlagFaceCovered) == 0) && folded) {
            revival = 0.0f;
            getHitParams()->life = maximum;
            hits().flags |= kHitActive;
            // Life is refilled in either case, but the unfolding label and its sound belong to a
            // wing that is really folded. The label goes on to kWingStay by itself.
            if (local_->anim == kWingFold) {
                playCues({{0x72b81bf5u, 0x8001u}});
                playAnim(kWingFoldEnd);
            }
        }
        if (bodyHolds(kFlagFaceCovered, 0)) {
            // The face cover brings a folded wing back at once.
            revival = 0.0f;
            playAnim(kWingStay);
            getHitParams()->life = maximum;
            while (bodyHolds(0, kFlagFaceShown)) co_await qorNextFrame();
            // The wing must pass through these waits in the body's order. The covered flag has to
            // be down once the firing starts, or the next pass begins again with kWingStay.
            playAnim(kWingBeamStandby);
            while (bodyHolds(0, kFlagBeamFiring)) co_await qorNextFrame();
            playAnim(kWingBeamShot);
            beamPose = true;
        }
        // beamPose makes the return to kWingStay happen once, after the firing. A wing shot down
        // during the beam has cleared it above, so its fold is not overwritten.
        if (beamPose && bodyHolds(0, kFlagBeamFiring)) {
            beamPose = false;
            playAnim(kWingStay);
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cShootingEnemy12::co_updateWingPos(QorTask::QorCoArgs&) {
    while (cShootingEnemy12* b = bodyWork()) {
        // The unmirrored wing sits one unit to the right of the body's position, the mirrored one
        // exactly on it.
        follow(b->getPosition() + QorVec3(mirrored() ? 0.0f : 1.0f, 0.0f, 0.0f));
        setPresent((b->local_->flags & kFlagFaceShown) != 0);
        co_await qorNextFrame();
    }
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Inner arms

QorCo cShootingEnemy12::co_armEntry(QorTask::QorCoArgs&) {
    // Both kinds of arm come out with the body's arms, join its threat pose and settle.
    while (bodyHolds(0, kFlagArmsOut)) co_await qorNextFrame();
    visible = 1;
    playAnim(kHandStay);
    // Types 4 and 5 are held beside the body through the attached flag. The outer arms begin
    // sliding to their path at once, while the waits for the threat pose go on here.
    if (part() <= kInArmMirrored) {
        startCo<&cShootingEnemy12::co_updateInArmPos>(this, kGroupPlace);
        local_->flags |= kFlagAttached;
    } else {
        startCo<&cShootingEnemy12::co_updateOutArmPos>(this, kGroupPlace);
    }
    while (bodyHolds(0, kFlagThreat)) co_await qorNextFrame();
    playAnim(kDemoHandAction);
    while (bodyHolds(kFlagThreat, 0)) co_await qorNextFrame();
    playAnim(kHandStay);
    co_return;
}

// Performs one throw each time kFlagThrow is set in this arm's own word. The flag stays up through
// wind-up, flight and return, so an order given during a throw adds nothing.
QorCo cShootingEnemy12::co_updateInArm(QorTask::QorCoArgs&) {
    cLocalParams& l = *local_;
    co_await qorCall<&cShootingEnemy12::co_armEntry>(this);
    // Drops a throw ordered during the entry, so the arm begins at rest beside the body.
    l.flags = (l.flags & ~kFlagThrow) | kFlagAttached;
    const float side = mirrored() ? -1.0f : 1.0f;
    for (;;) {
        if ((l.flags & kFlagThrow) == 0) {
            co_await qorNextFrame();
            continue;
        }
        // While this flag is set the position is pinned to the target. Clearing it lets the arm
        // glide to the wind-up place instead of jumping there.
        l.flags &= ~kFlagAtTarget;
        playCues({{0x62d5d86cu, 0x8003u}, {0x62d720b0u, 0x8004u}});
        playAnim(kHandHoldStandby);
        float windUp = getParam("EM24:腕飛ばしを始めてから実際に腕を飛ばすまでのフレーム", false);
        for (;;) {
            windUp -= getDeltaTime();
            const int32_t nearest = getNearestShootingPlayer(getPosition());
            // The last player found is kept when nobody is near now. If none was ever found, the
            // arm goes on waiting past the end of the wind-up.
            if (nearest != kNoPlayer) l.targetPlayer = nearest;
            if (l.targetPlayer != kNoPlayer && windUp <= 0.0f) break;
            co_await qorNextFrame();
        }
        // The throw: at the player, unless the player lies too far from straight down as seen
        // from the body; then at the point below the body.
        QorVec3 player;
        getShootingPlayerPosition(player, l.targetPlayer);
        const QorVec3 from = getPosition();
        QorVec3 v = player - from;
        const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        if (cShootingEnemy12* b = bodyWork()) {
            QorVec3 c;
            b->getCenter(c);
            const float a = getDirectionAngle(player - c);
            const float limit = getParam("EM24:飛ばす腕の限界角度(0～180)", false) * kEnemy12Degrees;
            // Straight down is pi here. With a limit of 60 degrees, a player at 150 is 30 off and
            // is aimed at, while one at 90 is 90 off and the arm goes for the point 112 below the
            // body's centre. A zero length also goes there, which avoids dividing by it.
            if (std::fabs(a - kEnemy12Pi) >= limit || length == 0.0f) {
                const QorVec3 below = c + QorVec3(0.0f, -112.0f, 0.0f) - from;
                const float d = std::sqrt(below.x * below.x + below.y * below.y + below.z * below.z);
                v = d > 0.0f ? below * (1.0f / d) : QorVec3(0.0f, -1.0f, 0.0f);
            } else {
                v = v * (1.0f / length);
            }
        } else {
            v = length > 0.0f ? v * (1.0f / length) : QorVec3(0.0f, -1.0f, 0.0f);
        }
        playAnim(kHandHold);
        playCues({{0xe614dc80u, 0x8003u}, {0xe61624c4u, 0x8004u}, {0xe614535bu, 0x8001u}});
        // Without the attached flag co_updateInArmPos stops recomputing the target from the body,
        // and without the other it travels at limited speed.
        l.flags &= ~(kFlagAttached | kFlagAtTarget);
        // The target lies 480 units along the unit vector v, and is stored relative to the screen
        // centre because co_updateInArmPos adds the centre back. For v = (0, -1, 0) that is 480
        // units straight below the arm.
        l.targetOffset = from + v * 480.0f - screenCentre();
        co_await waitFor(getParam("EM24:腕を飛ばした直後から画面上から戻ってくるまでのフレーム", false));
        // Back from just above the top edge to its place beside the body.
        playAnim(kHandStay);
        const QorVec3 centre = screenCentre();
        QorVec3 back = getPosition();
        if (cShootingEnemy12* b = bodyWork()) {
            QorVec3 c;
            b->getCenter(c);
            back.x = c.x + 48.0f * side;
        } else {
            back.x = centre.x;
        }
        // The arm is put above the edge by half its height and 16 more, so that it comes in from
        // out of sight. Attaching it below makes it glide down to the body rather than appear
        // there.
        back.y = centre.y + kScreenRangeY + 16.0f + movement().body.height / 2.0f;
        setPosition(back);
        l.flags = (l.flags & ~(kFlagAtTarget | kFlagThrow)) | kFlagAttached;
    }
    co_return;
}

QorCo cShootingEnemy12::co_updateInArmPos(QorTask::QorCoArgs&) {
    cLocalParams& l = *local_;
    const float side = mirrored() ? -1.0f : 1.0f;
    for (;;) {
        const QorVec3 C = screenCentre();
        QorVec3 pos = getPosition();
        if ((l.flags & kFlagAttached) != 0) {
            if (cShootingEnemy12* b = bodyWork()) {
                QorVec3 c;
                b->getCenter(c);
                // Offset from the body's centre. For the wind-up the arm is drawn 8 units outwards
                // and 16 upwards, from (48, -40) to (56, -24). If the body has gone, the last
                // target stays.
                const QorVec3 beside = (l.flags & kFlagThrow) != 0 ? QorVec3(56.0f * side, -24.0f, 0.0f) : QorVec3(48.0f * side, -40.0f, 0.0f);
                l.targetOffset = c + beside - C;
            }
        }
        const QorVec3 T = C + l.targetOffset;
        // Once the target is reached the arm sticks to it with no speed limit, so an attached arm
        // keeps up with the body exactly.
        if ((l.flags & kFlagAtTarget) != 0) {
            pos = T;
        } else {
            const float s = getParam("EM24:飛ばす腕のフレーム辺りの移動量", false);
            // The elapsed time is walked in steps of at most one frame: 2.5 frames become 1, 1 and
            // 0.5. At speed 6 a full step from 20 away covers 6, and from 5 away it lands on the
            // target.
            for (float rest = getDeltaTime(); rest > 0.0f; rest -= 1.0f) {
                const float k = std::min(rest, 1.0f);
                const QorVec3 to = T - pos;
                const float d = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
                // Already on the target: skipping the step avoids the division by d below.
                if (d <= 0.0f) continue;
                // Below 2 units the step is taken as 2, so a full frame closes the last gap: at
                // 1.5 away, m is 2 and the arm snaps to the target.
                const float m = k * (d < 2.0f ? 2.0f : std::min(s, d));
                if (d <= m) {
                    pos = T;
                    l.flags |= kFlagAtTarget;
                } else {
                    pos = pos + to * (m / d);
                }
            }
        }
        setPosition(pos);
        co_await qorNextFrame();
    }
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Outer arms

QorCo cShootingEnemy12::co_updateOutArm(QorTask::QorCoArgs&) {
    cLocalParams& l = *local_;
    co_await qorCall<&cShootingEnemy12::co_armEntry>(this);
    while (bodyHolds(0, kFlagFightStarted)) co_await qorNextFrame();
    for (;;) {
        // co_updateOutArmPos reads this flag to speed up or slow down, so the arm gathers pace
        // during the interval and brakes before the shot.
        l.flags |= kFlagMoving;
        co_await waitFor(getParam("EM24:外側腕の射撃間隔フレーム", false));
        for (;;) {
            bool ready = false;
            if (const cShootingManagerParam* p = getShootingManagerParam()) {
                const float reach = getParam("EM24:外側腕の射撃検知幅(dot)", false);
                for (int32_t slot = 0; slot < 2; ++slot) {
                    if (p->players[slot].player.get() == nullptr) continue;
                    QorVec3 at;
                    getShootingPlayerPosition(at, slot);
                    // One player in range is enough, and only the horizontal distance counts. With
                    // a reach of 24, an arm at x = 120 fires on a player at x = 100. While no slot
                    // is filled the arm keeps moving and waits.
                    ready = ready || std::fabs(at.x - getPosition().x) <= reach;
                }
            }
            if (ready) break;
            co_await qorNextFrame();
        }
        l.flags &= ~kFlagMoving;
        playAnim(kHandShotStandby);
        co_await waitFor(getParam("EM24:外側腕の攻撃直前待機フレーム", false));
        // co_updateSeq returns the arm to kHandStay after this label, so nothing here resets it.
        playAnim(kHandShot);
        cShootingEnemyShell::cCreateParams shot;
        shot.owner = this;
        shot.kind = cShootingEnemyShell::kTall;
        shot.position = getPosition() + QorVec3(0.0f, -16.0f, 0.0f);
        shot.speed = getParam("EM24:外側腕射撃弾のフレーム辺りの移動量", false);
        shot.create();
        co_await waitFor(getParam("EM24:外側腕の射撃後硬直フレーム", false));
    }
    co_return;
}

float cShootingEnemy12::wrapPhase(float phase, float period) {
    // fmod keeps the sign of the phase, so a negative remainder is lifted by one period. For
    // period 120, a phase of 130 gives 10 and -10 gives 110.
    const float p = std::max(period, 1.0f);
    const float r = std::fmod(phase, p);
    return r < 0.0f ? r + p : r;
}

// Slides the arm out to the side, then moves it on a sine path around the screen centre. The
// starting phases are chosen so that the path begins where the slide ended.
QorCo cShootingEnemy12::co_updateOutArmPos(QorTask::QorCoArgs&) {
    cLocalParams& l = *local_;
    const float side = mirrored() ? -1.0f : 1.0f;
    // The length of the slide, 80 across and 40 down: 6400 + 1600 = 8000, about 89.4 units. At
    // speed 6 that is 14.9 frames; adding 0.99 before cutting gives 15, a rounding up. Both axes
    // use the same count, so they finish together.
    const float L = std::sqrt(8000.0f);
    const float N = std::trunc(L / getParam("EM24:飛ばす腕のフレーム辺りの移動量", false) + 0.99f);
    motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kDecelerate, 0, 80.0f * side, std::max(N, 1.0f));
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kDecelerate, 0, -40.0f, std::max(N, 1.0f));
    while (motion.hasTrack(QorObjMotion::kPositionX) || motion.hasTrack(QorObjMotion::kPositionY)) co_await qorNextFrame();
    const QorVec3 C = screenCentre();
    l.homeOffset = getPosition() - C;
    // The path swings about the centre line, so only the height is kept from the place reached.
    l.homeOffset.x = 0.0f;
    const float Px = std::max(getParam("EM24:外側腕のX軸移動周期フレーム", false), 1.0f);
    // Solves the x formula below for the phase. At 112 units from the centre, c is 0.56, and with
    // a period of 240 the phase is about 22.7, which gives x = -112 again. The clamp keeps asin
    // within its domain if the arm is further out than 200.
    const float c = std::clamp(std::fabs(getPosition().x - C.x) / 200.0f, 0.0f, 1.0f);
    float xPhase = std::asin(c) * Px / (2.0f * kEnemy12Pi);
    float yPhase = 0.0f;
    if (!mirrored()) {
        // Half a period turns the sign of the sine, which puts this arm at +112 in the same
        // example. The y phase is shifted likewise, so both arms start at height 0 and move off in
        // opposite vertical directions.
        xPhase = Px / 2.0f + xPhase;
        yPhase = getParam("EM24:外側腕のY軸移動周期フレーム", false) / 2.0f;
    }
    for (;;) {
        const float dt = getDeltaTime();
        if ((l.flags & kFlagMoving) != 0) {
            // Rises from 0 to 1 over the entry's frames: with 30, by 1/30 per frame. The factor
            // scales the advance of the phases, not the position, so the arm slows along its path
            // without jumping.
            l.speedFactor = std::min(1.0f, l.speedFactor + dt / std::max(getParam("EM24:外側腕の移動加速に要するフレーム", false), 1.0f));
        } else {
            l.speedFactor = std::max(0.0f, l.speedFactor - dt / std::max(getParam("EM24:外側腕の移動減速に要するフレーム", false), 1.0f));
        }
        const float px = std::max(getParam("EM24:外側腕のX軸移動周期フレーム", false), 1.0f);
        xPhase = wrapPhase(xPhase + l.speedFactor * dt, px);
        const float x = -200.0f * std::sin(2.0f * kEnemy12Pi * xPhase / px);
        const float py = std::max(getParam("EM24:外側腕のY軸移動周期フレーム", false), 1.0f);
        yPhase = wrapPhase(yPhase + l.speedFactor * dt, py);
        // The entry is the swing to either side in cells: 2 gives 32 units up and down.
        const float y = -std::sin(2.0f * kEnemy12Pi * yPhase / py) * kEnemy12Cell * getParam("EM24:外側腕の縦移動セル幅", false);
        // positionRate shrinks the swing but not the home height; at 0 the arm would rest on the
        // centre line.
        setPosition(QorVec3(x, y, 0.0f) * l.positionRate + screenCentre() + l.homeOffset);
        co_await qorNextFrame();
    }
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Effects

QorCo cShootingEnemy12::co_updateEffects(QorTask::QorCoArgs&) {
    hits().flags &= ~kHitActive;
    bool started = false;
    const bool ofBody = part() == kBodyEffect;
    // The target is the body for the body effect and the arm for an arm effect. The loop ends, and
    // the effect with it, once that target has gone.
    while (cShootingEnemy12* target = bodyWork()) {
        if (ofBody) {
            const bool shown = (target->local_->flags & kFlagFaceShown) != 0;
            visible = shown ? 1 : 0;
            setPosition(target->getPosition());
            // The label is started once, when the target is first shown, so it does not run while
            // hidden.
            if (shown && !started) {
                started = true;
                playAnim(kBodyEff);
            }
        } else {
            visible = target->visible;
            movement().directionFlags = (movement().directionFlags & ~3u) | (target->movement().directionFlags & 3u);
            QorVec3 offset;
            target->getObjSeqNodePosition(offset, hashName("effpos"), 0);
            // The node offset is turned to the other side for a mirrored arm, to match the
            // direction bits copied above.
            if (target->mirrored()) offset.x = -offset.x;
            setPosition(target->getPosition() + offset);
            if (target->visible != 0 && !started) {
                started = true;
                playAnim(kHandEff);
            }
        }
        co_await qorNextFrame();
    }
    requestEnd();
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Beam and lightning

QorCo cShootingEnemy12::co_updateBeamShellDeadCheck(QorTask::QorCoArgs&) {
    for (;;) {
        // Either sign is enough, so the shell goes at the start of the death sequence and does not
        // outlast a body that simply disappears.
        if (bodyWork() == nullptr || (bodyFlags() & kFlagDying) != 0) break;
        co_await qorNextFrame();
    }
    visible = 0;
    requestEnd();
    co_return;
}

QorCo cShootingEnemy12::co_updateBeamShellPos(QorTask::QorCoArgs&) {
    while (cShootingEnemy12* b = bodyWork()) {
        setPosition(b->getPosition());
        co_await qorNextFrame();
    }
    co_return;
}

// Plays either the beam (variant 0), stepped by the body's flags, or one lightning strike on fixed
// times. Hits are off at the start and are switched on just for the striking stage.
QorCo cShootingEnemy12::co_updateBeamShell(QorTask::QorCoArgs&) {
    hits().flags &= ~(kHitActive | kHitDamage);
    startCo<&cShootingEnemy12::co_updateBeamShellPos>(this, kGroupPlace);
    const auto variant = static_cast<int32_t>(createParam().speedOverride);
    if (variant == 0) {
        visible = 0;
        // The delay comes before the test of the omen flag, so the beam's warning begins at the
        // later of the two.
        co_await waitFor(getParam("EM24:顔隠してからビーム予兆が発生するまでのフレーム", true));
        while (bodyHolds(0, kFlagBeamOmen)) co_await qorNextFrame();
        startCo<&cShootingEnemy12::co_updateBeamSound>(this, kGroupBeamSound);
        visible = 1;
        playAnim(kBeamStart);
        while (bodyHolds(0, kFlagBeamFiring)) co_await qorNextFrame();
        // The body's firing flag comes first and the beam itself only after this delay; until then
        // the warning label stays and nothing is hit.
        co_await waitFor(getParam("EM24:顔晒してからビーム本体が発生するまでのフレーム", true));
        hits().flags |= kHitActive;
        playAnim(kBeam);
        startCo<&cShootingEnemy12::co_updateBeamShellBlitzCtrl>(this, kGroupBeam);
        while (bodyHolds(kFlagBeamFiring, 0)) co_await qorNextFrame();
        // The lightning control loops without end, so it has to be stopped here or new strikes
        // would go on appearing after the beam.
        stopCoroutines(kGroupBeam);
        stopCoroutines(kGroupBeamSound);
        hits().flags &= ~kHitActive;
        playAnim(kBeamEnd);
        // Leaves the end label on screen for 40 frames before the shell is hidden and ended.
        co_await waitFor(40.0f);
    } else {
        // Variants 1 and 2 are the first lightning, 3 and 4 the second; 2 and 4 mirrored.
        const uint32_t first = variant <= 2 ? kBlitz1Start : kBlitz1Start + 3;
        if (variant == 2 || variant == 4) movement().directionFlags |= 1u;
        playAnim(first);
        co_await waitFor(getParam("EM24:電撃の予兆フレーム", true));
        hits().flags |= kHitActive;
        playCues({{0xe67ab660u, 0x8003u}});
        // The loop and end labels follow the start in the table. Variant 3 therefore plays 28,
        // then 29, then 30.
        playAnim(first + 1);
        co_await waitFor(getParam("EM24:電撃の継続フレーム", true));
        // It ends in the frame it starts its end label: the label never shows.
        hits().flags &= ~kHitActive;
        playAnim(first + 2);
    }
    visible = 0;
    requestEnd();
    co_return;
}

QorCo cShootingEnemy12::co_updateBeamShellBlitzCtrl(QorTask::QorCoArgs&) {
    co_await waitFor(getParam("EM24:ビーム本体出現後、最初のビーム電撃が発生するまでのフレーム", true));
    // pair alternates between 1 and 3, so shells 1 and 2 come together, then 3 and 4, then 1 and 2
    // again. co_updateBeamShell ends this by stopping the group.
    for (int32_t pair = 1;; pair = pair == 1 ? 3 : 1) {
        if (cShootingEnemy12* b = bodyWork()) {
            createBeamShell(pair, b);
            createBeamShell(pair + 1, b);
        }
        co_await waitFor(getParam("EM24:ビーム電撃の発生間隔フレーム", true));
    }
    co_return;
}

QorCo cShootingEnemy12::co_updateBeamSound(QorTask::QorCoArgs&) {
    // Frames until the next cue. It carries over from charging to firing, so the first firing cue
    // can come up to 18 frames after the firing starts.
    float t = 0.0f;
    // Charging: every 18 frames until the firing starts.
    while (bodyHolds(0, kFlagBeamFiring)) {
        if (t > 0.0f) {
            t -= getDeltaTime();
        } else {
            playCues({{0xa7a563cau, 0x8001u}});
            t = 18.0f;
        }
        co_await qorNextFrame();
    }
    for (;;) {
        if (t > 0.0f) {
            t -= getDeltaTime();
        } else if (bodyHolds(kFlagBeamFiring, 0)) {
            playCues({{0x56c9acb3u, 0x8001u}});
            t = 10.0f;
        } else {
            // Reached when the last interval has run out and the body is no longer firing or has
            // gone.
            break;
        }
        co_await qorNextFrame();
    }
    co_return;
}
