#pragma once
// Stage rewind: the episode's road as a strip of four map pieces over a grid of stage icons,
// the faces of the members met on the way and each stage's items, the name of the chosen stage,
// a title, a guide line and two arrows. The player who paused moves along the stages reached so
// far and confirms one with a question; the scene turns the map index into a stage number.
#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/framework/links/SubScreenControl.h"
#include "game/framework/work/cSubWork.h"
#include "game/hud/FadeComponent.h"
#include "game/hud/SeqFadeComponent.h"
#include "game/hud/menu/HudTitleGuide.h"
#include "game/hud/popup/HudPopupYesNo.h"
#include "game/menu/RoadMapTables.h"

#include <cstdint>
#include <string>

class cSubStageRewind : public cSubWork {
public:
    static constexpr uint32_t kGroupScreen = 1;
    static constexpr uint32_t kMapNone = 8;
    static constexpr uint32_t kRows = 9;
    static constexpr uint32_t kColumns = 9;
    static constexpr int32_t kLastSlot = 3;
    enum Part : uint32_t {
        kLayoutPart = 0, kFirstMapPart = 1, kMapOnePart = 91, kMapTwoPart = 92, kIconOnePart = 93, kIconTwoPart = 94,
        kLeftArrowPart = 95, kRightArrowPart = 96,
    };
    static constexpr uint32_t cellPart(uint32_t row, uint32_t column) { return 9 * (row + 1) + column; }

    explicit cSubStageRewind(const SubScreen::RouteArgs& args);
    ~cSubStageRewind() override;

    void open();
    // The scene's hide: the fades out and the title and guide closed.
    void close();
    bool isBusy();
    void startRun();
    void relayout();
    void setStageName(uint32_t map);
    // Map index of a stage number, kMapNone when the stage has none.
    static uint32_t mapOfStage(uint32_t stage);

    bool running = false;
    bool ready = false;
    bool chosen = false;
    cWork::SPtr stageNameWork;
    HudTitleGuide::cTitle::SPtr title;
    HudTitleGuide::cGuide::SPtr guide;
    FadeComponent::List fades;
    uint32_t episode = 5;
    uint32_t currentMap = kMapNone;
    uint32_t lastMap = 0;
    uint8_t items[21]{};
    uint32_t player = 0;
    int32_t windowSlot = 0;
    int32_t selected = 0;
    QorVec3 mapWindow{};
    QorVec3 mapOne{};
    QorVec3 mapTwo{};
    QorVec3 rowFirst[kRows]{};
    QorVec3 rowSecond[kRows]{};
    QorTWeakPointer<SeqFadeComponent::cSeqFade> iconFades[kColumns];
    QorTWeakPointer<SeqFadeComponent::cSeqFade> faceFades[kColumns];
    // Parents of the stage name, the title and the guide, hanging from their layout nodes.
    QorObjParams transforms[3];
    // The question last asked and the stage name last shown.
    const char* questionKey = nullptr;
    std::string stageNameShown;

private:
    QorCo coSetup(QorCoArgs& args);
    QorCo coRun(QorCoArgs& args);
    void setupMaps();
    void setupGrid();
    void setPartPosition(uint32_t key, const QorVec3& position);
    QorVec3 nodePosition(const char* name) const;
    SeqFadeComponent::cSeqFade* addFade(uint32_t key, const RoadMapTables::LabelTriple& labels);
    // A child of this screen, at its transform hanging from a layout node.
    void hangWidget(QorWorkBase* widget, QorObjParams& transform, const char* node);
    HudPopup::cYesNo::SPtr popup_;
};

// Made and placed by the stage-rewind scene, under its task root 22.
cSubStageRewind* createStageRewind(const SubScreen::RouteArgs& args);
