/*
 * Each getter hands its own name table to paramOf, which checks the number against that table
 * before using the name as the key into the sheet.
 */
#include "game/boss/bs03/Bs03Labels.h"

#include "game/framework/sheets/cParamSheet.h"

namespace {

float paramOf(bool hard, std::span<const cLabelWord> names, uint32_t number) {
    if (number >= names.size()) return 0.0f;
    return getParamValue(Bs03Label::kSheetTitles[hard ? 1 : 0], names[number]);
}

} // namespace

float getBs03Param(bool hard, uint32_t number) { return paramOf(hard, Bs03Label::kParamNames, number); }

float getEshBs03Param(bool hard, uint32_t number) { return paramOf(hard, Bs03Label::kShellParamNames, number); }
