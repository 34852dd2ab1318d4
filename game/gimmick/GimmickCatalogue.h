#pragma once
// The gimmick kinds, in the order of their rows of the object-type table: each kind's row of that
// table (type id, scene layer, sprite files, factory and activation range) and the parameter
// sheet it reads, one row a kind. A row whose class is not built yet keeps a null factory, so
// that its placements make nothing.
#include <cstdint>
#include <vector>

#include "engine/render/QorSSetEng.h"
#include "game/framework/GimmickParamSheets.h"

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

// Installs every kind's sheet registration into the gimmick sheet table, and the main game's
// backdrop and stairs controller behind the framework's links.
void installGimmicks();
