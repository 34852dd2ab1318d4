/*
 * Hands code under test one in-memory slot through the link interface, so a test sets fields
 * directly and reads back what the code wrote. Writes through the slot land in the same fields its
 * getters read, while changes and added scores are only recorded for the test to look at.
 */
#pragma once
// The save data's current slot in plain fields, answering the framework's links while it lives.
#include <cstdint>
#include <vector>

#include "game/framework/links/cGameDataLinks.h"
#include "game/framework/links/cWorkLinks.h"

class cFakeGameDataLinks : public cGameDataLinks {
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
        // Player 0 starts with character 0 and the second player with none.
        uint32_t characters[2] = {0, cGameSlotLink::kNoCharacter};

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
            return player < 2 ? characters[player] : cGameSlotLink::kNoCharacter;
        }
        // Flag 37 lands in word 1, bit 5; the four words hold flags 0 to 127. Leaves changed as it
        // was.
        void setFlag(uint32_t flag) { flags[flag / 32] |= 1u << (flag % 32); }
        // Every score added, in order.
        std::vector<uint32_t> scores;
        void addScore(uint32_t points) override { scores.push_back(points); }
        uint32_t bossDifficulty = 0;
        uint32_t getBossDifficulty() const override { return bossDifficulty; }
    };

    // A slot from the start.
    bool hasSlot = true;
    Slot slot;

    // Clearing hasSlot hides the slot but keeps its contents.
    cGameSlotLink* currentSlot() override { return hasSlot ? &slot : nullptr; }

private:
    // Declared last, so the slot is built before the install and outlives it.
    cLinkInstall<cGameDataLinks> install_{*this};
};
