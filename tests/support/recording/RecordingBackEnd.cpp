/*
 * Executes graphics commands without a device and keeps a record of each, as readable text and as
 * separate values. A generated handler opens a Line, which appends a record, and describe fills it
 * in and imitates the few effects that later code relies on, such as shader results and the
 * engine's fixed block. Depth separates submitted commands from those a handler runs itself.
 * RecordingGraphics owns the engine and runs each submitted list at once, so tests can read the
 * records straight after submit.
 */
#include "tests/support/recording/RecordingBackEnd.h"

#include "engine/render/QorGraResource.h"
#include "engine/render/QorResShaderSource.h"
#include "engine/storage/QorSResPool.h"

#include <cstdio>
#include <cstring>

using Eng = QorSGraEng;

// One line of the record being executed. It stays open while the handler runs, so that handlers
// the command runs directly are recorded one level deeper.
class RecordingBackEnd::Line {
public:
    // The new record takes the current depth before the depth is raised: a submitted command gets
    // 0, and one that its handler runs gets 1.
    Line(RecordingBackEnd& backEnd, uint32_t type, const char* name) : backEnd_(backEnd) {
        index_ = backEnd.commands_.size();
        RecordedCmd cmd;
        cmd.type = type;
        cmd.depth = backEnd.depth_;
        cmd.text = name;
        backEnd.commands_.push_back(std::move(cmd));
        ++backEnd.depth_;
    }
    // Closes the level, so a Line has to live as long as its handler runs.
    ~Line() { --backEnd_.depth_; }
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    // Each value goes into the list for exact checks and into the text for reading: a draw with 4,
    // 0 and 2 reads "Draw 4 0 2" and has the words 4, 0, 2.
    Line& word(int64_t value) {
        cmd().words.push_back(value);
        cmd().text += " " + std::to_string(value);
        return *this;
    }
    Line& real(float value) {
        char text[32];
        // %g keeps six significant digits, so the text may be rounded while the floats list holds
        // the exact value.
        std::snprintf(text, sizeof(text), " %g", static_cast<double>(value));
        cmd().floats.push_back(value);
        cmd().text += text;
        return *this;
    }
    Line& reals(const float* values, int count) {
        for (int i = 0; i < count; ++i) real(values[i]);
        return *this;
    }
    template <class Handle>
    Line& handle(const QorTSharedPointer<Handle>& h) {
        // A null handle is stored as the word 0, so the positions of later words do not shift; the
        // text says "null" instead of a number.
        const int64_t id = h ? static_cast<int64_t>(h->impl->id) : 0;
        cmd().words.push_back(id);
        cmd().text += h ? " #" + std::to_string(id) : std::string(" null");
        return *this;
    }
    Line& range(const QorSharedBufferRange& data) {
        const uint8_t* bytes = data.bytes();
        if (bytes != nullptr) {
            // The bytes are copied, so the record stays valid after the command's buffer is gone.
            // Twelve bytes read "[12]".
            cmd().bytes.assign(bytes, bytes + data.length);
            cmd().text += " [" + std::to_string(data.length) + "]";
        } else {
            // Without bytes, a length of 0 is an ordinary empty range, and any other length is
            // marked as invalid.
            cmd().text += data.length == 0 ? " [0]" : " [invalid]";
        }
        return *this;
    }
    // Appends code bytes to the command's bytes (nothing for a null pointer).
    Line& code(const uint8_t* bytes, uint32_t length) {
        if (bytes != nullptr) cmd().bytes.insert(cmd().bytes.end(), bytes, bytes + length);
        return *this;
    }
    Line& str(const std::string& text) {
        cmd().strings.push_back(text);
        cmd().text += " \"" + text + "\"";
        return *this;
    }
    Line& str(const QorKEMString& text) { return str(std::string(text.getCStr())); }
    // The count comes first in the words, followed by three words per element. Elements (2, 0, 0)
    // and (4, 5, 0) give the words 2, 2, 0, 0, 4, 5, 0 and the text "{2:0:0,4:5:0}". Labels go
    // only into the strings, not the text.
    Line& elements(const std::vector<QorVertexElement>& list) {
        std::string text = " {";
        cmd().words.push_back(static_cast<int64_t>(list.size()));
        for (std::size_t i = 0; i < list.size(); ++i) {
            const QorVertexElement& e = list[i];
            cmd().words.insert(cmd().words.end(), {e.elementType, e.usage, e.usageIndex});
            cmd().strings.push_back(e.label.getCStr());
            if (i != 0) text += ",";
            text += std::to_string(e.elementType) + ":" + std::to_string(e.usage) + ":" + std::to_string(e.usageIndex);
        }
        cmd().text += text + "}";
        return *this;
    }

private:
    // By index: a nested handler may grow the vector.
    RecordedCmd& cmd() { return backEnd_.commands_[index_]; }
    RecordingBackEnd& backEnd_;
    std::size_t index_;
};

