/*
 * Gathers the text, profile and precompiled code of both programs and hands them to the engine as
 * one create-shader command, whose success or failure goes straight back to the caller.
 */
#include "engine/render/QorBuiltinShader.h"

#include "engine/render/QorGraCmd.h"
#include "engine/render/QorSGraEng.h"
#include "platform/shadercode/BuiltinShaderCode.h"

#include <span>
#include <string>

bool qorRecordBuiltinShader(QorGraCmd::QorResShader& shader, const gpu::BuiltinShaderSource& vertex,
                            const gpu::BuiltinShaderSource& pixel, const std::vector<QorVertexElement>& elements) {
    // The record copies the texts, so temporaries suffice; the code is static data of the build.
    const std::string vertexSource(vertex.text), vertexProfile(vertex.profile);
    const std::string pixelSource(pixel.text), pixelProfile(pixel.profile);
    const std::span<const uint8_t> vertexCode = gpu::builtinShaderModel5Code(vertex);
    const std::span<const uint8_t> pixelCode = gpu::builtinShaderModel5Code(pixel);
    // Only pointers from c_str() go in, so the four strings must be named locals that live until
    // this call returns.
    return QorSGraEng::recordCmd<QorSGraEng::CmdCreateShader>(
        shader, vertexSource.c_str(), vertexProfile.c_str(), pixelSource.c_str(), pixelProfile.c_str(),
        vertexCode.data(), static_cast<uint32_t>(vertexCode.size()), pixelCode.data(),
        static_cast<uint32_t>(pixelCode.size()), elements);
}
