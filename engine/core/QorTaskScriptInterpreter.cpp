/*
 * Runs script functions as coroutine frames, one step at a time. coProcFunc builds a short-lived
 * Interpreter over the stack entry, whose resumePoint says whether to start, take up a call's
 * result, go on after a yield, stay halted or run clean-up code. What must outlast a step, such as
 * the code position, operands and locals, sits in the QorCoLocalImpl held by the entry. run
 * decodes instructions and execute passes them to handlers by group. A script call pushes a new
 * frame and leaves the step; the caller's next step collects the result before it goes on.
 */
#include "engine/core/QorTaskScriptInterpreter.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorKEMPrimitiveTypes.h"
#include "engine/core/QorLittleEndian.h"
#include "engine/core/QorResTaskScriptTable.h"
#include "engine/core/QorScriptModule.h"
#include "engine/core/QorSharedBuffer.h"

#include <cstring>
#include <new>

// The interpreter trusts nothing that a function's code names at run time: a slot, global,
// method, routine, type or frame offset that names nothing, and an operand that is missing, stop
// the coroutine for good (it stays alive and does nothing until its group is stopped), exactly as
// an index out of range does.
namespace {

using QorTaskScript = QorResTaskScript::QorTaskScript;
using Args = QorTaskScript::QorCoArgscoProcFunc;
using QorClass = QorResTaskScript::QorClass;
using QorClassBase = QorResTaskScript::QorClassBase;
using QorSharedVarList = QorResTaskScript::QorSharedVarList;
using QorTable = QorResTaskScript::QorTable;

// Values of a stack entry's resumePoint, told apart by step. New calls and coroutines are pushed
// with 0, so they enter through start.
constexpr int32_t kResumeFirst = 0;
constexpr int32_t kResumeCall = 15;
constexpr int32_t kResumeYield = 17;
constexpr int32_t kResumeHalted = 19;
constexpr int32_t kResumeCleanup = -1;
// As the slot operand of a native call, means the receiver itself is used and not one of its
// members.
constexpr uint32_t kNoSlot = 0xffffffffu;
constexpr uint32_t kLocalsAlignment = 16;

static_assert(sizeof(void*) <= 8, "routine operands are 8 bytes wide");

// The saved locals of one running call.
class QorCoLocalImpl : public QorTask::QorCoLocal {
public:
    // Owned entries point into frame, so both stacks are emptied and an uncollected call result is
    // destroyed here, before the member destructors let the buffer go.
    ~QorCoLocalImpl() {
        localStack.clear();
        operands.clear();
        if (pendingResult.data != nullptr && pendingResult.type != nullptr) {
            pendingResult.type->destroyArray(pendingResult.data, 1);
        }
        // Once the call is over nothing reads its arguments; by-reference arguments of a coroutine
        // keep their caller's frame alive until here.
        if (Args* args = ownArgs.get()) args->arguments.reset();
    }