namespace {

// A handle's device part that has no device object and only logs being released or restored, for
// example "release VB #3". It keeps a reference to the back end, which therefore has to outlive a
// part that still gets these calls.
template <class Base, class Res>
class LoggingPart : public Base {
public:
    LoggingPart(uint32_t id, RecordingBackEnd& backEnd, const char* kind) : Base(id), backEnd_(backEnd), kind_(kind) {}
    void releaseDeviceObjects() override { backEnd_.logDevice(std::string("release ") + kind_ + " #" + std::to_string(this->id)); }
    void restoreDeviceObjects(Res&) override {
        backEnd_.logDevice(std::string("restore ") + kind_ + " #" + std::to_string(this->id));
    }

private:
    RecordingBackEnd& backEnd_;
    // Not copied; the factories below pass string literals, which live for the whole program.
    const char* kind_;
};

} // namespace

RecordingBackEnd::RecordingBackEnd(Eng::QorCmdHandOver* handOver) : QorImpl(handOver) {}

// Stopped here and not left to the base destructor, because by then this class's members and
// overrides are already gone, and a running thread could still use them.
RecordingBackEnd::~RecordingBackEnd() { stopRenderThread(); }

// Only depth 0, that is the commands as submitted, without those that handlers ran themselves.
std::vector<std::string> RecordingBackEnd::stream() const {
    std::vector<std::string> lines;
    for (const RecordedCmd& cmd : commands_)
        if (cmd.depth == 0) lines.push_back(cmd.text);
    return lines;
}

std::vector<std::string> RecordingBackEnd::streamOf(uint32_t type) const {
    std::vector<std::string> lines;
    for (const RecordedCmd& cmd : commands_)
        if (cmd.depth == 0 && cmd.type == type) lines.push_back(cmd.text);
    return lines;
}

// Searches from the newest record back and, unlike stream, includes nested commands. The pointer
// goes into the record vector, so it is valid only until another command is recorded or clear is
// called.
const RecordedCmd* RecordingBackEnd::last(uint32_t type) const {
    for (auto it = commands_.rbegin(); it != commands_.rend(); ++it)
        if (it->type == type) return &*it;
    return nullptr;
}

// Empties the two records only. The counters and the chosen compile and creation results stay, so
// a test can clear the set-up commands and keep its script.
void RecordingBackEnd::clear() {
    commands_.clear();
    deviceLog_.clear();
}

void RecordingBackEnd::failCompilation(const std::string& messages) {
    compileFails_ = true;
    compileMessages_ = messages;
}

// The messages are handed out on success as well, which lets a test script a compilation that
// passes with warnings.
void RecordingBackEnd::succeedCompilation(const std::string& warnings) {
    compileFails_ = false;
    compileMessages_ = warnings;
}

void RecordingBackEnd::failShaderCreation(const std::string& messages) {
    createFails_ = true;
    createMessages_ = messages;
}

// The base reports true when it has met the stop request. Such a run counts as a stop and not as
// an executed list.
bool RecordingBackEnd::executeCommandList() {
    const bool stopping = QorImpl::executeCommandList();
    if (stopping) {
        ++stopsSeen_;
    } else {
        ++listsExecuted_;
    }
    return stopping;
}

// This and the next three factories give the engine logging parts in place of device ones; the
// literal is the kind named in the device log.
std::unique_ptr<Eng::QorHandleIB::QorImpl> RecordingBackEnd::newIBPart(uint32_t id) {
    return std::make_unique<LoggingPart<Eng::QorHandleIB::QorImpl, Eng::QorResIB>>(id, *this, "IB");
}

std::unique_ptr<Eng::QorHandleVB::QorImpl> RecordingBackEnd::newVBPart(uint32_t id) {
    return std::make_unique<LoggingPart<Eng::QorHandleVB::QorImpl, Eng::QorResVB>>(id, *this, "VB");
}

