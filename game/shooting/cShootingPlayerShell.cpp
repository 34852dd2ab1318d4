/*
 * Flies the shots of a ship, from the plain bullet to the homing ray and the shield. co_initialize
 * gives each shell common defaults, then starts one coroutine for its kind and a watcher,
 * co_updateFramePost, beside it. The two and the hit callbacks talk through the bits in
 * params_->flags: callbacks record a hit, the kind's coroutine steers and may ask for the end, and
 * the watcher decides when the shell is over and closes it down. Powers, speeds and times come
 * from the parameter sheets. The destructor gives the shell's place in its lane back to the ship.
 */
#include "game/shooting/cShootingPlayerShell.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/work/cWorkGroup.h"
#include "game/shooting/ShootingGeometry.h"
#include "game/shooting/ShootingParamSheets.h"
#include "game/shooting/cShootingEffect.h"
#include "game/shooting/cShootingManager.h"
#include "game/shooting/cShootingPlayer.h"

namespace {

constexpr const char* kPlayerShellSpriteFile = "PshShooting.osb";
constexpr uint32_t kPlayerShellRenderPass = 15;
constexpr uint32_t kMirageRenderPass = 13;
constexpr uint32_t kBoxAttribute = 0x20000;
constexpr uint32_t kPlayerShellMapContact = cHitWork::kMoveWallRight | cHitWork::kMoveWallLeft | cHitWork::kMoveFloor |
                                 cHitWork::kMoveCeilingMet;
constexpr uint32_t kEnemyKind = 113;
constexpr float kPlayerShellScreenSlack = 16.0f;
constexpr float kWindReach = 16.0f;
constexpr float kHomingRange = 100000000.0f;
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// The shared record of every shell: enemy hits on it are guards.
constexpr HitParam::DefenceEntry kShellDefence = {0.0f, {1.0f, 1.0f, 1.0f}, 1.0f, 12, 1.0f, 0.0f};

// The kind table and the coroutines name these labels by bare index, for example 9 for the black
// hole and 22 for the blaze. A label put in the middle shifts all later ones, so those numbers
// have to change with it.
constexpr const char* kPlayerShellLabels[cShootingPlayerShell::kLabelCount] = {
    "normalshot", "normalshot_end", "kessrinto_1", "kessrinto_2", "kessrinto_3", "kessrinto_end",
    "men_shot", "men_shotend", "juf_shell", "juf_blackhole", "juf_blackhole_end", "electro_mini",
    "electro_miniend", "electro_big", "electro_bigend", "wind_mini", "wind_miniend", "wind_big",
    "wind_bigend", "partizan", "cannon", "brazingcoal_shell", "brazingcoal_fire", "tripleblade_center",
    "tripleblade_side", "scythe", "sphere", "sphere_end", "volticray", "volticray_end",
    "volticray_mirage", "bat", "bat_shot", "bat_shotend",
};

struct Cue {
    uint32_t id;
    uint32_t bank;
};

// A kind's start: its sounds, power entry, labels, box and the changes to the start flags.
struct KindRow {
    // The row of the sheet that holds the starting power; some kinds switch to another row in
    // flight.
    const char* power;
    uint32_t flightLabel;
    uint32_t endLabel;
    float boxW;
    float boxH;
    bool collide;
    uint32_t flagsOn;
    // Cleared after flagsOn is set, so a bit in both ends up clear.
    uint32_t flagsOff;
    // Unused places stay zero, and beginKind() skips a cue whose id is 0.
    Cue cues[3];
};

// Taken from kinds whose own coroutine decides what a hit or a wall means, or that pass through
// both.
constexpr uint32_t kOffHitMap = cShootingPlayerShell::kFlagEndOnHit | cShootingPlayerShell::kFlagEndOnMap;
constexpr uint32_t kHeavy = cShootingPlayerShell::kFlagPiercing | cShootingPlayerShell::kFlagIgnoreInvincible;
constexpr uint32_t kNone = cShootingPlayerShell::kNoAnim;

// Indexed by the kind number, so the order of the rows must match the switch in co_initialize and
// the kinds that callers pass, such as 13 for the bat's shot.
constexpr KindRow kKinds[cShootingPlayerShell::kNoKind] = {
    {"通常弾", 0, 1, 8, 8, true, 0, 0, {{0x207BEFB8u, 0x8003u}}},
    {"大ケスリン_大", 2, 5, 24, 24, true, 0, 0, {{0xB61F0A58u, 0x8001u}}},
    {"ケスリン:面", 6, 7, 8, 8, true, 0, 0, {{0x207BEFB8u, 0x8003u}}},
    {"ケスリン:呪符", 8, 10, 8, 8, true, 0, kOffHitMap, {{0x79870FA3u, 0x8003u}}},
    {"パルヴェナ:エレクトロクロウラー_小", 11, 12, 16, 16, true, 0, cShootingPlayerShell::kFlagEndOnMap,
     {{0x0C38D383u, 0x8001u}}},
    {"パルヴェナ:ライジングウィンド_小", 15, 16, 32, 16, true, 0, 0, {{0xF4A91B14u, 0x8001u}}},
    {"オルヴィック:パルチザン", 19, kNone, 16, 48, false, kHeavy, cShootingPlayerShell::kFlagEndOnMap,
     {{0xF07B02E4u, 0x8003u}, {0xF07C4B28u, 0x8004u}, {0xF07A79BFu, 0x8001u}}},
    {"オルヴィック:ドレイクキャノン", 20, kNone, 48, 64, false, kHeavy, kOffHitMap,
     {{0x303845EDu, 0x8003u}, {0x30398E31u, 0x8004u}, {0x3037BCC8u, 0x8001u}}},
    {"パンブル:ブレイジングコール", 21, kNone, 48, 48, false, kHeavy, kOffHitMap,
     {{0x8276D059u, 0x8004u}, {0x8274FEF0u, 0x8001u}}},
    {"ルヴィラ:トリプルブレイド", 23, kNone, 8, 24, true, 0, 0, {{0x22EB9E81u, 0x8001u}}},
    {"ルヴィラ:鎌", 25, kNone, 32, 32, false, cShootingPlayerShell::kFlagPiercing,
     kOffHitMap | cShootingPlayerShell::kFlagEndOffScreen, {{0x37E411BAu, 0x8003u}, {0x37E38895u, 0x8001u}}},
    {"テムリック:バーニングファイア", 26, 27, 48, 48, false, kHeavy | cShootingPlayerShell::kFlagEndAnim, kOffHitMap,
     {{0x1AC6FCC1u, 0x8001u}}},
    {"テムリック:ヴォルティックレイ", 28, kNone, 16, 16, false, 0, kOffHitMap | cShootingPlayerShell::kFlagEndOffScreen,
     {{0x01FB361Au, 0x8001u}}},
    {"ドレヴァン:サモンシャードバットショット", 32, 33, 8, 8, true, 0, 0, {{0x207BEFB8u, 0x8003u}}},
};

float sheetFloat(ShootingSheet sheet, const char* entry) { return readShootingFloat(sheet, entry); }

// The straight shots' speeds; a kind outside the table flies as the normal shot.
float straightSpeed(uint32_t kind) {
    switch (kind) {
    case 2: return sheetFloat(kShootingSheetPlayer1, "[面]フレーム辺りの移動量");
    case 7: return sheetFloat(kShootingSheetPlayer2, "[ドレイクキャノン]フレーム辺りの移動量");
    case 13: return sheetFloat(kShootingSheetPlayer4, "[バット]フレーム辺りの移動量");
    default: return sheetFloat(kShootingSheetPlayer1, "[通常弾]フレーム辺りの移動量");
    }
}

QorVec3 cameraPositionPlayerShell() {
    const cShootingManagerParam* p = getShootingManagerParam();
    return p != nullptr ? p->cameraPos : QorVec3();
}

// Callers cast the work to cShootingWork with static_cast after this returns true; the
// dynamic_cast here is what makes that cast valid. The kind range alone would not prove the type.
bool isLiveShootingEnemy(cWork& work) {
    const uint32_t kind = work.getWorkKind();
    if (kind < 111 || kind > 115) return false;
    auto* shooting = dynamic_cast<cShootingWork*>(&work);
    return shooting != nullptr && shooting->isAlive();
}

void startLinear(QorObjMotion& motion, int32_t component, float speed) {
    motion.startMove(component, QorObjMotion::kLinearEndless, 0, speed, 1.0f);
}

} // namespace

