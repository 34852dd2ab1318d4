/*
 * Flies one player ship. start runs co_initialize, which sets up hits, sprites and weapons and
 * starts seven coroutines, each doing one part of a frame. They share cPlayerParams: input leaves
 * the stick and the button there for movement and firing, and wanted animations wait there for the
 * sprite step. Events such as entry and death run in a group of their own; requestEvent starts
 * them, beginEvent takes the ship from the player, and the event's cleanup gives it back.
 */
#include "game/shooting/cShootingPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorObjMotion.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/helpers/InputPlayerRecord.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/links/cInputLinks.h"
#include "game/framework/links/cShootingLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/shooting/ShootingGeometry.h"
#include "game/shooting/ShootingParamSheets.h"
#include "game/shooting/cShootingEffect.h"
#include "game/shooting/cShootingItem.h"

namespace {

constexpr const char* kPlayerSpriteFile = "PlShooting.osb";
constexpr uint32_t kPlayerRenderPass = 19;
constexpr uint32_t kBodyPart = 0;
constexpr uint32_t kFlamePart = 1;
constexpr uint32_t kAttackButton = 1u << 2;
// Contact on any of these four sides destroys a ship in play; co_preUpdateFrame tests it.
constexpr uint32_t kMapContact = cHitWork::kMoveWallRight | cHitWork::kMoveWallLeft | cHitWork::kMoveFloor |
                                 cHitWork::kMoveCeilingMet;
// Entry, death and stage clear switch these off so that walls neither stop nor touch the ship on
// its way.
constexpr uint32_t kMapMoves = cHitWork::kMoveMap | cHitWork::kMoveSolidBoxes;
constexpr float kEntryDrop = 64.0f;
constexpr float kEntryFrames = 60.0f;
// Four frames short of kEntryFrames, so the closing animation begins while the ship is still
// slowing down.
constexpr float kScrambleEndFrame = 56.0f;
constexpr float kExitPause = 30.0f;
constexpr float kFormationY = -0.625f;
constexpr uint32_t kDifficultyKeepsWeapons = 2;
constexpr uint32_t kGuardBits = 0x4 | 0x8;
constexpr uint32_t kShieldKind = 11;

// Sound cues: {cue, bank}.
constexpr uint32_t kLaunchCue[2][2] = {{0x496DA894u, 0x8003u}, {0x496D1F6Fu, 0x8001u}};
constexpr uint32_t kDeathCue[2][2] = {{0x30228A0Au, 0x8003u}, {0x302200E5u, 0x8001u}};
constexpr uint32_t kPunchHitCue = 0xF93E5ACDu;
constexpr uint32_t kPunchHitBank = 0x8003u;
constexpr uint32_t kPunchCue = 0x4B8E2F39u;
constexpr uint32_t kPunchBank = 0x8001u;

constexpr HitParam::LifeRecord kLife = {1.0f, 0};

// returnsToIdle marks an animation after which co_updateSeq puts the ship back to waiting; only
// the two scrambleEnd entries have it.
struct AnimLabel {
    const char* name;
    uint8_t returnsToIdle;
};

// The row is the ship's index and the column the animation number playAnim receives, so entries
// cannot be moved without changing those numbers.
constexpr AnimLabel kAnimLabels[2][10] = {
    {{"scramble_1p", 0}, {"scrambleEnd_1p", 1}, {"wait_1p", 0}, {"slide_1p", 0}, {"punch1_1p", 0},
     {"punch2_1p", 0}, {"dead", 0}, {"rush_1p", 0}, {"vernier_1p", 0}, {"vernier_side_1p", 0}},
    {{"scramble_2p", 0}, {"scrambleEnd_2p", 1}, {"wait_2p", 0}, {"slide_2p", 0}, {"punch1_2p", 0},
     {"punch2_2p", 0}, {"dead", 0}, {"rush_2p", 0}, {"vernier_2p", 0}, {"vernier_side_2p", 0}},
};

// Indexed by speedLevel, which starts at 0: level 0 reads the LV1 entry and level 9 the LV10
// entry.
constexpr const char* kSpeedEntries[10] = {
    "フレーム辺りの移動量[LV1]", "フレーム辺りの移動量[LV2]", "フレーム辺りの移動量[LV3]",
    "フレーム辺りの移動量[LV4]", "フレーム辺りの移動量[LV5]", "フレーム辺りの移動量[LV6]",
    "フレーム辺りの移動量[LV7]", "フレーム辺りの移動量[LV8]", "フレーム辺りの移動量[LV9]",
    "フレーム辺りの移動量[LV10]",
};

// Where a shell leaves the ship: ahead, right or left.
enum FirePoint : uint8_t { kAhead, kRight, kLeft };

struct ShellShot {
    uint8_t variant;
    // Passed to the shell and also used to choose the counter that fire raises, so the limit check
    // and the shots must agree on it.
    uint8_t lane;
    FirePoint point;
};

// One weapon's firing: the shell kind, which lanes must be below the limit, the limit (an entry,
// or a fixed number without one), the reload entry and the shells of one volley.
struct WeaponRow {
    int32_t weapon;
    uint32_t kind;
    // Lanes 0 up to this count must each be below the limit: one full lane holds back the whole
    // volley, even if the other side has room.
    uint32_t lanesChecked;
    ShootingSheet limitSheet;
    const char* limitEntry;
    int32_t fixedLimit;
    ShootingSheet reloadSheet;
    const char* reloadEntry;
    uint8_t shotCount;
    ShellShot shots[3];
};

// Weapons 1 and 2 are main shots. Weapons 3 to 9, 11 and 12 carry the number of the item that
// gives them, while 13 comes from item 14. Weapon 10 has no row, because fireWeapons runs it as a
// coroutine.
constexpr WeaponRow kWeapons[] = {
    {1, 0, 1, kShootingSheetPlayer1, "[通常弾]同時存在可能数", 0, kShootingSheetPlayer1, "[通常弾]リロードフレーム", 1,
     {{0, 0, kAhead}}},
    {2, 1, 1, kShootingSheetPlayer1, "[大ケスリン]同時存在可能数", 0, kShootingSheetPlayer1, "[大ケスリン]リロードフレーム",
     1, {{0, 0, kAhead}}},
    {3, 2, 2, kShootingSheetPlayer1, "[面]同時存在可能数(片側の数)", 0, kShootingSheetPlayer1, "[面]リロードフレーム", 2,
     {{0, 0, kRight}, {0, 1, kLeft}}},
    // A talisman volley waits until none of the last is alive.
    {4, 3, 1, kShootingSheetPlayer1, nullptr, 1, kShootingSheetPlayer1, "[呪符]リロードフレーム", 2,
     {{0, 0, kRight}, {1, 0, kLeft}}},
    {5, 4, 2, kShootingSheetPlayer2, "[エレクトロクロウラー]同時存在可能数(片側の数)", 0, kShootingSheetPlayer2,
     "[エレクトロクロウラー]リロードフレーム", 2, {{0, 0, kRight}, {1, 1, kLeft}}},
    {6, 5, 2, kShootingSheetPlayer2, "[ライジングウィンド]同時存在可能数(片側の数)", 0, kShootingSheetPlayer2,
     "[ライジングウィンド]リロードフレーム", 2, {{0, 0, kRight}, {1, 1, kLeft}}},
    {7, 6, 2, kShootingSheetPlayer2, "[パルチザン]同時存在可能数(片側の数)", 0, kShootingSheetPlayer2,
     "[パルチザン]リロードフレーム", 2, {{0, 0, kRight}, {1, 1, kLeft}}},
    {8, 7, 1, kShootingSheetPlayer2, "[ドレイクキャノン]同時存在可能数", 0, kShootingSheetPlayer2,
     "[ドレイクキャノン]リロードフレーム", 1, {{0, 0, kAhead}}},
    {9, 8, 1, kShootingSheetPlayer2, "[ブレイジングコール]同時存在可能数", 0, kShootingSheetPlayer2,
     "[ブレイジングコール]リロードフレーム", 1, {{0, 0, kAhead}}},
    {11, 9, 3, kShootingSheetPlayer3, "[トリプルブレイド]同時存在可能数(1方向辺りの数)", 0, kShootingSheetPlayer3,
     "[トリプルブレイド]リロードフレーム", 3, {{0, 0, kAhead}, {1, 1, kRight}, {2, 2, kLeft}}},
    {12, 10, 1, kShootingSheetPlayer3, "[鎌]同時存在可能数", 0, kShootingSheetPlayer3, "[鎌]リロードフレーム", 1,
     {{0, 0, kAhead}}},
    {13, 12, 2, kShootingSheetPlayer3, "[ヴォルティックレイ]同時存在可能数", 0, kShootingSheetPlayer3,
     "[ヴォルティックレイ]リロードフレーム", 2, {{0, 0, kRight}, {1, 1, kLeft}}},
};

constexpr int32_t kDestroyArm = 10;
constexpr int32_t kVolticRay = 13;

// Null for 0, the empty slot, and for weapon 10; tryFire takes null as nothing to fire.
const WeaponRow* findWeapon(int32_t weapon) {
    for (const WeaponRow& row : kWeapons) {
        if (row.weapon == weapon) return &row;
    }
    return nullptr;
}

cShootingPlayer::ShellFactory& shellFactory() {
    static cShootingPlayer::ShellFactory factory;
    return factory;
}

cShootingPlayer::ItemFactory& itemFactory() {
    static cShootingPlayer::ItemFactory factory;
    return factory;
}

float player1(const char* entry) { return readShootingFloat(kShootingSheetPlayer1, entry); }
float player2(const char* entry) { return readShootingFloat(kShootingSheetPlayer2, entry); }

// Character 0 is not looked at: it is enough that none of 1 to 6 has joined.
bool partyIsKessrinAlone() {
    const ShootingPlayInfo info = cWorkLinks::shooting().shootingPlayInfo();
    for (int32_t c = 1; c <= 6; ++c) {
        if (info.characterJoined[c] != 0) return false;
    }
    return true;
}

bool joined(int32_t character) {
    const ShootingPlayInfo info = cWorkLinks::shooting().shootingPlayInfo();
    return info.characterJoined[character] != 0 || info.allCharacters != 0;
}

void playCues(cWork& work, const uint32_t (&cues)[2][2]) {
    for (const auto& cue : cues) {
        cWork::SePlayer handle;
        work.playSe(handle, cue[0], cue[1], 0.0f);
    }
}

// The side-by-side place of ship `index` of `count`: -1 .. 1 across.
float lineUpFraction(uint32_t index, uint32_t count) {
    // Spreads the ships evenly between the edges: one ship stands at 0, two stand at -1/3 and 1/3.
    // A count of 0 gives the centre.
    return count > 0 ? 2.0f * static_cast<float>(index + 1) / static_cast<float>(count + 1) - 1.0f : 0.0f;
}

} // namespace

