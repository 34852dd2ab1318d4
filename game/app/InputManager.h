#pragma once
// The game's view of the controls: for each of the two players the assignment of ten actions and
// four directions to keys and pad buttons, turned once per frame into held bits, hold times, a
// digital and an analogue stick. Players, menus and scenes read it; the system data writes the
// player's own assignment into it.
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorSingleton.h"
#include "game/framework/helpers/InputPlayerRecord.h"
#include "game/framework/links/cInputLinks.h"
#include "game/framework/links/cWorkLinks.h"

#include <cstdint>

class cConfig;

namespace Input {

// The works read the players' records through the framework's links while it lives.
class cManager : public QorTSingleton<cManager>, public cInputLinks {
public:
    static constexpr int kPlayerCount = 2;
    static constexpr uint32_t kKeyboard = 0;
    static constexpr uint32_t kFirstPad = 16;
    // No button: the none of a pad binding, and the code of a button the calibration leaves
    // unassigned.
    static constexpr uint32_t kButtonUnassigned = 127;

    cManager();
    ~cManager() override;

    // Clears every assignment of both players and writes the built-in one; what was read (bits,
    // axis values, timers) stays.
    void setDefaults();
    // One frame: the device states of the keyboard engine into both players' records.
    void update();

    // The current state of one binding for a player (whose pad calibration a pad button goes
    // through).
    bool isPressed(uint32_t deviceId, uint32_t code, int player) const;
    // 1 above 0.5, -1 below -0.5, else 0.
    float getAxisDirection(int axis, int player) const;
    // The axis became non-zero this frame.
    bool isAxisTriggered(int axis, int player) const;
    // True in the first frame of a push, after 30 frames and every 6 frames after that.
    bool isAxisRepeated(int axis, int player) const;
    // The action was pressed this frame.
    bool isActionTriggered(int action, int player) const;

    const cPlayerRecord& player(int index) const { return players[index]; }
    const cPlayerRecord* playerInput(uint32_t player) const override {
        return player < kPlayerCount ? &players[player] : nullptr;
    }

    float unusedHalf = 0.5f;
    cPlayerRecord players[kPlayerCount];
    // The pad calibration that pad buttons are translated through (player 1 the first pad's,
    // player 2 the second's); without it no pad button counts as pressed.
    QorTWeakPointer<cConfig> config;

private:
    // The pad input code that the player's calibration gives a button index, or 127.
    uint32_t calibratedCode(uint32_t button, int player) const;
    void updatePlayer(cPlayerRecord& record, int player, float step);

    cLinkInstall<cInputLinks> install_{*this};
};

} // namespace Input