void addShootingPlayerShellResources(std::vector<QorKEMString>& sequences) { sequences.emplace_back(kPlayerShellSpriteFile); }

cShootingPlayerShell::cShootingPlayerShell() : params_(std::make_unique<cShellParams>()) {
    setHitSide(kPlayerSideAttackMask, kPlayerSideGroup, kPlayerSideBoxKey);
    // Without the damage flash the rest of the game's works start with.
    hits().flags = kHitActive | kHitAttack | kHitDamage;
}

// Pairs with the addShellCount() made by whoever fired the shell. The owner is a weak link, so a
// shell that outlives its ship just skips the count.
cShootingPlayerShell::~cShootingPlayerShell() {
    cShellParams& p = *params_;
    if (cShootingPlayer* owner = p.owner.get()) owner->removeShellCount(p.kind, p.lane);
}

cShootingPlayerShell* cShootingPlayerShell::create(const cShootingPlayerShellCreateParam& param) {
    auto* shell = new cShootingPlayerShell();
    QorWorkBase::addToSceneLayer(shell, kSceneLayer, nullptr);
    cShellParams& p = *shell->params_;
    p.kind = param.kind;
    p.variant = param.variant;
    p.lane = param.lane;
    p.startPosition = param.position;
    p.direction = param.direction;
    p.owner = param.owner;
    // 2 stands for no player. The vibration requests below then get a mask of 0, where players 0
    // and 1 give masks 1 and 2.
    p.playerIndex = param.owner != nullptr ? param.owner->params().index : 2;
    shell->start();
    return shell;
}

void cShootingPlayerShell::start() {
    cShellParams& p = *params_;
    // Lets the start happen once: the line after startCo clears kFlagNotStarted, and once
    // co_initialize has marked the shell initialised, that bit alone turns later calls away.
    if ((p.flags & kFlagInitialised) != 0 || (p.flags & kFlagNotStarted) == 0) return;
    startCo<&cShootingPlayerShell::co_initialize>(this, 0);
    p.flags &= ~kFlagNotStarted;
    reservedWord = kWorkKind;
    // Packs kind and player into one number: kind 11 fired by player 1 gives 11 * 256 + 1 = 2817.
    // Kind and playerIndex must therefore be filled in before start().
    subKind = p.kind * 256 + p.playerIndex;
}

