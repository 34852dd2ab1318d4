#pragma once
// The conversation window of the events and the talker gimmicks. The events install the stages'
// talk window; until then no window is made and a conversation ends at once.
#include <cstdint>
#include <map>
#include <vector>

class QorWorkBase;
class TalkLine;

class cTalkLinks {
public:
    // A new window for the owner and style words the callers pass, not yet in the task tree.
    virtual QorWorkBase* createTalkWindow(uint32_t owner, uint32_t style) = 0;
    // Hands the window its lines and extra entries.
    virtual void openTalkLines(QorWorkBase& window, const std::vector<TalkLine>& lines,
                               const std::map<int32_t, std::vector<TalkLine>>& extra, bool pauseEventRoots,
                               bool option) = 0;
    // True once the window has closed; the line index and answer it reports.
    virtual bool talkWindowState(QorWorkBase& window, int32_t& line, int32_t& answer) const = 0;
    // Whether a talk window exists, as the windows mark it: each window sets the mark when it is
    // made and clears it when it goes, so the pause menu and the talker boards stay away meanwhile.
    virtual bool isTalkWindowOpen() const = 0;
    virtual void markTalkWindowOpen(bool open) = 0;

protected:
    // The holder only borrows an implementation: nothing is deleted through the interface.
    ~cTalkLinks() = default;
};

class cNullTalkLinks : public cTalkLinks {
public:
    QorWorkBase* createTalkWindow(uint32_t, uint32_t) override { return nullptr; }
    void openTalkLines(QorWorkBase&, const std::vector<TalkLine>&, const std::map<int32_t, std::vector<TalkLine>>&,
                       bool, bool) override {}
    bool talkWindowState(QorWorkBase&, int32_t&, int32_t&) const override { return true; }
    bool isTalkWindowOpen() const override { return false; }
    void markTalkWindowOpen(bool) override {}
};