    // One zeroed buffer for the whole call: temporaries come first, then the locals at the next
    // multiple of 16.
    QorSharedBufferNoneAtomic::SPtr frame;
    uint8_t* temporaries = nullptr;
    uint8_t* locals = nullptr;
    // Offset of the next instruction. It has already moved past the one being executed, so a
    // resumed step never repeats a yield or a call.
    uint32_t pc = 0;
    // The pending fields describe the nested script call in progress: callScript fills them, and
    // returnFromCall clears them before the caller's next instruction.
    QorTaskScript* pendingReceiver = nullptr;
    QorScriptFunction::SPtr pendingFunction;
    QorSharedVarList::SPtr pendingArguments;
    QorTSharedPointer<Args> pendingCall;
    // Constructed storage for a nested call's result while data is not null.
    QorKEMStackEntry pendingResult;
    // Operands are addressed from the top with top(n) and from the bottom with at(n); top(0) is
    // the newest.
    QorKEMValueStack operands;
    // Parameters fill the lowest indexes, followed by declared and kept locals in the order they
    // were pushed.
    QorKEMValueStack localStack;
    // Handed to columnAddress by each column read of this call, so successive reads share the same
    // two objects.
    QorTable::QorTableBase recordTable;
    QorTable::QorRecordBase recordReference;
    // Null once the call's record has died: a callee that holds this call's locals through a
    // by-reference argument keeps them alive after the call is over.
    QorTWeakPointer<Args> ownArgs;
};

QorKEMStackEntry reference(QorKEMTypeInfo* type, uint32_t count, const void* data) {
    QorKEMStackEntry entry;
    entry.type = type;
    entry.numElements = count;
    entry.data = const_cast<void*>(data);
    entry.isReference = 1;
    return entry;
}

// An entry with isReference 0 is responsible for the value in data; there must be just one such
// entry per value, or it would be destroyed twice.
QorKEMStackEntry owned(QorKEMTypeInfo* type, uint32_t count, void* data) {
    QorKEMStackEntry entry = reference(type, count, data);
    entry.isReference = 0;
    return entry;
}

// Compares identity, so a null type is not void. Calls whose result type cannot be found therefore
// still push an entry, which keeps the operand count steady.
bool isVoid(const QorKEMTypeInfo* type) { return type == &KEMVoid::MyKEMTypeInfo(); }

// Guards the casts of an element address to QorTaskScript. A script class answers for itself; for
// a native type the parent chain is searched for one of two name hashes.
bool isTaskScriptEntry(const QorKEMStackEntry& entry) {
    if (entry.type == nullptr) return false;
    if (const QorClass* cls = QorClassBase::scriptClassOf(entry.type)) return cls->isTaskScriptType();
    static const uint32_t kTaskScriptHash = hashName("QorResTaskScript::QorTaskScript");
    static const uint32_t kWorkBaseHash = hashName("QorWorkBase");
    for (const QorKEMTypeInfo* t = entry.type; t != nullptr; t = t->getParent()) {
        if (t->getNameHash() == kTaskScriptHash || t->getNameHash() == kWorkBaseHash) return true;
    }
    return false;
}

bool isRecordEntry(const QorKEMStackEntry& entry) {
    return entry.type == &QorTable::QorRecordBase::MyKEMTypeInfo() ||
           dynamic_cast<const QorTable::QorRecord*>(entry.type) != nullptr;
}

// The element's value as an unsigned 32-bit number, from as many bytes as the type has.
bool readWord(const QorKEMStackEntry& entry, uint32_t& value) {
    const void* address = entry.elementAddress();
    if (address == nullptr) return false;
    uint32_t bytes = entry.type != nullptr ? entry.type->getSize() : 4;
    // A wider type gives its first four bytes. A narrower one fills only the low bytes of the
    // zeroed value on a little-endian machine, so a signed byte of -1 reads as 255, not as
    // 0xffffffff.
    if (bytes > 4) bytes = 4;
    value = 0;
    std::memcpy(&value, address, bytes);
    return true;
}

// Null stands for a missing list, a slot past its end and an empty slot alike; callers turn it
// into a halt.
QorKEMSharedVariable* memberAt(const QorTaskScript& task, uint32_t slot) {
    const QorSharedVarList* list = task.sharedVariables.get();
    if (list == nullptr || slot >= list->slots.size()) return nullptr;
    return list->slots[slot].get();
}

// Exists for a single step and holds mostly references, so anything needed by the next step must
// be stored in the entry or its locals.
class Interpreter {
public:
    // Without a receiver module_ stays null; start then refuses to run the function.
    Interpreter(QorTask::QorContext& context, QorTask::Stack& entry, Args& args)
        : context_(context), entry_(entry), args_(args), module_(args.receiver != nullptr ? args.receiver->module : nullptr) {}

    bool step();

private:
    bool start();
    void returnFromCall();
    bool run();
    // What one instruction leaves the run to do: go on with the next, stop the function for good,
    // leave this step (a call, a return, the end of clean-up code) or yield to the next frame.
    enum class Step { Next, Halt, Leave, Yield };
    Step execute(const uint8_t* ins);
    Step pushOperand(const uint8_t* ins);
    Step runLocalOp(const uint8_t* ins);
    Step runCallOp(const uint8_t* ins);
    Step runFlowOp(const uint8_t* ins);
    enum class Call { Failed, Continue, Leave };
    Call callScript(const uint8_t* ins);
    bool callNative(const uint8_t* ins);

    // Ends the step with false. A coroutine already marked as ended keeps its resume point, so a
    // yield or halt cannot overwrite what was set when it ended.
    bool giveUp(int32_t resumePoint) {
        if (args_.isEnd == 0) {
            context_.waitFrames = 0;
            entry_.resumePoint = resumePoint;
        }
        return false;
    }
    // The halted resume point leads straight back here on each later step, so no further
    // instruction runs.
    bool halt() { return giveUp(kResumeHalted); }

    QorKEMTypeInfo* lookup(uint32_t hash) const { return QorScriptModule::findScriptType(module_, hash); }
    // Storage of bytes at offset in the temporaries area; false when it does not fit.
    bool temporary(uint32_t offset, uint64_t bytes, void*& out) const {
        // The sum is made in 64 bits so that a large offset cannot wrap round. With 24 bytes of
        // temporaries, offset 16 takes 8 bytes but not 9.
        if (uint64_t{offset} + bytes > function().temporariesSize) return false;
        out = locals().temporaries + offset;
        return true;
    }
    // Usable only once start has stored the locals. The cast holds because start creates them as
    // this type.
    QorCoLocalImpl& locals() const { return *static_cast<QorCoLocalImpl*>(entry_.locals.get()); }
    const QorScriptFunction& function() const { return *args_.function; }