// The first call installs a one-entry attack table; later calls write the new power into the same
// record, so a shell can change strength in flight without a second table. A null entry gives
// power 1, which serves until beginKind() reads the real one.
void cShootingPlayerShell::setPower(const char* entry) {
    cShellParams& p = *params_;
    const float power = entry != nullptr ? readShootingFloat(kShootingSheetPlayerPower, entry) : 1.0f;
    if ((p.flags & kFlagAttackSet) == 0) {
        p.attack = HitParam::AttackEntry{{power, power, power}, 1, 0, 0.0f};
        hits().params->setAttackTable(&p.attack, 1);
        p.flags |= kFlagAttackSet;
    } else {
        std::fill(std::begin(p.attack.power), std::end(p.attack.power), power);
    }
}

// Works once; later calls leave the life as it is. The shield does not wear through this value but
// through its own durability.
void cShootingPlayerShell::setLife(float life) {
    cShellParams& p = *params_;
    if ((p.flags & kFlagLifeSet) != 0) return;
    p.life = HitParam::LifeRecord{life, 0};
    hits().params->lifeRecord = &p.life;
    hits().params->life = life;
    p.flags |= kFlagLifeSet;
}

void cShootingPlayerShell::setHitBox(float w, float h, bool collide) {
    // A size of zero or less takes away the body box and the map contact. The attack itself is not
    // touched: it depends on kHitActive, so the black hole and the big electro shot go on striking
    // after this.
    if (w <= 0.0f || h <= 0.0f) {
        movement().flags &= ~kMoveMap;
        setObjAdjustActive(false, 0);
        movement().body = BodyBox{};
        return;
    }
    movement().flags = collide ? (movement().flags | kMoveMap) : (movement().flags & ~kMoveMap);
    setObjAdjustActive(collide, 0);
    // One probe for every full 16 pixels, and at least one: 8 and 24 give 1, 48 gives 3, 64 gives
    // 4.
    const auto probes = [](float size) { return static_cast<uint16_t>(std::max(1.0f, std::trunc(size / 16.0f))); };
    movement().body = BodyBox{0.0f, 0.0f, w, h, probes(w), probes(h), kBoxAttribute};
    params_->flags |= kFlagBoxSet;
    // The map cannot push a shot in the frame its box was set.
    setIgnoreMapCollision(true);
    // An earlier request to turn the map back on may still be waiting from a previous box; it is
    // dropped so that the new one takes its place.
    stopCoroutines(kGroupShellPost);
    startCo<&cShootingPlayerShell::co_shellPost>(this, kGroupShellPost);
}

QorCo cShootingPlayerShell::co_shellPost(QorTask::QorCoArgs&) {
    setIgnoreMapCollision(false);
    co_return;
}

void cShootingPlayerShell::playShellAnim(uint32_t index) {
    // The table holds 34 labels; 34 and above name none.
    if (index < kLabelCount) playObjSeq(hashName(kPlayerShellLabels[index]), 0);
}

// Kinds other than 11 get a durability of 0, which makes wearShield() ignore them. For the shield,
// a duration of 0 or less means no time limit, and the hit count is raised to at least 1 so that
// it does not vanish in its first frame.
void cShootingPlayerShell::setupShield() {
    cShellParams& p = *params_;
    if (p.kind != 11) {
        p.duration = 0.0f;
        p.durability = 0.0f;
        return;
    }
    p.duration = readShootingFloat(kShootingSheetPlayer3, "[バーニングファイア]最大継続フレーム(0以下指定だと無制限)");
    const auto hits = static_cast<int32_t>(
        readShootingWord(kShootingSheetPlayer3, "[バーニングファイア]耐久力(=何回のヒットまで防げるか)"));
    p.durability = static_cast<float>(std::max(hits, 1));
}

void cShootingPlayerShell::beginKind() {
    cShellParams& p = *params_;
    // An unknown kind borrows row 0, but p.kind keeps its value, so the destructor still reports
    // the kind that was fired.
    const uint32_t kind = p.kind < kNoKind ? p.kind : 0;
    const KindRow& row = kKinds[kind];
    for (const Cue& cue : row.cues) {
        if (cue.id == 0) continue;
        SePlayer handle;
        playSe(handle, cue.id, cue.bank, 0.0f);
    }
    setPower(row.power);
    // The outer blades of the triple shot share row 9 with the centre one and differ in label and
    // box: 16 by 16 instead of 8 by 24.
    const bool sideBlade = kind == 9 && p.variant != 0;
    playShellAnim(sideBlade ? 24 : row.flightLabel);
    p.endAnim = row.endLabel;
    setHitBox(sideBlade ? 16.0f : row.boxW, sideBlade ? 16.0f : row.boxH, row.collide);
    // Has to come after co_initialize has set its three end flags, or the ones removed here would
    // return. The scythe, for example, loses all three and gains piercing, so nothing but its own
    // coroutine can lead it to an end.
    p.flags = (p.flags | row.flagsOn) & ~row.flagsOff;
}

bool cShootingPlayerShell::touchesMap() const { return (movement().flags & kPlayerShellMapContact) != 0; }

bool cShootingPlayerShell::onScreen() const {
    // The box, 16 wider and higher, still in the range around the camera.
    const QorVec3 centre = getBoxCenter();
    return isShootingRectInScreenRange(centre.x, centre.y, movement().body.width + kPlayerShellScreenSlack, movement().body.height + kPlayerShellScreenSlack);
}

// ---------------------------------------------------------------------------------------------
// The common frame

