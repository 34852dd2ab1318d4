/*
 * Keeps the state of the save slots (progress, flags, party, score) and turns it into a fixed byte
 * record and back. The flags and the stage-map seed are the source for much of the rest: maximum
 * life, maximum weapon points and the stage-character map are computed from them, so the record
 * does not store those. getCurrentGameData picks the table entry that the system data's
 * currentSlot names. The boss-rush rules follow that same word and not the object's own
 * slotIndex_, so the slot has to be chosen before a game is started or prepared.
 */
#include "game/app/GameData.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorRand.h"
#include "game/app/SystemData.h"
#include "game/framework/sheets/CommonParamSheets.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/framework/links/cPlayerSheetLinks.h"
#include "game/framework/links/cWorkLinks.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace GameData {

namespace {

// The round in which getNextCharacter steps: forward from 0 comes 7, then 4, then 1. It must hold
// each of 0 to 7 once, as the search counts positions modulo 8.
constexpr uint32_t kSwitchOrder[8] = {0, 7, 4, 1, 5, 2, 3, 6};
constexpr uint32_t kMaxScore = 9999999;
constexpr uint32_t kMaxLives = 100;
constexpr uint32_t kBossRushMaxWeaponPoints = 30;
// Flag 64 + c says that character c has joined, so characters 0 to 7 use flags 64 to 71.
constexpr uint32_t kJoinedFlag = 64;

// The names are hashed as they stand and must match the parameter sheet to the letter. The two
// "Ep4" amounts are the ones used when the episode word is 3.
struct ItemHashes {
    uint32_t sheet = hashName("ITM:汎用アイテム");
    uint32_t maxLife = hashName("HP最大増加 増加量");
    uint32_t maxLifeFinal = hashName("HP最大増加 増加量（Ep4）");
    uint32_t maxWeapon = hashName("MP最大増加 増加量");
    uint32_t maxWeaponFinal = hashName("MP最大増加 増加量（Ep4）");
    uint32_t attack = hashName("攻撃力増加 増加量");
    uint32_t defence = hashName("防御力増加 増加量");
};

const ItemHashes& itemHashes() {
    static const ItemHashes hashes;
    return hashes;
}

// False without system data, so the ordinary rules apply then.
bool isBossRush() {
    const SystemData::cSystemData* system = SystemData::cSystemData::instance();
    return system != nullptr && system->params().currentSlot == kBossRushSlot;
}

// The tables have rows for difficulties 0 to 2; an unset difficulty (3) or one taken unchecked
// from a file reads the last row, while the stored word keeps its value.
uint32_t baseMaxWeaponPoints(uint32_t difficulty) {
    static const uint32_t points[3] = {20, 20, 40};
    return isBossRush() ? kBossRushMaxWeaponPoints : points[std::min<uint32_t>(difficulty, 2)];
}

// Flags are packed 32 to a word: flag 70 is bit 6 of word 2. A flag past the last word reads as
// not set.
bool flagSet(const uint32_t (&flags)[kFlagWords], uint32_t flag) {
    return flag < kFlagWords * 32 && (flags[flag / 32] & (1u << (flag % 32))) != 0;
}

uint32_t startLevel(uint32_t character) {
    if (character >= 8) return 0;
    return character == 4 ? 2 : 1;
}

void resetPlayer(PlayerState& player) { player = PlayerState{}; }

// Lowest byte first whatever the machine's own order, so a record reads the same everywhere; get32
// is the exact reverse.
void put32(std::span<uint8_t> out, std::size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t get32(std::span<const uint8_t> in, std::size_t at) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(in[at + i]) << (8 * i);
    return value;
}

// One byte per character. The record's own levels (44 to 63) and those of a snapshot (20 to 39)
// both have 20 bytes, so kCharacterCount must not grow beyond 20.
void putLevels(std::span<uint8_t> out, std::size_t at, const PlayerState& player) {
    for (uint32_t c = 0; c < kCharacterCount; ++c) out[at + c] = static_cast<uint8_t>(player.level[c]);
}

void getLevels(std::span<const uint8_t> in, std::size_t at, PlayerState& player) {
    for (uint32_t c = 0; c < kCharacterCount; ++c) player.level[c] = in[at + c];
}

// Two words per stage start at byte 64 and the snapshots at 320, which leaves 256 bytes, room for
// 32 stages. A snapshot holds flags at 0, lives at 16 and levels at 20. Moving any of these makes
// existing records unreadable.
constexpr std::size_t kStagePairsAt = 64;
constexpr std::size_t kSnapshotsAt = 320;
constexpr std::size_t kSnapshotSize = 40;

} // namespace

