#include "engine/render/QorGraHandle.h"

#include "engine/render/QorGraResource.h"
#include "engine/render/QorSGraEngImpl.h"

namespace {

// The back end whose parts new handles get; null without an engine or back end.
QorSGraEng::QorImpl* currentBackEnd() {
    QorSGraEng* engine = QorSGraEng::instance();
    return engine != nullptr ? engine->getBackEnd() : nullptr;
}

template <class Part, class Make>
std::unique_ptr<Part> makePart(Make make, uint32_t id) {
    QorSGraEng::QorImpl* backEnd = currentBackEnd();
    std::unique_ptr<Part> part = backEnd != nullptr ? make(*backEnd) : nullptr;
    return part ? std::move(part) : std::make_unique<Part>(id);
}

} // namespace

QorSGraEng::QorHandleIB::QorImpl::~QorImpl() = default;
void QorSGraEng::QorHandleIB::QorImpl::releaseDeviceObjects() {}
void QorSGraEng::QorHandleIB::QorImpl::restoreDeviceObjects(QorResIB&) {}
QorSGraEng::QorHandleIB::QorHandleIB(uint32_t id)
    : impl(makePart<QorImpl>([id](QorSGraEng::QorImpl& b) { return b.newIBPart(id); }, id)) {}
QorSGraEng::QorHandleIB::~QorHandleIB() = default;

QorSGraEng::QorHandleVB::QorImpl::~QorImpl() = default;
void QorSGraEng::QorHandleVB::QorImpl::releaseDeviceObjects() {}
void QorSGraEng::QorHandleVB::QorImpl::restoreDeviceObjects(QorResVB&) {}
QorSGraEng::QorHandleVB::QorHandleVB(uint32_t id)
    : impl(makePart<QorImpl>([id](QorSGraEng::QorImpl& b) { return b.newVBPart(id); }, id)) {}
QorSGraEng::QorHandleVB::~QorHandleVB() = default;

QorSGraEng::QorHandleTexture::QorImpl::~QorImpl() = default;
void QorSGraEng::QorHandleTexture::QorImpl::releaseDeviceObjects() {}
void QorSGraEng::QorHandleTexture::QorImpl::restoreDeviceObjects(QorResTexture&) {}
QorSGraEng::QorHandleTexture::QorHandleTexture(uint32_t id)
    : impl(makePart<QorImpl>([id](QorSGraEng::QorImpl& b) { return b.newTexturePart(id); }, id)) {}
QorSGraEng::QorHandleTexture::~QorHandleTexture() = default;

QorSGraEng::QorHandleRTarget::QorImpl::~QorImpl() = default;
void QorSGraEng::QorHandleRTarget::QorImpl::releaseDeviceObjects() {}
void QorSGraEng::QorHandleRTarget::QorImpl::restoreDeviceObjects(QorResRTarget&) {}
QorSGraEng::QorHandleRTarget::QorHandleRTarget(uint32_t id)
    : impl(makePart<QorImpl>([id](QorSGraEng::QorImpl& b) { return b.newRTargetPart(id); }, id)) {}
QorSGraEng::QorHandleRTarget::~QorHandleRTarget() = default;

QorSGraEng::QorHandleShader::QorImpl::QorImpl(uint32_t partId) : id(partId) {}
QorSGraEng::QorHandleShader::QorImpl::~QorImpl() {
    QorScopedLock lock(sharedReferenceLock());
    pixel.reset();
    vertex.reset();
}
QorSGraEng::QorHandleShader::QorHandleShader(uint32_t id)
    : impl(makePart<QorImpl>([id](QorSGraEng::QorImpl& b) { return b.newShaderPart(id); }, id)) {}
QorSGraEng::QorHandleShader::~QorHandleShader() = default;

QorSGraEng::QorHandleSeparateShader::QorImpl::QorImpl(uint32_t partId, uint32_t shaderStage,
                                                       const QorSharedBuffer::SPtr& uniformLayout)
    : id(partId), stage(shaderStage), layout(uniformLayout) {}
QorSGraEng::QorHandleSeparateShader::QorImpl::~QorImpl() = default;
QorSGraEng::QorHandleSeparateShader::QorHandleSeparateShader(uint32_t id, uint32_t stage,
                                                             const QorSharedBuffer::SPtr& layout) {
    QorSGraEng::QorImpl* backEnd = currentBackEnd();
    if (backEnd != nullptr) impl = backEnd->newSeparateShaderPart(id, stage, layout);
    if (!impl) impl = std::make_unique<QorImpl>(id, stage, layout);
}
QorSGraEng::QorHandleSeparateShader::~QorHandleSeparateShader() = default;