QorCo cShootingPlayerShell::co_initialize(QorTask::QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] { params_->flags |= kFlagInitialised | kFlagNotStarted; });
    cShellParams& p = *params_;
    // Defaults for a shell whose kind has not begun: power 1 and a small box. beginKind() replaces
    // both, and the kinds take away the end flags they do not want.
    setPower(nullptr);
    setHitBox(8.0f, 8.0f, true);
    p.flags |= kFlagEndOnHit | kFlagEndOnMap | kFlagEndOffScreen;
    setPosition(p.startPosition);
    movement().directionFlags = p.direction;
    hits().params->setDefenceTable(&kShellDefence, 1);
    createObjSeq(kPlayerShellSpriteFile, kPlayerShellRenderPass, 0);
    attachHitParamsToObjSeq(0);
    setupShield();
    // Each coroutine started here calls beginKind() first and may return early; the motion it
    // started carries the shell on, and the watcher ends it.
    switch (p.kind) {
    case 1: startCo<&cShootingPlayerShell::co_kessrin>(this, kGroupKind); break;
    case 3: startCo<&cShootingPlayerShell::co_juf>(this, kGroupKind); break;
    case 4: startCo<&cShootingPlayerShell::co_electro>(this, kGroupKind); break;
    case 5: startCo<&cShootingPlayerShell::co_wind>(this, kGroupKind); break;
    case 6: case 9: startCo<&cShootingPlayerShell::co_angled>(this, kGroupKind); break;
    case 8: startCo<&cShootingPlayerShell::co_brazingCall>(this, kGroupKind); break;
    case 10: startCo<&cShootingPlayerShell::co_scythe>(this, kGroupKind); break;
    case 11: startCo<&cShootingPlayerShell::co_burnFire>(this, kGroupKind); break;
    case 12: startCo<&cShootingPlayerShell::co_valticRay>(this, kGroupKind); break;
    // The straight shots, and any kind outside the table.
    default: startCo<&cShootingPlayerShell::co_normal>(this, kGroupKind); break;
    }
    startCo<&cShootingPlayerShell::co_updateFramePost>(this, kGroupFramePost);
    co_return;
}

// Ends the shell for whichever reason comes first: the kind's own request, a hit, the map or
// leaving the screen. The request to remove the work sits in the clean-up, so the shell stays in
// the scene until its end animation below is through.
QorCo cShootingPlayerShell::co_updateFramePost(QorTask::QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] {
        params_->flags |= kFlagEnded;
        requestEnd();
    });
    setLife(1.0f);
    for (;;) {
        cShellParams& p = *params_;
        if ((p.flags & kFlagEnded) != 0) break;
        // Both bits are needed. Homing and exploding kinds record a hit without kFlagEndOnHit and
        // fly on.
        if ((p.flags & (kFlagEndOnHit | kFlagHasHit)) == (kFlagEndOnHit | kFlagHasHit)) break;
        if ((p.flags & kFlagEndOnMap) != 0 && touchesMap()) {
            // A wall shows the end animation, as a hit does. Leaving the screen does not ask for
            // it, since there is nobody to see it.
            p.flags |= kFlagEndAnim;
            break;
        }
        if ((p.flags & kFlagEndOffScreen) != 0 && !onScreen()) break;
        co_await qorNextFrame();
    }
    // Hits, box, kind coroutine and motion all stop before the end animation, so the fading shot
    // can neither strike nor move. Without stopping the kind's coroutine, one still in a wait
    // could turn its hits on again or start a new flight.
    hits().flags &= ~kHitActive;
    setHitBox(0.0f, 0.0f, true);
    stopCoroutines(kGroupKind);
    motion.stopMove(QorObjMotion::kPositionX);
    motion.stopMove(QorObjMotion::kPositionY);
    if ((params_->flags & kFlagEndAnim) != 0 && params_->endAnim != kNoAnim) {
        playShellAnim(params_->endAnim);
        while (getObjSeqPlayer(0) != nullptr && isObjSeqPlaying(0)) co_await qorNextFrame();
    }
    visible = 0;
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Hits

void cShootingPlayerShell::wearShield(cHitWork* other, float loss) {
    // Other kinds have no durability and leave here. With a durability of 3, three losses of 1
    // bring it to 0, and co_burnFire sees that and ends the shield. The flash is played for a
    // shield that survives the blow, not for the one that breaks it.
    cShellParams& p = *params_;
    if (p.kind != 11 || p.durability <= 0.0f) return;
    // The drifting blocks neither wear nor break the shield.
    if (other != nullptr && other->getWorkKind() == kEnemyKind && other->subKind >= 5 && other->subKind <= 8) return;
    p.durability = std::max(p.durability - loss, 0.0f);
    if (p.durability > 0.0f) startDamageFlash();
}

void cShootingPlayerShell::onHitTarget(AttackInfo& info) {
    SePlayer handle;
    playSe(handle, 0xF93E5ACDu, 0x8003u, 0.0f);
    // A piercing shot records nothing, so the watcher never learns of the hit and the shot flies
    // on.
    if ((params_->flags & kFlagPiercing) == 0) params_->flags |= kFlagHasHit | kFlagEndAnim;
    wearShield(info.other, 1.0f);
}

void cShootingPlayerShell::onHitInvincible(AttackInfo& info) {
    // Piercing does not help against an invincible target; that takes kFlagIgnoreInvincible. The
    // big Kessrin blade passes through ordinary targets but ends on an invincible one, while the
    // cannon goes through both.
    if ((params_->flags & kFlagIgnoreInvincible) == 0) params_->flags |= kFlagHasHit | kFlagEndAnim;
    wearShield(info.other, 1.0f);
}

// A blow that does full damage is meant to break the shield at one go, whatever durability the
// sheet gave it; guarded and invincible contacts cost 1.
void cShootingPlayerShell::onDamage(DamageInfo& info) { wearShield(info.other, 9999.0f); }

