#pragma once
// The one list of the gimmicks' parameter sheets, in the order they are registered. Each row's
// registration is installed by its gimmick; a row still without one registers nothing, and
// reads of its sheet find no entries.
#include <cstddef>
#include <cstdint>

using GimmickSheetRegistration = void (*)();

struct GimmickSheetRow {
    const char* title;
    GimmickSheetRegistration registration;
};

constexpr size_t kGimmickSheetCount = 19;

// The rows, in registration order.
const GimmickSheetRow* getGimmickSheetRows();
// Installs (or, with null, removes) the registration of the row of that title; false when no
// row has the title.
bool setGimmickSheetRegistration(const char* title, GimmickSheetRegistration registration);
// Calls every installed registration, in row order.
void registerGimmickParamSheets();
