#include "tests/support/game/cDrawRootCheck.h"

#include "engine/core/QorObjParams.h"
#include "engine/core/QorSceneContext.h"
#include "engine/render/QorObjSeq.h"
#include "engine/render/QorSOSprite.h"
#include "game/app/cScene.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/framework/work/cWork.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <typeinfo>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <unordered_set>

namespace drawrootcheck {

// A chain of parameter blocks this long is taken for a loop.
constexpr int kChainLimit = 256;
// The code places a fault names: the call that placed the work, and the one that called it.
constexpr size_t kSitesTold = 2;
constexpr uint16_t kTransformBits =
    QorObjParams::kInheritScale | QorObjParams::kInheritRotation | QorObjParams::kInheritPosition;
// The ELF header's type field, and the type of a file loaded at an address of the loader's
// choosing (its code addresses are then offsets from where it was loaded).
constexpr std::streamoff kElfTypeOffset = 16;
constexpr uint16_t kElfPositionIndependent = 3;
// Frames of the placement itself, and of the sanitizers' hook of the stack's read, which say
// nothing of who placed the work.
constexpr const char* kPlacementFrames[] = {"cDrawRootCheck::", "QorSSceneContext::addToLayer",
                                            "QorWorkBase::addToSceneLayer", "__interceptor_", "/libsanitizer/"};
// Frames of the coroutines' resumption and of the task walk.
constexpr const char* kTaskWalkFiles[] = {"(/usr/", "engine/core/QorCoroutine", "engine/core/QorTask"};
// Where a source path's own part begins.
constexpr const char* kSourceFolders[] = {"/game/", "/engine/", "/tests/", "/bench/", "/tools/", "/platform/"};

std::string demangled(const char* name) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> text(abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(name);
}

template <class T>
std::string classOf(const T& object) {
    return demangled(typeid(object).name());
}

// The blocks known this look to hang from a root, the roots first: a chain walked once is not
// walked again for the sprites that share it.
class RootedBlocks {
public:
    explicit RootedBlocks(const std::vector<const QorObjParams*>& roots) : known_(roots.begin(), roots.end()) {}

    // The block where the block's transform chain ends without meeting a root, or null when it
    // meets one. A block that takes none of its parent's transform ends the chain as no parent
    // does.
    const QorObjParams* unrootedEnd(const QorObjParams& block) {
        const QorObjParams* at = &block;
        for (int i = 0; i < kChainLimit; ++i) {
            if (known_.count(at) != 0) {
                for (const QorObjParams* on = &block; on != at; on = on->parent) known_.insert(on);
                return nullptr;
            }
            if (at->parent == nullptr || (at->inheritFlags & kTransformBits) == 0) return at;
            at = at->parent;
        }
        return at;
    }

private:
    std::unordered_set<const QorObjParams*> known_;
};

// Whether the sprite is on the picture's list and has something to draw: a sequence links the
// sprites of its shown nodes into the graph each step and unlinks the others.
bool drawn(const QorSOSprite& sprite) { return sprite.isLinked() && (sprite.geometry || !sprite.batchList.empty()); }

// A drawn sprite whose chain meets no root: the block where the chain ends, and the node and
// sequence that draw it.
struct UnrootedDrawing {
    const QorObjParams* end = nullptr;
    const QorObjSeq* seq = nullptr;
    uint32_t node = 0;
};

uint32_t nodeName(const QorObjSeq& seq, const QorObjSeq::QorNode& node) {
    for (const auto& [hash, named] : seq.nodeMap)
        if (named.get() == &node) return hash;
    return 0;
}

// The first drawn sprite of the sequence, or of a sequence its nodes hold, whose chain meets no
// root; an end of null when every one meets one.
UnrootedDrawing unrootedDrawing(const QorObjSeq& seq, RootedBlocks& rooted, int depth) {
    for (const QorObjSeq::QorNode::SPtr& node : seq.activeNodes) {
        if (!node) continue;
        if (const QorSOSprite* sprite = node->sprite.get(); sprite != nullptr && drawn(*sprite)) {
            if (const QorObjParams* end = rooted.unrootedEnd(*sprite)) return {end, &seq, nodeName(seq, *node)};
        }
        if (node->child && depth < kChainLimit) {
            if (UnrootedDrawing found = unrootedDrawing(*node->child, rooted, depth + 1); found.end != nullptr)
                return found;
        }
    }
    return {};
}

std::string hexWord(uint32_t word) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", word);
    return text;
}