// A newly built slot holds stage 15, which lies outside the 1 to 13 that readSaveRecord accepts;
// after a plain reset the stage is 1.
cGameData::cGameData(uint32_t slotIndex) : params_(std::make_unique<LocalParams>()), slotIndex_(slotIndex) {
    reset(1);
    params_->stage = 15;
}

cGameData::~cGameData() = default;

// Leaves saveTime and stageCharacters alone; a caller that needs them fresh sets them afterwards.
// newGame passes 1 as the changed value, a load passes 0.
void cGameData::reset(uint8_t changedValue) {
    LocalParams& p = *params_;
    p.changed = changedValue;
    p.episode = 5;
    p.optionWord = 3;
    p.difficulty = 3;
    p.bossDifficulty = 2;
    p.score = 0;
    p.playTime = 0;
    p.stage = 1;
    p.stageMapSeed = 0;
    std::fill(std::begin(p.flags), std::end(p.flags), 0u);
    resetPlayer(p.player);
    p.bossRushCounter = 0;
    for (uint32_t s = 0; s < kStageCount; ++s) {
        p.stageStatus[s] = 0;
        p.stageWord[s] = 0;
        p.stageStart[s] = StageSnapshot{};
    }
}

void cGameData::newGame(uint32_t episode, uint32_t difficulty, uint32_t optionWord, uint32_t bossDifficulty,
                        uint32_t character) {
    // Has to come first: it clears the flags, and the joins below only add to them.
    reset(1);
    LocalParams& p = *params_;
    p.episode = episode;
    p.optionWord = optionWord;
    p.difficulty = difficulty;
    p.bossDifficulty = bossDifficulty;
    const bool bossRush = isBossRush();
    p.player.lives = getStartLives(difficulty);
    p.player.weaponPoints = getStartWeaponPoints(difficulty);
    p.player.maxWeaponPoints = baseMaxWeaponPoints(difficulty);
    for (uint32_t c = 0; c < kCharacterCount; ++c) {
        // The flags are still free of life bonuses here, so the sheet's initial value is the
        // maximum as it stands.
        p.player.maxLife[c] = p.player.life[c] = cWorkLinks::playerSheets().characterInitialMaxLife(c);
        p.player.level[c] = bossRush ? 0 : startLevel(c);
    }
    // The boss rush takes precedence over the episode: it starts at stage 13, episode 3 at 12 and
    // the others at 1.
    p.stage = bossRush ? 13 : episode == 3 ? 12 : 1;
    p.stageStatus[p.stage] |= 1;
    p.player.character[0] = 0;
    if (bossRush) {
        // Characters 0 to 6 join, flags 64 to 70; character 7 does not.
        for (uint32_t c = 0; c <= 6; ++c) setFlag(kJoinedFlag + c);
    } else {
        switch (episode) {
        case 0:
            setFlag(kJoinedFlag);
            break;
        case 1:
            for (uint32_t c : {0u, 5u, 6u}) setFlag(kJoinedFlag + c);
            setFlag(96);
            break;
        case 2:
            for (uint32_t c : {0u, 1u, 2u, 3u}) setFlag(kJoinedFlag + c);
            setFlag(97);
            break;
        case 3:
            setFlag(kJoinedFlag);
            setFlag(97);
            break;
        case 4:
            // Only episode 4 uses the character argument; the other episodes start player 0 with
            // character 0.
            p.player.character[0] = character;
            if (character < 8) setFlag(kJoinedFlag + character);
            break;
        default:
            break;
        }
    }
    p.player.character[1] = kNoCharacter;
    // The map follows from the seed alone, so the seed must be drawn first and is all that a
    // record has to keep.
    p.stageMapSeed = QorRand::game().next();
    if (episode == 3) buildStageCharacterMap(p.stageCharacters, p.stageMapSeed);
}

