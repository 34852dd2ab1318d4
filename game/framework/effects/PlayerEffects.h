#pragma once
// The effects that belong to the playable characters, made by type: 0 a fallen character's body
// (value: the character id 0-7), 1 a play effect (value: its kind 0-1). Any other type or value
// makes nothing. The caller puts the effect into a layer.
#include <cstdint>

#include "engine/core/QorVec3.h"
#include "game/framework/work/cEffWork.h"

constexpr int32_t kPlayerCharacterCount = 8;

// The sprite file of character 0-7; null for another id.
const char* getPlayerOsbName(int32_t character);

cEffWork::SPtr createPlayerEffect(int32_t type, const QorVec3& position, uint32_t dirFlags, int32_t value);