bool loadedAnywhere(const char* file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 2> type{};
    in.seekg(kElfTypeOffset);
    in.read(reinterpret_cast<char*>(type.data()), type.size());
    return in && (type[0] | (type[1] << 8)) == kElfPositionIndependent;
}

std::string sourcePlace(std::string place) {
    if (const size_t mark = place.find(" (discriminator"); mark != std::string::npos) place.resize(mark);
    size_t cut = std::string::npos;
    for (const char* folder : kSourceFolders) cut = std::min(cut, place.find(folder));
    return cut != std::string::npos ? place.substr(cut + 1) : place;
}

std::string functionName(std::string name) {
    if (const size_t open = name.find('('); open != std::string::npos && open != 0) name.resize(open);
    return name;
}

// A program started from its words (the first names it, looked up in the search path), its
// standard output read through output() and its errors dropped; waited for when this goes.
class OutputOf {
public:
    explicit OutputOf(const std::vector<std::string>& words) {
        int ends[2];
        if (::pipe(ends) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, ends[0]);
        posix_spawn_file_actions_addclose(&actions, ends[1]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<char*> argv;
        for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        const bool started = ::posix_spawnp(&child_, argv[0], &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);
        if (!started) {
            ::close(ends[0]);
            child_ = -1;
            return;
        }
        output_ = ::fdopen(ends[0], "r");
        if (output_ == nullptr) ::close(ends[0]);
    }
    ~OutputOf() {
        if (output_ != nullptr) std::fclose(output_);
        int status = 0;
        if (child_ > 0) ::waitpid(child_, &status, 0);
    }
    OutputOf(const OutputOf&) = delete;
    OutputOf& operator=(const OutputOf&) = delete;
    FILE* output() const { return output_; }

private:
    pid_t child_ = -1;
    FILE* output_ = nullptr;
};

// Each address's call as "function (file:line)", with the calls inlined into it, innermost
// first, read by addr2line from the address's module; a call it cannot read is left out.
std::vector<std::vector<std::string>> codePlaces(const std::vector<void*>& addresses) {
    Dl_info self{};
    dladdr(reinterpret_cast<void*>(&codePlaces), &self);
    std::error_code unread;
    const std::string program = std::filesystem::read_symlink("/proc/self/exe", unread).string();
    std::map<std::string, std::vector<size_t>> ofModule;
    std::vector<uintptr_t> offsets(addresses.size());
    for (size_t i = 0; i < addresses.size(); ++i) {
        Dl_info info{};
        if (dladdr(addresses[i], &info) == 0 || info.dli_fbase == nullptr) continue;
        // The program's own path as the loader gives it may be relative to a folder left since.
        const std::string module = info.dli_fbase == self.dli_fbase || info.dli_fname == nullptr || *info.dli_fname == 0
                                       ? program
                                       : std::string(info.dli_fname);
        // A return address points past its call.
        const uintptr_t address = reinterpret_cast<uintptr_t>(addresses[i]) - 1;
        offsets[i] = loadedAnywhere(module.c_str()) ? address - reinterpret_cast<uintptr_t>(info.dli_fbase) : address;
        ofModule[module].push_back(i);
    }
    std::vector<std::vector<std::string>> places(addresses.size());
    for (const auto& [module, indices] : ofModule) {
        // Each address is written first (-a), then a function and a place per inlined call. The
        // module's path is one argument of the program, never read by a shell.
        std::vector<std::string> words = {"addr2line", "-a", "-i", "-C", "-f", "-e", module};
        for (size_t i : indices) {
            char hex[32];
            std::snprintf(hex, sizeof hex, "%#lx", static_cast<unsigned long>(offsets[i]));
            words.emplace_back(hex);
        }
        OutputOf reader(words);
        FILE* pipe = reader.output();
        if (pipe == nullptr) continue;
        const auto line = [pipe](std::string& text) {
            text.clear();
            int c = std::fgetc(pipe);
            if (c == EOF) return false;
            for (; c != EOF && c != '\n'; c = std::fgetc(pipe)) text += char(c);
            return true;
        };
        std::string text, place;
        bool more = line(text);
        for (size_t i : indices) {
            // text holds the address; its function and place pairs follow up to the next one.
            while ((more = line(text)) && text.rfind("0x", 0) != 0) {
                more = line(place);
                if (!more) break;
                if (!text.empty() && text != "??")
                    places[i].push_back(functionName(text) + " (" + sourcePlace(place) + ")");
            }
            if (!more) break;
        }
    }
    return places;
}

bool placementFrame(const std::string& place) {
    return std::any_of(std::begin(kPlacementFrames), std::end(kPlacementFrames),
                       [&place](const char* frame) { return place.find(frame) != std::string::npos; });
}

bool taskWalkFrame(const std::string& place) {
    return std::any_of(std::begin(kTaskWalkFiles), std::end(kTaskWalkFiles),
                       [&place](const char* file) { return place.find(file) != std::string::npos; });
}

}  // namespace drawrootcheck

