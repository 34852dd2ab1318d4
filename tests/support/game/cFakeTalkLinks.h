#pragma once
// The conversation window as a test plays it, answering the framework's links while it lives;
// an empty member gives the "nothing there" answer (no window, and a conversation ends at once).
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "game/framework/links/cTalkLinks.h"
#include "game/framework/links/cWorkLinks.h"

class cFakeTalkLinks : public cTalkLinks {
public:
    std::function<QorWorkBase*(uint32_t owner, uint32_t style)> createWindow;
    std::function<void(QorWorkBase& window, const std::vector<TalkLine>& lines,
                       const std::map<int32_t, std::vector<TalkLine>>& extra, bool pauseEventRoots, bool option)>
        openLines;
    std::function<bool(QorWorkBase& window, int32_t& line, int32_t& answer)> windowState;
    std::function<bool()> windowOpen;
    // The windows' own mark: set while a window made under this fake exists.
    bool windowMarked = false;

    QorWorkBase* createTalkWindow(uint32_t owner, uint32_t style) override {
        return createWindow ? createWindow(owner, style) : nullptr;
    }
    void openTalkLines(QorWorkBase& window, const std::vector<TalkLine>& lines,
                       const std::map<int32_t, std::vector<TalkLine>>& extra, bool pauseEventRoots,
                       bool option) override {
        if (openLines) openLines(window, lines, extra, pauseEventRoots, option);
    }
    bool talkWindowState(QorWorkBase& window, int32_t& line, int32_t& answer) const override {
        return !windowState || windowState(window, line, answer);
    }
    bool isTalkWindowOpen() const override { return windowOpen && windowOpen(); }
    void markTalkWindowOpen(bool open) override { windowMarked = open; }

private:
    cLinkInstall<cTalkLinks> install_{*this};
};
