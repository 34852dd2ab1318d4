#pragma once
// Everything the game brings to the engine, installed before start-up: the frame's game steps
// and the links by which the game's lower layers reach the upper ones.
void installGame();