// Brings a slot back to a startable state without losing its progress flags, apart from the three
// cleared below. It does not call markChanged.
void cGameData::resetForVisit() {
    LocalParams& p = *params_;
    const bool bossRush = isBossRush();
    p.score = 0;
    if (!bossRush && (p.stage == 10 || p.stage == 11)) {
        p.stage = p.episode == 3 ? 12 : 1;
        if (p.episode == 0) {
            // Characters 4, 5 and 6 join during episode 0 at stages 2, 3 and 4, so going back to
            // stage 1 takes them out again.
            for (uint32_t flag : {68u, 69u, 70u}) p.flags[flag / 32] &= ~(1u << (flag % 32));
        }
    }
    const uint32_t lives = getStartLives(p.difficulty);
    // A count above 100 is replaced by the starting lives and not cut to 100; a count between the
    // two limits is kept.
    if (p.player.lives < lives || p.player.lives > kMaxLives) p.player.lives = lives;
    if (!bossRush) {
        p.player.character[0] = 0;
        p.player.character[1] = kNoCharacter;
        p.player.weaponPoints = getStartWeaponPoints(p.difficulty);
        p.player.maxWeaponPoints = computeMaxWeaponPoints(p.episode, p.difficulty, p.flags);
    }
    for (uint32_t c = 0; c < kCharacterCount; ++c) {
        p.player.maxLife[c] = p.player.life[c] = computeMaxLife(c, p.flags, p.episode);
    }
    p.bossRushCounter = 0;
}

// Refills life and weapon points before a stage is played. In the boss rush life is left as it is,
// so damage carries over.
void cGameData::prepareForPlay() {
    LocalParams& p = *params_;
    const bool bossRush = isBossRush();
    const uint32_t lives = getStartLives(p.difficulty);
    if (p.difficulty != 2 && p.player.lives < lives) p.player.lives = std::min(lives, kMaxLives);
    if (!bossRush) {
        for (uint32_t c = 0; c < kCharacterCount; ++c) {
            p.player.maxLife[c] = p.player.life[c] = computeMaxLife(c, p.flags, p.episode);
        }
    }
    p.player.maxWeaponPoints = computeMaxWeaponPoints(p.episode, p.difficulty, p.flags);
    p.player.weaponPoints = getStartWeaponPoints(p.difficulty);
    // Only the first boss-rush stage clears the levels and fills the points completely. This must
    // follow the lines above, which set the maximum and would otherwise overwrite the points.
    if (bossRush && p.stage == 13) {
        std::fill(std::begin(p.player.level), std::end(p.player.level), 0u);
        p.player.weaponPoints = p.player.maxWeaponPoints;
    }
    markChanged();
}

// The receiver keeps its own slotIndex_, bossDifficulty and bossRushCounter. The stage map is
// rebuilt from the copied seed, which gives the same map as the source's seed does.
void cGameData::copyFrom(const cGameData& other) {
    markChanged();
    LocalParams& p = *params_;
    const LocalParams& o = *other.params_;
    p.episode = o.episode;
    p.optionWord = o.optionWord;
    p.difficulty = o.difficulty;
    p.score = o.score;
    p.saveTime = o.saveTime;
    p.playTime = o.playTime;
    p.stage = o.stage;
    p.stageMapSeed = o.stageMapSeed;
    std::copy(std::begin(o.flags), std::end(o.flags), p.flags);
    p.player = o.player;
    if (p.episode == 3) buildStageCharacterMap(p.stageCharacters, p.stageMapSeed);
    for (uint32_t s = 0; s < kStageCount; ++s) {
        p.stageStatus[s] = o.stageStatus[s];
        p.stageWord[s] = o.stageWord[s];
        p.stageStart[s] = o.stageStart[s];
    }
}