cDrawRootCheck::Scene cDrawRootCheck::currentScene() {
    Scene seen;
    sApplication* application = sApplication::instance();
    cScene* scene = application != nullptr ? application->getCurrentScene() : nullptr;
    if (scene == nullptr) return seen;
    seen.tree = scene;
    seen.name = scene->getSceneName();
    seen.context = &scene->context();
    // The scene's own block carries the window's scale; the screen-fixed works, the camera and,
    // below it, the layer roots hang from it.
    seen.roots.push_back(scene);
    if (cTaskCamera* camera = scene->params().camera) {
        seen.roots.push_back(camera);
        if (QorObjParams* screen = camera->getScreenFixedParams()) seen.roots.push_back(screen);
    }
    for (int32_t i = 0; i < QorSceneContext::kLayerCount; ++i)
        if (QorSceneTaskRoot* root = seen.context->getLayerRoot(i)) seen.roots.push_back(root);
    return seen;
}

cDrawRootCheck::~cDrawRootCheck() {
    QorSSceneContext* contexts = QorSSceneContext::instance();
    if (contexts != nullptr && contexts == installedIn_ && contexts->placementWatch == this)
        contexts->placementWatch = nullptr;
}

void cDrawRootCheck::install() {
    installedIn_ = QorSSceneContext::instance();
    if (installedIn_ != nullptr) installedIn_->placementWatch = this;
}

void cDrawRootCheck::onPlaced(QorTaskNode& task, int32_t) {
    Placement& placement = placements_[&task];
    placement.task = &task;
    placement.depth = ::backtrace(placement.stack, kStackDepth);
}

void cDrawRootCheck::forgetTheGone() {
    for (auto it = placements_.begin(); it != placements_.end();)
        it = it->second.task ? std::next(it) : placements_.erase(it);
    for (auto it = told_.begin(); it != told_.end();) it = it->second ? std::next(it) : told_.erase(it);
}

std::vector<std::string> cDrawRootCheck::look(const Scene& scene) {
    std::vector<std::string> faults;
    if (scene.tree == nullptr) return faults;
    forgetTheGone();
    drawrootcheck::RootedBlocks rooted(scene.roots);
    struct Unrooted {
        const cWork* work;
        drawrootcheck::UnrootedDrawing found;
    };
    std::vector<Unrooted> unrooted;
    const QorTaskNode* last = scene.tree->lastNode();
    for (const QorTaskNode* node = scene.tree; node != nullptr; node = node->nextNode()) {
        const auto* work = dynamic_cast<const cWork*>(node);
        if (work != nullptr && told_.count(node) == 0) {
            for (const auto& entry : work->objSeqParts) {
                const QorObjSeq* seq = entry.second.seq.get();
                if (seq == nullptr) continue;
                const drawrootcheck::UnrootedDrawing found = drawrootcheck::unrootedDrawing(*seq, rooted, 0);
                if (found.end == nullptr) continue;
                told_[node] = const_cast<QorTaskNode*>(node);
                unrooted.push_back({work, found});
                break;
            }
        }
        if (node == last) break;
    }
    std::vector<void*> addresses;
    for (const Unrooted& u : unrooted) {
        const QorTaskNode* placed = nullptr;
        if (const Placement* placement = placementOf(*u.work, placed))
            addresses.insert(addresses.end(), placement->stack, placement->stack + placement->depth);
    }
    readCodePlaces(addresses);
    for (const Unrooted& u : unrooted) {
        std::string line = faultOf(*u.work, *u.found.end, *u.found.seq, u.found.node, scene);
        if (toldLines_.insert(line).second) faults.push_back(std::move(line));
    }
    return faults;
}

