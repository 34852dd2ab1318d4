#include "engine/render/QorResShaderSource.h"

QorGraCmd::QorResShaderSource::QorResShaderSource(const char* sourceText, const char* profileText,
                                                   uint32_t shaderStage)
    : QorRes(""),
      source(sourceText != nullptr ? sourceText : ""),
      profile(profileText != nullptr ? profileText : ""),
      stage(shaderStage) {}

// No delete command: a source has no device object of its own.
QorGraCmd::QorResShaderSource::~QorResShaderSource() {
    QorScopedLock lock(sharedReferenceLock());
    code.reset();
    layout.reset();
    separateShader.reset();
}
