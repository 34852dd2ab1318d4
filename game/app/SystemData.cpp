/*
 * Keeps the settings in one LocalParams block and moves them between it, the bytes of the system
 * record, the input manager, the application and the fonts. Writing and reading share the offset
 * constants, so both sides follow when an offset changes. Loading and resetting fill the
 * assignment before pushing it, and clear the changed mark after setLanguage, which may set it on
 * the way. instance() gives null until create() has run and again after destroy().
 */
#include "game/app/SystemData.h"

#include "engine/app/QorSPlatformUtility.h"
#include "game/app/InputManager.h"
#include "game/app/cApplicationLinks.h"
#include "game/framework/links/cFontLinks.h"

#include <algorithm>
#include <cstring>

namespace SystemData {

namespace {

// In the order of moveKeys, which is up, down, left, right; applyKeyConfig relies on it.
constexpr uint8_t kDefaultMoveKeys[4] = {23, 19, 1, 4};  // W, S, A, D
// Indexed by action, like the two tables below: action 6 gets keys 75 and 76 and pad button 1.
constexpr uint8_t kDefaultKeyA[kActionCount] = {16, 69, 70, 72, 5, 17, 75, 79, 27, 36};
constexpr uint8_t kDefaultKeyB[kActionCount] = {0, 0, 0, 0, 0, 0, 76, 80, 0, 0};
// Code 0 is a real button here (actions 1 and 8), which is why an empty pad entry holds
// kPadUnassigned and not 0.
constexpr uint8_t kDefaultPadA[kActionCount] = {9, 0, 2, 3, 11, 10, 1, 8, 0, 1};

// Where each field lies in the system record. The four assignment areas are 64 bytes each, the
// first player's ten codes at their start and the second player's 16 bytes further on.
constexpr std::size_t kVersionAt = 0, kMoveKeysAt = 4;
// The second player's first pad button for action 3 lies at 136 + 16 + 3 = 155. The last area ends
// at 200 + 64 = 264, where the current slot begins.
constexpr std::size_t kKeyAAt = 8, kKeyBAt = 72, kPadAAt = 136, kPadBAt = 200, kPlayerStride = 16;
constexpr std::size_t kCurrentSlotAt = 264, kLanguageAt = 268, kFractionAt = 269, kOptionCAt = 270,
                      kOptionDAt = 271;
constexpr std::size_t kBossRushAt = 272;  // difficulty, boss difficulty, then options 1 to 3
// The 16 costume bytes fill 280 to 295, and the flag word's four bytes end the record at 300.
constexpr std::size_t kCostumeAt = 280, kFlagsAt = 296;

// Put together byte by byte, lowest first, so neither the host's byte order nor the alignment
// matters: 02 00 10 00 reads as 0x00100002, the value of kResetFlags.
uint32_t readWord(std::span<const uint8_t> in, std::size_t at) {
    return uint32_t(in[at]) | uint32_t(in[at + 1]) << 8 | uint32_t(in[at + 2]) << 16 | uint32_t(in[at + 3]) << 24;
}

void writeWord(std::span<uint8_t> out, std::size_t at, uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) out[at + i] = uint8_t(value >> (8 * i));
}

// Copies ten bytes of each 16-byte stride; the six after them are not touched.
void writeArea(std::span<uint8_t> out, std::size_t at, const uint8_t (&codes)[kPlayerCount][kActionCount]) {
    for (int player = 0; player < kPlayerCount; ++player) {
        std::memcpy(&out[at + player * kPlayerStride], codes[player], kActionCount);
    }
}

void readArea(std::span<const uint8_t> in, std::size_t at, uint8_t (&codes)[kPlayerCount][kActionCount]) {
    for (int player = 0; player < kPlayerCount; ++player) {
        std::memcpy(codes[player], &in[at + player * kPlayerStride], kActionCount);
    }
}

// Japanese on a Japanese platform; every other platform language starts the game in English.
uint32_t platformDefaultLanguage() {
    return QorSPlatformUtility::getLanguage() == QorSPlatformUtility::kJapanese ? 0 : 1;
}

// Takes a record byte into an option only when it is one of the option's values.
void takeBelow(uint32_t& option, uint8_t byte, uint32_t limit) {
    // An option never chosen holds its limit (3 for the difficulty, 2 for the others). It is saved
    // as that number, fails this test on loading and so leaves the present value alone.
    if (byte < limit) option = byte;
}

std::unique_ptr<cSystemData>& theInstance() {
    static std::unique_ptr<cSystemData> instance;
    return instance;
}

} // namespace

