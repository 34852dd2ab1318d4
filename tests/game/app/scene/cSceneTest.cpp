#include "game/app/cScene.h"
