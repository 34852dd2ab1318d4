#pragma once
// The cursor service: no state of its own; the frame window holds and shows the cursor shape
// that the window toolkit asks for.
#include "engine/core/QorSingleton.h"

class QorSCursor : public QorTSingleton<QorSCursor> {};