float getShootingPlayerSpeed(int32_t level) { return player1(kSpeedEntries[std::clamp(level, 0, 9)]); }
float getShootingRespawnInvincibleFrames() { return player1("復活時の無敵フレーム数"); }
float getShootingRespawnWaitFrames() { return player1("死んでから復活するまでのフレーム"); }

void addShootingPlayerResources(std::vector<QorKEMString>& sequences) {
    sequences.emplace_back(kPlayerSpriteFile);
    sequences.emplace_back(kPlayerSpriteFile);
    addShootingOpBatResources(sequences);
}

// ---------------------------------------------------------------------------------------------
// The weapons

void cShootingPlayer::cWeaponState::reset() {
    speedLevel = 0;
    // The condition as a whole chooses between 2 and 1. No item changes mainShot, so the choice
    // holds until the next reset.
    mainShot = cWorkLinks::shooting().shootingPlayInfo().allCharacters != 0 || partyIsKessrinAlone() ? 2 : 1;
    mainReload = 0.0f;
    for (Slot& s : slot) s = Slot();
    batReload = 0.0f;
    for (auto& lanes : shellCount) std::fill(std::begin(lanes), std::end(lanes), 0);
    voltChargesLeft = 0;
}

void cShootingPlayer::cWeaponState::setSlot(int32_t index, int32_t weapon) {
    // A new weapon does not inherit the old one's wait. Taking the same weapon again keeps the
    // running reload, so an item cannot bring the next volley forward.
    if (slot[index].weapon != weapon) slot[index].reload = 0.0f;
    slot[index].weapon = weapon;
}

// Reloads and the shield go in either case; speed, slots and bats only without keepWeapons.
// shellCount stays as it is, because shells still in flight are counted down later through
// removeShellCount.
void cShootingPlayer::cWeaponState::loseOnDeath(bool keepWeapons) {
    for (Slot& s : slot) s.reload = 0.0f;
    batReload = 0.0f;
    if (!keepWeapons) {
        speedLevel = 0;
        for (Slot& s : slot) s.weapon = 0;
        dismissBats();
    }
    if (cShootingPlayerShell* s = shield.get()) s->requestShellEnd();
    shield = nullptr;
}

