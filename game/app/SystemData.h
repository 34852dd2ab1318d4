#pragma once
// The settings that belong to the installation rather than to a play: both players' key and pad
// assignments, the language, the costumes, the boss-rush options, a flag word and the current
// game-data entry. Pushed into the input manager and the font engine whenever it is loaded or
// reset, and turned into the 300-byte system record of the system save image and back.
#include "game/framework/links/cSystemDataLinks.h"
#include "game/framework/links/cWorkLinks.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace SystemData {

constexpr int kPlayerCount = 2;
constexpr int kActionCount = 10;
constexpr int kCostumeCount = 16;
constexpr uint32_t kLanguageCount = 12;
constexpr uint8_t kPadUnassigned = 127;

class cOption {
public:
    // Sets the built-in assignment and the platform's language (Japanese or else English).
    cOption();

    // The first player's keyboard direction set: up, down, left, right.
    uint8_t moveKeys[4];
    // Per player and action 0-9: first and second keyboard code, first and second pad button.
    uint8_t keyA[kPlayerCount][kActionCount];
    uint8_t keyB[kPlayerCount][kActionCount];
    uint8_t padA[kPlayerCount][kActionCount];
    uint8_t padB[kPlayerCount][kActionCount];
    uint32_t language = 0;          // text language index 0-11
    float fractionOption = 1.0f;    // 0 to 1, stored as a byte of value x 255
    uint32_t optionC = 2;           // stored; never read back from a record
    uint32_t optionD = 0;

    // Keys, buttons and direction keys back to the built-in assignment.
    void setDefaultAssignment();
};

class cSystemData : public cSystemDataLink, public cSystemDataLinks {
public:
    static constexpr std::size_t kRecordSize = 300;
    // Flag bits set by every reset.
    static constexpr uint32_t kResetFlags = (1u << 1) | (1u << 20);

    class LocalParams {
    public:
        uint8_t changed = 0;        // differs from its file: the next save writes it
        uint32_t currentSlot = 0;   // 0-31 save slots, 32 the boss rush, 33 or more none
        cOption option;
        uint32_t costume[kCostumeCount] = {};  // 0-7 the costume of characters 0-7
        uint32_t bossRushDifficulty = 3;       // 0-2
        uint32_t bossRushBossDifficulty = 2;   // 0-1
        uint32_t bossRushOption = 2;           // 0-1
        uint32_t bossRushOption2 = 2;          // 0-1
        uint32_t bossRushOption3 = 2;          // 0-1
        uint32_t bossRushOption4 = 2;          // kept, never saved
        uint32_t flags = 0;
    };

    // Answers the framework's system-data link while it lives.
    cSystemData();
    ~cSystemData() override;
    cSystemData(const cSystemData&) = delete;
    cSystemData& operator=(const cSystemData&) = delete;

    // The one instance of the run: made at the game's start-up, gone at its end.
    static cSystemData* instance();

    // The framework's system data: this one.
    cSystemDataLink* current() override { return this; }
    static void create();
    static void destroy();

    // Defaults, pushed to the input manager and the font engine; ends unchanged. The current
    // slot and the boss-rush options keep their values.
    void reset();
    // Copies one player's keys and buttons into the input manager (and, for player 0, the
    // direction keys of its first set); device ids stay as they are.
    void applyKeyConfig(int player);
    // A new language marks the data changed and reaches the application object and the font
    // engine; the present one changes nothing.
    void setLanguage(uint32_t languageIndex);

    // The record needs kRecordSize bytes; the zero areas stay as the caller prepared them. False
    // (nothing written) for a shorter buffer.
    bool writeSystemRecord(std::span<uint8_t> out) const;
    // False, with nothing changed, for a record of another version or a shorter buffer. Values
    // out of their range keep the present ones.
    bool readSystemRecord(std::span<const uint8_t> in);

    LocalParams& params() { return *params_; }
    const LocalParams& params() const { return *params_; }

    uint32_t getFlagWord() const override { return params_->flags; }
    void setFlagWord(uint32_t word) override { params_->flags = word; }
    void markChanged() override { params_->changed = 1; }
    uint32_t getBossRushBossDifficulty() const override { return params_->bossRushBossDifficulty; }

private:
    // The assignment of both players into the input manager and the first player's buttons
    // into the font engine's texts.
    void pushAssignment();

    std::unique_ptr<LocalParams> params_;
    cLinkInstall<cSystemDataLinks> install_{*this};
};

} // namespace SystemData
