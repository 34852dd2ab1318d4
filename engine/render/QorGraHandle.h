#pragma once
// Handles: the small shared objects that command records name. The recording side owns a handle
// together with the commands that mention it; behind it sits a back-end part with the device
// objects, touched only by the executing back end (and by the pool's device reset walk).
#include "engine/core/QorKEMString.h"
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/render/QorGraTypes.h"
#include "engine/render/QorVertexElement.h"

#include <cstdint>
#include <memory>
#include <vector>

class QorGraCmd::QorHandleIB : public QorTSharedInstanceAtomic<QorGraCmd::QorHandleIB> {
public:
    using SPtr = QorTSharedPointer<QorHandleIB>;
    class QorImpl {
    public:
        explicit QorImpl(uint32_t partId) : id(partId) {}
        virtual ~QorImpl();
        virtual void releaseDeviceObjects();
        virtual void restoreDeviceObjects(QorResIB& res);
        uint32_t id;
    };
    // The Direct3D 9 back end's part, with its device objects.
    class QorImplDX9;
    // The Direct3D 11 back end's part, with its device objects.
    class QorImplDX11;
    // The part comes from the engine's back end (a plain part when there is none).
    explicit QorHandleIB(uint32_t id);
    ~QorHandleIB() override;
    std::unique_ptr<QorImpl> impl;
};

class QorGraCmd::QorHandleVB : public QorTSharedInstanceAtomic<QorGraCmd::QorHandleVB> {
public:
    using SPtr = QorTSharedPointer<QorHandleVB>;
    class QorImpl {
    public:
        explicit QorImpl(uint32_t partId) : id(partId) {}
        virtual ~QorImpl();
        virtual void releaseDeviceObjects();
        virtual void restoreDeviceObjects(QorResVB& res);
        uint32_t id;
    };
    // The Direct3D 9 back end's part, with its device objects.
    class QorImplDX9;
    // The Direct3D 11 back end's part, with its device objects.
    class QorImplDX11;
    explicit QorHandleVB(uint32_t id);
    ~QorHandleVB() override;
    std::unique_ptr<QorImpl> impl;
};

class QorGraCmd::QorHandleTexture : public QorTSharedInstanceAtomic<QorGraCmd::QorHandleTexture> {
public:
    using SPtr = QorTSharedPointer<QorHandleTexture>;
    class QorImpl {
    public:
        explicit QorImpl(uint32_t partId) : id(partId) {}
        virtual ~QorImpl();
        virtual void releaseDeviceObjects();
        virtual void restoreDeviceObjects(QorResTexture& res);
        uint32_t id;
    };
    // The Direct3D 9 back end's part, with its device objects.
    class QorImplDX9;
    // The Direct3D 11 back end's part, with its device objects.
    class QorImplDX11;
    explicit QorHandleTexture(uint32_t id);
    ~QorHandleTexture() override;
    std::unique_ptr<QorImpl> impl;
};

class QorGraCmd::QorHandleRTarget : public QorTSharedInstanceAtomic<QorGraCmd::QorHandleRTarget> {
public:
    using SPtr = QorTSharedPointer<QorHandleRTarget>;
    class QorImpl {
    public:
        explicit QorImpl(uint32_t partId) : id(partId) {}
        virtual ~QorImpl();
        virtual void releaseDeviceObjects();
        virtual void restoreDeviceObjects(QorResRTarget& res);
        uint32_t id;
    };
    // The Direct3D 9 back end's part, with its device objects.
    class QorImplDX9;
    // The Direct3D 11 back end's part, with its device objects.
    class QorImplDX11;
    explicit QorHandleRTarget(uint32_t id);
    ~QorHandleRTarget() override;
    std::unique_ptr<QorImpl> impl;
    // The handle of the target's colour texture.
    QorHandleTexture::SPtr texture;
};

class QorGraCmd::QorHandleShader : public QorTSharedInstanceAtomic<QorGraCmd::QorHandleShader> {
public:
    using SPtr = QorTSharedPointer<QorHandleShader>;
    // The two separate shaders that making the shader current binds.
    class QorImpl {
    public:
        explicit QorImpl(uint32_t partId);
        virtual ~QorImpl();
        uint32_t id;
        QorTSharedPointer<QorResSeparateShader> vertex;
        QorTSharedPointer<QorResSeparateShader> pixel;
    };
    explicit QorHandleShader(uint32_t id);
    ~QorHandleShader() override;
    std::unique_ptr<QorImpl> impl;
};

class QorGraCmd::QorHandleSeparateShader : public QorTSharedInstanceAtomic<QorGraCmd::QorHandleSeparateShader> {
public:
    using SPtr = QorTSharedPointer<QorHandleSeparateShader>;
    // What both back ends keep of one stage's shader; each adds its device objects.
    class QorImpl {
    public:
        QorImpl(uint32_t partId, uint32_t shaderStage, const QorSharedBuffer::SPtr& uniformLayout);
        virtual ~QorImpl();
        uint32_t id;
        uint32_t stage;
        QorSharedBuffer::SPtr layout;
        std::vector<QorVertexElement> elements;
        QorKEMString messages;
        uint8_t failed = 0;
    };
    // The Direct3D 9 back end's part, with its device objects.
    class QorImplDX9;
    // The Direct3D 11 back end's part, with its device objects.
    class QorImplDX11;
    QorHandleSeparateShader(uint32_t id, uint32_t stage, const QorSharedBuffer::SPtr& layout);
    ~QorHandleSeparateShader() override;
    std::unique_ptr<QorImpl> impl;
};
