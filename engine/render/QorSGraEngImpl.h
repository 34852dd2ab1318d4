#pragma once
// The back-end interface. A back end executes handed-over lists through its handler table: one
// handler per record type, indexed by the record's type number. Handlers default to doing
// nothing, except the three whose work is the same on every back end (creating a shader from
// source, compiling one source, and the uniform write); a back end overrides what it executes.
#include "engine/core/QorSharedBuffer.h"
#include "engine/render/QorGraHandle.h"
#include "engine/render/QorSGraEng.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

class QorSGraEng::QorImpl {
public:
    static constexpr uint32_t kHandlerCount = QorGraCmd::kTypeCount;

    explicit QorImpl(QorCmdHandOver* engineHandOver);
    // Derived back ends with a render thread call stopRenderThread first, while their handlers
    // still exist.
    virtual ~QorImpl();
    QorImpl(const QorImpl&) = delete;
    QorImpl& operator=(const QorImpl&) = delete;

    // Starts a thread that executes lists until the engine stops (a no-op while one runs).
    virtual void startRenderThread();
    // Waits for a hand-over and executes it, then what the render thread recorded meanwhile.
    // True when the engine is stopping.
    virtual bool executeCommandList();
    // True on the thread that startRenderThread started.
    bool isRenderThread() const { return renderThreadId.load() == std::this_thread::get_id(); }
    virtual uint32_t getDisplayWidth() const { return 0; }
    virtual uint32_t getDisplayHeight() const { return 0; }
    virtual float getFrameTime() const { return 0.0f; }

    // The back-end parts of new handles (the plain parts unless a back end adds device objects).
    virtual std::unique_ptr<QorHandleIB::QorImpl> newIBPart(uint32_t id);
    virtual std::unique_ptr<QorHandleVB::QorImpl> newVBPart(uint32_t id);
    virtual std::unique_ptr<QorHandleTexture::QorImpl> newTexturePart(uint32_t id);
    virtual std::unique_ptr<QorHandleRTarget::QorImpl> newRTargetPart(uint32_t id);
    virtual std::unique_ptr<QorHandleShader::QorImpl> newShaderPart(uint32_t id);
    virtual std::unique_ptr<QorHandleSeparateShader::QorImpl> newSeparateShaderPart(
        uint32_t id, uint32_t stage, const QorSharedBuffer::SPtr& layout);

    // Runs one record through the handler table. False for a record of no known type.
    bool execute(QorGraCmd::Cmd& cmd);
    // A list holds only what was recorded into it, so a record of no known type means that the
    // list or its records are broken: the program stops with the type and the offset.
    [[noreturn]] static void unknownRecord(uint32_t type, uint32_t offset);

    // The handler table, by type number: one handler per line of QorGraCmdList.h. A handler
    // does nothing unless its record is listed as shared (defined in QorSGraEngImpl.cpp).
#define QOR_GRA_CMD(Name) \
    virtual void on##Name(Cmd##Name&) {}
#define QOR_GRA_CMD_SHARED(Name) \
    virtual void on##Name(Cmd##Name& cmd);
#include "engine/render/QorGraCmdList.h"

protected:
    // After a successful compilation: the source's messages (the Direct3D 9 style back end takes
    // the separate shader's, which are empty unless its creation failed).
    virtual void takeMessagesOfSuccess(QorResShaderSource& source, const std::string& compilerMessages,
                                       const QorHandleSeparateShader::QorImpl& part);
    // The back end's shader compiler over the source's text and profile: the code, or null on
    // failure with the compiler's message text (when it gave one) in messages. Without a
    // compiler every compilation fails.
    virtual QorSharedBuffer::SPtr compileShaderSource(const QorResShaderSource& source, std::string& messages);
    // Binds one stage's separate shader when it is not bound yet, then selects its uniform
    // layout and makes it the stage's current one (the shared shader handlers call it).
    virtual void makeSeparateShaderCurrent(const QorHandleSeparateShader::SPtr&) {}
    // The render thread's exit step.
    virtual void releaseDeviceObjects() {}

    // The fixed vertex block's matrix rows, written only while the vertex staging holds the
    // whole block (the back end has made the record's vertex shader current first).
    static void writeViewProjRows(const CmdSetViewProjMat& cmd);
    static void writeModelRows(const CmdSetModelMat& cmd);

    // Ends the render thread: sets the stopping flag and both events, then waits for its end.
    void stopRenderThread();

    QorCmdHandOver* handOver;

private:
    // Runs the records of a list from its read position to its end.
    void runRecords(QorGraCmd::QorCmdBuffer& list);

    std::thread renderThread;
    std::atomic<std::thread::id> renderThreadId{};
};
