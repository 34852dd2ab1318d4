/*
 * Registers the bosses' tuning sheets by walking a fixed table, and turns stage-map cells into
 * world positions. A boss either hands over a span of ready sheets, which the loop passes to
 * registerBossSheets, or has a builder that does its own registering.
 */
#include "game/boss/BossParamSheets.h"

#include <span>

#include "game/boss/bs01/Bs01ParamSheets.h"
#include "game/boss/bs02/Bs02ParamSheets.h"
#include "game/boss/bs03/Bs03ParamSheets.h"
#include "game/boss/bs04/Bs04ParamSheets.h"
#include "game/boss/bs06/Bs06ParamSheets.h"
#include "game/boss/bs07/Bs07ParamSheets.h"
#include "game/boss/bs08/Bs08ParamSheets.h"
#include "game/boss/bs09/Bs09ParamSheets.h"
#include "game/boss/bs10/Bs10ParamSheets.h"
#include "game/boss/bs11/Bs11ParamSheets.h"
#include "game/boss/bs12/Bs12ParamSheets.h"
#include "game/boss/cBossParamRow.h"

namespace {

// One step of the registration: a boss's inline sheets, or the builder of a boss that
// registers its own.
struct RegistrationStep {
    std::span<const cBossSheet> (*sheets)() = nullptr;
    void (*builder)() = nullptr;
};

// Rows run in registration order, and each fills one pointer and leaves the other null; a row with
// both set would go through both branches of the loop.
constexpr RegistrationStep kSteps[] = {
    {bs01ParamSheets, nullptr},
    {bs02ParamSheets, nullptr},
    {bs03ParamSheets, nullptr},
    {bs04ParamSheets, nullptr},
    {bs06ParamSheets, nullptr},
    {nullptr, registerBs07ParamSheets},
    {nullptr, registerBs08ParamSheets},
    {nullptr, registerBs09ParamSheets},
    {nullptr, registerBs10ParamSheets},
    {nullptr, registerBs11ParamSheets},
    {nullptr, registerBs12ParamSheets},
};

constexpr int32_t kCellsPerPage = 27;
constexpr int32_t kCellSize = 16;
constexpr int32_t kBottomRow = 165;

} // namespace

void registerBossParamSheets() {
    for (const RegistrationStep& step : kSteps) {
        if (step.sheets != nullptr) registerBossSheets(step.sheets());
        if (step.builder != nullptr) step.builder();
    }
}

// Page 1, column 2, row 160 gives x = (27 + 2) * 16 = 464 and y = (165 - 160) * 16 = 80; a row
// beyond 165 gives a negative y.
QorVec3 mapCellToPos(int32_t page, int32_t column, int32_t row) {
    const int32_t x = (page * kCellsPerPage + column) * kCellSize;
    const int32_t y = (kBottomRow - row) * kCellSize;
    return QorVec3(static_cast<float>(x), static_cast<float>(y), 0.0f);
}
