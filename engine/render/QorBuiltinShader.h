#pragma once
// Records the creation of a shader from a pair of built-in programs: their source texts and
// profiles for back ends that compile, and their shader model 5 code for those that take it
// precompiled.
#include "engine/render/QorGraTypes.h"
#include "engine/render/QorVertexElement.h"
#include "platform/gpu/BuiltinShaderSources.h"

#include <vector>

// False when the record did not fit into the recording list (or there is no engine).
bool qorRecordBuiltinShader(QorGraCmd::QorResShader& shader, const gpu::BuiltinShaderSource& vertex,
                            const gpu::BuiltinShaderSource& pixel, const std::vector<QorVertexElement>& elements);