    QorTask::QorContext& context_;
    QorTask::Stack& entry_;
    Args& args_;
    QorScriptModule* module_;
    // The locals made by the first step, held like those of later steps.
    QorTSharedPointer<QorTask::QorCoLocal> madeLocals_;
    // Set when step enters clean-up code; return and end-of-clean-up then leave without popping a
    // frame.
    bool cleanup_ = false;
};

uint32_t word(const uint8_t* ins, uint32_t offset) { return qorLoadU32(ins + offset); }

template <class Routine>
Routine routine(const uint8_t* ins) {
    Routine value;
    // Copied bytewise because the code bytes need not be aligned for a pointer. The slot is 8
    // bytes wide even where pointers are 4, so the following operand stays at offset 16.
    std::memcpy(&value, ins + 8, sizeof value);
    return value;
}

// Returns true after a call, a return or the end of clean-up code, and false after a yield or a
// halt.
bool Interpreter::step() {
    switch (entry_.resumePoint) {
    case kResumeFirst:
        if (!start()) return halt();
        return run();
    case kResumeCall:
        returnFromCall();
        return run();
    case kResumeYield: return run();
    case kResumeHalted: return halt();
    case kResumeCleanup:
        // A frame that never got its locals has nothing to clean up, and a cleanupOffset of 0
        // means the function has no clean-up code. The locals test comes first because it shows
        // that start accepted the function.
        if (!entry_.locals || function().cleanupOffset == 0) return true;
        locals().pc = function().cleanupOffset;
        cleanup_ = true;
        return run();
    default: return false;
    }
}

// Checks everything before it creates the locals, so a refused function halts with none.
bool Interpreter::start() {
    if (args_.receiver == nullptr || !args_.function || !args_.function->verify()) return false;
    const QorScriptFunction& fn = function();
    // signature[0] describes the result and the rest the parameters: three entries mean two
    // parameters.
    const size_t parameterCount = fn.signature.size() - 1;
    if (parameterCount > 0 && (!args_.arguments || args_.arguments->slots.size() < parameterCount)) return false;
    // Rounds up to a multiple of 16: 20 bytes of temporaries put the locals at (20 + 15) / 16 * 16
    // = 32, and 8 bytes of locals make a frame of 40. The 64-bit sums let the check below see a
    // frame too large for the buffer's 32-bit size.
    const uint64_t localsOffset =
        (uint64_t{fn.temporariesSize} + kLocalsAlignment - 1) / kLocalsAlignment * kLocalsAlignment;
    const uint64_t frameBytes = localsOffset + fn.localsSize;
    if (frameBytes > 0xffffffffu) return false;

    auto* record = new (context_.owner->coPool()) QorCoLocalImpl();
    entry_.locals = record;
    // On the first step coProcFunc found no locals to hold, so this second reference keeps them
    // alive if the entry lets go of its own during the step.
    madeLocals_ = entry_.locals;
    record->ownArgs = &args_;
    record->frame = QorSharedBufferNoneAtomic::SPtr(new QorSharedBufferNoneAtomic(static_cast<uint32_t>(frameBytes)));
    // Primitive locals construct nothing: they start as zeros.
    if (frameBytes > 0) std::memset(record->frame->data, 0, static_cast<size_t>(frameBytes));
    record->temporaries = record->frame->data;
    record->locals = record->frame->data + localsOffset;
    record->pc = 0;
    // The argument list owns the values, so they are pushed as references. A missing variable
    // still takes up an entry, which keeps the later parameters at their indexes.
    for (size_t k = 0; k < parameterCount; ++k) {
        const QorKEMSharedVariable* variable = args_.arguments->slots[k].get();
        QorKEMStackEntry parameter = variable != nullptr ? variable->entry() : QorKEMStackEntry{};
        parameter.isReference = 1;
        record->localStack.push(parameter);
    }
    return true;
}

// First thing the caller does after a nested call: moves the callee's result onto the operands and
// clears the pending fields.
void Interpreter::returnFromCall() {
    QorCoLocalImpl& L = locals();
    L.pendingArguments.reset();
    const bool voidCallee = !L.pendingFunction || isVoid(lookup(L.pendingFunction->signature[0].typeWordHash));
    if (L.pendingCall && !voidCallee) {
        const QorKEMStackEntry result = L.pendingCall->result;
        // A callee that returned a reference leaves the prepared storage unused.
        if (L.pendingResult.data != nullptr && result.data != L.pendingResult.data && L.pendingResult.type != nullptr) {
            L.pendingResult.type->destroyArray(L.pendingResult.data, 1);
        }
        // If the callee returned no value, this is the value callScript constructed beforehand.
        L.operands.push(result);
    } else if (L.pendingResult.data != nullptr && L.pendingResult.type != nullptr) {
        L.pendingResult.type->destroyArray(L.pendingResult.data, 1);
    }
    // Ownership has now passed to the operands or the value is gone, so the entry is blanked to
    // keep the destructor from destroying it again.
    L.pendingResult = QorKEMStackEntry{};
    L.pendingCall.reset();
    L.pendingFunction.reset();
    L.pendingReceiver = nullptr;
}

bool Interpreter::run() {
    QorCoLocalImpl& L = locals();
    const std::vector<uint8_t>& code = function().code;
    for (;;) {
        if (L.pc >= code.size()) return halt();  // ran off the end of the code
        const uint8_t* ins = code.data() + L.pc;
        const uint32_t size = QorScriptFunction::instructionSize(ins, code.size() - L.pc);
        if (size == 0) return halt();
        // Advanced before execution so that a jump can simply overwrite it, and a yield or call
        // resumes at the following instruction.
        L.pc += size;
        switch (execute(ins)) {
        case Step::Next: break;
        case Step::Halt: return halt();
        case Step::Leave: return true;
        case Step::Yield: return giveUp(kResumeYield);
        }
    }
}

Interpreter::Step Interpreter::execute(const uint8_t* ins) {
    switch (ins[0]) {
    case kScriptOpConstant:
    case kScriptOpText:
    case kScriptOpReceiver:
    case kScriptOpStoreGlobal:
    case kScriptOpMember:
    case kScriptOpGlobal:
    case kScriptOpField:
    case kScriptOpColumn:
    case kScriptOpAccessor:
        return pushOperand(ins);
    case kScriptOpDeclareLocal:
    case kScriptOpKeepLocal:
    case kScriptOpDropLocals:
    case kScriptOpLocal:
        return runLocalOp(ins);
    case kScriptOpOperator:
    case kScriptOpClear:
    case kScriptOpCallScript:
    case kScriptOpCallNative:
    case kScriptOpIndex:
    case kScriptOpReturn:
    case kScriptOpNewObject:
        return runCallOp(ins);
    case kScriptOpYield:
    case kScriptOpJump:
    case kScriptOpJumpIfZero:
    case kScriptOpCase:
    case kScriptOpEndCleanup:
        return runFlowOp(ins);
    // An opcode in none of the groups stops the function.
    default: return Step::Halt;
    }
}

// The operands: constants, texts, the receiver, globals, members, fields, columns and accessors.
Interpreter::Step Interpreter::pushOperand(const uint8_t* ins) {
    QorCoLocalImpl& L = locals();
    QorKEMValueStack& ops = L.operands;
    switch (ins[0]) {
    // The operand points at the constant's bytes inside the code; nothing is copied.
    case kScriptOpConstant: ops.push(reference(lookup(word(ins, 8)), 1, ins + 16)); return Step::Next;
    case kScriptOpText: ops.push(reference(&KEMSInt8::MyKEMTypeInfo(), word(ins, 8), ins + 16)); return Step::Next;
    case kScriptOpReceiver: ops.push(reference(args_.receiver->scriptClass.get(), 1, args_.receiver)); return Step::Next;
    case kScriptOpStoreGlobal: {
        QorKEMSharedVariable* global = module_ != nullptr ? module_->findGlobal(word(ins, 8)) : nullptr;
        if (global == nullptr) return Step::Halt;
        // Empties the operand stack from the top, each operand going to the element of its own
        // position. With three operands and a two-element global, operand 2 is dropped, then 1 and
        // 0 are copied, and elementIndex ends at 0.
        while (!ops.empty()) {
            // Entries beyond the global's elements are dropped, not copied.
            const uint32_t index = ops.size() - 1;
            if (index < global->numElements) {
                global->elementIndex = index;
                QorKEMStackEntry::copyFrom(*global, ops.top());
            }
            ops.pop();
        }
        return Step::Next;
    }
    case kScriptOpMember: {
        if (ops.empty()) return Step::Halt;
        // The type and address are taken before the pop, since the entry is gone afterwards.
        const bool isTask = isTaskScriptEntry(ops.top());
        void* element = ops.top().elementAddress();
        ops.pop();
        if (!isTask || element == nullptr) return Step::Halt;
        QorKEMSharedVariable* member = memberAt(*static_cast<QorTaskScript*>(element), word(ins, 8));
        if (member == nullptr) return Step::Halt;
        ops.push(member->entry());
        return Step::Next;
    }
    case kScriptOpGlobal: {
        if (ops.empty()) return Step::Halt;
        // The instruction takes one operand and discards it unread; the global is found through
        // the module alone.
        ops.pop();
        QorKEMSharedVariable* global = module_ != nullptr ? module_->findGlobal(word(ins, 8)) : nullptr;
        if (global == nullptr) return Step::Halt;
        ops.push(global->entry());
        return Step::Next;
    }
    case kScriptOpField: {
        if (ops.empty()) return Step::Halt;
        auto* element = static_cast<uint8_t*>(ops.top().elementAddress());
        ops.pop();
        if (element == nullptr) return Step::Halt;
        // The type, byte offset and element count come from the instruction: offset 8 and count 3
        // give a three-element entry that begins 8 bytes into the operand's element.
        ops.push(reference(lookup(word(ins, 8)), word(ins, 16), element + word(ins, 12)));
        return Step::Next;
    }
    case kScriptOpColumn: {
        if (ops.empty()) return Step::Halt;
        const bool isRecord = isRecordEntry(ops.top());
        const auto* record = static_cast<const QorTable::QorRecordBase*>(ops.top().elementAddress());
        ops.pop();
        if (!isRecord || record == nullptr) return Step::Halt;
        QorTable::SPtr table(record->table);
        // A record without a table pushes a null address and does not halt here; a later
        // instruction that needs the element deals with it.
        const void* address =
            table ? table->columnAddress(record->address, word(ins, 12), L.recordTable, L.recordReference) : nullptr;
        ops.push(reference(lookup(word(ins, 8)), 1, address));
        return Step::Next;
    }
    case kScriptOpAccessor: {
        const auto accessor = routine<QorKEMMethodHandler>(ins);
        if (ops.empty() || accessor == nullptr) return Step::Halt;
        void* element = ops.top().elementAddress();
        ops.pop();
        void* exposed = nullptr;
        // Accessors share the native method signature: the address comes back through the result
        // pointer, and there are no arguments.
        accessor(element, &exposed, nullptr);
        ops.push(reference(lookup(word(ins, 16)), 1, exposed));
        if (exposed == nullptr) return Step::Halt;
        return Step::Next;
    }
    default: return Step::Halt;
    }
}

// The function's locals: declared, kept, dropped and read.
Interpreter::Step Interpreter::runLocalOp(const uint8_t* ins) {
    QorCoLocalImpl& L = locals();
    QorKEMValueStack& ops = L.operands;
    switch (ins[0]) {
    case kScriptOpDeclareLocal: {
        QorKEMTypeInfo* type = lookup(word(ins, 8));
        const uint32_t count = word(ins, 12);
        const uint32_t offset = word(ins, 16);
        if (type == nullptr) return Step::Halt;
        // Checked in 64 bits before anything is constructed: three elements of 8 bytes at offset
        // 16 need localsSize to be at least 40.
        if (uint64_t{offset} + uint64_t{count} * type->getSize() > function().localsSize) return Step::Halt;
        void* data = L.locals + offset;
        type->constructArray(data, count);
        QorClass* cls = QorClassBase::scriptClassOf(type);
        if (cls != nullptr && cls->isTaskScriptType() && count > 0) {
            static_cast<QorTaskScript*>(data)->bindScriptClass(args_.receiver->module, cls);
        }
        // The local stack owns the value while the operand only refers to it, so clearing the
        // operands leaves the local intact.
        L.localStack.push(owned(type, count, data));
        ops.push(reference(type, count, data));
        return Step::Next;
    }
    // Gives the top operand a local index without popping it. The new entry is a reference, so the
    // value still belongs to whoever owned it before.
    case kScriptOpKeepLocal: {
        if (ops.empty()) return Step::Halt;
        QorKEMStackEntry kept = ops.top();
        kept.isReference = 1;
        L.localStack.push(kept);
        return Step::Next;
    }
    case kScriptOpDropLocals: {
        const uint32_t n = word(ins, 8);
        // Tested before the first pop, so a count that is too large drops nothing. Otherwise the
        // newest local goes first.
        if (n > L.localStack.size()) return Step::Halt;
        for (uint32_t i = 0; i < n; ++i) L.localStack.pop();
        return Step::Next;
    }
    case kScriptOpLocal: {
        // Counts from the bottom: with two parameters, indexes 0 and 1 are the parameters and 2 is
        // the first local pushed after them.
        const uint32_t index = word(ins, 8);
        if (index >= L.localStack.size()) return Step::Halt;
        QorKEMStackEntry local = L.localStack.at(index);
        local.isReference = 1;
        ops.push(local);
        return Step::Next;
    }
    default: return Step::Halt;
    }
}

// Operators, calls, indexing, the return and new objects.
Interpreter::Step Interpreter::runCallOp(const uint8_t* ins) {
    QorCoLocalImpl& L = locals();
    QorKEMValueStack& ops = L.operands;
    switch (ins[0]) {
    case kScriptOpOperator: {
        const auto handler = routine<QorKEMOperatorHandler>(ins);
        void* result = nullptr;
        if (handler == nullptr || !temporary(word(ins, 16), 0, result)) return Step::Halt;
        // The handler receives the whole operand stack, so the instruction carries no operand
        // count.
        handler(ops, result);
        return Step::Next;
    }
    case kScriptOpClear: ops.clear(); return Step::Next;
    case kScriptOpCallScript: {
        const Call call = callScript(ins);
        if (call == Call::Failed) return Step::Halt;
        if (call == Call::Leave) return Step::Leave;
        return Step::Next;
    }
    case kScriptOpCallNative:
        if (!callNative(ins)) return Step::Halt;
        return Step::Next;
    case kScriptOpIndex: {
        uint32_t index = 0;
        if (ops.size() < 2 || !readWord(ops.top(), index)) return Step::Halt;
        // The index lies above the entry it selects from. Four elements accept 0 to 3, and a
        // 32-bit -1 reads as 0xffffffff and fails here too.
        if (index >= ops.top(1).numElements) return Step::Halt;
        // Only elementIndex changes: the same entry, now aimed at the chosen element, becomes the
        // result.
        ops.top(1).elementIndex = index;
        ops.pop();
        return Step::Next;
    }
    case kScriptOpReturn: {
        // In clean-up code the frame has already left the stack: a pop would take the caller's.
        if (cleanup_) return Step::Leave;
        if (!ops.empty()) {
            // A value is copied into the storage its caller prepared, whereas a reference replaces
            // the result entry. returnFromCall tells the two apart by the data pointer.
            if (function().signature[0].isReference == 0) {
                QorKEMStackEntry::copyFrom(args_.result, ops.top());
            } else {
                args_.result = ops.top();
                args_.result.isReference = 1;
            }
        }
        // The result must be stored before the pop. coProcFunc still holds the arguments and
        // locals, so the rest of the step may use them.
        if (context_.depth >= 1) context_.popStack();
        return Step::Leave;
    }
    case kScriptOpNewObject: {
        QorKEMTypeInfo* type = lookup(word(ins, 8));
        QorKEMTypeInfo* resultType = lookup(word(ins, 12));
        void* at = nullptr;
        if (type == nullptr || resultType == nullptr || !temporary(word(ins, 16), resultType->getSize(), at)) {
            return Step::Halt;
        }
        void* object = type->newInstance();
        if (object == nullptr) return Step::Halt;
        // Declared outside the branch so that it keeps its reference until the result value has
        // taken one. Released any earlier, it could free the new object before the copy.
        QorTaskScript::SPtr hold;
        QorClass* cls = QorClassBase::scriptClassOf(type);
        if (cls != nullptr && cls->isTaskScriptType()) {
            hold = static_cast<QorTaskScript*>(object);
            hold->bindScriptClass(args_.receiver->module, cls);
        }
        // copyInstance assigns to an existing value, so the destination is constructed first.
        resultType->constructArray(at, 1);
        // A strong-pointer value is one pointer: the address of the object's pointer is one.
        void* pointer = object;
        resultType->copyInstance(at, &pointer);
        ops.push(owned(resultType, 1, at));
        return Step::Next;
    }
    default: return Step::Halt;
    }
}

// The flow: yields, jumps, cases and the end of clean-up code.
Interpreter::Step Interpreter::runFlowOp(const uint8_t* ins) {
    QorCoLocalImpl& L = locals();
    QorKEMValueStack& ops = L.operands;
    switch (ins[0]) {
    case kScriptOpYield: return Step::Yield;
    case kScriptOpJump: L.pc = word(ins, 8); return Step::Next;
    case kScriptOpJumpIfZero: {
        if (ops.empty()) return Step::Halt;
        const auto* element = static_cast<const uint8_t*>(ops.top().elementAddress());
        // An operand without an address counts as zero. The byte is read before clear, which may
        // release the value.
        const bool zero = element == nullptr || *element == 0;
        ops.clear();
        if (zero) L.pc = word(ins, 8);
        return Step::Next;
    }
    case kScriptOpCase: {
        uint32_t value = 0;
        if (ops.empty()) return Step::Halt;
        // A mismatch leaves the operand for the next case. With value 3 and cases 1 and 3, the
        // first falls through and the second clears the operands and jumps.
        if (readWord(ops.top(), value) && value == word(ins, 8)) {
            ops.clear();
            L.pc = word(ins, 12);
        }
        return Step::Next;
    }
    case kScriptOpEndCleanup:
        if (cleanup_) return Step::Leave;
        return Step::Halt;  // outside clean-up code the frame would run on for ever
    default: return Step::Halt;
    }
}

// Expects the receiver below its arguments, the last argument on top. A new coroutine has one more
// operand below the receiver, for its group. Each failing check comes before the first pop.
Interpreter::Call Interpreter::callScript(const uint8_t* ins) {
    QorCoLocalImpl& L = locals();
    QorKEMValueStack& ops = L.operands;
    const uint32_t a = ins[28];
    const bool newCoroutine = ins[29] != 0;
    // With two arguments a plain call needs three operands and a new coroutine four.
    if (ops.size() < a + 1 + (newCoroutine ? 1u : 0u)) return Call::Failed;
    const QorKEMStackEntry& receiverEntry = ops.top(a);
    if (!isTaskScriptEntry(receiverEntry) || receiverEntry.elementAddress() == nullptr) return Call::Failed;
    auto* receiver = static_cast<QorTaskScript*>(receiverEntry.elementAddress());
    QorClass* cls = receiver->scriptClass ? receiver->scriptClass->asScriptClass() : nullptr;
    const QorScriptMethod* method = cls != nullptr ? cls->findScriptMethod(word(ins, 16)) : nullptr;
    if (method == nullptr || !method->function || !method->function->verify()) return Call::Failed;
    QorScriptFunction::SPtr callee = method->function;
    if (callee->signature.size() - 1 != a) return Call::Failed;

    QorScriptGroupRoutine group = nullptr;
    QorKEMTypeInfo* resultType = nullptr;
    void* resultAt = nullptr;
    if (newCoroutine) {
        group = routine<QorScriptGroupRoutine>(ins);
        // A new coroutine yields a strong pointer to its call record, so room for that pointer is
        // needed whatever the callee returns.
        if (group == nullptr || !temporary(word(ins, 24), sizeof(QorTask::QorCoArgs::SPtr), resultAt)) return Call::Failed;
    } else if (!isVoid(lookup(callee->signature[0].typeWordHash))) {
        resultType = lookup(word(ins, 20));
        if (resultType != nullptr && !temporary(word(ins, 24), resultType->getSize(), resultAt)) return Call::Failed;
        if (resultType == nullptr) resultAt = nullptr;
    }

    QorSharedVarList::SPtr arguments(new QorSharedVarList());
    arguments->slots.resize(a);
    for (uint32_t i = 0; i < a; ++i) {
        // Turns stack order into parameter order: of three arguments, parameter 0 is top(2) and
        // parameter 2 is top(0).
        const QorKEMStackEntry& argument = ops.top(a - 1 - i);
        const bool byReference = i < callee->params.size() && callee->params[i].isReference != 0;
        if (byReference) {
            // A coroutine may outlive the caller's frame, whose storage it borrows.
            arguments->slots[i] = QorKEMSharedVariable::borrow(
                argument, newCoroutine ? entry_.locals : QorTSharedPointer<QorTask::QorCoLocal>());
            continue;
        }
        // By value, each element is copied into storage of the argument's own, so the callee's
        // changes do not reach the caller. With a stride of 12, element 2 lies at byte 24.
        QorKEMSharedVariable::SPtr copy(new QorKEMSharedVariable(argument.type, argument.numElements));
        if (copy->data != nullptr && argument.data != nullptr) {
            const uint32_t stride = argument.type->getSize();
            for (uint32_t k = 0; k < argument.numElements; ++k) {
                argument.type->copyInstance(static_cast<uint8_t*>(copy->data) + size_t{k} * stride,
                                            static_cast<const uint8_t*>(argument.data) + size_t{k} * stride);
            }
        }
        arguments->slots[i] = copy;
    }
    // Removes the arguments and the receiver, which brings a new coroutine's group operand to the
    // top.
    for (uint32_t i = 0; i <= a; ++i) ops.pop();

    if (newCoroutine) {
        uint32_t groupId = 0;
        group(ops, &groupId);
        ops.pop();
        // The record comes from the receiver, which also runs the coroutine; a nested call further
        // down takes its record from the running coroutine's owner.
        QorTSharedPointer<Args> record = receiver->makeCoArgs<Args>();
        record->receiver = receiver;
        record->function = callee;
        record->receiverVariables = receiver->sharedVariables;
        record->arguments = arguments;
        receiver->startCoroutine(qorCoBody<&QorTaskScript::coProcFunc>(), 0, record, groupId, false);
        // Built in place in the temporaries; the owned operand pushed next is then responsible for
        // releasing this reference.
        new (resultAt) QorTask::QorCoArgs::SPtr(record);
        ops.push(owned(&QorTask::QorCoArgs::MySPtrKEMTypeInfo(), 1, resultAt));
        return Call::Continue;
    }

    L.pendingReceiver = receiver;
    L.pendingFunction = callee;
    L.pendingArguments = arguments;
    // A coroutine that has ended must not push another frame. It leaves before the result storage
    // is constructed, so none needs destroying.
    if (args_.isEnd != 0) return Call::Leave;
    // The callee's return copies into this storage, so it must already hold a constructed value.
    if (resultAt != nullptr) resultType->constructArray(resultAt, 1);
    L.pendingResult = owned(resultType, 1, resultAt);
    // Once the callee's frame has been popped, this sends the caller's next step through
    // returnFromCall.
    entry_.resumePoint = kResumeCall;
    QorTSharedPointer<Args> record = context_.owner->makeCoArgs<Args>();
    record->receiver = receiver;
    record->function = callee;
    record->receiverVariables = receiver->sharedVariables;
    record->arguments = arguments;
    // Both entries name the same storage, which lets returnFromCall see whether the callee put a
    // reference in its place.
    record->result = L.pendingResult;
    L.pendingCall = record;
    context_.pushStack(record, qorCoBody<&QorTaskScript::coProcFunc>(), 0);
    return Call::Leave;
}

// Runs the native routine within the current step, with no new frame. Each failure returns before
// the result is constructed, so a halt leaves no half-made value behind.
bool Interpreter::callNative(const uint8_t* ins) {
    QorKEMValueStack& ops = locals().operands;
    const auto native = routine<QorKEMMethodHandler>(ins);
    const uint32_t slot = word(ins, 16);
    const uint32_t a = ins[28];
    const bool noReceiver = ins[29] != 0;
    const bool returnsPointer = ins[30] != 0;
    const uint32_t depth = noReceiver ? a : a + 1;
    if (native == nullptr || ops.size() < depth) return false;

    QorKEMTypeInfo* resultType = lookup(word(ins, 20));
    const bool constructResult = !returnsPointer && resultType != nullptr && !isVoid(resultType);
    void* resultAt = nullptr;
    // A returned pointer needs room for the pointer alone, a value needs its full size, and a void
    // or unknown type needs none.
    const uint64_t resultBytes = returnsPointer ? sizeof(void*) : constructResult ? resultType->getSize() : 0;
    if (!temporary(word(ins, 24), resultBytes, resultAt)) return false;

    void* receiver = nullptr;
    if (!noReceiver) {
        const QorKEMStackEntry& receiverEntry = ops.top(a);
        receiver = receiverEntry.elementAddress();
        // With a slot given, the method runs on that member's element and not on the task script
        // itself.
        if (slot != kNoSlot) {
            if (!isTaskScriptEntry(receiverEntry) || receiver == nullptr) return false;
            QorKEMSharedVariable* member = memberAt(*static_cast<QorTaskScript*>(receiver), slot);
            if (member == nullptr) return false;
            receiver = member->elementAddress();
        }
    }
    // The arguments lie side by side with the first one deepest: with five operands and two
    // arguments, first is at(3).
    QorKEMStackEntry* first = a > 0 ? &ops.at(ops.size() - a) : nullptr;
    if (constructResult) resultType->constructArray(resultAt, 1);
    // Makes the result read as null if the routine writes nothing.
    if (returnsPointer) std::memset(resultAt, 0, sizeof(void*));
    native(receiver, resultAt, first);
    // Popped only after the routine has run, because its arguments are entries of this stack.
    for (uint32_t i = 0; i < depth; ++i) ops.pop();

    if (returnsPointer) {
        void* pointer = nullptr;
        std::memcpy(&pointer, resultAt, sizeof pointer);
        ops.push(reference(resultType, 1, pointer));
    } else if (resultType == nullptr || !isVoid(resultType)) {
        ops.push(owned(resultType, 1, resultAt));
    }
    return true;
}

} // namespace

// The body given to every script frame pushed here, whether a nested call or a new coroutine;
// resumePoint 0 makes it begin with start.
bool QorResTaskScript::QorTaskScript::coProcFunc(QorContext& context, Stack& entry) {
    // Held for the whole step: a return or stop during it must not free them underneath. The
    // locals are let go first, as a frame lets them go, since their destructor reads the arguments.
    const QorTSharedPointer<QorCoArgs> keepArgs = entry.args;
    const QorTSharedPointer<QorCoLocal> keepLocals = entry.locals;
    // Declared last and so destroyed first: locals made in this step are let go while keepArgs
    // still holds the arguments.
    Interpreter interpreter(context, entry, static_cast<QorCoArgscoProcFunc&>(*keepArgs));
    return interpreter.step();
}