// Derives the joined flags from the progress, so it can be repeated without harm. The boss rush
// keeps the party that newGame gave it.
void cGameData::updateParty() {
    if (isBossRush()) return;
    LocalParams& p = *params_;
    auto join = [this](uint32_t c, bool joined) { joined ? setFlag(kJoinedFlag + c) : clearFlag(kJoinedFlag + c); };
    switch (p.episode) {
    case 0:
        join(0, true);
        for (uint32_t c : {1u, 2u, 3u}) join(c, false);
        // At stage 3, for example, characters 4 and 5 are in and 6 is out.
        join(4, p.stage >= 2);
        join(5, p.stage >= 3);
        join(6, p.stage >= 4);
        break;
    case 1:
        for (uint32_t c = 0; c <= 6; ++c) join(c, c == 0 || c == 5 || c == 6);
        break;
    case 2:
        for (uint32_t c = 0; c <= 6; ++c) join(c, c <= 3);
        break;
    case 3:
        join(0, true);
        // The route's last stage is left out: its companion joins and leaves by the story.
        for (uint32_t stage = 1; stage <= 6; ++stage) {
            auto found = p.stageCharacters.find(stage);
            // Character 0 is skipped because it has just been joined for good; clearing it for an
            // unfinished stage would empty the lead.
            if (found == p.stageCharacters.end() || found->second == 0 || found->second >= 8) continue;
            // Bit 2 of the stage's status decides: status 3 joins the companion, status 1 removes
            // it.
            join(found->second, (p.stageStatus[stage] & 2) != 0);
        }
        break;
    default:
        break;
    }
    markChanged();
}

// Returns to stage 12 and drops the companions whose stage lacks status bit 2. If stage 3 holds
// character 5 and its status is 1, flag 69 is cleared; with status 3 it stays. Unlike updateParty
// this covers stage 7 too, and it only ever removes.
void cGameData::leaveFinalRoute() {
    LocalParams& p = *params_;
    p.stage = 12;
    for (uint32_t stage = 1; stage <= 7; ++stage) {
        if ((p.stageStatus[stage] & 2) != 0) continue;
        auto found = p.stageCharacters.find(stage);
        if (found == p.stageCharacters.end()) continue;
        const uint32_t c = found->second;
        if (c != 0 && c != 7 && c < 8) clearFlag(kJoinedFlag + c);
    }
}

// Starts again from the given stage with life, points and levels refilled and the score at 0. Item
// flags stay, and life is filled to the stored maximum, which is not recomputed here.
void cGameData::rewindToStage(uint32_t stage) {
    LocalParams& p = *params_;
    p.stage = stage;
    // Episode 4 keeps the character chosen in newGame. Elsewhere the second player, if there is
    // one, gets character 7.
    if (p.episode != 4) {
        p.player.character[0] = 0;
        p.player.character[1] = cWorkLinks::gameManager().playerCount() >= 2 ? 7 : kNoCharacter;
    }
    const uint32_t lives = getStartLives(p.difficulty);
    if (p.player.lives < lives) p.player.lives = lives;
    p.player.weaponPoints = getStartWeaponPoints(p.difficulty);
    for (uint32_t c = 0; c < kCharacterCount; ++c) {
        p.player.life[c] = p.player.maxLife[c];
        p.player.level[c] = startLevel(c);
    }
    p.score = 0;
    if (p.episode == 0) {
        auto join = [this](uint32_t c, bool joined) { joined ? setFlag(kJoinedFlag + c) : clearFlag(kJoinedFlag + c); };
        // The same thresholds as in updateParty, taken from the target stage: a return to stage 2
        // keeps character 4 and removes 5 and 6.
        join(4, stage >= 2);
        join(5, stage >= 3);
        join(6, stage >= 4);
    }
    markChanged();
}

