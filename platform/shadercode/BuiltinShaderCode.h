#pragma once
// The built-in shaders as shader model 5 code ("vs_5_0", "ps_5_0"): our shader compiler's output
// for the built-in sources, made when the program is built, for back ends that take their
// shaders precompiled.
#include "platform/gpu/BuiltinShaderSources.h"

#include <cstdint>
#include <span>

namespace gpu {

// The code of a built-in source; empty for a source this build has no code of.
std::span<const uint8_t> builtinShaderModel5Code(const BuiltinShaderSource& source);

} // namespace gpu
