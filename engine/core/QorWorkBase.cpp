/*
 * Links a work into two trees at once, the task tree through its node parent and the parameter
 * tree through its QorObjParams parent, and the two parents need not belong to the same object.
 * The current scene context supplies the layers to join and the adjust boxes to query. Timed waits
 * count in the scaled step of getDeltaTime, and script assignment and type-info copies share one
 * routine that leaves tree links alone.
 */
#include "engine/core/QorWorkBase.h"

#include "engine/core/QorKEMOperators.h"
#include "engine/core/QorObjAdjust.h"
#include "engine/core/QorSceneContext.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorVec3.h"

const float* QorWorkBase::frameStepScale = nullptr;

QorWorkBase::QorWorkBase() : QorWorkBase(0, 0, 0, 0) {}

QorWorkBase::QorWorkBase(int32_t word0, int32_t word1, int32_t word2, int32_t word3)
    : createWord0(word0), createWord1(word1), createWord2(word2), createWord3(word3) {}

QorWorkBase::~QorWorkBase() { handlers.clear(); }

bool QorWorkBase::isWorkActive(float, float, float) { return true; }

void QorWorkBase::workHook(void*) {}

void QorWorkBase::onDetach() {
    // Handlers are told only while the node still has a tree parent, so this must run before that
    // link is cut.
    if (QorTaskNode::parent == nullptr) return;
    // A handler may drop itself from the list while told; the copy keeps the walk sound.
    std::list<QorHandler::SPtr> told = handlers;
    for (const QorHandler::SPtr& handler : told) {
        if (handler) handler->onWorkDetached(*this);
    }
}

void QorWorkBase::addToSceneLayer(QorWorkBase* work, int32_t index, QorObjParams* block) {
    if (work == nullptr) return;
    work->layerIndex = index;
    QorSSceneContext* contexts = QorSSceneContext::instance();
    QorObjParams* layerParams = nullptr;
    if (contexts != nullptr && contexts->addToLayer(work, index)) layerParams = contexts->getLayerParams(index);
    // Written even when no layer took the work: without a block the parent then becomes null,
    // replacing any earlier one.
    work->QorObjParams::parent = block != nullptr ? block : layerParams;
}

void QorWorkBase::addChildWork(QorWorkBase* child, QorObjParams* block) {
    // A null child or the work itself is ignored, since a node below itself would make the tree a
    // cycle.
    if (child == nullptr || child == this) return;
    child->inheritedWord = inheritedWord;
    child->layerIndex = layerIndex;
    addChild(child);
    child->QorObjParams::parent = block != nullptr ? block : static_cast<QorObjParams*>(this);
}

float QorWorkBase::getDeltaTime() {
    const float scale = frameStepScale != nullptr ? *frameStepScale : 1.0f;
    // A time scale of 0.5 with a frame-step scale of 2 gives a step of 1.
    return getTimeScale() * scale;
}

uint32_t QorWorkBase::getAdjustFlagsAt(const QorVec3& position) const {
    // The stage's ring hangs in the current scene context, where the scroll engine finds it too.
    const QorSSceneContext* contexts = QorSSceneContext::instance();
    const QorSceneContext* context = contexts != nullptr ? contexts->current : nullptr;
    if (context == nullptr) return 0;
    const auto* root = dynamic_cast<const QorObjAdjustRoot*>(context->stageRefs[QorSceneContext::kStageAdjustRootSlot].get());
    const QorObjAdjust* box = root != nullptr ? root->find(this, position.x, position.y, 0.0f, 0.0f) : nullptr;
    return box != nullptr ? box->kind : 0;
}

// With a step of 1, a duration of 2.5 suspends three times, as elapsed goes 1, 2, 3; a duration of
// 0 or less finishes without suspending. The step is read anew on each run, so a changed time
// scale affects a wait in progress, and a step of 0 holds it.
QorCo QorWorkBase::waitProc(QorCoArgswaitProc& args) {
    float elapsed = 0.0f;
    while (args.duration > elapsed) {
        elapsed += getDeltaTime();
        co_await qorNextFrame();
    }
    co_return;
}

// A work copies as its creation words, flags, layer and parameters; its place in the tree and its
// handlers stay its own.
class QorWorkBase::QorKEMTypeInfoImpl : public QorTKEMTypeInfoImpl<QorWorkBase> {
public:
    using QorTKEMTypeInfoImpl<QorWorkBase>::QorTKEMTypeInfoImpl;
    void registerMembers() override {}
    void copyInstance(void* dst, const void* src) override {
        if (dst != nullptr && src != nullptr) copyWork(*static_cast<QorWorkBase*>(dst), *static_cast<const QorWorkBase*>(src));
    }
    static void copyWork(QorWorkBase& to, const QorWorkBase& from) {
        if (&to == &from) return;
        to.createWord0 = from.createWord0;
        to.createWord1 = from.createWord1;
        to.createWord2 = from.createWord2;
        to.createWord3 = from.createWord3;
        to.workFlags = from.workFlags;
        to.layerIndex = from.layerIndex;
        static_cast<QorObjParams&>(to) = static_cast<const QorObjParams&>(from);
    }
};

// The right operand lies on top with the left below it. Popping once drops the right and leaves
// the left as the expression's result, also when a null address skips the copy.
static bool qorWorkBaseAssign(QorKEMValueStack& stack, void*) {
    const QorKEMStackEntry& right = stack.top(0);
    QorKEMStackEntry& left = stack.top(1);
    void* to = left.elementAddress();
    const void* from = right.elementAddress();
    if (to != nullptr && from != nullptr) {
        QorWorkBase::QorKEMTypeInfoImpl::copyWork(*static_cast<QorWorkBase*>(to), *static_cast<const QorWorkBase*>(from));
    }
    stack.pop();
    return true;
}

QOR_DEFINE_KEM_TYPE_INFO(QorWorkBase, &QorTask::MyKEMTypeInfo(), "QorWorkBase", &qorWorkBaseAssign)
QOR_DEFINE_KEM_SPTR_TYPE_INFO(QorWorkBase, "QorWorkBase::SPtr")

const QorKEMTypeInfo* QorWorkBase::getKEMTypeInfo() const { return &MyKEMTypeInfo(); }
