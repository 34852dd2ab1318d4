#pragma once
#include <cstdint>

// The game-data slot that the system data names as current, as its owner shows it.
class cGameSlotLink {
public:
    // The character number of a player without one.
    static constexpr uint32_t kNoCharacter = 0xff;

    virtual ~cGameSlotLink() = default;

    // 0-31 save slots, 32 the boss rush.
    virtual uint32_t getSlotIndex() const = 0;
    virtual uint32_t getEpisode() const = 0;
    virtual uint32_t getDifficulty() const = 0;
    virtual uint32_t getStage() const = 0;
    // The new-game option stored beside the episode.
    virtual uint32_t getModeWord() const = 0;

    // Story flag n is bit (n mod 32) of flag word (n div 32).
    virtual uint32_t getFlagWordCount() const = 0;
    virtual uint32_t getFlagWord(uint32_t index) const = 0;
    virtual void setFlagWord(uint32_t index, uint32_t word) = 0;
    // Sets the slot's changed byte, so that the next save writes it.
    virtual void markChanged() = 0;

    // The selected sub-weapon number kept for a character.
    virtual uint32_t getSubWeapon(uint32_t character) const = 0;
    // The current character of player 0 or 1; kNoCharacter for none.
    virtual uint32_t getPlayerCharacter(uint32_t player) const = 0;
    // Adds points for a defeated enemy (the slot applies its own factors).
    virtual void addScore(uint32_t points) { (void)points; }
    // 1 when the bosses of this play use their hard items.
    virtual uint32_t getBossDifficulty() const { return 0; }
};

// The save data's current slot, as the framework reads it. The game data installs itself at
// start-up; until then no slot is current.

class cGameDataLinks {
public:
    // Null while no slot is current.
    virtual cGameSlotLink* currentSlot() = 0;

protected:
    // The holder only borrows an implementation: nothing is deleted through the interface.
    ~cGameDataLinks() = default;
};

class cNullGameDataLinks : public cGameDataLinks {
public:
    cGameSlotLink* currentSlot() override { return nullptr; }
};
