#pragma once
// The base of the road-map screens (the between-stages road map and the final episode's stage
// select): the map's sprite parts, the fade list that shows and hides them all, the ready and
// running bytes the scene waits on, and the node positions the screens lay things out from.
#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cSubWork.h"
#include "game/hud/FadeComponent.h"
#include "game/hud/SeqFadeComponent.h"

#include <cstdint>

class cSubRoadMapBase : public cSubWork {
public:
    static constexpr uint32_t kGroupScreen = 1;
    enum Part : uint32_t {
        kLayoutPart = 0, kBackgroundPart = 1, kDemoPart = 2, kCharacterPart = 3, kFirstRoadPart = 4,
        kFirstMapIconPart = 12, kBarPart = 21, kFirstMapPart = 22, kFirstSmallIconPart = 30, kMapOnePart = 39,
        kMapTwoPart = 40, kSmallOnePart = 41, kSmallTwoPart = 42,
    };
    static constexpr uint32_t kRoadCount = 8;
    static constexpr uint32_t kMapCount = 8;
    static constexpr uint32_t kSmallIconCount = 9;
    static constexpr uint32_t kAnchorCount = 14;

    cSubRoadMapBase();
    ~cSubRoadMapBase() override;

    virtual void fadeIn();
    virtual void fadeOut();
    virtual void startRun();
    bool isFading() { return FadeComponent::isAnyBusy(fades); }

    virtual void createBackground(bool shown);
    virtual void createLayout(bool shown);
    virtual void createRoads(bool shown);
    virtual void createMapIcons(bool shown);
    virtual void createBar(bool shown);
    virtual void createStageMaps(bool shown);
    virtual void createSmallIcons(bool shown);
    virtual void createDemo(bool shown);
    virtual void cacheNodePositions();

    bool ready = false;
    bool running = false;
    FadeComponent::List fades;
    QorTWeakPointer<SeqFadeComponent::cSeqFade> backgroundFade;
    QorTWeakPointer<SeqFadeComponent::cSeqFade> mapFades[kMapCount];
    QorTWeakPointer<SeqFadeComponent::cSeqFade> smallIconFades[kSmallIconCount];
    QorVec3 firstAnchor{};
    QorVec3 anchors[kAnchorCount]{};
    QorVec3 roadPositions[kRoadCount]{};
    // Index 0 unused: map icons are numbered 1-8.
    QorVec3 mapIconPositions[kMapCount + 1]{};
    // "Map01", "Map02", "MapIcon_Small01", "MapIcon_Small02".
    QorVec3 referencePositions[4]{};

protected:
    // Starts the most derived set-up; called by the derived constructors, once they are whole.
    void startSetup();
    virtual QorCo coSetup(QorCoArgs& args);
    virtual QorCo coRun(QorCoArgs& args);
    // A sequence fade on the part, hung under the screen and added to the fade list.
    SeqFadeComponent::cSeqFade* addFade(uint32_t partKey, uint32_t in, uint32_t out, uint32_t idle);
    // A part's own translation (the zero vector without the part), and setting it alone.
    QorVec3 partTranslation(uint32_t partKey);
    void setPartTranslation(uint32_t partKey, const QorVec3& position);
    // A node of the layout; the zero vector when it is missing.
    QorVec3 nodePosition(uint32_t nodeLabel) const;

private:
    QorCo coSetupFrame(QorCoArgs& args);
    QorCo coRunFrame(QorCoArgs& args);
};
