/*
 * Defines the constructor and destructor out of line, both defaulted.
 */
#include "game/menu/cMenuScreen.h"

cMenuScreen::cMenuScreen() = default;

cMenuScreen::~cMenuScreen() = default;
