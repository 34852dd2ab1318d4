#include "engine/render/QorRenderClasses.h"

// None yet. A class of this library that defines a descriptor or a script record gets its row
// here, in a table of the same shape as engine/core/QorCoreClasses.cpp:
//     const QorClassRow kRows[] = { QOR_CLASS_ROW(QorSomething), ... };
//     QorClassTable qorRenderClasses() { return kRows; }
QorClassTable qorRenderClasses() { return {}; }
