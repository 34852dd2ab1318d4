#pragma once
// The gimmick rows of the object-type table, in table order: type id, scene layer, sprite files,
// factory and activation range. A row whose class is not built yet keeps a null factory, so that
// its placements make nothing.
#include <cstdint>
#include <vector>

#include "engine/render/QorSSetEng.h"
#include "game/framework/cGimmickLinks.h"
#include "game/framework/cWorkLinks.h"
#include "game/gimmick/GimmickCatalogue.h"

constexpr uint32_t kGimmickTypeCategory = 0x60000;
constexpr uint32_t kGimmickRowCount = 44;

// The 40 rows.
const std::vector<ObjectTypeRecord>& gimmickObjectTypeRows();
// The same rows appended to the set engine's table as it is gathered at start-up.
void appendGimmickObjectTypes(std::vector<ObjectTypeRecord>& rows);
// The row of a type id, or null.
const ObjectTypeRecord* findGimmickRow(uint32_t typeId);

// The gimmicks' sheet registrations into the gimmick sheet table, and the boss rooms' links.
void installGimmicks();

// The gimmicks behind the framework's links while this lives: the map questions, the main game's
// backdrop and stairs controller, and the gimmicks the stage and boss events make.
class cGimmickCatalogueLinks final : public cGimmickLinks {
public:
    bool isFreezableCellNear(const QorVec3& position) const override;
    bool isInOnewayStairsRect(const QorVec3& position) const override;
    QorTask* createStairsController(uint32_t typeWord) override;
    QorTask* createBackdrop(uint32_t typeWord) override;
    cWork* createFreezeCellManager(uint32_t variant, uint32_t label) override;
    cWork* createEventTalker(const QorVec3& spawn) override;
    void eventTalkerState(cWork& talker, bool& talkable, bool& taken) const override;
    cWork* createBossAlly(uint32_t boss, const QorVec3& position) override;
    void setBossAllyRequest(cWork& ally, int32_t request) override;

private:
    cLinkInstall<cGimmickLinks> install_{*this};
};