void cDrawRootCheck::readCodePlaces(const std::vector<void*>& addresses) {
    std::vector<void*> unread;
    for (void* address : addresses)
        if (codePlaces_.count(address) == 0 && std::find(unread.begin(), unread.end(), address) == unread.end())
            unread.push_back(address);
    if (unread.empty()) return;
    std::vector<std::vector<std::string>> places = drawrootcheck::codePlaces(unread);
    for (size_t i = 0; i < unread.size(); ++i) codePlaces_[unread[i]] = std::move(places[i]);
}

std::string cDrawRootCheck::faultOf(const cWork& work, const QorObjParams& end, const QorObjSeq& seq, uint32_t node,
                                    const Scene& scene) const {
    const QorObjParams& own = work;
    std::string ending;
    if (&end == &own)
        ending = "the work itself";
    else if (&end == &work.seqTransform)
        ending = "the work's sequence transform";
    else if (&end == &seq)
        ending = "its sequence";
    else
        ending = "a " + drawrootcheck::classOf(end);
    return drawrootcheck::classOf(work) + " in " + scene.name + ": the sprite of node " + drawrootcheck::hexWord(node) +
           " of sequence " + drawrootcheck::hexWord(seq.resourceHash) +
           " is drawn hanging from no root (its transform chain ends at " + ending +
           ", not at the scene, its camera, its screen or a layer root); " + placeOf(work, scene);
}

std::string cDrawRootCheck::placeOf(const QorTaskNode& task, const Scene& scene) const {
    const QorTaskNode* parent = task.parentNode();
    const QorTaskNode* layerRoot = nullptr;
    int32_t layer = -1;
    for (const QorTaskNode* at = parent; at != nullptr && layer < 0; at = at->parentNode()) {
        for (int32_t i = 0; scene.context != nullptr && i < QorSceneContext::kLayerCount && layer < 0; ++i) {
            if (at != static_cast<const QorTaskNode*>(scene.context->getLayerRoot(i))) continue;
            layer = i;
            layerRoot = at;
        }
    }
    std::string where;
    if (parent == nullptr)
        where = "in no task tree";
    else if (layer < 0)
        where = "under a " + drawrootcheck::classOf(*parent) + " outside the layer roots";
    else if (parent == layerRoot)
        where = "under layer root " + std::to_string(layer);
    else
        where = "under a " + drawrootcheck::classOf(*parent) + " in layer root " + std::to_string(layer);
    const QorTaskNode* placed = nullptr;
    const Placement* placement = placementOf(task, placed);
    if (placement == nullptr) return where + "; not placed through the scene context";
    return where +
           (placed == &task ? "; placed by "
                            : "; in the tree of a " + drawrootcheck::classOf(*placed) + " placed by ") +
           siteOf(*placement);
}

const cDrawRootCheck::Placement* cDrawRootCheck::placementOf(const QorTaskNode& task,
                                                             const QorTaskNode*& placed) const {
    for (const QorTaskNode* at = &task; at != nullptr; at = at->parentNode()) {
        auto found = placements_.find(at);
        if (found == placements_.end() || found->second.task.get() != at) continue;
        placed = at;
        return &found->second;
    }
    return nullptr;
}

std::string cDrawRootCheck::siteOf(const Placement& placement) const {
    std::string site;
    size_t told = 0;
    for (int i = 0; i < placement.depth && told < drawrootcheck::kSitesTold; ++i) {
        auto read = codePlaces_.find(placement.stack[i]);
        if (read == codePlaces_.end()) continue;
        for (const std::string& place : read->second) {
            if (drawrootcheck::placementFrame(place)) continue;
            // A coroutine's caller is the task walk that resumed it, which says nothing of its own.
            if (told != 0 && drawrootcheck::taskWalkFrame(place)) return site;
            site += (told == 0 ? "" : ", called from ") + place;
            if (++told == drawrootcheck::kSitesTold) break;
        }
    }
    return site.empty() ? std::string("an unknown caller") : site;
}
