// The handles' constructors: each takes its back-end part from the engine's back end, so that
// a back end with device objects gets its own parts (a plain part when there is no back end).
// The shader part, which holds its two separate shader resources, is here too. They live apart
// from the rest of the handles so that the handle classes need nothing above them.
#include "engine/render/QorGraHandle.h"
#include "engine/render/QorGraResource.h"
#include "engine/render/QorSGraEng.h"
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

QorGraCmd::QorHandleShader::QorImpl::QorImpl(uint32_t partId) : id(partId) {}
QorGraCmd::QorHandleShader::QorImpl::~QorImpl() {
    QorScopedLock lock(sharedReferenceLock());
    pixel.reset();
    vertex.reset();
}

QorGraCmd::QorHandleIB::QorHandleIB(uint32_t id)
    : impl(makePart<QorImpl>([id](QorSGraEng::QorImpl& b) { return b.newIBPart(id); }, id)) {}
QorGraCmd::QorHandleVB::QorHandleVB(uint32_t id)
    : impl(makePart<QorImpl>([id](QorSGraEng::QorImpl& b) { return b.newVBPart(id); }, id)) {}
QorGraCmd::QorHandleTexture::QorHandleTexture(uint32_t id)
    : impl(makePart<QorImpl>([id](QorSGraEng::QorImpl& b) { return b.newTexturePart(id); }, id)) {}
QorGraCmd::QorHandleRTarget::QorHandleRTarget(uint32_t id)
    : impl(makePart<QorImpl>([id](QorSGraEng::QorImpl& b) { return b.newRTargetPart(id); }, id)) {}
QorGraCmd::QorHandleShader::QorHandleShader(uint32_t id)
    : impl(makePart<QorImpl>([id](QorSGraEng::QorImpl& b) { return b.newShaderPart(id); }, id)) {}
QorGraCmd::QorHandleSeparateShader::QorHandleSeparateShader(uint32_t id, uint32_t stage,
                                                             const QorSharedBuffer::SPtr& layout) {
    QorSGraEng::QorImpl* backEnd = currentBackEnd();
    if (backEnd != nullptr) impl = backEnd->newSeparateShaderPart(id, stage, layout);
    if (!impl) impl = std::make_unique<QorImpl>(id, stage, layout);
}