void cGameData::addScore(uint32_t points) {
    LocalParams& p = *params_;
    if (p.difficulty != 2) {
        // The product is cut to a whole number, so fractions of a point are dropped.
        points = static_cast<uint32_t>(static_cast<float>(points) * getLivesScoreFactor(p.player.lives));
    }
    // Summed in 64 bits so that the cap is applied before anything can wrap: 9999900 plus 250
    // gives 10000150, stored as 9999999. Further points then change nothing and do not mark the
    // slot.
    const uint64_t sum = std::min<uint64_t>(static_cast<uint64_t>(p.score) + points, kMaxScore);
    if (sum == p.score) return;
    p.score = static_cast<uint32_t>(sum);
    markChanged();
}

void cGameData::getSaveTime(SaveTime& out) const {
    if (&out != &params_->saveTime) out = params_->saveTime;
}

void cGameData::setSaveTime(int64_t time) {
    const cGameDataTable& table = gameDataTable();
    // Time 0 stands for the present when the table has a clock; without one, 0 itself is
    // converted.
    if (time == 0 && table.presentTime) time = table.presentTime();
    getLocalDateTime(time, params_->saveTime);
    markChanged();
}

uint32_t cGameData::getLives() const {
    // Outside the boss rush difficulty 2 reports a fixed 100, whatever count is stored.
    if (params_->difficulty == 2 && !isBossRush()) return kMaxLives;
    return params_->player.lives;
}

void cGameData::setLives(uint32_t lives) {
    if (params_->difficulty == 2) return;
    params_->player.lives = std::min(lives, kMaxLives);
    markChanged();
}

void cGameData::setWeaponPoints(uint32_t points) {
    // Cut to the stored maximum, so a rise of the maximum has to be stored before the points that
    // use it.
    params_->player.weaponPoints = std::min(points, params_->player.maxWeaponPoints);
    markChanged();
}

float cGameData::getCharacterLife(uint32_t character) const {
    return character < kCharacterCount ? params_->player.life[character] : 0.0f;
}

float cGameData::getCharacterMaxLife(uint32_t character) const {
    return character < kCharacterCount ? params_->player.maxLife[character] : 0.0f;
}

void cGameData::setCharacterLife(float value, uint32_t character) {
    if (character >= kCharacterCount) return;
    params_->player.life[character] = std::min(value, params_->player.maxLife[character]);
    markChanged();
}

uint32_t cGameData::getCharacterLevel(uint32_t character) const {
    return character < kCharacterCount ? params_->player.level[character] : 0;
}

void cGameData::setCharacterLevel(uint32_t character, uint32_t value) {
    if (character >= kCharacterCount) return;
    params_->player.level[character] = value;
    markChanged();
}

float cGameData::getAttackBonus() const {
    // Flag 94 switches the bonus on; without it the sheet is not read.
    if (!isFlagSet(94)) return 0.0f;
    // The sheet keeps its amounts as integers.
    return static_cast<float>(getParamValueInt(itemHashes().sheet, itemHashes().attack));
}

// Refreshes the maxima only. Current life and points are neither raised nor cut here, which is
// what recomputeMaxima does.
void cGameData::setPlayerCharacter(uint32_t player, uint32_t character) {
    if (player >= 2) return;
    LocalParams& p = *params_;
    p.player.character[player] = character;
    if (character < kCharacterCount) p.player.maxLife[character] = computeMaxLife(character, p.flags, p.episode);
    p.player.maxWeaponPoints = computeMaxWeaponPoints(p.episode, p.difficulty, p.flags);
    markChanged();
}

