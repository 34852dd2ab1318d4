/*
 * Reads whole files into a caller's buffer in fixed-size blocks, and replaces files by writing a
 * sibling temporary, syncing it and renaming it over the target. The read functions share one
 * template, so strings and byte vectors fill in the same way. In a replacement one success flag
 * runs through the steps, so the rename is reached only when the write, the sync and the close all
 * succeeded. Progress is reported to a process-wide hook kept behind a mutex.
 */
#include "platform/os/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace os {

namespace {

// Large blocks: the data tool reads fonts again for every panel it draws.
constexpr size_t kReadBlock = 64 * 1024;

template <class Bytes>
WholeFileRead readInto(const std::filesystem::path& path, Bytes& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return WholeFileRead::kCannotOpen;
    }
    // Filling starts at the buffer's present size, so whatever the caller already had stays in
    // front.
    size_t filled = bytes.size();
    for (;;) {
        bytes.resize(filled + kReadBlock);
        const size_t got = std::fread(bytes.data() + filled, 1, kReadBlock, file);
        filled += got;
        // A short count means end of file or an error, told apart after the loop. A 150000-byte
        // file takes reads of 65536, 65536 and 18928; a file of exactly 65536 bytes takes a second
        // read that yields 0.
        if (got < kReadBlock) {
            break;
        }
    }
    bytes.resize(filled);
    // The error flag belongs to the open stream, so it has to be read before fclose.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return failed ? WholeFileRead::kCannotRead : WholeFileRead::kRead;
}

} // namespace

WholeFileRead readWholeFileInto(const std::filesystem::path& path, std::string& bytes) { return readInto(path, bytes); }

WholeFileRead readWholeFileInto(const std::filesystem::path& path, std::vector<uint8_t>& bytes) {
    return readInto(path, bytes);
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
    std::string bytes;
    if (readWholeFileInto(path, bytes) != WholeFileRead::kRead) {
        return std::nullopt;
    }
    return bytes;
}

namespace {

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
        if (wrote < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // write may accept fewer bytes than offered; the loop goes on with the rest.
        bytes.remove_prefix(static_cast<size_t>(wrote));
    }
    return true;
}

AtomicWriteHook& hookSlot() {
    static AtomicWriteHook hook;
    return hook;
}

std::mutex& hookLock() {
    static std::mutex lock;
    return lock;
}

void reached(const std::filesystem::path& target, AtomicWriteStage stage) {
    AtomicWriteHook hook;
    {
        // The hook is copied under the lock and called after its release, so a hook may itself
        // call setAtomicWriteHook without deadlock.
        std::lock_guard<std::mutex> guard(hookLock());
        hook = hookSlot();
    }
    if (hook) hook(target, stage);
}

// A rename is only durable once the folder that holds the name is synced as well.
bool syncFolderOf(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    return ok;
}

} // namespace

const char* atomicWriteStageName(AtomicWriteStage stage) {
    switch (stage) {
    case AtomicWriteStage::kTemporaryCreated: return "created";
    case AtomicWriteStage::kWritten: return "written";
    case AtomicWriteStage::kSynced: return "synced";
    case AtomicWriteStage::kClosed: return "closed";
    case AtomicWriteStage::kRenamed: return "renamed";
    case AtomicWriteStage::kFolderSynced: return "folder-synced";
    }
    return "unknown";
}

void setAtomicWriteHook(AtomicWriteHook hook) {
    std::lock_guard<std::mutex> guard(hookLock());
    hookSlot() = std::move(hook);
}

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    // One temporary name per target: a temporary left by a crash is truncated and reused by the
    // next replacement, never read in the target's place.
    std::filesystem::path temporary = path;
    // The suffix goes after the full name, "a.ini" giving "a.ini.tmp", so both names share a
    // folder.
    temporary += ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    reached(path, AtomicWriteStage::kTemporaryCreated);
    bool ok = writeAll(fd, bytes);
    if (ok) reached(path, AtomicWriteStage::kWritten);
    // Syncing comes before the rename; otherwise a crash could leave the target's name on bytes
    // that never reached the disk.
    ok = ok && ::fsync(fd) == 0;
    if (ok) reached(path, AtomicWriteStage::kSynced);
    // close stands first in the expression so that the descriptor is released even after a failed
    // step.
    ok = (::close(fd) == 0) && ok;
    if (ok) reached(path, AtomicWriteStage::kClosed);
    ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    reached(path, AtomicWriteStage::kRenamed);
    // The new bytes are in place; a failed folder sync only leaves the rename less durable.
    syncFolderOf(path);
    reached(path, AtomicWriteStage::kFolderSynced);
    return true;
}

} // namespace os
