#pragma once
// The parameter sheet of every enemy variant, registered in catalogue order once by the game's
// start-up.
void registerEnemyParamSheets();
