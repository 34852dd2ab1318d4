#pragma once
// A look at what a scene draws: every sprite that a work's sequences put on the picture (a node
// of a part, or of a sequence a node holds, linked into the scene graph with something to draw)
// must hang, through its chain of parameter blocks, from one of the blocks the scene's picture
// hangs from: the scene itself, its camera, its screen-fixed parameters or a layer root. A sprite
// whose chain ends anywhere else takes neither the camera's offset nor the window's scale: it is
// drawn at its world position in view space, far off the picture, and nothing in the game's
// state shows it. The program runs and the soak look every few frames.
//
// While it is installed, the check hears of every placement into a layer root and keeps where in
// the code it was made (a short call stack, read only when a fault is told), so that a fault
// names the place that put the work there.
#include "engine/core/QorSSceneContext.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorTaskNode.h"

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class QorObjParams;
class QorSceneContext;
class QorObjSeq;
class cWork;

class cDrawRootCheck final : public QorSSceneContext::QorPlacementWatch {
public:
    // A scene as the check sees it: its task tree, the blocks its picture hangs from, and its
    // context (for the layer root a work lies under).
    struct Scene {
        const QorTaskNode* tree = nullptr;
        std::vector<const QorObjParams*> roots;
        const QorSceneContext* context = nullptr;
        std::string name;
    };
    // The application's current scene; a tree of null without one.
    static Scene currentScene();

    cDrawRootCheck() = default;
    ~cDrawRootCheck();
    cDrawRootCheck(const cDrawRootCheck&) = delete;
    cDrawRootCheck& operator=(const cDrawRootCheck&) = delete;

    // Hears the placements of the scene-context singleton from now on (until it or this check
    // goes); nothing without the singleton.
    void install();

    // The faults of the scene not told before, one line each: the work's class, where its chain
    // ends, the layer it lies under and where it was placed. A work is told once, and so is a
    // line that another work of the same class, made at the same place, would repeat.
    std::vector<std::string> look(const Scene& scene);
    std::vector<std::string> look() { return look(currentScene()); }

    void onPlaced(QorTaskNode& task, int32_t index) override;

private:
    static constexpr int kStackDepth = 10;
    struct Placement {
        QorTWeakPointer<QorTaskNode> task;
        void* stack[kStackDepth] = {};
        int depth = 0;
    };

    // The placement of the task, or of the nearest placed task it hangs below (placed names
    // which); null when none was heard.
    const Placement* placementOf(const QorTaskNode& task, const QorTaskNode*& placed) const;
    // The line of a work whose sequence draws the sprite of the node from a chain that ends at
    // end without meeting a root.
    std::string faultOf(const cWork& work, const QorObjParams& end, const QorObjSeq& seq, uint32_t node,
                        const Scene& scene) const;
    std::string placeOf(const QorTaskNode& task, const Scene& scene) const;
    std::string siteOf(const Placement& placement) const;
    // Reads the code places of the addresses not read before, all in one run of addr2line a
    // module: a run takes most of a second on a large program.
    void readCodePlaces(const std::vector<void*>& addresses);
    // The placements of tasks that have gone are dropped.
    void forgetTheGone();

    std::unordered_map<const QorTaskNode*, Placement> placements_;
    std::unordered_map<const QorTaskNode*, QorTWeakPointer<QorTaskNode>> told_;
    std::set<std::string> toldLines_;
    // Each return address read: its call and the calls inlined into it, innermost first.
    std::unordered_map<const void*, std::vector<std::string>> codePlaces_;
    QorSSceneContext* installedIn_ = nullptr;
};