std::unique_ptr<Eng::QorHandleTexture::QorImpl> RecordingBackEnd::newTexturePart(uint32_t id) {
    return std::make_unique<LoggingPart<Eng::QorHandleTexture::QorImpl, Eng::QorResTexture>>(id, *this, "Tex");
}

std::unique_ptr<Eng::QorHandleRTarget::QorImpl> RecordingBackEnd::newRTargetPart(uint32_t id) {
    return std::make_unique<LoggingPart<Eng::QorHandleRTarget::QorImpl, Eng::QorResRTarget>>(id, *this, "RTarget");
}

// Line cannot be copied, and a copy would lower the depth twice. The return builds it directly in
// the caller's variable.
RecordingBackEnd::Line RecordingBackEnd::begin(uint32_t type, const char* name) { return Line(*this, type, name); }

// Does nothing for a null shader or without an engine, so callers need to check neither.
void RecordingBackEnd::bindSeparateShader(const Eng::QorHandleSeparateShader::SPtr& shader) {
    if (!shader) return;
    if (QorSGraEng* engine = QorSGraEng::instance()) engine->selectStageLayout(*shader);
}

QorSharedBuffer::SPtr RecordingBackEnd::compileShaderSource(const Eng::QorResShaderSource& source,
                                                            std::string& messages) {
    // Counted before the failure check, so failed attempts are included.
    ++compilations_;
    messages = compileMessages_;
    if (compileFails_) return nullptr;
    // The "code" is the source text itself, so a test can tell which source it came from.
    const std::size_t length = std::strlen(source.source.getCStr());
    // The length leaves out the terminating zero. An empty source still gives a buffer, not null,
    // because null is what a failed compilation returns.
    QorSharedBuffer::SPtr code(new QorSharedBuffer(static_cast<uint32_t>(length)));
    if (length != 0) std::memcpy(code->data, source.source.getCStr(), length);
    return code;
}

// The fallback: a command type without a specialisation below is recorded by its type and name
// alone.
template <class T>
void RecordingBackEnd::describe(Line&, T&) {}

