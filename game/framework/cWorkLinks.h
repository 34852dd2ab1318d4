#pragma once
// The framework's one way up to the subsystems built on it (game data, system data, game
// manager, players, shooting mode). Each owner fills in its own answers when it is created; an
// answer nobody has filled in yet is what a play with nothing there gives: no slot, no system
// data, one player, no player registered, no shooting manager.
#include <cstdint>
#include <functional>

// The game-data slot that the system data names as current, as its owner shows it.
class cGameSlotLink {
public:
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
    // The current character of player 0 or 1; 0xff for none.
    virtual uint32_t getPlayerCharacter(uint32_t player) const = 0;
};

// The installation's system data: its one flag word and its changed byte.
class cSystemDataLink {
public:
    virtual ~cSystemDataLink() = default;
    virtual uint32_t getFlagWord() const = 0;
    virtual void setFlagWord(uint32_t word) = 0;
    virtual void markChanged() = 0;
};

// One player record of the shooting manager.
struct cShootingPlayerLink {
    bool playerAlive = false;  // its weak reference still reaches a living player object
    uint8_t flag = 0;
};

class cWorkLinks {
public:
    static constexpr uint32_t kNoCharacter = 0xff;

    // What the owners install. An empty entry gives the answer of the query below.
    struct Answers {
        std::function<cGameSlotLink*()> currentSlot;
        std::function<cSystemDataLink*()> systemData;
        std::function<uint32_t()> playerCount;
        std::function<bool(uint32_t player)> isPlayerAbsent;
        std::function<bool(uint32_t player)> isPlayerAlive;
        std::function<bool(uint32_t player)> isPlayerInHyoutan;
        // False without a shooting manager; otherwise fills both records.
        std::function<bool(cShootingPlayerLink (&records)[2])> shootingPlayers;
        std::function<void(uint32_t languageIndex)> setFontLanguage;
        std::function<void(uint32_t player)> setFontButtonVariables;
    };
    Answers answers;

    // Null while no slot is current.
    cGameSlotLink* currentSlot() const;
    // Null while no system data exists.
    cSystemDataLink* systemData() const;
    // Players of the current play; 1 without a game manager.
    uint32_t playerCount() const;
    // Player indices of 2 or more are absent, never alive, never waiting for rescue.
    bool isPlayerAbsent(uint32_t player) const;
    bool isPlayerAlive(uint32_t player) const;
    bool isPlayerInHyoutan(uint32_t player) const;
    // False, and both records empty, without a shooting manager.
    bool shootingPlayers(cShootingPlayerLink (&records)[2]) const;
    // The font engine's language code, and the button texts of one player's assignment; nothing
    // until the font helpers are installed.
    void setFontLanguage(uint32_t languageIndex) const;
    void setFontButtonVariables(uint32_t player) const;

    static cWorkLinks& instance();
};
