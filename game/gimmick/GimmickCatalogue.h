#pragma once
// The gimmick kinds, in the order of their rows of the object-type table: each kind's row of that
// table (type id, scene layer, sprite files, factory and activation range) and the parameter
// sheet it reads, one row a kind. A row whose class is not built yet keeps a null factory, so
// that its placements make nothing.
#include <cstdint>
#include <vector>

#include "engine/render/QorSSetEng.h"
#include "game/framework/sheets/GimmickParamSheets.h"
#include "game/framework/links/cGimmickLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/gimmick/bossroom/bs05/cGmkBs05StandLinks.h"
#include "game/gimmick/bossroom/bs09/cGmkBs09RoomLinks.h"
#include "game/gimmick/bossroom/bs10/cGmkBs10RoomLinks.h"

constexpr uint32_t kGimmickTypeCategory = 0x60000;
constexpr uint32_t kGimmickRowCount = 44;

// A kind's parameter sheet: its title in the gimmick sheet table and the registration that
// fills it.
struct GimmickSheet {
    const char* title;
    GimmickSheetRegistration registration;
};
// What a kind that reads no sheet of its own holds.
inline constexpr GimmickSheet kNoSheet{nullptr, nullptr};

struct GimmickKindRow {
    ObjectTypeRecord object;
    GimmickSheet sheet;
};

// The kGimmickRowCount kinds. Kinds that share a class (a casual variant, a second form) hold the
// sheet that class reads, so one sheet may stand in more than one row.
const std::vector<GimmickKindRow>& gimmickKindRows();
// Their object rows, in the same order.
const std::vector<ObjectTypeRecord>& gimmickObjectTypeRows();
// The same rows appended to the set engine's table as it is gathered at start-up.
void appendGimmickObjectTypes(std::vector<ObjectTypeRecord>& rows);
// The row of a type id, or null.
const ObjectTypeRecord* findGimmickRow(uint32_t typeId);

// Installs every kind's sheet registration into the gimmick sheet table, and the boss rooms' links.
void installGimmicks();

// The gimmicks behind the framework's links while this lives: the map questions, the main game's
// backdrop and stairs controller, and the gimmicks the stage and boss events make; with them the
// boss rooms' gimmicks behind the bosses' own links.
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
    GmkBs05::cGmkBs05StandLinks bs05Stand_;
    GmkBs09::cGmkBs09RoomLinks bs09Room_;
    GmkBs10::cGmkBs10RoomLinks bs10Room_;
};