// Used at stage clear: the shield and the bats leave, while speed and slot weapons stay.
void cShootingPlayer::cWeaponState::releaseOptions() {
    if (cShootingPlayerShell* s = shield.get()) s->requestShellEnd();
    shield = nullptr;
    dismissBats();
}

void cShootingPlayer::cWeaponState::dismissBats() {
    for (auto& b : bat) {
        if (cShootingPlayerOpBat* live = b.get()) live->params().requests |= cShootingPlayerOpBat::kRequestDismiss;
        // A dismissed bat may still be on its way out, but its place is free at once for a new
        // one.
        b = nullptr;
    }
}

void cShootingPlayer::cWeaponState::resetBatTrails() {
    for (auto& b : bat) {
        if (cShootingPlayerOpBat* live = b.get()) live->resetTrail();
    }
}

// ---------------------------------------------------------------------------------------------
// Construction

void cShootingPlayer::setShellFactory(ShellFactory factory) { shellFactory() = std::move(factory); }
void cShootingPlayer::setItemFactory(ItemFactory factory) { itemFactory() = std::move(factory); }

cShootingPlayer::cShootingPlayer() : params_(std::make_unique<cPlayerParams>()) {
    // start does nothing unless this flag is set, so a ship has to be born ready.
    params_->flags |= kFlagReady;
    normalDefence_ = {0.0f, {1.0f, 1.0f, 1.0f}, 1.0f, 0, 1.0f, 1.0f};
    guardDefence_ = normalDefence_;
    // The flags are the only difference between the two records; co_envetPostUpdateFrame swaps
    // them as the shield comes and goes.
    guardDefence_.flags = kGuardBits;
    setHitSide(kPlayerSideAttackMask, kPlayerSideGroup, kPlayerSideBoxKey);
    // Without the damage flash the rest of the game's works start with.
    hits().flags = kHitActive | kHitAttack | kHitDamage;
}

cShootingPlayer::~cShootingPlayer() {
    // The manager ends its ships as it goes, so a ship may outlive it, or find its slot given to
    // another ship: write only into a slot that still links this one.
    if (cShootingManagerParam* p = getShootingManagerParam()) {
        cShootingManagerParam::PlayerSlot& slot = p->players[params_->index & 1];
        if (slot.player.get() == this) slot.present = 0;
    }
}

cShootingPlayer* cShootingPlayer::create(const cShootingPlayerCreateParam& param) {
    auto* ship = new cShootingPlayer();
    QorWorkBase::addToSceneLayer(ship, kSceneLayer, nullptr);
    // The parameters must be in place before start, which copies index into subKind and launches
    // the set-up.
    ship->params_->index = param.index;
    ship->params_->playerCount = param.playerCount;
    ship->params_->inputIndex = param.inputIndex;
    ship->start();
    return ship;
}

void cShootingPlayer::installShipFactory() {
    cShootingManager::setShipFactory([](int32_t index, int32_t count, cShootingShipControl*& control) -> cWork* {
        cShootingPlayerCreateParam param;
        param.index = static_cast<uint32_t>(index);
        param.playerCount = static_cast<uint32_t>(count);
        param.inputIndex = static_cast<uint32_t>(index);
        cShootingPlayer* ship = create(param);
        // control is the same object seen through its other base class, so it is valid exactly as
        // long as the work the slot links.
        control = ship;
        return ship;
    });
}

void cShootingPlayer::start() {
    cPlayerParams& p = *params_;
    if ((p.flags & kFlagInitialised) != 0 || (p.flags & kFlagReady) == 0) return;
    startCo<&cShootingPlayer::co_initialize>(this, kGroupInit);
    // While ready is off, requestEvent refuses everything; the cleanup of co_initialize turns it
    // on again.
    p.flags &= ~kFlagReady;
    reservedWord = kWorkKind;
    subKind = p.index;
}

QorCo cShootingPlayer::co_initialize(QorTask::QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] { params_->flags |= kFlagInitialised | kFlagReady; });
    cPlayerParams& p = *params_;
    p.flags |= kFlagHittableFrame;
    p.position = getPosition();
    movement().body = BodyBox{0.0f, 0.0f, 16.0f, 16.0f, 2, 2, 0};
    // These records are handed over by address: kLife is a constant of this file, and the defence
    // records are members of the ship, so neither goes away before the ship does.
    hits().params->lifeRecord = &kLife;
    hits().params->life = kLife.maxLife;
    hits().params->setAttackTable(nullptr, 0);
    hits().params->setDefenceTable(&normalDefence_, 1);
    createObjSeq(kPlayerSpriteFile, kPlayerRenderPass, kBodyPart);
    createObjSeq(kPlayerSpriteFile, kPlayerRenderPass, kFlamePart);
    attachHitParamsToObjSeq(kBodyPart);
    p.bodyAnim = kAnimWait;
    p.flameAnim = kAnimVernier;
    p.weapons.reset();
    // The steps feed one another within a frame, so their order matters: the first clears stick,
    // push and wanted animations, input fills in the stick, movement and firing use it, and the
    // sprite step shows the outcome.
    startCo<&cShootingPlayer::co_preUpdateFrame>(this, kGroupPre);
    startCo<&cShootingPlayer::co_envetPostUpdateFrame>(this, kGroupEventPost);
    startCo<&cShootingPlayer::co_input>(this, kGroupInput);
    startCo<&cShootingPlayer::co_move>(this, kGroupMove);
    startCo<&cShootingPlayer::co_shot>(this, kGroupShot);
    startCo<&cShootingPlayer::co_updateSeq>(this, kGroupSeq);
    startCo<&cShootingPlayer::co_postUpdateFrame>(this, kGroupPostFrame);
    // This makes the manager's game-over test send the entry event. As the ship is not dead at
    // this point, no life is spent.
    p.flags |= kFlagAwaitingEntry;
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Events

