/*
 * Supplies the plain behaviour of the handles' back-end parts: releasing and restoring device
 * objects do nothing unless a back end's own part overrides them. A reset walk can therefore call
 * both on a handle made without a back end. The virtual part destructors let a handle delete a
 * back end's part through the base pointer.
 */
#include "engine/render/QorGraHandle.h"

QorGraCmd::QorHandleIB::QorImpl::~QorImpl() = default;
void QorGraCmd::QorHandleIB::QorImpl::releaseDeviceObjects() {}
void QorGraCmd::QorHandleIB::QorImpl::restoreDeviceObjects(QorResIB&) {}
QorGraCmd::QorHandleIB::~QorHandleIB() = default;

QorGraCmd::QorHandleVB::QorImpl::~QorImpl() = default;
void QorGraCmd::QorHandleVB::QorImpl::releaseDeviceObjects() {}
void QorGraCmd::QorHandleVB::QorImpl::restoreDeviceObjects(QorResVB&) {}
QorGraCmd::QorHandleVB::~QorHandleVB() = default;

QorGraCmd::QorHandleTexture::QorImpl::~QorImpl() = default;
void QorGraCmd::QorHandleTexture::QorImpl::releaseDeviceObjects() {}
void QorGraCmd::QorHandleTexture::QorImpl::restoreDeviceObjects(QorResTexture&) {}
QorGraCmd::QorHandleTexture::~QorHandleTexture() = default;

QorGraCmd::QorHandleRTarget::QorImpl::~QorImpl() = default;
void QorGraCmd::QorHandleRTarget::QorImpl::releaseDeviceObjects() {}
void QorGraCmd::QorHandleRTarget::QorImpl::restoreDeviceObjects(QorResRTarget&) {}
QorGraCmd::QorHandleRTarget::~QorHandleRTarget() = default;

QorGraCmd::QorHandleShader::~QorHandleShader() = default;

// The layout blob is shared by reference count, not duplicated; elements and messages start empty
// and failed starts at 0.
QorGraCmd::QorHandleSeparateShader::QorImpl::QorImpl(uint32_t partId, uint32_t shaderStage,
                                                       const QorSharedBuffer::SPtr& uniformLayout)
    : id(partId), stage(shaderStage), layout(uniformLayout) {}
QorGraCmd::QorHandleSeparateShader::QorImpl::~QorImpl() = default;
QorGraCmd::QorHandleSeparateShader::~QorHandleSeparateShader() = default;