// Walks the switch order in the direction of step to the next character that has joined, has life
// left and is not the other player's. Coming back to the current one means there is no one to
// switch to.
uint32_t cGameData::getNextCharacter(uint32_t player, int32_t step) const {
    if (player >= 2) return kNoCharacter;
    const PlayerState& state = params_->player;
    const uint32_t current = state.character[player];
    const uint32_t other = state.character[player ^ 1];
    uint32_t position = 0;
    for (uint32_t i = 0; i < 8; ++i) {
        // A current character outside the order leaves position at 0, so the search then starts
        // from character 0's place.
        if (kSwitchOrder[i] == current) position = i;
    }
    // One round at most: a current character outside the order would otherwise never be met.
    for (uint32_t round = 0; round < 8; ++round) {
        // The remainder of a negative number is negative in C++, hence the added 8: from position
        // 0 with step -1 it gives 7, character 6.
        position = static_cast<uint32_t>(((static_cast<int32_t>(position) + step) % 8 + 8) % 8);
        const uint32_t c = kSwitchOrder[position];
        if (c == current) return kNoCharacter;
        if (isFlagSet(kJoinedFlag + c) && state.life[c] > 0.0f && other != c) return c;
    }
    return kNoCharacter;
}

// First in switch order, not by number: with only 1 and 4 joined the answer is 4. Character 7 is
// never given.
uint32_t cGameData::getFirstJoinedCharacter() const {
    for (uint32_t c : kSwitchOrder) {
        if (c != 7 && isFlagSet(kJoinedFlag + c)) return c;
    }
    return kNoCharacter;
}

// Call after item flags change. A higher maximum also raises the current value by the same amount:
// 12 of 20 points become 16 of 24. A lower maximum cuts the current value.
void cGameData::recomputeMaxima() {
    LocalParams& p = *params_;
    const uint32_t maxPoints = computeMaxWeaponPoints(p.episode, p.difficulty, p.flags);
    // Compares with the old maximum, so it must run before the new one is stored.
    if (maxPoints > p.player.maxWeaponPoints) p.player.weaponPoints += maxPoints - p.player.maxWeaponPoints;
    p.player.maxWeaponPoints = maxPoints;
    p.player.weaponPoints = std::min(p.player.weaponPoints, maxPoints);
    for (uint32_t c = 0; c < kCharacterCount; ++c) {
        const float maxLife = computeMaxLife(c, p.flags, p.episode);
        // A character with no life left gains nothing, so a new item does not revive it.
        if (maxLife > p.player.maxLife[c] && p.player.life[c] > 0.0f) p.player.life[c] += maxLife - p.player.maxLife[c];
        p.player.maxLife[c] = maxLife;
        p.player.life[c] = std::min(p.player.life[c], maxLife);
    }
}

void cGameData::setFlag(uint32_t flag) {
    if (flag >= kFlagWords * 32) return;
    params_->flags[flag / 32] |= 1u << (flag % 32);
    markChanged();
}

void cGameData::clearFlag(uint32_t flag) {
    if (flag >= kFlagWords * 32) return;
    params_->flags[flag / 32] &= ~(1u << (flag % 32));
    markChanged();
}

bool cGameData::isFlagSet(uint32_t flag) const { return flagSet(params_->flags, flag); }

void cGameData::getStageCharacterMap(StageCharacterMap& out) const {
    if (&out != &params_->stageCharacters) out = params_->stageCharacters;
}

uint32_t cGameData::getFlagWord(uint32_t index) const { return index < kFlagWords ? params_->flags[index] : 0; }

// Replaces 32 flags at once and, unlike setFlag, does not mark the slot as changed.
void cGameData::setFlagWord(uint32_t index, uint32_t word) {
    if (index < kFlagWords) params_->flags[index] = word;
}

uint32_t cGameData::getPlayerCharacter(uint32_t player) const {
    return player < 2 ? params_->player.character[player] : kNoCharacter;
}