void cShootingPlayerShell::onDamageInvincible(DamageInfo& info) { wearShield(info.other, 1.0f); }

void cShootingPlayerShell::onGuard(DamageInfo& info) { onDamageInvincible(info); }

// ---------------------------------------------------------------------------------------------
// The kinds

QorCo cShootingPlayerShell::co_normal(QorTask::QorCoArgs&) {
    beginKind();
    startLinear(motion, QorObjMotion::kPositionY, straightSpeed(params_->kind));
    co_return;
}

QorCo cShootingPlayerShell::co_kessrin(QorTask::QorCoArgs&) {
    beginKind();
    // Half the shrinking time for each of two steps, rounded up a little and never under one
    // frame: 20 in the sheet gives 20 * 0.5 + 0.9 = 10.9 per step. The blade loses size and power
    // after each.
    const float t = std::max(sheetFloat(kShootingSheetPlayer1, "[大ケスリン]最大サイズから最小になるまでのフレーム") * 0.5f + 0.9f, 1.0f);
    // Set here and not in the table because it lasts only through the first two sizes.
    params_->flags |= kFlagPiercing;
    startLinear(motion, QorObjMotion::kPositionY, sheetFloat(kShootingSheetPlayer1, "[大ケスリン]フレーム辺りの移動量"));
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), t);
    playShellAnim(3);
    setPower("大ケスリン_中");
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), t);
    playShellAnim(4);
    setPower("大ケスリン_小");
    // From now on a hit ends the blade.
    params_->flags &= ~kFlagPiercing;
    co_return;
}

// Throws a charm at an angle from straight up, to the other side for variant 1, then turns it into
// a black hole that strikes several times. Its row clears the hit and map end flags, so the loop
// below can treat both as the moment to burst.
QorCo cShootingPlayerShell::co_juf(QorTask::QorCoArgs&) {
    beginKind();
    float a = sheetFloat(kShootingSheetPlayer1, "[呪符]発射角度(0-180)") * kDegrees;
    if (params_->variant == 1) {
        a = -a;
        movement().directionFlags |= 1u;
    }
    const float d = sheetFloat(kShootingSheetPlayer1, "[呪符]移動量");
    const float t = atLeastOneFrame(sheetFloat(kShootingSheetPlayer1, "[呪符]移動所要フレーム"));
    QorVec3 dir;
    rotateVector(dir, QorVec3(0.0f, 1.0f, 0.0f), a);
    motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kDecelerate, 0, dir.x * d, t);
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kDecelerate, 0, dir.y * d, t);
    // Bursts at the end of the throw, on a hit or on the map, whichever is first.
    while (motion.hasTrack(QorObjMotion::kPositionX) && (params_->flags & kFlagHasHit) == 0 && !touchesMap()) {
        co_await qorNextFrame();
    }
    SePlayer handle;
    playSe(handle, 0x19D30E91u, 0x8001u, 0.0f);
    motion.stopMove(QorObjMotion::kPositionX);
    motion.stopMove(QorObjMotion::kPositionY);
    // The burst stands still and needs no map contact, so the box goes; its hits go on.
    setHitBox(0.0f, 0.0f, true);
    setPower("ケスリン:呪符_爆発(1ヒット辺りの威力)");
    playShellAnim(9);
    auto hits = static_cast<int32_t>(readShootingWord(kShootingSheetPlayer1, "[呪符]爆発の最大ヒット回数"));
    while (hits >= 1) {
        // One frame without hits lets the black hole strike the same target again.
        cHitWork::hits().flags &= ~kHitActive;
        // The idle frame is taken off the time for each hit. With 10 in the sheet and a frame time
        // of 1, that is one frame off and nine on, so 5 hits last about 50 frames.
        const float w = std::max(sheetFloat(kShootingSheetPlayer1, "[呪符]爆発1ヒット辺りのフレーム") - frameTime(), 1.0f);
        co_await qorNextFrame();
        cHitWork::hits().flags |= kHitActive;
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), w);
        --hits;
    }
    // kFlagEndAnim is set by hand because the charm may have burst without a hit; the watcher then
    // plays the closing animation of the black hole.
    params_->flags |= kFlagEndAnim | kFlagEnded;
    co_return;
}

// Crawls sideways, to the left for variant 1, until it meets a wall, a target or, if the sheet
// asks for it, the screen edge. Then it grows, waits without hits and climbs until it leaves the
// screen.
QorCo cShootingPlayerShell::co_electro(QorTask::QorCoArgs&) {
    beginKind();
    setIgnoreMapCollisionY(true);
    const float small = std::max(sheetFloat(kShootingSheetPlayer2, "[エレクトロクロウラー]小のフレーム辺りの移動量"), 1.0f);
    startLinear(motion, QorObjMotion::kPositionX, params_->variant == 1 ? -small : small);
    // With this off, the small shot is not held at the edge and flies out, where the watcher ends
    // it without the big form.
    const bool edges = sheetFloat(kShootingSheetPlayer2, "[エレクトロクロウラー]1以上の場合は画面端に反応する") > 0.0f;
    for (;;) {
        if (touchesMap() || (params_->flags & kFlagHasHit) != 0) break;
        setClampToScreen(edges);
        if (edges) {
            const float x = getPosition().x;
            const float cx = cameraPositionPlayerShell().x;
            if (x <= cx + getScreenMinX() || x >= cx + getScreenMaxX()) break;
        }
        co_await qorNextFrame();
    }
    SePlayer handle;
    playSe(handle, 0xA8F0CF39u, 0x8001u, 0.0f);
    setPower("パルヴェナ:エレクトロクロウラー_大");
    playShellAnim(13);
    // The end label has to follow the change of form, or the big shot would close with the
    // animation of the small one.
    params_->endAnim = 14;
    // The climbing form goes through its targets; a new hit is no longer recorded.
    params_->flags |= kFlagPiercing;
    setHitBox(0.0f, 0.0f, true);
    setClampToScreen(false);
    hits().flags &= ~kHitActive;
    motion.stopMove(QorObjMotion::kPositionX);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this),
                                            atLeastOneFrame(sheetFloat(kShootingSheetPlayer2, "[エレクトロクロウラー]上昇前待機フレーム")));
    hits().flags |= kHitActive;
    startLinear(motion, QorObjMotion::kPositionY,
                std::max(sheetFloat(kShootingSheetPlayer2, "[エレクトロクロウラー]大のフレーム辺りの移動量"), 1.0f));
    co_return;
}

