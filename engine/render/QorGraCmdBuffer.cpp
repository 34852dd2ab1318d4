#include "engine/render/QorGraCmdBuffer.h"

#include <new>

namespace QorGraCmd {

// The list's bytes are allocated with the record alignment (the plain buffer allocation promises
// less), so that every record built in them is aligned.
QorCmdBuffer::QorCmdBuffer(uint32_t capacity) : QorSharedBuffer(0) {
    delete[] data;
    data = static_cast<uint8_t*>(::operator new[](capacity, std::align_val_t(kRecordAlign)));
    size = capacity;
}

QorCmdBuffer::~QorCmdBuffer() {
    while (readPos < used) {
        Cmd* cmd = recordAt(readPos);
        if (cmd == nullptr) break;
        readPos += cmd->size;
        cmd->~Cmd();
    }
    ::operator delete[](data, std::align_val_t(kRecordAlign));
    data = nullptr;
}

Cmd* QorCmdBuffer::recordAt(uint32_t offset) const {
    if (offset % kRecordAlign != 0 || static_cast<uint64_t>(offset) + sizeof(Cmd) > used) return nullptr;
    Cmd* cmd = std::launder(reinterpret_cast<Cmd*>(data + offset));
    if (cmd->size < sizeof(Cmd) || cmd->size % kRecordAlign != 0 || static_cast<uint64_t>(offset) + cmd->size > used)
        return nullptr;
    return cmd;
}

} // namespace QorGraCmd