template <>
void RecordingBackEnd::describe(Line& line, Eng::CmdInit& c) {
    line.word(c.reserved);
}
template <>
void RecordingBackEnd::describe(Line& line, Eng::CmdClear& c) {
    line.real(c.red).real(c.green).real(c.blue).real(c.alpha).real(c.depth).word(c.stencil).word(c.flags);
}
template <>
void RecordingBackEnd::describe(Line& line, Eng::CmdReset& c) {
    line.word(c.width).word(c.height).word(c.windowed);
}
template <>
void RecordingBackEnd::describe(Line& line, Eng::CmdCreateIB& c) {
    line.handle(c.handle).word(c.dynamic).word(c.is32Bit).word(c.count).word(c.flags);
}
template <>
void RecordingBackEnd::describe(Line& line, Eng::CmdWriteIB& c) {
    line.handle(c.handle).range(c.data);
}
template <>
void RecordingBackEnd::describe(Line& line, Eng::CmdDeleteIB& c) {
    line.handle(c.handle);
}
template <>
void RecordingBackEnd::describe(Line& line, Eng::CmdSetCurrentIB& c) {
    line.handle(c.handle);
}
template <>
void RecordingBackEnd::describe(Line& line, Eng::CmdCreateVB& c) {
    line.handle(c.handle).word(c.dynamic).elements(c.elements).word(c.vertexCount).word(c.flags);
}
template <>
void RecordingBackEnd::describe(Line& line, Eng::CmdWriteVB& c) {
    line.handle(c.handle).range(c.data);
}
template <>
void RecordingBackEnd::describe(Line& line, Eng::CmdDeleteVB& c) {
    line.handle(c.handle);
}
template <>
void RecordingBackEnd::describe(Line& line, Eng::CmdSetCurrentVB& c) {
    line.handle(c.handle);
}
template <>
void RecordingBackEnd::describe(Line& line, Eng::CmdCreateShader& c) {
    // The two lengths are words 1 and 2, after the handle's id. Vertex and pixel code are joined
    // in one byte list, so word 1 tells where the pixel code starts when both are present.
    line.handle(c.handle).word(c.vertexCodeLength).word(c.pixelCodeLength);
    line.str(c.vertexSource).str(c.vertexProfile).str(c.pixelSource).str(c.pixelProfile).elements(c.elements);
    line.code(c.vertexCode, c.vertexCodeLength).code(c.pixelCode, c.pixelCodeLength);
    // The base handler runs last, with the line complete and still open, so commands it runs
    // directly are recorded below this one.
    QorImpl::onCreateShader(c);
}
template <>
void RecordingBackEnd::describe(Line& line, Eng::CmdDeleteShader& c) {
    line.handle(c.handle);
}
template <>
void RecordingBackEnd::describe(Line& line, Eng::CmdSetCurrentShader& c) {
    // A null handle is recorded too, but it selects no layout.
    line.handle(c.handle);
    if (!c.handle) return;
    // Vertex first, then pixel; either stage may be absent.
    if (c.handle->impl->vertex) bindSeparateShader(c.handle->impl->vertex->handle);
    if (c.handle->impl->pixel) bindSeparateShader(c.handle->impl->pixel->handle);
}
template <>
void RecordingBackEnd::describe(Line& line, Eng::CmdDraw& c) {
    line.word(c.primitive).word(c.firstVertex).word(c.primitiveCount);
}
template <>
void RecordingBackEnd::describe(Line& line, Eng::CmdDrawIndexed& c) {
    line.word(c.primitive).word(c.firstIndex).word(c.indexCount);
}
template <>
void RecordingBackEnd::describe(Line& line, Eng::CmdCreateTex& c) {
    line.handle(c.handle).word(c.dynamic).word(c.format).word(c.width).word(c.height).word(c.flags);
}
template <>
void RecordingBackEnd::describe(Line& line, Eng::CmdWriteTex& c) {
    line.handle(c.handle).range(c.data).word(c.format).word(c.x).word(c.y).word(c.width).word(c.height);
}
template <>
void RecordingBackEnd::describe(Line& line, Eng::CmdDeleteTex& c) {
    line.handle(c.handle);
}
template <>
void RecordingBackEnd::describe(Line& line, Eng::CmdSetCurrentTex& c) {
    line.handle(c.handle).word(c.stage);
}
template <>
void RecordingBackEnd::describe(Line& line, Eng::CmdSetViewProjMat& c) {
    // The record holds view and then viewProj, while the fixed block gets viewProj at 0 and view
    // at 4. Without an engine only the record is made.
    line.handle(c.handle).reals(&c.view.m[0][0], 16).reals(&c.viewProj.m[0][0], 16);
    if (c.handle && c.handle->impl->vertex) bindSeparateShader(c.handle->impl->vertex->handle);
    if (QorSGraEng* engine = QorSGraEng::instance()) {
        engine->writeFixedBlockMatrix(0, c.viewProj.m);
        engine->writeFixedBlockMatrix(4, c.view.m);
    }
}
template <>
void RecordingBackEnd::describe(Line& line, Eng::CmdSetCissorRect& c) {
    line.real(c.x).real(c.y).real(c.width).real(c.height);
}
template <>
void RecordingBackEnd::describe(Line& line, Eng::CmdSetBlendMode& c) {
    line.word(c.colorMode).word(c.alphaMode);
}
template <>
void RecordingBackEnd::describe(Line& line, Eng::CmdSetSamplerState& c) {
    line.word(c.stage).word(c.kind).word(c.value);
}
template <>
void RecordingBackEnd::describe(Line& line, Eng::CmdCreateRTarget& c) {
    // The target is checked before its handle is read; a missing one is recorded as a null handle,
    // so format, width and height stay words 1 to 3.
    if (c.target) {
        line.handle(c.target->handle);
    } else {
        line.handle(Eng::QorHandleRTarget::SPtr());
    }
    line.word(c.format).word(c.width).word(c.height);
}
template <>
void RecordingBackEnd::describe(Line& line, Eng::CmdSetCurrentRTarget& c) {
    line.handle(c.handle);
}
template <>
void RecordingBackEnd::describe(Line& line, Eng::CmdDeleteRTarget& c) {
    line.handle(c.handle);
}
template <>
void RecordingBackEnd::describe(Line& line, Eng::CmdSetFaceCullingMode& c) {
    line.word(c.mode);
}
template <>
void RecordingBackEnd::describe(Line& line, Eng::CmdSetCurrentDisplay& c) {
    line.word(c.display);
}
template <>
void RecordingBackEnd::describe(Line& line, Eng::CmdSetModColor& c) {
    line.reals(c.color, 4);
    // Row 8 follows the two matrices, which start at 0 and 4 and have four rows each; the add
    // colour takes row 9.
    if (QorSGraEng* engine = QorSGraEng::instance()) engine->writeFixedBlockRow(8, c.color);
}
template <>
void RecordingBackEnd::describe(Line& line, Eng::CmdSetAddColor& c) {
    line.reals(c.color, 4);
    if (QorSGraEng* engine = QorSGraEng::instance()) engine->writeFixedBlockRow(9, c.color);
}
template <>
void RecordingBackEnd::describe(Line& line, Eng::CmdSetModelMat& c) {
    line.handle(c.handle).reals(&c.model.m[0][0], 16);
    if (c.handle && c.handle->impl->vertex) bindSeparateShader(c.handle->impl->vertex->handle);
    // Written at 4, the same place as the view matrix of CmdSetViewProjMat, so the block holds
    // whichever of the two was set last.
    if (QorSGraEng* engine = QorSGraEng::instance()) engine->writeFixedBlockMatrix(4, c.model.m);
}
template <>
void RecordingBackEnd::describe(Line& line, Eng::CmdSetColorMask& c) {
    line.word(c.red).word(c.green).word(c.blue).word(c.alpha);
}
template <>
void RecordingBackEnd::describe(Line& line, Eng::CmdSetRenderState& c) {
    line.word(c.state).word(c.value);
}
template <>
void RecordingBackEnd::describe(Line& line, Eng::CmdSetStencilFunc& c) {
    line.word(c.function).word(c.reference).word(c.mask);
}
template <>
void RecordingBackEnd::describe(Line& line, Eng::CmdSetStencilOp& c) {
    line.word(c.failOp).word(c.depthFailOp).word(c.passOp);
}
template <>
void RecordingBackEnd::describe(Line& line, Eng::CmdCompileShader& c) {
    // Without a source only the word 0 is recorded, and the base handler does not run.
    if (!c.source) {
        line.word(0);
        return;
    }
    line.word(c.source->serial).word(c.source->stage).str(c.source->source).str(c.source->profile);
    // The base handler does the compile step after the source has been recorded.
    QorImpl::onCompileShader(c);
}
template <>
void RecordingBackEnd::describe(Line& line, Eng::CmdCreateSeparateShader& c) {
    line.handle(c.handle).range(c.code);
    if (!c.handle) return;
    // The result set by failShaderCreation is written into the handle itself, where code that
    // reads the handle finds it. A null handle has nowhere to keep it.
    c.handle->impl->failed = createFails_ ? 1 : 0;
    c.handle->impl->messages.setText(createFails_ ? createMessages_.c_str() : "");
}
template <>
void RecordingBackEnd::describe(Line& line, Eng::CmdSetCurrentSeparateShader& c) {
    line.handle(c.handle);
    bindSeparateShader(c.handle);
}
template <>
void RecordingBackEnd::describe(Line& line, Eng::CmdDeleteSeparateShader& c) {
    line.handle(c.handle);
}
template <>
void RecordingBackEnd::describe(Line& line, Eng::CmdSetUniformData& c) {
    // Sixteen floats are recorded whatever dataSize says, so the words that follow keep their
    // positions.
    line.word(c.stage).word(c.nameHash).reals(c.data, 16).word(c.dataSize).word(c.arrayIndex);
    QorImpl::onSetUniformData(c);
}

