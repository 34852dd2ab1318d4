#pragma once
// The game-wide parameter sheets: world physics, the extra-life rules and the stage hazards of
// each map, with one getter per quantity. Getters read the registry on every call.
#include <cstdint>
#include <vector>

#include "engine/core/cParamEntry.h"

// Registers "Physics", "LifeUpTable" and "Map00" to "Map13", in that order.
void registerCommonParamSheets();

// Gravity types 0-5 (normal, high jump, player falling, and the three of low gravity); 0 for
// another type.
float getGravityValue(uint32_t gravityType);
// Friction types 0-2 (normal, on ice, crawling on ice); 0 for another type.
float getFrictionValue(uint32_t frictionType);
float getSinkSpeed();
float getSinkWalkDeceleration();

// Per-map hazards of maps 0-13 and kinds 0-3; 0 outside.
float getConveyorSpeed(uint32_t map, uint32_t kind);
float getSpikeDamage(uint32_t map, uint32_t kind);
uint32_t getSpikeFlags(uint32_t map, uint32_t kind);

// Score for an extra life of difficulty word 0-2; 0 above.
uint32_t getOneUpScore(uint32_t difficulty);
// Factor applied to score gains with n lives left (n capped at 5).
float getLivesScoreFactor(uint32_t lives);

// The shooting mode's lives entry: lives of the three difficulties, then the increase step.
void makeShootingLivesEntry(cParamEntry& entry, std::vector<uint8_t> bytes);
