/*
 * Runs handed-over command lists and supplies the handlers whose work is the same on every back
 * end. A list travels from the hand-over through executeCommandList and runRecords to execute,
 * which picks a handler by the record's type number. That handler is a virtual call, so a derived
 * back end's override is reached through the same table. Shader creation and compilation build
 * further records on the stack and call their handlers directly, without going through a list.
 * References that other threads may share are copied and dropped under sharedReferenceLock.
 */
#include "engine/render/QorSGraEngImpl.h"

#include "engine/render/QorGraCmd.h"
#include "engine/render/QorGraResource.h"
#include "engine/render/QorResShaderSource.h"
#include "platform/os/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using QorImpl = QorSGraEng::QorImpl;
using Thunk = void (*)(QorImpl&, QorGraCmd::Cmd&);

// Gives each handler the same plain function signature, so that one array can hold them all. The
// downcast is unchecked: it relies on the table entry at cmd.type belonging to the record's real
// type.
template <class T, void (QorImpl::*Handler)(T&)>
void runHandler(QorImpl& backEnd, QorGraCmd::Cmd& cmd) {
    (backEnd.*Handler)(static_cast<T&>(cmd));
}

struct HandlerEntry {
    // Read only by the compile-time order check; execute goes by position alone.
    uint32_t type;
    Thunk run;
};

constexpr HandlerEntry kHandlers[] = {
#define QOR_GRA_CMD(Name) \
    HandlerEntry{QorGraCmd::k##Name, &runHandler<QorGraCmd::Cmd##Name, &QorImpl::on##Name>},
#include "engine/render/QorGraCmdList.h"
};

// Entry i must carry type i. If the entry at index 3 had type 4, the build would stop here instead
// of records reaching the wrong handler.
constexpr bool handlersInTypeOrder() {
    uint32_t index = 0;
    for (const HandlerEntry& entry : kHandlers) {
        if (entry.type != index) return false;
        ++index;
    }
    // Catches a table that is in order but shorter or longer than the number of types.
    return index == QorImpl::kHandlerCount;
}
static_assert(handlersInTypeOrder(), "the handler table is indexed by type number");

} // namespace

QorSGraEng::QorImpl::QorImpl(QorCmdHandOver* engineHandOver) : handOver(engineHandOver) {}

QorSGraEng::QorImpl::~QorImpl() { stopRenderThread(); }

void QorSGraEng::QorImpl::startRenderThread() {
    // Assigning to a std::thread that is still joinable would terminate the program.
    if (renderThread.joinable()) return;
    renderThread = std::thread([this] {
        // Stored by the new thread itself before its first list, so isRenderThread already answers
        // correctly for the first record.
        renderThreadId.store(std::this_thread::get_id());
        while (!executeCommandList()) {
        }
        // Runs on the render thread, after its last list and before stopRenderThread's join
        // returns.
        releaseDeviceObjects();
    });
}

void QorSGraEng::QorImpl::stopRenderThread() {
    if (!renderThread.joinable()) return;
    // The flag goes before the events: the woken thread tests it right after resetting readyEvent,
    // so a wake-up that falls between its wait and its reset is not lost.
    handOver->stopping = 1;
    handOver->readyEvent.set();
    // The stopping path of executeCommandList returns without setting this event, so a submitter
    // waiting on it is released here.
    handOver->consumedEvent.set();
    renderThread.join();
    // A default id equals no running thread's id, so isRenderThread is false everywhere from now
    // on.
    renderThreadId.store(std::thread::id());
}

bool QorSGraEng::QorImpl::execute(QorGraCmd::Cmd& cmd) {
    if (cmd.type >= kHandlerCount) return false;
    kHandlers[cmd.type].run(*this, cmd);
    return true;
}

void QorSGraEng::QorImpl::unknownRecord(uint32_t type, uint32_t offset) {
    std::fprintf(stderr, "graphics command list: record of unknown type %u at offset %u (%u types known)\n", type,
                 offset, kHandlerCount);
    std::abort();
}

void QorSGraEng::QorImpl::runRecords(QorGraCmd::QorCmdBuffer& list) {
    // used is read again before every record: a record destroyed here may release a resource
    // whose delete command lands in this very list, and it runs in this same pass.
    while (list.readPos < list.used) {
        QorGraCmd::Cmd* cmd = list.recordAt(list.readPos);
        QOR_ASSERT(cmd != nullptr && "records are only built by QorCmdBuffer::emplace");
        if (cmd == nullptr) break;
        const uint32_t offset = list.readPos;
        // Moved on before the handler runs, while the record's size is still readable; with
        // readPos 64 and size 32 the next record starts at 96. The offset kept above still names
        // this record if its type is unknown.
        list.readPos += cmd->size;
        if (!execute(*cmd)) unknownRecord(cmd->type, offset);
        // Only the destructor runs, which lets go of what the record holds; the bytes belong to
        // the list.
        cmd->~Cmd();
    }
}

