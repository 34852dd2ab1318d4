#pragma once
// One stage's shader source on its way through run-time compilation, and the outcome that
// recording code may poll once the list that compiled it has executed.
#include "engine/core/QorKEMString.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/render/QorGraResource.h"
#include "engine/render/QorVertexElement.h"
#include "engine/storage/QorRes.h"

#include <cstdint>
#include <vector>

class QorGraCmd::QorResShaderSource : public QorRes {
public:
    using SPtr = QorTSharedPointer<QorResShaderSource>;
    QorResShaderSource(const char* sourceText, const char* profileText, uint32_t shaderStage);
    ~QorResShaderSource() override;

    QorKEMString source;
    QorKEMString profile;
    // The shader compiler's text after a compilation; empty before.
    QorKEMString messages;
    uint32_t stage = 0;
    // Built by the last compilation.
    QorResSeparateShader::SPtr separateShader;
    QorSharedBuffer::SPtr layout;
    // The code of the last successful compilation.
    QorSharedBuffer::SPtr code;
    std::vector<QorVertexElement> elements;
    uint8_t failed = 0;
    uint8_t done = 0;
};