// Too small a buffer is refused before a byte is written. Score, life and weapon points are not
// stored; readSaveRecord sets them anew.
bool cGameData::writeSaveRecord(std::span<uint8_t> out) const {
    if (out.size() < kRecordSize) return false;
    const LocalParams& p = *params_;
    // Clears the gaps between fields, such as bytes 41 to 43, so that equal states give equal
    // records.
    std::fill(out.begin(), out.begin() + kRecordSize, uint8_t{0});
    // The mark that readSaveRecord demands; a buffer of zeros is refused by it.
    put32(out, 0, 1);
    out[4] = static_cast<uint8_t>(p.episode);
    out[5] = static_cast<uint8_t>(p.optionWord);
    out[6] = static_cast<uint8_t>(p.difficulty);
    out[7] = static_cast<uint8_t>(p.stage);
    const uint64_t time = static_cast<uint64_t>(p.saveTime.time);
    put32(out, 8, static_cast<uint32_t>(time));
    put32(out, 12, static_cast<uint32_t>(time >> 32));
    put32(out, 16, p.playTime);
    put32(out, 20, p.stageMapSeed);
    for (uint32_t w = 0; w < kFlagWords; ++w) put32(out, 24 + 4 * w, p.flags[w]);
    out[40] = static_cast<uint8_t>(p.player.lives);
    putLevels(out, 44, p.player);
    for (uint32_t s = 0; s < kStageCount; ++s) {
        put32(out, kStagePairsAt + 8 * s, p.stageStatus[s]);
        put32(out, kStagePairsAt + 8 * s + 4, p.stageWord[s]);
        const std::size_t at = kSnapshotsAt + kSnapshotSize * s;
        const StageSnapshot& snapshot = p.stageStart[s];
        for (uint32_t w = 0; w < kFlagWords; ++w) put32(out, at + 4 * w, snapshot.flags[w]);
        out[at + 16] = static_cast<uint8_t>(snapshot.player.lives);
        putLevels(out, at + 20, snapshot.player);
    }
    return true;
}

bool cGameData::readSaveRecord(std::span<const uint8_t> in) {
    // Runs before the checks, so a refused record leaves a reset slot and not the former game.
    reset(0);
    // The size test must stay first, as get32 does not check its range.
    if (in.size() < kRecordSize || get32(in, 0) != 1) return false;
    LocalParams& p = *params_;
    const int64_t time = static_cast<int64_t>(get32(in, 8) | (static_cast<uint64_t>(get32(in, 12)) << 32));
    const cGameDataTable& table = gameDataTable();
    getLocalDateTime(time == 0 && table.presentTime ? table.presentTime() : time, p.saveTime);
    p.episode = in[4];
    p.optionWord = in[5];
    p.difficulty = in[6];
    p.bossDifficulty = p.episode != 0 ? 1 : 0;
    p.score = 0;
    p.playTime = get32(in, 16);
    p.stage = in[7];
    p.stageMapSeed = get32(in, 20);
    for (uint32_t w = 0; w < kFlagWords; ++w) p.flags[w] = get32(in, 24 + 4 * w);
    p.player.lives = in[40];
    p.player.character[0] = 0;
    p.player.character[1] = kNoCharacter;
    p.player.weaponPoints = getStartWeaponPoints(p.difficulty);
    // Needs the episode, difficulty and flags read above, since the bonuses are computed from
    // them.
    p.player.maxWeaponPoints = computeMaxWeaponPoints(p.episode, p.difficulty, p.flags);
    for (uint32_t c = 0; c < kCharacterCount; ++c) {
        p.player.life[c] = p.player.maxLife[c] = computeMaxLife(c, p.flags, p.episode);
    }
    getLevels(in, 44, p.player);
    for (uint32_t s = 0; s < kStageCount; ++s) {
        p.stageStatus[s] = get32(in, kStagePairsAt + 8 * s);
        p.stageWord[s] = get32(in, kStagePairsAt + 8 * s + 4);
        const std::size_t at = kSnapshotsAt + kSnapshotSize * s;
        StageSnapshot& snapshot = p.stageStart[s];
        for (uint32_t w = 0; w < kFlagWords; ++w) snapshot.flags[w] = get32(in, at + 4 * w);
        snapshot.player.lives = in[at + 16];
        snapshot.player.character[0] = 0;
        snapshot.player.character[1] = kNoCharacter;
        // The snapshots take their starting points from the difficulty of the whole record; they
        // store none of their own.
        snapshot.player.weaponPoints = getStartWeaponPoints(p.difficulty);
        getLevels(in, at + 20, snapshot.player);
    }
    if (p.episode == 3) buildStageCharacterMap(p.stageCharacters, p.stageMapSeed);
    // Replaces a stage outside 1 to 13 by the episode's starting stage: 15 becomes 12 in episode 3
    // and 1 elsewhere.
    if (p.stage < 1 || p.stage > 13) p.stage = p.episode == 3 ? 12 : 1;
    return true;
}

