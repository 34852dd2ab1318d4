#pragma once
// The file select: a short list of save slots, each shown as empty or with its episode, read
// with player 1's up, down, Decide and Cancel. Deciding a slot confirms it (an empty slot as a
// new game of episode 0, difficulty 1, one player, character 0; a saved one with its own
// difficulty); Cancel leaves without a slot.
#include "game/menu/cMenuScreen.h"

#include <cstdint>

namespace SubFileSelect {

class cSubFileSelect : public cMenuScreen {
public:
    static constexpr uint32_t kSlotCount = 3;
    static constexpr uint32_t kFirstSlotPart = 10;
    // Result words, in order.
    enum Word : uint32_t {
        kResult = 0, kSlot, kEpisode, kOptionWord, kDifficulty, kPlayerCount, kBossDifficulty, kCharacter, kWordCount
    };
    static constexpr int32_t kConfirmed = 0;
    static constexpr int32_t kLeft = 1;
    // While the selection runs.
    static constexpr int32_t kUndecided = 2;

    cSubFileSelect();
    ~cSubFileSelect() override;

    void startActionOpen();
    void startActionSelect();
    void startActionClose();

    int32_t words[kWordCount] = {kUndecided, 0, 0, 0, 1, 1, 0, 0};
    uint32_t cursor = 0;
    // The players a confirmed slot is played with.
    int32_t playerCount = 1;

private:
    QorCo coActionOpen(QorCoArgs& args);
    QorCo coActionSelect(QorCoArgs& args);
    QorCo coActionClose(QorCoArgs& args);
    void updateSlotTexts(bool visible);
    void confirm(uint32_t slot);
};

} // namespace SubFileSelect
