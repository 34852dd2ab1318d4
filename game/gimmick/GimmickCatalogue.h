#pragma once
// The gimmick rows of the object-type table, in table order: type id, scene layer, sprite files,
// factory and activation range. A row whose class is not built yet keeps a null factory, so that
// its placements make nothing.
#include <cstdint>
#include <vector>

#include "engine/render/QorSSetEng.h"

constexpr uint32_t kGimmickTypeCategory = 0x60000;
constexpr uint32_t kGimmickRowCount = 44;

// The 40 rows.
const std::vector<ObjectTypeRecord>& gimmickObjectTypeRows();
// The same rows appended to the set engine's table as it is gathered at start-up.
void appendGimmickObjectTypes(std::vector<ObjectTypeRecord>& rows);
// The row of a type id, or null.
const ObjectTypeRecord* findGimmickRow(uint32_t typeId);

// The gimmicks' sheet registrations into the gimmick sheet table, and the main game's backdrop
// and stairs controller behind the framework's links.
void installGimmicks();