cGameDataTable::cGameDataTable() {
    for (uint32_t i = 0; i < kEntryCount; ++i) entries[i].setSlotIndex(i);
}

cGameDataTable& gameDataTable() {
    static cGameDataTable table;
    return table;
}

// Null without system data or when currentSlot lies past the table, so callers have to check.
cGameData* getCurrentGameData() {
    const SystemData::cSystemData* system = SystemData::cSystemData::instance();
    if (system == nullptr || system->params().currentSlot >= kEntryCount) return nullptr;
    return &gameDataTable().entries[system->params().currentSlot];
}

void resetAllForVisit() {
    for (cGameData& entry : gameDataTable().entries) entry.resetForVisit();
}

float computeMaxLife(uint32_t character, const uint32_t (&flags)[kFlagWords], uint32_t episode) {
    // Answered before the sheet is asked, so an empty player place has a maximum of 0.
    if (character == kNoCharacter) return 0.0f;
    const ItemHashes& hashes = itemHashes();
    float life = cWorkLinks::playerSheets().characterInitialMaxLife(character);
    // Each of the four flags 80 to 83 adds the same amount: with 80 and 82 set it is added twice.
    for (uint32_t flag = 80; flag <= 83; ++flag) {
        if (!flagSet(flags, flag)) continue;
        life += static_cast<float>(getParamValueInt(hashes.sheet, episode == 3 ? hashes.maxLifeFinal : hashes.maxLife));
    }
    return life;
}

// Base points by difficulty, one amount for each set flag from 84 to 93, and 10 more with two
// players. Difficulty 2 without items gives 40 alone and 50 for two; the boss rush gives 30 and
// 40.
uint32_t computeMaxWeaponPoints(uint32_t episode, uint32_t difficulty, const uint32_t (&flags)[kFlagWords]) {
    const ItemHashes& hashes = itemHashes();
    uint32_t points = baseMaxWeaponPoints(difficulty);
    for (uint32_t flag = 84; flag <= 93; ++flag) {
        if (flagSet(flags, flag)) {
            points += getParamValueInt(hashes.sheet, episode == 3 ? hashes.maxWeaponFinal : hashes.maxWeapon);
        }
    }
    if (cWorkLinks::gameManager().playerCount() >= 2) points += 10;
    return points;
}

// Deals characters 0 to 6 to stages 1 to 7, each once. Records keep only the seed, so the
// constants, the starting order and the number of draws must stay, or saved games would get
// another route.
void buildStageCharacterMap(StageCharacterMap& map, uint32_t seed) {
    map.clear();
    QorRand random(seed, 0x7c7fcaf3u, 0x6a2dfcfau, 0x28d480fbu);
    std::vector<uint32_t> left = {0, 1, 2, 3, 4, 5, 6};
    for (uint32_t stage = 1; stage <= 7; ++stage) {
        std::size_t index = 0;
        // A draw of 9 with seven left gives index 2, so stage 1 gets character 2 and the rest
        // close up. The last stage takes what remains without a draw.
        if (left.size() > 1) index = random.next() % left.size();
        map[stage] = left[index];
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

} // namespace GameData
