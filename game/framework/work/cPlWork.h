#pragma once
// The base of the playable body: an acting work of work kind 0 in the players' hit groups, with
// the requests other objects post to it and its weapon shells kept by key, one live shell per
// key. The player body overrides the event-control operations.
#include <cstdint>
#include <list>
#include <map>

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cActWork.h"

class cPshWork;

class cPlWork : public cActWork {
public:
    using SPtr = QorTSharedPointer<cPlWork>;

    static constexpr int32_t kShellLayer = 8;
    // The character whose shell firePlayerShellEx makes.
    static constexpr uint32_t kExShellCharacter = 2;

    // Kind 0 holds a stick axis (index 0 x, 1 y) at value; kind 1 presses button index once.
    struct Request {
        uint32_t kind = 0;
        uint32_t index = 0;
        float value = 0.0f;
        float duration = 0.0f;  // frames
        float elapsed = 0.0f;   // frames
    };

    // A command of the event-controlled mode.
    struct DemoCommand {
        uint32_t kind = 0;
        int32_t words[4] = {0, 0, 0, 0};
    };

    // Only the second word is read: the player index 0 or 1, kept as creation word p1.
    cPlWork(int32_t w0, int32_t playerIndex, int32_t w2, int32_t w3);
    ~cPlWork() override;

    uint32_t getPlayerIndex() const { return static_cast<uint32_t>(createWord1); }

    virtual bool canStartDemo();
    virtual void setDemoMode(bool on);
    virtual bool isDemoMode();
    virtual void pushDemoCommand(const DemoCommand& command);
    virtual bool hasDemoCommand();
    virtual void onGetItem(int32_t itemKind);
    // The action the body is in (0 the stay action); gimmicks that react to a stomp read it.
    virtual uint32_t currentActionId() const { return 0; }
    // A player kept on screen by the camera clamp stays on it whole: at a room's edge that the
    // camera does not pass, his body would otherwise stand half beyond the picture.
    float getCameraClampInset() const override { return movement().body.width / 2.0f; }

    // Holds the horizontal stick at value for frames (the events' walk request).
    void postRequest(float value, float frames);
    // Ends the live shell under key and keeps the character's new shell there, in layer 8. Null,
    // making nothing, without a current scene (a shell outside the tree would never step, never
    // die, and keep its key alive for ever) or for a character without a shell.
    cPshWork* firePlayerShell(uint32_t key, const QorVec3& position, uint32_t directionFlags, uint32_t character,
                              int32_t word0, int32_t word1);
    // The same for a shell that moves with the player: a child work at its origin.
    cPshWork* firePlayerShellEx(uint32_t key, uint32_t ignored0, uint32_t directionFlags, uint32_t ignored1,
                                int32_t word0, int32_t word1);
    // False without an entry; the entry of a shell that died is erased.
    bool isShellAlive(uint32_t key);

    std::list<Request> requests;
    std::map<uint32_t, QorTWeakPointer<cPshWork>> shells;

private:
    void endShell(uint32_t key);
};
