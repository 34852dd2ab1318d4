#include "engine/render/QorGraResource.h"

#include "engine/core/QorHashName.h"
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorSGraEng.h"
#include "engine/render/QorTextureSet.h"

// Each dying resource records the delete command of its handle into the current recording list
// (dropped like any other record when it does not fit); the record's reference keeps the handle
// alive until the command has executed.

QorGraCmd::QorResIB::QorResIB() : QorRes(""), handle(new QorHandleIB(serial)) {}
QorGraCmd::QorResIB::~QorResIB() { QorSGraEng::recordCmd<CmdDeleteIB>(handle); }
void QorGraCmd::QorResIB::releaseDeviceObjects() { handle->impl->releaseDeviceObjects(); }
void QorGraCmd::QorResIB::restoreDeviceObjects() { handle->impl->restoreDeviceObjects(*this); }

QorGraCmd::QorResVB::QorResVB() : QorRes(""), handle(new QorHandleVB(serial)) {}
QorGraCmd::QorResVB::~QorResVB() { QorSGraEng::recordCmd<CmdDeleteVB>(handle); }
void QorGraCmd::QorResVB::releaseDeviceObjects() { handle->impl->releaseDeviceObjects(); }
void QorGraCmd::QorResVB::restoreDeviceObjects() { handle->impl->restoreDeviceObjects(*this); }

QorGraCmd::QorResTexture::QorResTexture() : QorRes(""), handle(new QorHandleTexture(serial)) {}
QorGraCmd::QorResTexture::~QorResTexture() { QorSGraEng::recordCmd<CmdDeleteTex>(handle); }
void QorGraCmd::QorResTexture::releaseDeviceObjects() { handle->impl->releaseDeviceObjects(); }
void QorGraCmd::QorResTexture::restoreDeviceObjects() { handle->impl->restoreDeviceObjects(*this); }

QorGraCmd::QorResRTarget::QorResRTarget()
    : QorRes(""), handle(new QorHandleRTarget(serial)), texture(new QorResTexture()) {
    handle->texture = texture->handle;
}
// The target's delete goes first; its texture records its own as the texture reference drops.
QorGraCmd::QorResRTarget::~QorResRTarget() { QorSGraEng::recordCmd<CmdDeleteRTarget>(handle); }
QorTSharedPointer<QorGraCmd::QorTextureSet> QorGraCmd::QorResRTarget::getTextureSet() {
    QorScopedLock guard(sharedReferenceLock());
    if (!textureSet) {
        textureSet = QorTSharedPointer<QorTextureSet>(new QorTextureSet());
        textureSet->setTexture(hashName("diffuse"), texture);
    }
    return textureSet;
}
void QorGraCmd::QorResRTarget::releaseDeviceObjects() { handle->impl->releaseDeviceObjects(); }
void QorGraCmd::QorResRTarget::restoreDeviceObjects() { handle->impl->restoreDeviceObjects(*this); }

QorGraCmd::QorResShader::QorResShader() : QorRes(""), handle(new QorHandleShader(serial)) {}
QorGraCmd::QorResShader::~QorResShader() { QorSGraEng::recordCmd<CmdDeleteShader>(handle); }

QorGraCmd::QorResSeparateShader::QorResSeparateShader(uint32_t stage, const QorSharedBuffer::SPtr& uniformLayout)
    : QorRes(""), handle(new QorHandleSeparateShader(serial, stage, uniformLayout)), layout(uniformLayout) {}
QorGraCmd::QorResSeparateShader::~QorResSeparateShader() {
    QorSGraEng::recordCmd<CmdDeleteSeparateShader>(handle);
}
