#pragma once
// What the two freezing-cell rewrite objects share: from the cell of their position they rewrite
// every connected cell their rule accepts, one cell every 2 frames along straight lines and
// branching sideways at every cell, and end once the last search has ended. Each cell is
// rewritten at most once, and re-tested after every wait, so a cell the rule leaves qualifying
// cannot make the spread run for ever, and two searches never rewrite the same cell twice.
#include <cstdint>
#include <set>
#include <utility>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cGmkWork.h"

namespace GmkCellRewrite {

constexpr uint32_t kSubKind = 34;
constexpr uint32_t kSearchGroup = 96;
constexpr float kStepFrames = 2.0f;
constexpr uint32_t kBreakCue = 0xe26cc60b;
constexpr uint16_t kBreakBank = 0x8001;

enum Direction : int32_t { kOrigin = 0, kRight = 1, kLeft = 2, kUp = 3, kDown = 4 };

class cBase : public cGmkWork {
public:
    // a: 0 freezes, anything else breaks.
    cBase(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e);
    ~cBase() override;

    bool isFreezing() const { return createWord0 == 0; }
    int32_t searches() const { return searches_; }
    size_t rewrittenCount() const { return rewritten_.size(); }

    class QorCoArgscoWriteCellSearch : public QorTask::QorCoArgs {
    public:
        QorCoArgscoWriteCellSearch(int32_t column, int32_t row, int32_t direction)
            : column(column), row(row), direction(direction) {}
        int32_t column;
        int32_t row;
        int32_t direction;
    };

protected:
    // The rule of the stage, read from the map as it stands.
    virtual bool qualifies(int32_t column, int32_t row) const = 0;
    virtual void rewrite(int32_t column, int32_t row) = 0;
    // One break: the sound and a burst of debris from the cell's centre.
    void breakEffects(int32_t column, int32_t row, const char* osbName, uint32_t pieces);
    // Starts the object's action; called by the classes once their own fields are set.
    void start();

private:
    QorCo coActionMain(QorTask::QorCoArgs& args);
    QorCo coWriteCellSearch(QorCoArgscoWriteCellSearch& args);
    bool accepts(int32_t column, int32_t row) const;
    void rewriteOnce(int32_t column, int32_t row);

    int32_t searches_ = 0;
    std::set<std::pair<int32_t, int32_t>> rewritten_;
};

}  // namespace GmkCellRewrite