bool QorSGraEng::QorImpl::executeCommandList() {
    handOver->readyEvent.wait();
    handOver->readyEvent.reset();
    // On stopping, a list that was handed over but not yet begun is not run.
    if (handOver->stopping != 0) return true;
    CmdBufferPtr list;
    {
        QorScopedLock lock(sharedReferenceLock());
        list = handOver->submittedList;
    }
    if (list) {
        runRecords(*list);
        QorScopedLock lock(sharedReferenceLock());
        list.reset();
    }
    // What resources recorded while they died on this thread runs now, before the next list;
    // it may record more of the same.
    if (QorSGraEng* engine = QorSGraEng::instance(); engine != nullptr && isRenderThread()) {
        // Repeats until a pass records nothing new, because running or clearing these lists can
        // release further resources.
        for (std::vector<CmdBufferPtr> late = engine->takeRenderThreadLists(); !late.empty();
             late = engine->takeRenderThreadLists()) {
            for (CmdBufferPtr& lateList : late) runRecords(*lateList);
            QorScopedLock lock(sharedReferenceLock());
            late.clear();
        }
    }
    // Comes last, so a waiting submitter goes on only after the late lists have run too.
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

// Leaves messages empty, so onCompileShader marks the source failed and keeps its message text as
// it was.
QorSharedBuffer::SPtr QorSGraEng::QorImpl::compileShaderSource(const QorResShaderSource&, std::string&) {
    return nullptr;
}

// Makes a source per stage, compiles both and keeps their separate shaders in the handle.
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
        // The shared onCompileShader stores the separate shader before it compiles, so a pointer
        // here does not prove that compilation succeeded; the part's own state has to tell.
        cmd.handle->impl->vertex = vertex->separateShader;
        cmd.handle->impl->pixel = pixel->separateShader;
    }
}

// Compiles the named source: a new separate shader, the compiler, then the shader itself.
void QorSGraEng::QorImpl::onCompileShader(CmdCompileShader& cmd) {
    if (!cmd.source) return;
    QorResShaderSource& source = *cmd.source;

    QorResSeparateShader::SPtr shader(new QorResSeparateShader(source.stage, source.layout));
    // Set before the creation handler is called below, so that it finds the elements on the
    // handle.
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
        // Code that compiled can still be refused at creation, and that counts as a failure of the
        // source.
        source.failed = shader->handle->impl->failed;
        takeMessagesOfSuccess(source, messages, *shader->handle->impl);
    }
    // Set on both paths once failed and the messages are final: done means finished, not
    // successful.
    source.done = 1;
}

void QorSGraEng::QorImpl::takeMessagesOfSuccess(QorResShaderSource& source, const std::string&,
                                                const QorHandleSeparateShader::QorImpl& part) {
    source.messages = part.messages;
}

// QorSGraEng::setUniform with the record's fields.
void QorSGraEng::QorImpl::onSetUniformData(CmdSetUniformData& cmd) {
    if (QorSGraEng* engine = QorSGraEng::instance())
        engine->setUniform(cmd.stage, cmd.nameHash, cmd.data, cmd.dataSize, cmd.arrayIndex);
}

void QorSGraEng::QorImpl::onSetCurrentSeparateShader(CmdSetCurrentSeparateShader& cmd) {
    makeSeparateShaderCurrent(cmd.handle);
}

// A stage the shader lacks keeps whatever was current for it.
void QorSGraEng::QorImpl::onSetCurrentShader(CmdSetCurrentShader& cmd) {
    if (!cmd.handle) return;
    QorHandleShader::QorImpl& part = *cmd.handle->impl;
    if (part.vertex) makeSeparateShaderCurrent(part.vertex->handle);
    if (part.pixel) makeSeparateShaderCurrent(part.pixel->handle);
}

// The matrix records make their shader's vertex stage current before they write the fixed block.
void QorSGraEng::QorImpl::onSetViewProjMat(CmdSetViewProjMat& cmd) {
    if (cmd.handle && cmd.handle->impl->vertex) makeSeparateShaderCurrent(cmd.handle->impl->vertex->handle);
    writeViewProjRows(cmd);
}

void QorSGraEng::QorImpl::onSetModelMat(CmdSetModelMat& cmd) {
    if (cmd.handle && cmd.handle->impl->vertex) makeSeparateShaderCurrent(cmd.handle->impl->vertex->handle);
    writeModelRows(cmd);
}

void QorSGraEng::QorImpl::onSetModColor(CmdSetModColor& cmd) {
    // Row 8 starts at byte 128, as each row is four floats of 16 bytes.
    if (QorSGraEng* engine = QorSGraEng::instance()) engine->writeFixedBlockRow(8, cmd.color);
}

void QorSGraEng::QorImpl::onSetAddColor(CmdSetAddColor& cmd) {
    // Row 9 covers bytes 144 to 159, the end of the 160-byte block.
    if (QorSGraEng* engine = QorSGraEng::instance()) engine->writeFixedBlockRow(9, cmd.color);
}

void QorSGraEng::QorImpl::writeViewProjRows(const CmdSetViewProjMat& cmd) {
    QorSGraEng* engine = QorSGraEng::instance();
    if (!engine || engine->getStagingBytes(kVertexStage).size() < kFixedBlockSize) return;
    engine->writeFixedBlockMatrix(0, cmd.viewProj.m);
    engine->writeFixedBlockMatrix(4, cmd.view.m);
}

void QorSGraEng::QorImpl::writeModelRows(const CmdSetModelMat& cmd) {
    QorSGraEng* engine = QorSGraEng::instance();
    if (!engine || engine->getStagingBytes(kVertexStage).size() < kFixedBlockSize) return;
    // These are the rows writeViewProjRows fills with the view matrix, so whichever record runs
    // later wins.
    engine->writeFixedBlockMatrix(4, cmd.model.m);
}
