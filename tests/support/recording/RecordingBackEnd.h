#pragma once
// A graphics back end for tests. It executes every handed-over list like the main-thread back
// end, but instead of a device it keeps what it saw: each command's type, its fields in record
// order, the bytes of its upload and one line of text, so that a test can assert the stream a
// part of the engine recorded. Its handle parts log device-object release and restore, and its
// shader compiler compiles or fails on demand.
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorGraTypes.h"
#include "engine/render/QorSGraEng.h"
#include "engine/render/QorSGraEngImpl.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QorSResPool;

// One command as the back end executed it.
struct RecordedCmd {
    uint32_t type = 0;
    // 0 for a command of the list; 1 and more for one that another handler ran directly.
    uint32_t depth = 0;
    // The record's name without "Cmd" and its fields, e.g. "Draw 2 0 2" or "SetCurrentTex #7 0";
    // handles show as #id (their resource's serial) or null, uploads as [length].
    std::string text;
    // Integer fields in record order; a handle is its id, a null handle 0.
    std::vector<int64_t> words;
    // Float fields in record order; matrices row-major.
    std::vector<float> floats;
    // The bytes of an upload or of shader code (a shader's vertex code, then its pixel code).
    std::vector<uint8_t> bytes;
    // Text fields in record order, then the labels of an element list.
    std::vector<std::string> strings;
};

class RecordingBackEnd : public QorSGraEng::QorImpl {
public:
    explicit RecordingBackEnd(QorSGraEng::QorCmdHandOver* handOver);
    ~RecordingBackEnd() override;

    // Every executed command, nested ones included, in execution order.
    const std::vector<RecordedCmd>& commands() const { return commands_; }
    // The text lines of the list's own commands (depth 0).
    std::vector<std::string> stream() const;
    // The text lines of the list's own commands of one type.
    std::vector<std::string> streamOf(uint32_t type) const;
    // The last executed command of a type, or null.
    const RecordedCmd* last(uint32_t type) const;
    // Device-object events of the handle parts: "release Tex #3", "restore RTarget #5".
    const std::vector<std::string>& deviceLog() const { return deviceLog_; }
    void clear();
    // Lists executed to their end (an empty list counts).
    uint32_t listsExecuted() const { return listsExecuted_; }
    // executeCommandList calls that returned true (the engine was stopping).
    uint32_t stopsSeen() const { return stopsSeen_; }

    // The shader compiler: by default every source compiles to its own text bytes with the given
    // warnings. failCompilation makes every later compilation fail with the message text (which
    // may be empty: a compiler that gave none).
    void failCompilation(const std::string& messages);
    void succeedCompilation(const std::string& warnings = "");
    // Makes shader creation from code fail (the part's failed flag and message text are set).
    void failShaderCreation(const std::string& messages);
    uint32_t compilations() const { return compilations_; }

    uint32_t displayWidth = 1280;
    uint32_t displayHeight = 720;

    bool executeCommandList() override;
    uint32_t getDisplayWidth() const override { return displayWidth; }
    uint32_t getDisplayHeight() const override { return displayHeight; }

    std::unique_ptr<QorSGraEng::QorHandleIB::QorImpl> newIBPart(uint32_t id) override;
    std::unique_ptr<QorSGraEng::QorHandleVB::QorImpl> newVBPart(uint32_t id) override;
    std::unique_ptr<QorSGraEng::QorHandleTexture::QorImpl> newTexturePart(uint32_t id) override;
    std::unique_ptr<QorSGraEng::QorHandleRTarget::QorImpl> newRTargetPart(uint32_t id) override;

    void logDevice(const std::string& line) { deviceLog_.push_back(line); }

    // One handler per line of the command list: each opens the command's line, named after the
    // record, and lets describe add the record's fields and the work the back ends do for it.
#define QOR_GRA_CMD(Name) void on##Name(QorGraCmd::Cmd##Name& cmd) override;
#include "engine/render/QorGraCmdList.h"

protected:
    QorSharedBuffer::SPtr compileShaderSource(const QorSGraEng::QorResShaderSource& source,
                                              std::string& messages) override;

private:
    class Line;
    friend class Line;
    Line begin(uint32_t type, const char* name);
    // The fields of a record on its line, and what the back ends do beside drawing; a record
    // without its own describe is shown by its name alone.
    template <class T>
    void describe(Line& line, T& cmd);
    // Binds a separate shader's uniform layout as both real back ends do after binding it.
    void bindSeparateShader(const QorSGraEng::QorHandleSeparateShader::SPtr& shader);

    std::vector<RecordedCmd> commands_;
    std::vector<std::string> deviceLog_;
    uint32_t depth_ = 0;
    uint32_t listsExecuted_ = 0;
    uint32_t stopsSeen_ = 0;
    bool compileFails_ = false;
    std::string compileMessages_;
    bool createFails_ = false;
    std::string createMessages_;
    uint32_t compilations_ = 0;
};

// The graphics engine with a recording back end and the resource pool, created in the engine's
// start-up order and destroyed in reverse; every list handed over through submit is executed at
// once, as the main-thread back end does.
class RecordingGraphics {
public:
    RecordingGraphics();
    ~RecordingGraphics();
    RecordingGraphics(const RecordingGraphics&) = delete;
    RecordingGraphics& operator=(const RecordingGraphics&) = delete;

    QorSGraEng& engine() { return *engine_; }
    RecordingBackEnd& backEnd() { return *backEnd_; }
    QorSResPool& pool() { return *pool_; }

    void begin() { engine_->beginCommandList(); }
    // Hands the recording list over and executes it.
    void submit();

private:
    QorSGraEng* engine_ = nullptr;
    RecordingBackEnd* backEnd_ = nullptr;
    QorSResPool* pool_ = nullptr;
};