bool cShootingPlayer::requestEvent(uint32_t id) {
    cPlayerParams& p = *params_;
    // One event at a time: beginEvent clears ready and endEvent restores it, so a request during
    // an event or before the set-up is done gets false.
    if ((p.flags & kFlagReady) == 0) return false;
    switch (id) {
    case kEventEntry: startCo<&cShootingPlayer::co_ev_entry>(this, kGroupEvent); break;
    case kEventDie:
        // Hits and wall contact both reach death through this case, so this one test protects an
        // invincible ship from either.
        if ((hits().flags & kHitInvincible) != 0) return false;
        startCo<&cShootingPlayer::co_ev_die>(this, kGroupEvent);
        break;
    case kEventStageClear: startCo<&cShootingPlayer::co_ev_stageClear>(this, kGroupEvent); break;
    case kEventMoveToPoint:
        p.moveTarget = QorVec3(lineUpFraction(p.index, p.playerCount), kFormationY, 0.0f);
        startCo<&cShootingPlayer::co_ev_moveToPoint>(this, kGroupEvent);
        break;
    // These two only flip the flag and return before beginEvent, so the ship stays ready and no
    // event counts as running.
    case kEventPlayOn: p.flags |= kFlagInPlay; return true;
    case kEventPlayOff: p.flags &= ~kFlagInPlay; return true;
    default: return false;
    }
    p.eventId = id;
    beginEvent();
    return true;
}

// Takes the ship from the player: without ready and in-play co_input leaves the stick at zero, and
// without the hittable-play flag the hits go off. The clamp is lifted because an entry starts
// below the screen.
void cShootingPlayer::beginEvent() {
    cPlayerParams& p = *params_;
    p.flags |= kFlagInEvent;
    p.flags &= ~(kFlagReady | kFlagInPlay | kFlagHittablePlay);
    setClampToScreen(false);
    motion.stopMove(QorObjMotion::kPositionX);
    motion.stopMove(QorObjMotion::kPositionY);
}

// Gives back readiness alone. In-play and hittable-play remain off unless the event's own cleanup
// raises them, as entry and move-to-point do; after death or stage clear the ship stays out of
// play.
void cShootingPlayer::endEvent() {
    cPlayerParams& p = *params_;
    p.flags &= ~kFlagInEvent;
    p.flags |= kFlagReady;
    p.eventId = kEventNone;
}

void cShootingPlayer::setHitFlag(bool on) {
    hits().flags = on ? (hits().flags | kHitDamage) : (hits().flags & ~kHitDamage);
}

QorCo cShootingPlayer::co_ev_entry(QorTask::QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] {
        endEvent();
        params_->flags |= kFlagHittablePlay;
        // Holds until co_envetPostUpdateFrame next sets it from the invincible time.
        setIgnoreMapCollision(true);
        setClampToScreen(true);
        movement().flags |= kMapMoves;
        params_->flags |= kFlagInPlay;
    });
    cPlayerParams& p = *params_;
    // A punch still running would go on writing its own animation and facing over those of the
    // entry.
    stopCoroutines(kGroupPunch);
    p.flags &= ~(kFlagAwaitingEntry | kFlagDead);
    visible = 1;
    setObjSeqVisible(false, kFlamePart);
    movement().flags &= ~kMapMoves;
    // Shares the width evenly, counted from the right: with edges at -200 and 200 and two ships,
    // ship 0 enters at about 67 and ship 1 at about -67.
    const float x = p.playerCount > 0 ? getScreenMaxX() - static_cast<float>(p.index + 1) *
                                                              (getScreenMaxX() - getScreenMinX()) /
                                                              static_cast<float>(p.playerCount + 1)
                                      : 0.0f;
    const float y = getScreenMinY() - kEntryDrop;
    const cShootingManagerParam* m = getShootingManagerParam();
    const QorVec3 camera = m != nullptr ? m->cameraPos : QorVec3();
    setPosition(QorVec3(camera.x + x, camera.y + y, camera.z));
    // Climbs back by exactly the depth it started at: with the lower edge at -120, y is -184, and
    // a rise of 184 in 60 frames ends at the height the camera had at the start.
    motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kDecelerate, 0, -y, kEntryFrames);
    // The ship has just jumped to a new place, so the bats must not follow the path recorded
    // before it.
    p.weapons.resetBatTrails();
    playCues(*this, kLaunchCue);
    p.bodyAnim = kAnimScramble;
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kScrambleEndFrame);
    params_->bodyAnim = kAnimScrambleEnd;
    while (motion.hasTrack(QorObjMotion::kPositionY)) co_await qorNextFrame();
    // An entry made with the first-entry flag up brings no invincible time; the flag is then
    // cleared, so later entries do bring it.
    if ((params_->flags & kFlagFirstEntry) == 0) params_->invincibleFrames = getShootingRespawnInvincibleFrames();
    params_->flags &= ~kFlagFirstEntry;
    co_return;
}

QorCo cShootingPlayer::co_ev_die(QorTask::QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] { endEvent(); });
    cPlayerParams& p = *params_;
    stopCoroutines(kGroupPunch);
    movement().flags &= ~kMapMoves;
    p.flags |= kFlagDead;
    const bool keep = getCurrentDifficulty() == kDifficultyKeepsWeapons;
    // The drops come first, because loseOnDeath empties the slots they are chosen from. On the
    // difficulty that keeps the weapons nothing is dropped.
    if (!keep) dropItemsOnDeath();
    p.weapons.loseOnDeath(keep);
    setObjSeqVisible(false, kFlamePart);
    cShootingQuakeRequest quake;
    ShootingQuakeLevel level{};
    quake.vibrationLevel = 2;
    if (getShootingQuakeLevel(2, level)) quake.vibrationFrames = level.vibrationFrames;
    applyShootingQuake(quake);
    playCues(*this, kDeathCue);
    p.bodyAnim = kAnimDead;
    // Gives co_updateSeq a frame to start the dead animation; without it the loop below could test
    // the one that played before.
    co_await qorNextFrame();
    while (getObjSeqPlayer(kBodyPart) != nullptr && isObjSeqPlaying(kBodyPart)) co_await qorNextFrame();
    visible = 0;
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), getShootingRespawnWaitFrames());
    // From here the manager may spend a life on a new entry or, with none left, count this ship as
    // down. Raised any earlier, the flag would cut the wait short.
    params_->flags |= kFlagAwaitingEntry;
    co_return;
}

