#include "engine/render/QorGraResource.h"

#include "engine/core/QorHashName.h"
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorTextureSet.h"

// Each dying resource records the delete command of its handle into the current recording list
// (dropped like any other record when it does not fit); the record's reference keeps the handle
// alive until the command has executed.

QorSGraEng::QorResIB::QorResIB() : QorRes(""), handle(new QorHandleIB(serial)) {}
QorSGraEng::QorResIB::~QorResIB() { QorSGraEng::recordCmd<CmdDeleteIB>(handle); }
void QorSGraEng::QorResIB::releaseDeviceObjects() { handle->impl->releaseDeviceObjects(); }
void QorSGraEng::QorResIB::restoreDeviceObjects() { handle->impl->restoreDeviceObjects(*this); }

QorSGraEng::QorResVB::QorResVB() : QorRes(""), handle(new QorHandleVB(serial)) {}
QorSGraEng::QorResVB::~QorResVB() { QorSGraEng::recordCmd<CmdDeleteVB>(handle); }
void QorSGraEng::QorResVB::releaseDeviceObjects() { handle->impl->releaseDeviceObjects(); }
void QorSGraEng::QorResVB::restoreDeviceObjects() { handle->impl->restoreDeviceObjects(*this); }

QorSGraEng::QorResTexture::QorResTexture() : QorRes(""), handle(new QorHandleTexture(serial)) {}
QorSGraEng::QorResTexture::~QorResTexture() { QorSGraEng::recordCmd<CmdDeleteTex>(handle); }
void QorSGraEng::QorResTexture::releaseDeviceObjects() { handle->impl->releaseDeviceObjects(); }
void QorSGraEng::QorResTexture::restoreDeviceObjects() { handle->impl->restoreDeviceObjects(*this); }

QorSGraEng::QorResRTarget::QorResRTarget()
    : QorRes(""), handle(new QorHandleRTarget(serial)), texture(new QorResTexture()) {
    handle->texture = texture->handle;
}
// The target's delete goes first; its texture records its own as the texture reference drops.
QorSGraEng::QorResRTarget::~QorResRTarget() { QorSGraEng::recordCmd<CmdDeleteRTarget>(handle); }
QorTSharedPointer<QorSGraEng::QorTextureSet> QorSGraEng::QorResRTarget::getTextureSet() {
    QorScopedLock guard(sharedReferenceLock());
    if (!textureSet) {
        textureSet = QorTSharedPointer<QorTextureSet>(new QorTextureSet());
        textureSet->setTexture(hashName("diffuse"), texture);
    }
    return textureSet;
}
void QorSGraEng::QorResRTarget::releaseDeviceObjects() { handle->impl->releaseDeviceObjects(); }
void QorSGraEng::QorResRTarget::restoreDeviceObjects() { handle->impl->restoreDeviceObjects(*this); }

QorSGraEng::QorResShader::QorResShader() : QorRes(""), handle(new QorHandleShader(serial)) {}
QorSGraEng::QorResShader::~QorResShader() { QorSGraEng::recordCmd<CmdDeleteShader>(handle); }

QorSGraEng::QorResSeparateShader::QorResSeparateShader(uint32_t stage, const QorSharedBuffer::SPtr& uniformLayout)
    : QorRes(""), handle(new QorHandleSeparateShader(serial, stage, uniformLayout)), layout(uniformLayout) {}
QorSGraEng::QorResSeparateShader::~QorResSeparateShader() {
    QorSGraEng::recordCmd<CmdDeleteSeparateShader>(handle);
}
