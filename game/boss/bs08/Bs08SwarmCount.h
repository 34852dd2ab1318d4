#pragma once
// The number of boss 08's flies alive: every swarm shell and every fly of its fight's opening
// counts itself in while it lives; the boss buzzes while any is out.
#include <cstdint>

namespace Bs08 {

extern int32_t liveSwarmShellCount;

}  // namespace Bs08
