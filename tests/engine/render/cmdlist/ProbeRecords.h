#pragma once
// The record of the test-only command line in ProbeCommands.h.
#include "engine/render/QorGraCmdBuffer.h"
#include "engine/render/QorGraTypes.h"

#include <cstdint>

namespace QorGraCmd {

struct CmdProbe : CmdOf<CmdProbe, kProbe> {
    explicit CmdProbe(uint32_t probeValue) : value(probeValue) {}
    uint32_t value;
};

} // namespace QorGraCmd
