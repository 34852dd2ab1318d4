#pragma once
// Graphics resources: what loaders, renderers and the rest of the system hold. Each creates its
// handle with its own serial number as the id and, when it dies, records the delete command of
// its handle, so that device objects go in list order on the executing thread. Code that names
// resources names them as the engine's (QorSGraEng::QorResTexture), so the engine comes with them.
#include "engine/core/QorSharedBuffer.h"
#include "engine/render/QorGraHandle.h"
#include "engine/render/QorSGraEng.h"
#include "engine/storage/QorRes.h"

#include <cstdint>

class QorGraCmd::QorResIB : public QorRes {
public:
    using SPtr = QorTSharedPointer<QorResIB>;
    QorResIB();
    ~QorResIB() override;
    void releaseDeviceObjects() override;
    void restoreDeviceObjects() override;

    QorHandleIB::SPtr handle;
};

class QorGraCmd::QorResVB : public QorRes {
public:
    using SPtr = QorTSharedPointer<QorResVB>;
    QorResVB();
    ~QorResVB() override;
    void releaseDeviceObjects() override;
    void restoreDeviceObjects() override;

    QorHandleVB::SPtr handle;
};

class QorGraCmd::QorResTexture : public QorRes {
public:
    using SPtr = QorTSharedPointer<QorResTexture>;
    QorResTexture();
    ~QorResTexture() override;
    void releaseDeviceObjects() override;
    void restoreDeviceObjects() override;

    QorHandleTexture::SPtr handle;
    // Set when a create command is recorded for the texture.
    uint32_t width = 0;
    uint32_t height = 0;
};

class QorGraCmd::QorResRTarget : public QorRes {
public:
    using SPtr = QorTSharedPointer<QorResRTarget>;
    // Also creates the target's colour texture resource.
    QorResRTarget();
    ~QorResRTarget() override;
    void releaseDeviceObjects() override;
    void restoreDeviceObjects() override;

    // The set that shows the target: its texture under "diffuse", made on first request and
    // kept. Composition sprites and samplers that read a target use it.
    QorTSharedPointer<QorTextureSet> getTextureSet();

    QorHandleRTarget::SPtr handle;
    QorResTexture::SPtr texture;
    QorTSharedPointer<QorTextureSet> textureSet;
    // Never set by the graphics engine; a holder may hang a companion resource here.
    QorRes::SPtr companion;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t format = 0;
};

class QorGraCmd::QorResShader : public QorRes {
public:
    using SPtr = QorTSharedPointer<QorResShader>;
    QorResShader();
    ~QorResShader() override;

    QorHandleShader::SPtr handle;
};

class QorGraCmd::QorResSeparateShader : public QorRes {
public:
    using SPtr = QorTSharedPointer<QorResSeparateShader>;
    // stage 0 vertex, 1 pixel; the layout blob may be null.
    QorResSeparateShader(uint32_t stage, const QorSharedBuffer::SPtr& layout);
    ~QorResSeparateShader() override;

    QorHandleSeparateShader::SPtr handle;
    QorSharedBuffer::SPtr layout;
};
