#pragma once
// The stage's title card: a frame chosen by the character of player 0 with the stage's name
// picture attached to it; and whether a stage of the alchemist's route has been cleared, which
// decides the alchemist's face in conversations.
#include "engine/render/QorObjSeq.h"
#include "game/framework/work/cHudWork.h"

#include <cstdint>
#include <string>

namespace HudStageStartDemo {

class cBody : public cHudWork {
public:
    using SPtr = QorTSharedPointer<cBody>;
    static constexpr uint32_t kFramePart = 0;

    cBody();
    ~cBody() override;

    // Plays the frame and attaches the name; nothing when player 0 has no character, so a caller
    // that waits for player's end does not wait.
    void start();
    // The name picture of the current slot's stage ("StageName03_Ep02_En"); empty for a slot
    // whose episode or stage has no name picture.
    static std::string stageNameLabel();

    QorObjSeq* frameSeq = nullptr;
    QorObjSeq::QorPlayer::SPtr player;
};

} // namespace HudStageStartDemo

// A stage mapped to the alchemist in the current slot's route carries its clear mark; false
// without a slot.
bool isTemrickStageCleared();
