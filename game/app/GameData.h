#pragma once
// The progress of one play, in a fixed table of 33 entries (0-31 the save slots, 32 the boss
// rush), and its 1600-byte game record. The system data names the current entry; nearly every
// change marks the entry changed so that the save flow knows it differs from its file.
#include "engine/storage/QorLocalDateTime.h"
#include "game/framework/links/cGameDataLinks.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>

namespace GameData {

constexpr uint32_t kEntryCount = 33;
constexpr uint32_t kStageCount = 14;
constexpr uint32_t kCharacterCount = 16;
constexpr uint32_t kFlagWords = 4;
constexpr uint32_t kNoCharacter = 0xff;
constexpr std::size_t kRecordSize = 1600;

using SaveTime = LocalDateTime;
using StageCharacterMap = std::map<uint32_t, uint32_t>;

struct PlayerState {
    uint32_t lives = 0;
    uint32_t character[2] = {};
    float life[kCharacterCount] = {};
    float maxLife[kCharacterCount] = {};
    uint32_t weaponPoints = 0;
    uint32_t maxWeaponPoints = 0;
    // The level word of each character, which is the number of its equipped sub-weapon (0
    // none): the one word the save record keeps of a character.
    uint32_t level[kCharacterCount] = {};
};

struct StageSnapshot {
    uint32_t flags[kFlagWords] = {};
    PlayerState player;
};

class cGameData : public cGameSlotLink {
public:
    class LocalParams {
    public:
        uint8_t changed = 0;
        uint32_t episode = 5;        // 0-4; 5 no game; 3 the final episode
        uint32_t optionWord = 3;
        uint32_t difficulty = 3;     // 0-2; 3 unset
        uint32_t bossDifficulty = 2;
        uint32_t score = 0;
        SaveTime saveTime;
        uint32_t playTime = 0;       // frames
        uint32_t stage = 15;         // 15 after construction: none
        uint32_t stageMapSeed = 0;
        StageCharacterMap stageCharacters;  // final episode: stage 1-7 -> character 0-6
        uint32_t flags[kFlagWords] = {};
        uint32_t stageStatus[kStageCount] = {};  // bit 0 visited, bit 1 cleared
        uint32_t stageWord[kStageCount] = {};
        PlayerState player;
        StageSnapshot stageStart[kStageCount];
        uint8_t bossRushCounter = 0;
    };

    explicit cGameData(uint32_t slotIndex = 0);
    ~cGameData() override;
    cGameData(const cGameData&) = delete;
    cGameData& operator=(const cGameData&) = delete;

    void reset(uint8_t changedValue);
    void newGame(uint32_t episode, uint32_t difficulty, uint32_t optionWord, uint32_t bossDifficulty,
                 uint32_t character);
    // When the title starts: back to a fresh visit of the saved progress. Marks nothing.
    void resetForVisit();
    // At each start of play.
    void prepareForPlay();
    // Everything but the boss difficulty and the boss-rush counter.
    void copyFrom(const cGameData& other);
    // The party as the story stands at the current stage.
    void updateParty();
    // Back to the final episode's hub: the companions of uncleared route stages leave.
    void leaveFinalRoute();
    void rewindToStage(uint32_t stage);
    void addScore(uint32_t points) override;

    void getSaveTime(SaveTime& out) const;
    // 0 means now.
    void setSaveTime(int64_t time);
    uint32_t getLives() const;
    void setLives(uint32_t lives);
    void setWeaponPoints(uint32_t points);
    float getCharacterLife(uint32_t character) const;
    float getCharacterMaxLife(uint32_t character) const;
    void setCharacterLife(float value, uint32_t character);
    uint32_t getCharacterLevel(uint32_t character) const;
    void setCharacterLevel(uint32_t character, uint32_t value);
    float getAttackBonus() const;
    void setPlayerCharacter(uint32_t player, uint32_t character);
    // The next character of the switch order that the player can take, going by step (+1 or -1);
    // kNoCharacter when none.
    uint32_t getNextCharacter(uint32_t player, int32_t step) const;
    uint32_t getFirstJoinedCharacter() const;
    void recomputeMaxima();
    void setFlag(uint32_t flag);
    void clearFlag(uint32_t flag);
    bool isFlagSet(uint32_t flag) const;
    void getStageCharacterMap(StageCharacterMap& out) const;

    // out needs kRecordSize bytes; false (nothing written) for a shorter one.
    bool writeSaveRecord(std::span<uint8_t> out) const;
    // False for a shorter buffer or a record of another version; the entry is then reset.
    bool readSaveRecord(std::span<const uint8_t> in);

    LocalParams& params() { return *params_; }
    const LocalParams& params() const { return *params_; }

    uint32_t getSlotIndex() const override { return slotIndex_; }
    uint32_t getEpisode() const override { return params_->episode; }
    uint32_t getDifficulty() const override { return params_->difficulty; }
    uint32_t getStage() const override { return params_->stage; }
    uint32_t getModeWord() const override { return params_->optionWord; }
    uint32_t getBossDifficulty() const override { return params_->bossDifficulty; }
    uint32_t getFlagWordCount() const override { return kFlagWords; }
    uint32_t getFlagWord(uint32_t index) const override;
    void setFlagWord(uint32_t index, uint32_t word) override;
    void markChanged() override { params_->changed = 1; }
    uint32_t getSubWeapon(uint32_t character) const override {
        return character < kCharacterCount ? params_->player.level[character] : 0;
    }
    uint32_t getPlayerCharacter(uint32_t player) const override;

private:
    void setSlotIndex(uint32_t index) { slotIndex_ = index; }
    friend class cGameDataTable;

    std::unique_ptr<LocalParams> params_;
    uint32_t slotIndex_ = 0;
};

// The 33 entries of the run, and the clock that "now" of a save time reads.
class cGameDataTable {
public:
    cGameDataTable();
    std::array<cGameData, kEntryCount> entries;
    // Seconds since 1970; the machine's local clock when empty.
    std::function<int64_t()> presentTime;
};

cGameDataTable& gameDataTable();
// The entry the system data names as current; null for an index of 33 or more.
cGameData* getCurrentGameData();
void resetAllForVisit();
float computeMaxLife(uint32_t character, const uint32_t (&flags)[kFlagWords], uint32_t episode);
uint32_t computeMaxWeaponPoints(uint32_t episode, uint32_t difficulty, const uint32_t (&flags)[kFlagWords]);
void buildStageCharacterMap(StageCharacterMap& map, uint32_t seed);

} // namespace GameData
