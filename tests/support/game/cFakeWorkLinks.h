#pragma once
// A play in plain fields, answering the framework's links while it lives: a test sets the
// fields it needs, and the links give "nothing there" again once the fake is gone.
#include <cstdint>

#include "game/framework/cWorkLinks.h"

class cFakeWorkLinks {
public:
    struct Slot : cGameSlotLink {
        uint32_t index = 0;
        uint32_t episode = 0;
        uint32_t difficulty = 0;
        uint32_t stage = 1;
        uint32_t modeWord = 0;
        uint32_t flags[4] = {0, 0, 0, 0};
        bool changed = false;
        uint32_t subWeapons[16] = {};
        uint32_t characters[2] = {0, cWorkLinks::kNoCharacter};

        uint32_t getSlotIndex() const override { return index; }
        uint32_t getEpisode() const override { return episode; }
        uint32_t getDifficulty() const override { return difficulty; }
        uint32_t getStage() const override { return stage; }
        uint32_t getModeWord() const override { return modeWord; }
        uint32_t getFlagWordCount() const override { return 4; }
        uint32_t getFlagWord(uint32_t word) const override { return flags[word]; }
        void setFlagWord(uint32_t word, uint32_t value) override { flags[word] = value; }
        void markChanged() override { changed = true; }
        uint32_t getSubWeapon(uint32_t character) const override { return character < 16 ? subWeapons[character] : 0; }
        uint32_t getPlayerCharacter(uint32_t player) const override {
            return player < 2 ? characters[player] : cWorkLinks::kNoCharacter;
        }
        void setFlag(uint32_t flag) { flags[flag / 32] |= 1u << (flag % 32); }
    };

    struct SystemData : cSystemDataLink {
        uint32_t flagWord = 0;
        bool changed = false;

        uint32_t getFlagWord() const override { return flagWord; }
        void setFlagWord(uint32_t word) override { flagWord = word; }
        void markChanged() override { changed = true; }
    };

    struct Player {
        bool registered = false;
        bool alive = true;
        bool inHyoutan = false;
    };

    // What is there: a slot and the system data from the start, no game manager, no players.
    bool hasSlot = true;
    Slot slot;
    bool hasSystemData = true;
    SystemData systemData;
    bool hasGameManager = false;
    uint32_t players = 1;
    Player player[2];
    bool hasShootingManager = false;
    cShootingPlayerLink shooting[2];

    cFakeWorkLinks();
    ~cFakeWorkLinks();
    cFakeWorkLinks(const cFakeWorkLinks&) = delete;
    cFakeWorkLinks& operator=(const cFakeWorkLinks&) = delete;

private:
    cWorkLinks::Answers previous_;
};