// Moves one frame towards a point given as screen fractions and reports arrival. It does not move
// the ship itself but writes push, which co_move applies and co_preUpdateFrame clears, so it has
// to be called again in each frame. The target is worked out anew each time.
bool cShootingPlayer::stepTowards(const QorVec3& fraction) {
    cPlayerParams& p = *params_;
    QorVec3 target;
    getShootingScreenEdgePoint(target, fraction.x, fraction.y, 16.0f, 16.0f);
    const QorVec3 here = getPosition();
    const float dx = target.x - here.x;
    const float dy = target.y - here.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    const float step = p.frameTime * getShootingPlayerSpeed(p.weapons.speedLevel);
    // The last step is the exact remainder: 5 pixels at a step of 3 give 3, then 2. A distance of
    // 0 also ends here, so the division below cannot meet it.
    if (distance <= step) {
        p.push = QorVec3(dx, dy, 0.0f);
        return true;
    }
    p.push = QorVec3(dx / distance * step, dy / distance * step, 0.0f);
    return false;
}

QorCo cShootingPlayer::co_ev_stageClear(QorTask::QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] { endEvent(); });
    cPlayerParams& p = *params_;
    movement().flags &= ~kMapMoves;
    visible = 1;
    p.weapons.releaseOptions();
    // Here the ships line up one above the other: of two, ship 0 goes to 1/3 and ship 1 to -1/3,
    // so the first is the upper one.
    p.moveTarget = QorVec3(0.0f, -lineUpFraction(p.index, p.playerCount), 0.0f);
    while (!stepTowards(params_->moveTarget)) co_await qorNextFrame();
    params_->bodyAnim = kAnimWait;
    // The last push is applied by co_move, so one frame must pass. That motion is endless and
    // co_move does not stop it during an event, hence the two stops below.
    co_await qorNextFrame();
    motion.stopMove(QorObjMotion::kPositionX);
    motion.stopMove(QorObjMotion::kPositionY);
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), kExitPause);
    setObjSeqVisible(false, kFlamePart);
    playCues(*this, kLaunchCue);
    params_->bodyAnim = kAnimRush;
    // As in co_ev_die, the new animation needs a frame to start before the loop may ask whether it
    // is playing.
    co_await qorNextFrame();
    while (getObjSeqPlayer(kBodyPart) != nullptr && isObjSeqPlaying(kBodyPart)) co_await qorNextFrame();
    visible = 0;
    co_return;
}

QorCo cShootingPlayer::co_ev_moveToPoint(QorTask::QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] {
        endEvent();
        setClampToScreen(true);
        params_->flags |= kFlagInPlay | kFlagHittablePlay;
    });
    while (!stepTowards(params_->moveTarget)) co_await qorNextFrame();
    co_await qorNextFrame();
    QorVec3 target;
    // The target is worked out again and set outright, so the ship ends exactly on it whatever the
    // last push and the frame after it left over.
    getShootingScreenEdgePoint(target, params_->moveTarget.x, params_->moveTarget.y, 16.0f, 16.0f);
    motion.stopMove(QorObjMotion::kPositionX);
    motion.stopMove(QorObjMotion::kPositionY);
    setPosition(target);
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Every frame