QorCo cShootingPlayerShell::co_wind(QorTask::QorCoArgs&) {
    beginKind();
    setIgnoreMapCollisionY(true);
    const float small = std::max(sheetFloat(kShootingSheetPlayer2, "[ライジングウィンド]小のフレーム辺りの移動量"), 1.0f);
    startLinear(motion, QorObjMotion::kPositionX, params_->variant == 1 ? -small : small);
    // Leaves when an enemy stands above or below. A wall, a hit or the screen edge has no test
    // here: the watcher ends the shell and stops this coroutine.
    for (;;) {
        // Cleared on each pass so that a match means this frame's enemies; with no enemy group it
        // stays clear.
        params_->flags &= ~kFlagWindInLine;
        QorVec3 here;
        getCenter(here);
        if (Work::cWorkGroup* enemies = Work::getWorkGroup(Work::cWorkGroup::kEnemies)) {
            enemies->forEach(
                [this, &here](cWork& work, void*) {
                    if (!isLiveShootingEnemy(work)) return true;
                    QorVec3 c;
                    static_cast<cShootingWork&>(work).getCenter(c);
                    // Height plays no part. With the shot at x 100, an enemy at 116 sets it off
                    // and one at 117 does not.
                    if (std::fabs(c.x - here.x) > kWindReach) return true;
                    params_->flags |= kFlagWindInLine;
                    return false;
                },
                nullptr);
        }
        if ((params_->flags & kFlagWindInLine) != 0) break;
        co_await qorNextFrame();
    }
    SePlayer handle;
    playSe(handle, 0x44662DDDu, 0x8001u, 0.0f);
    setPower("パルヴェナ:ライジングウィンド_大");
    playShellAnim(17);
    params_->endAnim = 18;
    // From here the gust survives its hits. The flag has to go before the hits are turned on again
    // for the climb.
    params_->flags &= ~kFlagEndOnHit;
    setHitBox(32.0f, 32.0f, true);
    hits().flags &= ~kHitActive;
    motion.stopMove(QorObjMotion::kPositionX);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this),
                                            atLeastOneFrame(sheetFloat(kShootingSheetPlayer2, "[ライジングウィンド]上昇前待機フレーム")));
    hits().flags |= kHitActive;
    startLinear(motion, QorObjMotion::kPositionY,
                std::max(sheetFloat(kShootingSheetPlayer2, "[ライジングウィンド]大のフレーム辺りの移動量"), 1.0f));
    co_return;
}

QorCo cShootingPlayerShell::co_angled(QorTask::QorCoArgs&) {
    beginKind();
    const bool partizan = params_->kind == 6;
    const float angle = partizan ? sheetFloat(kShootingSheetPlayer2, "[パルチザン]発射角度(0-180)")
                                 : sheetFloat(kShootingSheetPlayer3, "[トリプルブレイド]発射角度(0-180)");
    const float speed = partizan ? sheetFloat(kShootingSheetPlayer2, "[パルチザン]フレーム辺りの移動量")
                                 : sheetFloat(kShootingSheetPlayer3, "[トリプルブレイド]フレーム辺りの移動量");
    // Partizans turn right for variant 0 and left for 1; blades go straight for 0, right for 1
    // and left for 2.
    const uint32_t right = partizan ? 0 : 1;
    const uint32_t left = partizan ? 1 : 2;
    // Zero is straight up and positive turns right. An angle of 30 with speed 8 gives about 4
    // across and 6.9 up, so the total speed is the same at any angle.
    float a = 0.0f;
    if (params_->variant == right) a = angle * kDegrees;
    if (params_->variant == left) {
        a = -angle * kDegrees;
        movement().directionFlags |= 1u;
    }
    QorVec3 dir;
    rotateVector(dir, QorVec3(0.0f, 1.0f, 0.0f), a);
    startLinear(motion, QorObjMotion::kPositionX, dir.x * speed);
    startLinear(motion, QorObjMotion::kPositionY, dir.y * speed);
    co_return;
}

