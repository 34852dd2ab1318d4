#pragma once
// Joining one of the scene context's numbered task roots, for the works that may be made where
// there is no such root (a test without a scene, a scene without that layer).
#include <cstdint>

class QorWorkBase;

// The work joins the scene context's task root of that number; false, adding nothing, without
// the root.
bool joinSceneLayer(QorWorkBase* work, int32_t layer);
