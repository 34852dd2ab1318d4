#pragma once
// System data with every field away from its default, in bytes that a record can hold: for the
// record's own tests and for the save image around it.
#include "game/app/SystemData.h"

#include <cstdint>

// Every field away from its default; bytes that a record can hold.
inline void fillNonDefault(SystemData::cSystemData& data) {
    SystemData::cSystemData::LocalParams& p = data.params();
    SystemData::cOption& o = p.option;
    p.currentSlot = 17;
    for (int i = 0; i < 4; ++i) o.moveKeys[i] = uint8_t(60 + i);
    for (int player = 0; player < 2; ++player) {
        for (int action = 0; action < 10; ++action) {
            o.keyA[player][action] = uint8_t(1 + player * 10 + action);
            o.keyB[player][action] = uint8_t(21 + player * 10 + action);
            o.padA[player][action] = uint8_t(41 + player * 10 + action);
            o.padB[player][action] = uint8_t(61 + player * 10 + action);
        }
    }
    o.language = 10;
    o.fractionOption = 0.5f;
    o.optionC = 7;
    o.optionD = 9;
    p.bossRushDifficulty = 1;
    p.bossRushBossDifficulty = 1;
    p.bossRushOption = 0;
    p.bossRushOption2 = 1;
    p.bossRushOption3 = 0;
    for (int i = 0; i < 16; ++i) p.costume[i] = uint32_t(200 + i);
    p.flags = 0xA1B2C3D4u;
}