QorCo cShootingPlayerShell::co_brazingCall(QorTask::QorCoArgs&) {
    beginKind();
    // The thrown coal is harmless until it has come to rest; the hits return with the explosion.
    hits().flags &= ~kHitActive;
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kDecelerate, 0,
                     sheetFloat(kShootingSheetPlayer2, "[ブレイジングコール]移動量"),
                     atLeastOneFrame(sheetFloat(kShootingSheetPlayer2, "[ブレイジングコール]移動所要フレーム")));
    while (motion.hasTrack(QorObjMotion::kPositionY)) co_await qorNextFrame();
    VibrationRequest quake;
    quake.power = 0.5f;
    quake.frames = 30.0f;
    quake.kind = 1;
    quake.id = hashName("cShootingPlayerShell 爆発");
    quake.playerMask = params_->playerIndex < 2 ? 1u << params_->playerIndex : 0u;
    requestVibration(quake);
    SePlayer first;
    playSe(first, 0x5CBF1D47u, 0x8004u, 0.0f);
    SePlayer second;
    playSe(second, 0x5CBD4BDEu, 0x8001u, 0.0f);
    hits().flags |= kHitActive;
    motion.stopMove(QorObjMotion::kPositionY);
    // The blast lasts as long as its animation. The kind has no end label, so kFlagEnded then
    // removes the shell at once.
    playShellAnim(22);
    while (getObjSeqPlayer(0) != nullptr && isObjSeqPlaying(0)) co_await qorNextFrame();
    params_->flags |= kFlagEnded;
    co_return;
}

// A boomerang flight: up at full speed, slowing to a stop near the top of the screen, then down
// with growing speed until it leaves the screen.
QorCo cShootingPlayerShell::co_scythe(QorTask::QorCoArgs&) {
    beginKind();
    const float v = std::fabs(sheetFloat(kShootingSheetPlayer3, "[鎌]フレーム辺りの移動量"));
    const float T = atLeastOneFrame(sheetFloat(kShootingSheetPlayer3, "[鎌]加減速フレーム"));
    startLinear(motion, QorObjMotion::kPositionY, v);
    // Read anew on each call, since the camera may scroll during the climb. Half the box height
    // lets the blade go just past the edge.
    const auto top = [this] { return cameraPositionPlayerShell().y + getScreenMaxY() + movement().body.height / 2.0f; };
    while (getPosition().y < top() - v * T / 2.0f) co_await qorNextFrame();
    // Keeps a zero speed out of the division by v below. Slowing evenly from v to rest over T
    // frames covers v * T / 2, hence the point where braking begins: with v 8 and T 20, 80 below
    // the top.
    if (v > 0.0f) {
        // It slows to rest at about the top edge, then falls back, gaining speed.
        const float D = std::max(top() - getPosition().y, 16.0f);
        // The braking time is worked out from the distance really left, as the last step may have
        // passed the braking point. With D 80 and v 8 it is 20 frames at -0.4 a frame; the floor
        // of 16 for D avoids a dead stop.
        const float e = std::max(2.0f * D / v, 1.0f);
        setSpeedAccel(QorObjMotion::kPositionY, v, -v / e, e);
        while (hasSpeed(QorObjMotion::kPositionY)) co_await qorNextFrame();
        setSpeedAccel(QorObjMotion::kPositionY, 0.0f, -v / T, T);
        while (hasSpeed(QorObjMotion::kPositionY)) co_await qorNextFrame();
    }
    startLinear(motion, QorObjMotion::kPositionY, -v);
    // Allowed only now: at the turning point the blade may be beyond the edge, and the watcher
    // would have ended it there.
    params_->flags |= kFlagEndOffScreen;
    co_return;
}

// Holds the shield on the ship until the ship is gone or dead, the durability is spent or the time
// is up. Scroll tracking is off meanwhile because the position is set from the ship each frame,
// and the scroll would be added on top.
QorCo cShootingPlayerShell::co_burnFire(QorTask::QorCoArgs&) {
    beginKind();
    setAlwaysTrackScroll(false);
    for (;;) {
        cShellParams& p = *params_;
        cShootingPlayer* owner = p.owner.get();
        if (owner == nullptr || owner->isDead() || p.durability <= 0.0f) break;
        // A duration of 120 at a frame time of 1 runs out on the 120th pass. One that starts at 0
        // or less is never counted down, so the shield stays until another reason ends it.
        if (p.duration > 0.0f) {
            p.duration -= frameTime();
            if (p.duration <= 0.0f) break;
        }
        QorVec3 centre;
        owner->getCenterPosition(centre);
        setPosition(centre);
        co_await qorNextFrame();
    }
    setAlwaysTrackScroll(true);
    params_->flags |= kFlagEnded;
    co_return;
}

// Leaves an afterimage at regular intervals. The loop has no exit of its own and runs beside the
// homing flights and the last straight one.
QorCo cShootingPlayerShell::co_valticRayBootEffect(QorTask::QorCoArgs&) {
    for (;;) {
        co_await qorCall<&QorWorkBase::waitProc>(
            static_cast<QorWorkBase*>(this), sheetFloat(kShootingSheetPlayer3, "[ヴォルティックレイ]残像の生成間隔フレーム"));
        cShootingEffectParam mirage;
        mirage.spriteFile = QorKEMString(kPlayerShellSpriteFile);
        mirage.label = QorKEMString("volticray_mirage");
        getCenter(mirage.position);
        mirage.renderPass = static_cast<int32_t>(kMirageRenderPass);
        spawnShootingEffect(mirage);
    }
    co_return;
}

