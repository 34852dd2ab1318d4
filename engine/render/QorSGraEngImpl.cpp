#include "engine/render/QorSGraEngImpl.h"

#include "engine/render/QorGraCmd.h"
#include "engine/render/QorGraResource.h"
#include "engine/render/QorResShaderSource.h"

#include <cassert>

namespace {

using QorImpl = QorSGraEng::QorImpl;
using Thunk = void (*)(QorImpl&, QorGraCmd::Cmd&);

template <class T, void (QorImpl::*Handler)(T&)>
void runHandler(QorImpl& backEnd, QorGraCmd::Cmd& cmd) {
    (backEnd.*Handler)(static_cast<T&>(cmd));
}

struct HandlerEntry {
    uint32_t type;
    Thunk run;
};

#define QOR_HANDLER(Record, handler) \
    HandlerEntry { QorSGraEng::Record::kType, &runHandler<QorSGraEng::Record, &QorImpl::handler> }

constexpr HandlerEntry kHandlers[] = {
    QOR_HANDLER(CmdInit, onInit),
    QOR_HANDLER(CmdBeginScene, onBeginScene),
    QOR_HANDLER(CmdEndScene, onEndScene),
    QOR_HANDLER(CmdClear, onClear),
    QOR_HANDLER(CmdFlip, onFlip),
    QOR_HANDLER(CmdReset, onReset),
    QOR_HANDLER(CmdCreateIB, onCreateIB),
    QOR_HANDLER(CmdWriteIB, onWriteIB),
    QOR_HANDLER(CmdDeleteIB, onDeleteIB),
    QOR_HANDLER(CmdSetCurrentIB, onSetCurrentIB),
    QOR_HANDLER(CmdCreateVB, onCreateVB),
    QOR_HANDLER(CmdWriteVB, onWriteVB),
    QOR_HANDLER(CmdDeleteVB, onDeleteVB),
    QOR_HANDLER(CmdSetCurrentVB, onSetCurrentVB),
    QOR_HANDLER(CmdCreateShader, onCreateShader),
    QOR_HANDLER(CmdDeleteShader, onDeleteShader),
    QOR_HANDLER(CmdSetCurrentShader, onSetCurrentShader),
    QOR_HANDLER(CmdDraw, onDraw),
    QOR_HANDLER(CmdDrawIndexed, onDrawIndexed),
    QOR_HANDLER(CmdCreateTex, onCreateTex),
    QOR_HANDLER(CmdWriteTex, onWriteTex),
    QOR_HANDLER(CmdDeleteTex, onDeleteTex),
    QOR_HANDLER(CmdSetCurrentTex, onSetCurrentTex),
    QOR_HANDLER(CmdSetViewProjMat, onSetViewProjMat),
    QOR_HANDLER(CmdSetCissorRect, onSetCissorRect),
    QOR_HANDLER(CmdSetBlendMode, onSetBlendMode),
    QOR_HANDLER(CmdSetSamplerState, onSetSamplerState),
    QOR_HANDLER(CmdCreateRTarget, onCreateRTarget),
    QOR_HANDLER(CmdSetCurrentRTarget, onSetCurrentRTarget),
    QOR_HANDLER(CmdDeleteRTarget, onDeleteRTarget),
    QOR_HANDLER(CmdSetFaceCullingMode, onSetFaceCullingMode),
    QOR_HANDLER(CmdSetCurrentDisplay, onSetCurrentDisplay),
    QOR_HANDLER(CmdTransferBuffer, onTransferBuffer),
    QOR_HANDLER(CmdSetModColor, onSetModColor),
    QOR_HANDLER(CmdSetAddColor, onSetAddColor),
    QOR_HANDLER(CmdSetModelMat, onSetModelMat),
    QOR_HANDLER(CmdSetColorMask, onSetColorMask),
    QOR_HANDLER(CmdSetRenderState, onSetRenderState),
    QOR_HANDLER(CmdSetStencilFunc, onSetStencilFunc),
    QOR_HANDLER(CmdSetStencilOp, onSetStencilOp),
    QOR_HANDLER(CmdCompileShader, onCompileShader),
    QOR_HANDLER(CmdCreateSeparateShader, onCreateSeparateShader),
    QOR_HANDLER(CmdSetCurrentSeparateShader, onSetCurrentSeparateShader),
    QOR_HANDLER(CmdDeleteSeparateShader, onDeleteSeparateShader),
    QOR_HANDLER(CmdSetUniformData, onSetUniformData),
};

#undef QOR_HANDLER

constexpr bool handlersInTypeOrder() {
    uint32_t index = 0;
    for (const HandlerEntry& entry : kHandlers) {
        if (entry.type != index) return false;
        ++index;
    }
    return index == QorImpl::kHandlerCount;
}
static_assert(handlersInTypeOrder(), "the handler table is indexed by type number");
static_assert(QorGraCmd::kTypeCount == QorImpl::kHandlerCount);

} // namespace

QorSGraEng::QorImpl::QorImpl(QorCmdHandOver* engineHandOver) : handOver(engineHandOver) {}

QorSGraEng::QorImpl::~QorImpl() { stopRenderThread(); }

void QorSGraEng::QorImpl::startRenderThread() {
    if (renderThread.joinable()) return;
    renderThread = std::thread([this] {
        while (!executeCommandList()) {
        }
        releaseDeviceObjects();
    });
}

