#pragma once
// Stage 4's event. In the first episode the players roam a closed stretch at the stage end until
// one of them takes the weapon the event drops, while the exorcist turns back whoever walks on;
// the sword user's tutorial follows. In the second episode the three key items forge the sword
// when a player carrying them enters the forge area.
#include <cstdint>
#include <vector>

#include "game/event/EventStageScript.h"
#include "game/framework/work/cWork.h"

namespace EventStage {

class cStage04 : public cScriptBase {
public:
    enum Mode : int32_t { kModeGetZanmatouEp2 = 4, kModeEndEp1 = 5, kModeEndEpFinal = 6 };
    static constexpr int32_t kForgeArea = 4;
    static constexpr uint32_t kWeaponFlag = 96;
    static constexpr uint32_t kSwordFlag = 97;
    static constexpr uint32_t kKeyItemFlags[3] = {98, 99, 100};
    static constexpr uint32_t kFinalCardFlag = 257;
    static constexpr int kSwordAchievement = 10;
    // Facing right past the stage-end point's x by this, a player is turned back.
    static constexpr float kStopLine = 168.0f;
    static constexpr float kWalkBackX = 152.0f;

    static QorVec3 stageEndPoint() { return QorVec3(14472.0f, 1800.0f, 0.0f); }
    static QorVec3 stageEndFloorPoint() { return QorVec3(14472.0f, 1712.0f, 0.0f); }
    static QorVec3 forgePoint() { return QorVec3(648.0f, 1080.0f, 0.0f); }
    static QorVec3 forgeFloorPoint() { return QorVec3(648.0f, 992.0f, 0.0f); }

    cStage04();
    ~cStage04() override;

    void onTriggerEnter(int32_t id) override;
    void collectOSBList(std::vector<QorKEMString>& names) override;
    void playStageBGM() override;
    QorCo coEventMain(QorCoArgscoEventMain& args) override;
    QorCo coEventEndEp1(QorCoArgs& args) override;
    QorCo coEventGetZanmatouEp2(QorCoArgs& args);

    // Whether the forge scene may start now.
    static bool canForgeSword();

    int32_t receiver = 0;
    int32_t otherPlayer = 1;
    int32_t stoppedPlayer = -1;
};

}  // namespace EventStage
