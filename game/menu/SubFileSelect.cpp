#include "game/menu/SubFileSelect.h"

#include "engine/core/QorMatrix.h"
#include "game/app/GameData.h"
#include "game/framework/InputFocus.h"

#include <string>

namespace SubFileSelect {

namespace {

constexpr uint32_t kPlayer = 0;
constexpr uint32_t kDecide = 8;
constexpr uint32_t kCancel = 9;
constexpr uint32_t kVerticalAxis = 1;
constexpr uint32_t kTextPass = 3;
constexpr float kRowSpacing = 24.0f;
constexpr float kFirstRowY = 24.0f;
// The state word of a slot without a game.
constexpr uint32_t kEmptyEpisode = 5;

} // namespace

cSubFileSelect::cSubFileSelect() {
    for (uint32_t k = 0; k < kSlotCount; ++k) {
        const uint32_t part = kFirstSlotPart + k;
        if (createTextSprite("BMPFont2.bfb", kTextPass, part) == nullptr) continue;
        if (QorMatrix* place = getTextParams(part)) {
            place->setTranslation({0.0f, kFirstRowY - kRowSpacing * static_cast<float>(k), 0.0f});
        }
        setTextVisible(false, part);
    }
}

cSubFileSelect::~cSubFileSelect() = default;

void cSubFileSelect::startActionOpen() { startAction<&cSubFileSelect::coActionOpen>(this); }

void cSubFileSelect::startActionSelect() { startAction<&cSubFileSelect::coActionSelect>(this); }

void cSubFileSelect::startActionClose() { startAction<&cSubFileSelect::coActionClose>(this); }

void cSubFileSelect::updateSlotTexts(bool visible) {
    const GameData::cGameDataTable& table = GameData::gameDataTable();
    for (uint32_t k = 0; k < kSlotCount; ++k) {
        const GameData::cGameData& game = table.entries[k];
        std::string text = (k == cursor ? "> FILE " : "FILE ") + std::to_string(k + 1) + "  ";
        text += game.params().episode == kEmptyEpisode ? "NEW GAME" : "EPISODE " + std::to_string(game.params().episode);
        setTextAligned(1, 0, text.c_str(), kFirstSlotPart + k);
        setTextVisible(visible, kFirstSlotPart + k);
    }
}

void cSubFileSelect::confirm(uint32_t slot) {
    const GameData::cGameData& game = GameData::gameDataTable().entries[slot];
    const bool empty = game.params().episode == kEmptyEpisode;
    words[kResult] = kConfirmed;
    words[kSlot] = static_cast<int32_t>(slot);
    words[kEpisode] = 0;
    words[kOptionWord] = 0;
    words[kDifficulty] = empty ? 1 : static_cast<int32_t>(game.params().difficulty);
    words[kPlayerCount] = playerCount;
    words[kBossDifficulty] = 0;
    words[kCharacter] = 0;
}

QorCo cSubFileSelect::coActionOpen(QorCoArgs&) {
    updateSlotTexts(true);
    endAction();
    co_return;
}

QorCo cSubFileSelect::coActionSelect(QorCoArgs&) {
    addWorkToList(this, kPlayer);
    words[kResult] = kUndecided;
    updateSlotTexts(true);
    for (;;) {
        co_await qorNextFrame();
        if (isButtonTriggeredForWork(this, kDecide, kPlayer)) {
            confirm(cursor);
            break;
        }
        if (isButtonTriggeredForWork(this, kCancel, kPlayer)) {
            words[kResult] = kLeft;
            break;
        }
        if (!isButtonRepeatForWork(this, kVerticalAxis, kPlayer)) continue;
        const float axis = getStickAxisForWork(this, kVerticalAxis, kPlayer);
        if (axis < 0.0f && cursor + 1 < kSlotCount) ++cursor;
        if (axis > 0.0f && cursor > 0) --cursor;
        updateSlotTexts(true);
    }
    removeWorkFromList(this, kPlayer);
    endAction();
    co_return;
}

QorCo cSubFileSelect::coActionClose(QorCoArgs&) {
    updateSlotTexts(false);
    endAction();
    co_return;
}

} // namespace SubFileSelect