QorCo cShootingPlayer::co_preUpdateFrame(QorTask::QorCoArgs&) {
    for (;;) {
        cPlayerParams& p = *params_;
        p.frameTime = getDeltaTime();
        // During an event the request goes back to none, and the animation the event asked for
        // plays on. A ready ship asks for its waiting pose instead, which later steps may replace.
        p.bodyAnim = kAnimNone;
        p.flameAnim = kAnimNone;
        if ((p.flags & kFlagReady) != 0) {
            p.bodyAnim = kAnimWait;
            p.flameAnim = kAnimVernier;
        }
        p.stick = QorVec3();
        p.push = QorVec3();
        p.shotHeld = 0;
        // Walls kill rather than block. requestEvent still refuses while the ship is invincible.
        if ((p.flags & kFlagInPlay) != 0 && (movement().flags & kMapContact) != 0) requestEvent(kEventDie);
        // Each frame begins as hittable; co_envetPostUpdateFrame withdraws this in the frame where
        // a shield or the invincible time ends.
        params_->flags |= kFlagHittableFrame;
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cShootingPlayer::co_envetPostUpdateFrame(QorTask::QorCoArgs&) {
    for (;;) {
        cPlayerParams& p = *params_;
        cShootingPlayerShell* shield = p.weapons.shield.get();
        bool shielded = false;
        if (shield != nullptr) {
            // A shield with durability left swaps in the guard record; a spent one is told to end
            // and its link is dropped, so the code below treats the ship as bare in the same
            // frame.
            if (shield->params().durability > 0.0f) {
                hits().params->setDefenceTable(&guardDefence_, 1);
                p.flags |= kFlagShielded;
                hits().flags &= ~kHitFlash;
                shielded = true;
            } else {
                shield->requestShellEnd();
                p.weapons.shield = nullptr;
            }
        }
        if (!shielded) {
            // The ship cannot be hit in the frame that finds the shield gone: with this flag
            // clear, kHitActive goes off below until the next frame begins.
            if ((p.flags & kFlagShielded) != 0) p.flags &= ~kFlagHittableFrame;
            hits().params->setDefenceTable(&normalDefence_, 1);
            p.flags &= ~kFlagShielded;
            hits().flags |= kHitFlash;
        }
        // Read before the countdown to catch the frame in which the time runs out. With 1 frame
        // left and a frameTime of 1, this is true while the counter is already 0, and that frame
        // still cannot be hit.
        const bool wasInvincible = p.invincibleFrames > 0.0f;
        setIgnoreMapCollision(wasInvincible);
        p.invincibleFrames = std::max(p.invincibleFrames - p.frameTime, 0.0f);
        hits().flags = p.invincibleFrames > 0.0f ? (hits().flags | kHitInvincible) : (hits().flags & ~kHitInvincible);
        if (p.invincibleFrames == 0.0f && wasInvincible) p.flags &= ~kFlagHittableFrame;
        // Both bits are needed: one is renewed in each frame, the other belongs to the events and
        // is off while one runs.
        const bool hittable = (p.flags & (kFlagHittableFrame | kFlagHittablePlay)) == (kFlagHittableFrame | kFlagHittablePlay);
        hits().flags = hittable ? (hits().flags | kHitActive) : (hits().flags & ~kHitActive);
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cShootingPlayer::co_input(QorTask::QorCoArgs&) {
    for (;;) {
        cPlayerParams& p = *params_;
        const cShootingManagerParam* m = getShootingManagerParam();
        // If any of these fails, or there is no input record, the zeros from co_preUpdateFrame
        // stand and the ship neither moves nor fires by hand.
        if ((p.flags & (kFlagReady | kFlagInPlay)) == (kFlagReady | kFlagInPlay) && !isDead() && m != nullptr &&
            (m->flags & cShootingManagerParam::kFlagPlayersAct) != 0) {
            if (const Input::cPlayerRecord* input = cWorkLinks::input().playerInput(p.inputIndex)) {
                QorVec3 stick(input->axis[0], input->axis[1], 0.0f);
                const float length = std::sqrt(stick.x * stick.x + stick.y * stick.y);
                // Cuts the stick to length 1 so that diagonals are not faster: (1, 1) becomes
                // about (0.71, 0.71). Smaller tilts keep their length and fly slower.
                if (length > 1.0f) stick = QorVec3(stick.x / length, stick.y / length, 0.0f);
                p.stick = stick;
                p.shotHeld = (input->actionHeldBits & kAttackButton) != 0 ? 1 : 0;
            }
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cShootingPlayer::co_move(QorTask::QorCoArgs&) {
    for (;;) {
        cPlayerParams& p = *params_;
        // Outside events the motion is rebuilt in each frame, so letting go of the stick stops the
        // ship at once. During an event it is left alone, or the climb of an entry would be cut
        // off.
        if ((p.flags & kFlagReady) != 0) {
            motion.stopMove(QorObjMotion::kPositionX);
            motion.stopMove(QorObjMotion::kPositionY);
        }
        const bool moving = p.stick.x != 0.0f || p.stick.y != 0.0f || p.push.x != 0.0f || p.push.y != 0.0f;
        if (moving) {
            const float s = getShootingPlayerSpeed(p.weapons.speedLevel);
            // The stick is a direction that still needs the speed; push already comes in pixels
            // from stepTowards.
            const float dx = p.stick.x * s + p.push.x;
            const float dy = p.stick.y * s + p.push.y;
            motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kLinearEndless, 0, dx, 1.0f);
            motion.startMove(QorObjMotion::kPositionY, QorObjMotion::kLinearEndless, 0, dy, 1.0f);
            const bool punching = (p.flags & kFlagPunching) != 0;
            if (dx != 0.0f) {
                p.bodyAnim = kAnimSlide;
                p.flameAnim = kAnimVernierSide;
                // Bit 1 means facing left. A running punch sets this bit from its own side, so
                // movement leaves it alone until the punch is over.
                if (!punching) movement().directionFlags = dx < 0.0f ? (movement().directionFlags | 1u) : (movement().directionFlags & ~1u);
            } else {
                p.bodyAnim = kAnimWait;
                p.flameAnim = kAnimVernier;
                if (!punching) movement().directionFlags &= ~1u;
            }
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cShootingPlayer::co_shot(QorTask::QorCoArgs&) {
    for (;;) {
        cWeaponState& w = params_->weapons;
        const float t = params_->frameTime;
        // Reloads run down before firing and also with the button released, so a weapon whose wait
        // ends now can fire in this same frame.
        w.mainReload = std::max(w.mainReload - t, 0.0f);
        for (Slot& s : w.slot) s.reload = std::max(s.reload - t, 0.0f);
        w.batReload = std::max(w.batReload - t, 0.0f);
        fireWeapons();
        co_await qorNextFrame();
    }
    co_return;
}

// Plays one punch in two timed phases, the wind-up and then the strike with its recovery.
// fireWeapons starts it in its own group, so the ship goes on flying and shooting meanwhile, while
// entry and death can stop it.
QorCo cShootingPlayer::co_atkDestroyArm(QorTask::QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] { params_->flags &= ~kFlagPunching; });
    cPlayerParams& p = *params_;
    const float power = readShootingFloat(kShootingSheetPlayerPower, "パンブル:デストロイアーム");
    // The record lives in the weapon state and not in this coroutine, because the attack table
    // still points at it after the punch has ended.
    p.weapons.armAttack = HitParam::AttackEntry{{power, power, power}, 1, 0, 0.0f};
    hits().params->setAttackTable(&p.weapons.armAttack, 1);
    p.flags |= kFlagPunching;
    const auto face = [this] {
        const bool left = (params_->flags & kFlagPunchSide) != 0;
        movement().directionFlags = left ? (movement().directionFlags | 1u) : (movement().directionFlags & ~1u);
    };
    float t = player2("[デストロイアーム]予兆フレーム");
    while (t > 0.0f) {
        // Asked for again in each frame, since co_preUpdateFrame resets the request and co_move
        // may have put a flying pose there.
        params_->bodyAnim = kAnimPunch1;
        t -= params_->frameTime;
        face();
        co_await qorNextFrame();
    }
    QorVec3 centre;
    getCenterPosition(centre);
    cShootingEffectParam steam;
    steam.spriteFile = QorKEMString(kPlayerSpriteFile);
    steam.label = QorKEMString("punch_steam");
    steam.position = centre;
    if (cShootingEffect* effect = spawnShootingEffect(steam)) {
        if ((params_->flags & kFlagPunchSide) != 0) effect->movement().directionFlags |= 1u;
    }
    SePlayer handle;
    playSe(handle, kPunchCue, kPunchBank, 0.0f);
    t = player2("[デストロイアーム]硬直フレーム");
    while (t > 0.0f) {
        params_->bodyAnim = kAnimPunch2;
        t -= params_->frameTime;
        face();
        co_await qorNextFrame();
    }
    // The next punch takes the other side. This is not part of the cleanup, so a punch stopped
    // early does not change sides.
    params_->flags ^= kFlagPunchSide;
    co_return;
}

void cShootingPlayer::playAnim(uint32_t partKey, uint32_t requested, uint32_t& played) {
    // Numbers from 10 up mean no request. An animation already started is not started again, so
    // callers may repeat their request in every frame.
    if (requested >= 10 || requested == played) return;
    float startTime = 0.0f;
    // Changing between the straight and the sideways flame takes over the running time, so the
    // flame does not jump back to its first frame whenever the ship turns.
    const bool flameSwap = (requested == kAnimVernier && played == kAnimVernierSide) ||
                           (requested == kAnimVernierSide && played == kAnimVernier);
    if (flameSwap && isObjSeqPlaying(kBodyPart)) {
        if (QorObjSeq::QorPlayer* player = getObjSeqPlayer(partKey)) startTime = player->time;
    }
    const uint32_t row = params_->index & 1;
    playObjSeqEx(hashName(kAnimLabels[row][requested].name), startTime > 0.0f, partKey, startTime);
    played = requested;
}

QorCo cShootingPlayer::co_updateSeq(QorTask::QorCoArgs&) {
    for (;;) {
        cPlayerParams& p = *params_;
        // Once scrambleEnd has played out and nothing new is asked for, the ship returns to
        // waiting and gets back the flame that the entry hid. Row 0 serves both ships because the
        // flags of the two rows are equal.
        if (p.bodyAnim == kAnimNone && p.bodyAnimPlayed < 10 && kAnimLabels[0][p.bodyAnimPlayed].returnsToIdle != 0 &&
            !isObjSeqPlaying(kBodyPart)) {
            p.bodyAnim = kAnimWait;
            p.flameAnim = kAnimVernier;
            setObjSeqVisible(true, kFlamePart);
        }
        playAnim(kBodyPart, p.bodyAnim, p.bodyAnimPlayed);
        playAnim(kFlamePart, p.flameAnim, p.flameAnimPlayed);
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cShootingPlayer::co_postUpdateFrame(QorTask::QorCoArgs&) {
    for (;;) {
        cPlayerParams& p = *params_;
        p.position = getPosition();
        if (cShootingManagerParam* m = getShootingManagerParam()) {
            cShootingManagerParam::PlayerSlot& slot = m->players[p.index & 1];
            // Publishes the centre for getShootingPlayerPosition and the nearest-ship search. A
            // dead ship keeps writing its position but is marked absent, so the search passes over
            // it.
            getCenterPosition(slot.position);
            slot.present = isDead() ? 0 : 1;
        }
        co_await qorNextFrame();
    }
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Firing

bool cShootingPlayer::countsBelow(uint32_t kind, uint32_t lanes, int32_t limit) const {
    for (uint32_t lane = 0; lane < lanes; ++lane) {
        if (params_->weapons.shellCount[kind][lane] >= limit) return false;
    }
    return true;
}

cShootingWork* cShootingPlayer::fire(uint32_t kind, uint32_t variant, uint32_t lane, const QorVec3& at) {
    cShootingPlayerShellCreateParam param;
    param.kind = kind;
    param.variant = variant;
    param.lane = lane;
    param.position = at;
    param.owner = this;
    cShootingWork* shell = shellFactory() ? shellFactory()(param) : cShootingPlayerShell::create(param);
    // Only a shell that was really made is counted; otherwise a failed creation would hold a place
    // under the limit with no shell to give it back.
    if (shell != nullptr) addShellCount(kind, lane);
    return shell;
}

void cShootingPlayer::fireWeapons() {
    cPlayerParams& p = *params_;
    if (p.shotHeld == 0) return;
    QorVec3 c;
    getCenterPosition(c);
    // Indexed by FirePoint, so the order must stay ahead, right, left.
    const QorVec3 points[3] = {QorVec3(c.x, c.y + 8.0f, c.z), QorVec3(c.x + 12.0f, c.y - 8.0f, c.z),
                               QorVec3(c.x - 12.0f, c.y - 8.0f, c.z)};
    const auto tryFire = [&](int32_t weapon, float& reload) -> bool {
        const WeaponRow* row = findWeapon(weapon);
        if (row == nullptr || reload > 0.0f) return false;
        const int32_t limit = row->limitEntry != nullptr
                                  ? static_cast<int32_t>(readShootingWord(row->limitSheet, row->limitEntry))
                                  : row->fixedLimit;
        if (!countsBelow(row->kind, row->lanesChecked, limit)) return false;
        // The reload restarts only once a volley is certain. A weapon held back by its limit
        // therefore fires as soon as a shell is gone, without a further wait.
        reload = readShootingFloat(row->reloadSheet, row->reloadEntry);
        for (uint8_t i = 0; i < row->shotCount; ++i) {
            const ShellShot& shot = row->shots[i];
            fire(row->kind, shot.variant, shot.lane, points[shot.point]);
        }
        return true;
    };
    tryFire(p.weapons.mainShot, p.weapons.mainReload);
    for (int32_t s = 0; s < kSlots; ++s) {
        Slot& slot = p.weapons.slot[s];
        if (slot.weapon == kDestroyArm) {
            // The punch has no shells to count, so the reload alone spaces it out.
            if (slot.reload <= 0.0f) {
                startCo<&cShootingPlayer::co_atkDestroyArm>(this, kGroupPunch);
                slot.reload = player2("[デストロイアーム]リロードフレーム");
            }
            continue;
        }
        if (tryFire(slot.weapon, slot.reload) && slot.weapon == kVolticRay) {
            // One charge pays for a whole volley, not for each ray: with 3 charges the third
            // volley empties the slot.
            if (--p.weapons.voltChargesLeft <= 0) slot.weapon = 0;
        }
    }
    if (p.weapons.batReload <= 0.0f) {
        const auto limit = static_cast<int32_t>(readShootingWord(kShootingSheetPlayer4, "[バット]同時存在可能数"));
        bool asked = false;
        for (uint32_t b = 0; b < 2; ++b) {
            cShootingPlayerOpBat* bat = p.weapons.bat[b].get();
            if (bat == nullptr) continue;
            const int32_t* lanes = p.weapons.shellCount[13];
            // Each bat has two lanes of kind 13, bat 0 lanes 0 and 1, bat 1 lanes 2 and 3. A bat
            // with one full lane sits out while the other may still fire.
            if (lanes[2 * b] >= limit || lanes[2 * b + 1] >= limit) continue;
            bat->params().requests |= cShootingPlayerOpBat::kRequestFire;
            asked = true;
        }
        // Both bats share this reload, and it starts if even one of them was asked.
        if (asked) p.weapons.batReload = readShootingFloat(kShootingSheetPlayer4, "[バット]リロードフレーム");
    }
}

void cShootingPlayer::addShellCount(uint32_t kind, uint32_t lane) {
    if (kind < kShellKinds && lane < kLanes) params_->weapons.shellCount[kind][lane] += 1;
}

void cShootingPlayer::removeShellCount(uint32_t kind, uint32_t lane) {
    if (kind >= kShellKinds || lane >= kLanes) return;
    int32_t& count = params_->weapons.shellCount[kind][lane];
    // A count below 0 would let more shells out than the limit allows, so it stops at 0.
    count = std::max(count - 1, 0);
}

// ---------------------------------------------------------------------------------------------
// Items

void cShootingPlayer::applyItem(uint32_t kind) {
    cWeaponState& w = params_->weapons;
    switch (kind) {
    case 1: w.speedLevel = std::min(w.speedLevel + 1, 9); break;
    // Kinds 3 to 12 come in pairs for slots 0 to 4; the two of a pair share a slot, so taking one
    // replaces the other.
    case 3: case 4: w.setSlot(0, static_cast<int32_t>(kind)); break;
    case 5: case 6: w.setSlot(1, static_cast<int32_t>(kind)); break;
    case 7: case 8: w.setSlot(2, static_cast<int32_t>(kind)); break;
    case 9: w.setSlot(3, 9); break;
    case 10:
        // Newly taken, the first punch goes to the right.
        if (w.slot[3].weapon != kDestroyArm) params_->flags &= ~kFlagPunchSide;
        w.setSlot(3, kDestroyArm);
        break;
    case 11: case 12: w.setSlot(4, static_cast<int32_t>(kind)); break;
    case 13: {
        if (w.shield.get() == nullptr) {
            QorVec3 centre;
            getCenterPosition(centre);
            // The cast gives null if the installed factory made some other class; the shield then
            // stays empty and the set-up below is skipped. A shield already up is not doubled but
            // set up again.
            w.shield = dynamic_cast<cShootingPlayerShell*>(fire(kShieldKind, 0, 0, centre));
        }
        if (cShootingPlayerShell* shield = w.shield.get()) shield->setupShield();
        // The shield and weapon 13 exclude each other: taking either one removes the other along
        // with its charges.
        w.setSlot(5, 0);
        w.voltChargesLeft = 0;
        break;
    }
    case 14:
        w.voltChargesLeft = static_cast<int32_t>(
            readShootingWord(kShootingSheetPlayer3, "[ヴォルティックレイ]何発撃ったら失われるか(2発で1セット)"));
        if (cShootingPlayerShell* s = w.shield.get()) s->requestShellEnd();
        w.shield = nullptr;
        w.setSlot(5, kVolticRay);
        break;
    case 15:
        for (uint32_t b = 0; b < 2; ++b) {
            // The item fills the first free place and stops; with both bats out it has no effect.
            if (w.bat[b].get() != nullptr) continue;
            w.bat[b] = cShootingPlayerOpBat::create(b, this);
            break;
        }
        break;
    default: break;
    }
}

uint32_t cShootingPlayer::chooseDropItemKind() {
    const cWeaponState& w = params_->weapons;
    // Large enough: at most ten slot weapons and the kinds 13, 14 and 15 make 13 entries.
    uint32_t list[16];
    uint32_t n = 0;
    // Kessrin, Palvena, Orvick, Pumble and Luvira: characters 0-4, slots 0-4, kinds 3 + 2 slot.
    for (int32_t c = 0; c < 5; ++c) {
        if (joined(c) && w.slot[c].weapon == 0) {
            list[n++] = static_cast<uint32_t>(3 + 2 * c);
            list[n++] = static_cast<uint32_t>(4 + 2 * c);
        }
    }
    if (joined(5) && w.slot[5].weapon == 0) list[n++] = 14;
    // Reached when no joined character has an empty slot. Each then offers the other weapon of its
    // pair: a ship holding 3 is offered 4.
    if (n == 0) {
        for (int32_t c = 0; c < 5; ++c) {
            const int32_t first = 3 + 2 * c;
            if (!joined(c)) continue;
            if (w.slot[c].weapon == first) list[n++] = static_cast<uint32_t>(first + 1);
            else if (w.slot[c].weapon == first + 1) list[n++] = static_cast<uint32_t>(first);
        }
    }
    if (joined(5) && w.shield.get() == nullptr) list[n++] = 13;
    if (joined(6) && (w.bat[0].get() == nullptr || w.bat[1].get() == nullptr)) list[n++] = 15;
    // Zero tells the item that there is nothing to offer, and it becomes the speed item.
    if (n == 0) return 0;
    return list[randomInt(0) % n];
}

void cShootingPlayer::dropItemsOnDeath() {
    // One random bit decides both drops: 0 gives the speed item scatter mode 1 and the weapon mode
    // 2, and 1 swaps them.
    const uint32_t mode = randomInt(0) & 1u;
    QorVec3 centre;
    getCenterPosition(centre);
    const auto drop = [&](uint32_t kind, uint32_t scatter) {
        if (itemFactory()) {
            itemFactory()(kind, scatter, centre, params_->index);
            return;
        }
        cShootingItemParam item;
        item.kind = kind;
        item.scatterMode = scatter;
        item.position = centre;
        item.playerIndex = params_->index;
        cShootingItem::create(item);
    };
    const cWeaponState& w = params_->weapons;
    // However many speed levels are lost, one speed item comes out.
    if (w.speedLevel > 0) drop(1, mode + 1);
    uint32_t held[8];
    uint32_t n = 0;
    for (int32_t s = 0; s < 5; ++s) {
        if (w.slot[s].weapon != 0) held[n++] = static_cast<uint32_t>(w.slot[s].weapon);
    }
    // Weapon 13 has to be dropped as item 14, because item 13 is the shield.
    if (w.slot[5].weapon == kVolticRay) held[n++] = 14;
    if (w.bat[0].get() != nullptr) held[n++] = 15;
    // The two items always scatter in the two different ways.
    if (n > 0) drop(held[randomInt(n)], (1 - mode) + 1);
}

// ---------------------------------------------------------------------------------------------
// Hits

void cShootingPlayer::onHitTarget(AttackInfo&) {
    // The ship's own attack table is empty until co_atkDestroyArm fills it, so a hit reported here
    // comes from the punch.
    SePlayer handle;
    playSe(handle, kPunchHitCue, kPunchHitBank, 0.0f);
}

void cShootingPlayer::onDamage(DamageInfo& info) {
    if (cShootingPlayerShell* s = params_->weapons.shield.get()) s->requestShellEnd();
    params_->weapons.shield = nullptr;
    // Any damage asks for the death event whatever its size; requestEvent may still refuse it, for
    // instance while another event runs.
    onDeath(info);
}

void cShootingPlayer::onDamageInvincible(DamageInfo&) {}
void cShootingPlayer::onGuard(DamageInfo&) {}
void cShootingPlayer::onDamageFrozen(DamageInfo& info) { onDamage(info); }
void cShootingPlayer::onDeath(DamageInfo&) { requestEvent(kEventDie); }
