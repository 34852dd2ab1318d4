#include "engine/core/QorTaskNodeAtomic.h"

namespace {
std::atomic<int32_t> gLiveAtomicTaskNodes{0};
} // namespace

QorTaskNodeAtomic::QorTaskNodeAtomic() { ++gLiveAtomicTaskNodes; }

QorTaskNodeAtomic::~QorTaskNodeAtomic() { --gLiveAtomicTaskNodes; }

int32_t QorTaskNodeAtomic::liveCount() { return gLiveAtomicTaskNodes.load(); }
