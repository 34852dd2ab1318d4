#pragma once
// The final episode's stage select: the whole route as a scrolling map with a base camp, the
// items of each stage, the faces of the members the route gives the stages not yet cleared and
// "Clear" on those cleared, the party standing at the base camp, and below a strip of map pieces
// and small icons around the selection. Player 1 moves along seven stages and the base camp and
// decides; there is no way out without a choice.
#include "engine/core/QorVec3.h"
#include "game/framework/links/SubScreenControl.h"
#include "game/framework/work/cWork.h"
#include "game/menu/cSubRoadMapBase.h"

#include <cstdint>

class cSubStageSelect : public cSubRoadMapBase {
public:
    static constexpr uint32_t kMapNone = 8;
    static constexpr int32_t kLastMap = 7;
    static constexpr int32_t kLastSlot = 4;
    static constexpr float kScrollRate = 0.0625f;
    enum Part : uint32_t {
        kFirstItemPart = 43, kFirstItemFramePart = 52, kSecondItemPart = 61, kSecondItemFramePart = 70,
        kFacePart = 79, kFaceFramePart = 88, kClearPart = 97, kFirstCampCharacterPart = 106, kBaseCampPart = 123,
        kBaseCampNodePart = 124,
    };

    explicit cSubStageSelect(const SubScreen::RouteArgs& args);
    ~cSubStageSelect() override;

    void createBackground(bool shown) override;
    void createMapIcons(bool shown) override;
    void cacheNodePositions() override;

    void setStageInfo(const SubScreen::RouteArgs& args);
    void showRoute(bool shown);
    void relayout();
    void updateScroll();
    QorVec3 getStagePosition(int32_t map) const;
    // Map index of a stage number, kMapNone when the stage has none.
    static uint32_t mapOfStage(uint32_t stage);

    bool chosen = false;
    uint32_t episode = 5;
    uint32_t startMap = kMapNone;
    uint32_t characterByMap[kMapCount]{};
    uint8_t clearedByMap[kMapCount]{};
    uint8_t items[21]{};
    int32_t selected = 0;
    int32_t windowSlot = 0;
    cWork::SPtr titleWork;
    QorVec3 scroll{};
    QorVec3 scrollTarget{};
    QorVec3 baseCampCursor{};
    QorVec3 firstItemPositions[kMapCount]{};
    QorVec3 secondItemPositions[kMapCount]{};
    QorVec3 facePositions[kMapCount]{};
    QorVec3 clearPositions[kMapCount]{};
    // Characters standing at the base camp, in their order there.
    uint32_t campCharacters[16]{};
    uint32_t campCount = 0;
    uint32_t playerCount = 1;

protected:
    QorCo coSetup(QorCoArgs& args) override;
    QorCo coRun(QorCoArgs& args) override;

private:
    void setupItems();
    void setupFaces();
    void setupClearMarks();
    void setupBaseCamp();
    void createTitle();
};

// Made and placed by the stage-select scene, under its task root 22.
cSubStageSelect* createStageSelect(const SubScreen::RouteArgs& args);