// Defines one handler for each entry of the included command list. It has to come after the
// specialisations above, since a specialisation may not follow the first use of its type. The
// local line stays open until describe returns, which keeps the depth raised for nested commands.
#define QOR_GRA_CMD(Name)                                        \
    void RecordingBackEnd::on##Name(QorGraCmd::Cmd##Name& cmd) { \
        Line line = begin(cmd.type, #Name);                      \
        describe(line, cmd);                                     \
    }
#include "engine/render/QorGraCmdList.h"

RecordingGraphics::RecordingGraphics() {
    engine_ = new QorSGraEng([this](Eng::QorCmdHandOver* handOver) {
        auto backEnd = std::make_unique<RecordingBackEnd>(handOver);
        // A plain pointer for tests and submit; the engine gets the ownership through the returned
        // unique_ptr.
        backEnd_ = backEnd.get();
        return std::unique_ptr<Eng::QorImpl>(std::move(backEnd));
    });
    pool_ = new QorSResPool();
}

RecordingGraphics::~RecordingGraphics() {
    // The reverse of the order of creation: the pool goes while the engine still exists.
    delete pool_;
    delete engine_;
}

void RecordingGraphics::submit() {
    engine_->submitCommandList();
    // Runs the list on the calling thread, so its records are complete when submit returns.
    backEnd_->executeCommandList();
}