// Sets the language directly and not through setLanguage, so nothing is marked changed or pushed
// to the application and the fonts.
cOption::cOption() {
    setDefaultAssignment();
    language = platformDefaultLanguage();
}

// The second player starts with the first one's pad buttons but with code 0 for every key. The
// language and the other options are not touched.
void cOption::setDefaultAssignment() {
    std::copy(std::begin(kDefaultMoveKeys), std::end(kDefaultMoveKeys), moveKeys);
    for (int player = 0; player < kPlayerCount; ++player) {
        for (int action = 0; action < kActionCount; ++action) {
            keyA[player][action] = player == 0 ? kDefaultKeyA[action] : 0;
            keyB[player][action] = player == 0 ? kDefaultKeyB[action] : 0;
            padA[player][action] = kDefaultPadA[action];
            padB[player][action] = kPadUnassigned;
        }
    }
}

cSystemData::cSystemData() : params_(std::make_unique<LocalParams>()) {}

cSystemData::~cSystemData() = default;

cSystemData* cSystemData::instance() { return theInstance().get(); }

void cSystemData::create() {
    if (!theInstance()) theInstance() = std::make_unique<cSystemData>();
}

void cSystemData::destroy() { theInstance().reset(); }

// The input manager's own defaults go in first, so that the codes from the option have the last
// word.
void cSystemData::pushAssignment() {
    if (Input::cManager* input = Input::cManager::instance()) input->setDefaults();
    applyKeyConfig(0);
    applyKeyConfig(1);
    cWorkLinks::fonts().setFontButtonVariables(0);
}

void cSystemData::reset() {
    LocalParams& params = *params_;
    params.option.setDefaultAssignment();
    pushAssignment();
    setLanguage(platformDefaultLanguage());
    params.option.fractionOption = 1.0f;
    std::fill(std::begin(params.costume), std::end(params.costume), 0u);
    params.flags = kResetFlags;
    // Must come after setLanguage, which marks the data changed when the language differs.
    params.changed = 0;
}

void cSystemData::applyKeyConfig(int player) {
    Input::cManager* input = Input::cManager::instance();
    if (input == nullptr || player < 0 || player >= kPlayerCount) return;
    const cOption& option = params_->option;
    Input::cPlayerRecord& record = input->players[player];
    // Entries 0 and 1 of an action are its keyboard codes, 2 and 3 its pad buttons.
    for (int action = 0; action < kActionCount; ++action) {
        record.actions[action][0].code = option.keyA[player][action];
        record.actions[action][1].code = option.keyB[player][action];
        record.actions[action][2].code = option.padA[player][action];
        record.actions[action][3].code = option.padB[player][action];
    }
    if (player == 0) {
        Input::cDirectionSet& keys = record.directionSets[0];
        keys.up = option.moveKeys[0];
        keys.down = option.moveKeys[1];
        keys.left = option.moveKeys[2];
        keys.right = option.moveKeys[3];
    }
}

// The index is not checked here and must be below kLanguageCount; readSystemRecord tests its byte
// before calling.
void cSystemData::setLanguage(uint32_t languageIndex) {
    cOption& option = params_->option;
    if (languageIndex == option.language) return;
    params_->changed = 1;
    option.language = languageIndex;
    applicationLinks().applyLanguage(int32_t(languageIndex));
    cWorkLinks::fonts().setFontLanguage(languageIndex);
}

