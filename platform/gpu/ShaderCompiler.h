#pragma once
// The shader compiler: the HLSL subset of our own shader sources to the device's program code
// (the format in ShaderCode.h). It stands in for the run-time HLSL compilers of the back ends.
//
// Accepted language:
//   - global constants: float, float2, float3, float4, float4x4 (also `matrix`, `half` types),
//     optionally `uniform`, `row_major` / `column_major`, with `: register(cN)`; a constant
//     without a register takes the lowest free registers. A float4x4 fills four registers and is
//     packed column-major by default (register N+k holds column k), which is how the back ends
//     upload the transposed engine matrices; `row_major` puts row k in register N+k.
//   - `static const` globals with constant initialisers; `texture`/`Texture2D` declarations
//     (ignored); `sampler`/`sampler2D` with `: register(sN)`.
//   - structures whose members carry semantics (POSITION, TEXCOORDn, COLORn, NORMAL, TANGENT,
//     BLENDWEIGHT, BLENDINDICES, SV_Position, SV_Target), used as the entry's input parameter
//     and return value; plain parameters with semantics; a return semantic on the entry.
//   - in the entry's body: local declarations, assignment (=, +=, -=, *=, /=) with write masks,
//     expression statements and one final `return`. No branches or loops.
//   - expressions: + - * / unary -, parentheses, literals, constructors floatN(...), swizzles
//     (xyzw or rgba), member access, and the functions mul, tex2D, clip, dot, normalize,
//     saturate, lerp, min, max, abs, frac, floor, rsqrt, pow, exp2, log2.
// Direct3D 9 behaviour carried into the code: colour outputs of the vertex stage are clamped to
// 0..1. Constant sub-expressions are folded.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace gpu {

// Compiles `source` for `profile` ("vs_2_0", "ps_2_0", "vs_3_0", "ps_3_0", ... : the letters
// pick the stage, shader models 1 to 5 are accepted) with the function `entry` (normally
// "main") as the program. On success fills `code` with program code and returns true; on
// failure returns false, leaves `code` empty and writes one line per error to `messages`, as
// "source(LINE,COLUMN): error: WHAT" (lines and columns from 1). Warnings are not produced;
// `messages` is empty after a success.
bool compileShader(std::string_view source, std::string_view profile, std::string_view entry,
                   std::vector<uint8_t>& code, std::string& messages);

// The command "shader compile SOURCE --profile P [--entry NAME] [--output FILE]": argv[0] is the
// command's own name, the rest its arguments. Prints the compiler's messages to `err` and a
// summary to `out`; writes the code to FILE when given. Returns 0 on success, 1 when the
// source fails to compile, 2 on bad arguments or unreadable or unwritable files.
int shaderCompileCommand(int argc, char** argv);
int shaderCompileCommand(int argc, char** argv, std::ostream& out, std::ostream& err);

} // namespace gpu
