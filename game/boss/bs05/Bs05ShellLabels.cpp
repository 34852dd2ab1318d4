/*
 * Maps an animation and a material to a hashed animation name for the boss-05 shells, and tells
 * how many frames an animation has left.
 */
#include "game/boss/bs05/Bs05ShellLabels.h"

#include <cstdio>

#include "engine/core/QorHashName.h"
#include "game/framework/work/cWork.h"

namespace Bs05 {

uint32_t getBs05ShellLabel(uint32_t animation, uint32_t material) {
    struct Table {
        uint32_t words[18];
        Table() {
            const char* materials[3] = {"magma", "ice", "stone"};
            const char* forms[6] = {"%sball", "%sball_end", "%s_wave", "%s_boiling", "%s_splash", "%s_splash_end"};
            for (int m = 0; m < 3; ++m)
                for (int a = 0; a < 6; ++a) {
                    char text[40];
                    std::snprintf(text, sizeof(text), forms[a], materials[m]);
                    words[m * 6 + a] = hashName(text);
                }
        }
    };
    // Built once, on the first call. The words run material by material, so boiling ice is 1 * 6 +
    // 3 = 9.
    static const Table table;
    // Both indices are unsigned, so a negative number passed in becomes huge and fails this test
    // too.
    if (animation >= 6 || material >= 3) return 0;
    return table.words[material * 6 + animation];
}

float restOfAnimation(const cWork& work) {
    const QorObjSeq::QorPlayer* player = work.getObjSeqPlayer(0);
    if (player == nullptr) return 0.0f;
    return player->length - player->time;
}

}  // namespace Bs05