bool cSystemData::writeSystemRecord(std::span<uint8_t> out) const {
    if (out.size() < kRecordSize) return false;
    const LocalParams& params = *params_;
    const cOption& option = params.option;
    // The record's own version word: readSystemRecord refuses anything but 0.
    writeWord(out, kVersionAt, 0);
    std::memcpy(&out[kMoveKeysAt], option.moveKeys, sizeof option.moveKeys);
    writeArea(out, kKeyAAt, option.keyA);
    writeArea(out, kKeyBAt, option.keyB);
    writeArea(out, kPadAAt, option.padA);
    writeArea(out, kPadBAt, option.padB);
    out[kCurrentSlotAt] = uint8_t(params.currentSlot);
    out[kLanguageAt] = uint8_t(option.language);
    // Truncated, as the byte always was; a value outside 0 to 1 saves as the nearer end.
    out[kFractionAt] = uint8_t(std::clamp(option.fractionOption, 0.0f, 1.0f) * 255.0f);
    out[kOptionCAt] = uint8_t(option.optionC);
    out[kOptionDAt] = uint8_t(option.optionD);
    const uint32_t bossRush[5] = {params.bossRushDifficulty, params.bossRushBossDifficulty, params.bossRushOption,
                                  params.bossRushOption2, params.bossRushOption3};
    for (std::size_t i = 0; i < 5; ++i) out[kBossRushAt + i] = uint8_t(bossRush[i]);
    for (int i = 0; i < kCostumeCount; ++i) out[kCostumeAt + i] = uint8_t(params.costume[i]);
    writeWord(out, kFlagsAt, params.flags);
    return true;
}

bool cSystemData::readSystemRecord(std::span<const uint8_t> in) {
    // The size is tested first, so the version word is read only from a long enough buffer; both
    // tests come before any field changes.
    if (in.size() < kRecordSize || readWord(in, kVersionAt) != 0) return false;
    LocalParams& params = *params_;
    cOption& option = params.option;
    std::memcpy(option.moveKeys, &in[kMoveKeysAt], sizeof option.moveKeys);
    readArea(in, kKeyAAt, option.keyA);
    readArea(in, kKeyBAt, option.keyB);
    readArea(in, kPadAAt, option.padA);
    readArea(in, kPadBAt, option.padB);
    // Has to follow the four areas and the direction keys, since it copies them from the option
    // into the input manager.
    pushAssignment();
    params.currentSlot = in[kCurrentSlotAt];
    // The language indexes the language code table and every text look-up: a byte past the
    // twelve languages would make every text vanish, so it keeps the present language.
    if (in[kLanguageAt] < kLanguageCount) setLanguage(in[kLanguageAt]);
    // The byte keeps steps of 1/255: 0.5 is saved as 127 and comes back as about 0.498.
    const float fraction = float(in[kFractionAt]) / 255.0f;
    if (fraction != option.fractionOption) params.changed = 1;
    option.fractionOption = fraction;
    takeBelow(params.bossRushDifficulty, in[kBossRushAt], 3);
    takeBelow(params.bossRushBossDifficulty, in[kBossRushAt + 1], 2);
    takeBelow(params.bossRushOption, in[kBossRushAt + 2], 2);
    takeBelow(params.bossRushOption2, in[kBossRushAt + 3], 2);
    takeBelow(params.bossRushOption3, in[kBossRushAt + 4], 2);
    params.flags = readWord(in, kFlagsAt);
    // Drops the mark that setLanguage may have set above, so that a load by itself does not ask
    // for a save.
    params.changed = 0;
    for (int i = 0; i < kCostumeCount; ++i) params.costume[i] = in[kCostumeAt + i];
    return true;
}

} // namespace SystemData