// Hops out from the ship at an angle, pauses, then darts at the nearest enemy a set number of
// times before flying off. Its row clears all three end flags, so neither hits nor the screen edge
// end it while it is homing.
QorCo cShootingPlayerShell::co_valticRay(QorTask::QorCoArgs&) {
    beginKind();
    const float a = sheetFloat(kShootingSheetPlayer3, "[ヴォルティックレイ]初回発射時角度(0-180)") * kDegrees;
    QorVec3 dir;
    rotateVector(dir, QorVec3(0.0f, -1.0f, 0.0f), params_->variant == 0 ? -a : a);
    const float first = sheetFloat(kShootingSheetPlayer3, "[ヴォルティックレイ]初回発射時移動量");
    const float firstFrames = atLeastOneFrame(sheetFloat(kShootingSheetPlayer3, "[ヴォルティックレイ]初回発射時移動フレーム"));
    motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kDecelerate, 0, dir.x * first, firstFrames);
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kDecelerate, 0, dir.y * first, firstFrames);
    while (motion.hasTrack(QorObjMotion::kPositionX) || motion.hasTrack(QorObjMotion::kPositionY)) co_await qorNextFrame();
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this),
                                            sheetFloat(kShootingSheetPlayer3, "[ヴォルティックレイ]初回移動後硬直フレーム"));
    startCo<&cShootingPlayerShell::co_valticRayBootEffect>(this, kGroupMirage);
    dir = QorVec3(0.0f, 1.0f, 0.0f);
    const float speed = std::max(sheetFloat(kShootingSheetPlayer3, "[ヴォルティックレイ]フレーム辺りの移動量"), 1.0f);
    auto flights = static_cast<int32_t>(readShootingWord(kShootingSheetPlayer3, "[ヴォルティックレイ]最大移動回数"));
    while (flights > 0) {
        VibrationRequest buzz;
        buzz.power = 0.5f;
        buzz.frames = 1.0f;
        buzz.kind = 1;
        buzz.id = hashName("cShootingPlayerShell ヴォルティックレイ");
        buzz.playerMask = params_->playerIndex < 2 ? 1u << params_->playerIndex : 0u;
        requestVibration(buzz);
        // Counted before the search, and the loop is left when no target is found, so unused
        // flights are not kept for enemies that appear later.
        --flights;
        // Hits stay off through the search and the first frame of the flight, so that an enemy
        // struck by the last flight can be struck again.
        hits().flags &= ~kHitActive;
        QorVec3 here;
        getCenter(here);
        cShootingWork* target = nullptr;
        float best = kHomingRange;
        if (Work::cWorkGroup* enemies = Work::getWorkGroup(Work::cWorkGroup::kEnemies)) {
            enemies->forEach(
                [&](cWork& work, void*) {
                    if (!isLiveShootingEnemy(work)) return true;
                    auto& enemy = static_cast<cShootingWork&>(work);
                    QorVec3 c;
                    enemy.getCenter(c);
                    const float dx = c.x - here.x, dy = c.y - here.y, dz = c.z - here.z;
                    const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
                    if (distance < best) {
                        best = distance;
                        target = &enemy;
                    }
                    return true;
                },
                nullptr);
        }
        if (target == nullptr) break;
        QorVec3 c;
        target->getCenter(c);
        const QorVec3 d(c.x - here.x, c.y - here.y, 0.0f);
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        // Distance was measured with depth, but the flight is flat. A target exactly on the ray
        // keeps the previous direction instead of dividing by zero.
        if (length > 0.0f) dir = QorVec3(d.x / length, d.y / length, 0.0f);
        const float F = atLeastOneFrame(sheetFloat(kShootingSheetPlayer3, "[ヴォルティックレイ]移動フレーム"));
        // The length of a flight is speed times frames, not the distance to the target: speed 12
        // for 10 frames covers 120, so the ray may fall short or pass by.
        motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kLinear, 0, dir.x * speed * F, F);
        motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kLinear, 0, dir.y * speed * F, F);
        // The hit of the last flight must be forgotten, or the wait below would end at once.
        params_->flags &= ~kFlagHasHit;
        SePlayer first;
        playSe(first, 0x2B898E28u, 0x8004u, 0.0f);
        SePlayer second;
        playSe(second, 0x2B87BCBFu, 0x8001u, 0.0f);
        co_await qorNextFrame();
        hits().flags |= kHitActive;
        const auto moving = [this] {
            return motion.hasTrack(QorObjMotion::kPositionX) || motion.hasTrack(QorObjMotion::kPositionY);
        };
        while (moving() && (params_->flags & kFlagHasHit) == 0) co_await qorNextFrame();
        // Still moving means the wait ended through a hit. A flight that ran its full length has
        // no tracks left and gets no extra stretch.
        if (moving()) {
            // A hit: it flies on a little past the target.
            const float over = std::max(sheetFloat(kShootingSheetPlayer3, "[ヴォルティックレイ]命中後の余剰移動距離(大体)"), 1.0f);
            // Rounds up to whole frames, near enough: 40 at speed 12 gives 3.33 + 0.99, so 4
            // frames and 48 pixels.
            const float f = std::trunc(over / speed + 0.99f);
            motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kLinear, 0, dir.x * speed * f, f);
            motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kLinear, 0, dir.y * speed * f, f);
            while (moving()) co_await qorNextFrame();
        }
        motion.stopMove(QorObjMotion::kPositionX);
        motion.stopMove(QorObjMotion::kPositionY);
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this),
                                                sheetFloat(kShootingSheetPlayer3, "[ヴォルティックレイ]停止フレーム"));
    }
    // The last flight goes on in the latest direction, or straight up if no enemy was ever found,
    // and now the screen edge may end it.
    params_->flags |= kFlagEndOffScreen;
    startLinear(motion, QorObjMotion::kPositionX, dir.x * speed);
    startLinear(motion, QorObjMotion::kPositionY, dir.y * speed);
    co_await qorNextFrame();
    // Needed when the search found nothing, as that way out of the loop leaves the hits off.
    hits().flags |= kHitActive;
    co_return;
}