void QorSGraEng::QorImpl::stopRenderThread() {
    if (!renderThread.joinable()) return;
    handOver->stopping = 1;
    handOver->readyEvent.set();
    handOver->consumedEvent.set();
    renderThread.join();
}

bool QorSGraEng::QorImpl::execute(QorGraCmd::Cmd& cmd) {
    if (cmd.type >= kHandlerCount) return false;
    kHandlers[cmd.type].run(*this, cmd);
    return true;
}

bool QorSGraEng::QorImpl::executeCommandList() {
    handOver->readyEvent.wait();
    handOver->readyEvent.reset();
    if (handOver->stopping != 0) return true;
    CmdBufferPtr list;
    {
        QorScopedLock lock(sharedReferenceLock());
        list = handOver->submittedList;
    }
    if (list) {
        // used is read again before every record: a record destroyed here may release a resource
        // whose delete command lands in this very list, and it runs in this same pass.
        while (list->readPos < list->used) {
            QorGraCmd::Cmd* cmd = list->recordAt(list->readPos);
            assert(cmd != nullptr && "records are only built by QorCmdBuffer::emplace");
            if (cmd == nullptr) break;
            list->readPos += cmd->size;
            const bool known = execute(*cmd);
            assert(known && "a record of no known type");
            (void)known;
            cmd->~Cmd();
        }
        QorScopedLock lock(sharedReferenceLock());
        list.reset();
    }
    handOver->consumedEvent.set();
    return false;
}

std::unique_ptr<QorSGraEng::QorHandleIB::QorImpl> QorSGraEng::QorImpl::newIBPart(uint32_t id) {
    return std::make_unique<QorHandleIB::QorImpl>(id);
}

std::unique_ptr<QorSGraEng::QorHandleVB::QorImpl> QorSGraEng::QorImpl::newVBPart(uint32_t id) {
    return std::make_unique<QorHandleVB::QorImpl>(id);
}

std::unique_ptr<QorSGraEng::QorHandleTexture::QorImpl> QorSGraEng::QorImpl::newTexturePart(uint32_t id) {
    return std::make_unique<QorHandleTexture::QorImpl>(id);
}

std::unique_ptr<QorSGraEng::QorHandleRTarget::QorImpl> QorSGraEng::QorImpl::newRTargetPart(uint32_t id) {
    return std::make_unique<QorHandleRTarget::QorImpl>(id);
}

std::unique_ptr<QorSGraEng::QorHandleShader::QorImpl> QorSGraEng::QorImpl::newShaderPart(uint32_t id) {
    return std::make_unique<QorHandleShader::QorImpl>(id);
}

std::unique_ptr<QorSGraEng::QorHandleSeparateShader::QorImpl> QorSGraEng::QorImpl::newSeparateShaderPart(
    uint32_t id, uint32_t stage, const QorSharedBuffer::SPtr& layout) {
    return std::make_unique<QorHandleSeparateShader::QorImpl>(id, stage, layout);
}

QorSharedBuffer::SPtr QorSGraEng::QorImpl::compileShaderSource(const QorResShaderSource&, std::string&) {
    return nullptr;
}

void QorSGraEng::QorImpl::onCreateShader(CmdCreateShader& cmd) {
    QorResShaderSource::SPtr vertex(
        new QorResShaderSource(cmd.vertexSource.getCStr(), cmd.vertexProfile.getCStr(), kVertexStage));
    vertex->elements = cmd.elements;
    QorResShaderSource::SPtr pixel(
        new QorResShaderSource(cmd.pixelSource.getCStr(), cmd.pixelProfile.getCStr(), kPixelStage));
    {
        CmdCompileShader compile(vertex);
        onCompileShader(compile);
    }
    {
        CmdCompileShader compile(pixel);
        onCompileShader(compile);
    }
    // The sources go with this handler; their separate shaders live on through the handle.
    if (cmd.handle) {
        QorScopedLock lock(sharedReferenceLock());
        cmd.handle->impl->vertex = vertex->separateShader;
        cmd.handle->impl->pixel = pixel->separateShader;
    }
}

void QorSGraEng::QorImpl::onCompileShader(CmdCompileShader& cmd) {
    if (!cmd.source) return;
    QorResShaderSource& source = *cmd.source;

    QorResSeparateShader::SPtr shader(new QorResSeparateShader(source.stage, source.layout));
    shader->handle->impl->elements = source.elements;
    {
        QorScopedLock lock(sharedReferenceLock());
        source.separateShader = shader;
    }

    std::string messages;
    QorSharedBuffer::SPtr code = compileShaderSource(source, messages);
    if (!code) {
        if (!messages.empty()) source.messages.setText(messages.c_str());
        source.failed = 1;
    } else {
        {
            QorScopedLock lock(sharedReferenceLock());
            source.code = code;
        }
        CmdCreateSeparateShader create(*shader, QorSharedBufferRange(code, 0, code->size));
        onCreateSeparateShader(create);
        source.failed = shader->handle->impl->failed;
        source.messages = shader->handle->impl->messages;
    }
    source.done = 1;
}

void QorSGraEng::QorImpl::onSetUniformData(CmdSetUniformData& cmd) {
    if (QorSGraEng* engine = QorSGraEng::instance())
        engine->setUniform(cmd.stage, cmd.nameHash, cmd.data, cmd.dataSize, cmd.arrayIndex);
}
