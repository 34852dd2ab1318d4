#pragma once
// The store client's interface as the program uses it: start-up, the per-pass callbacks, the
// shutdown and the two interfaces the game asks for (user statistics and the apps interface). The
// client is absent on this platform: start-up fails and both interfaces are null, so every caller
// takes its fallback. Tests install a client of their own.
#include <string>

namespace steam {

class UserStats {
public:
    virtual ~UserStats() = default;
    virtual bool requestCurrentStats() = 0;
    virtual bool setAchievement(const char* name) = 0;
    virtual bool getAchievement(const char* name, bool* achieved) = 0;
    virtual bool storeStats() = 0;
};

class Apps {
public:
    virtual ~Apps() = default;
    // The language the user chose for the game in the client, e.g. "english".
    virtual const char* getCurrentGameLanguage() = 0;
};

class Client {
public:
    virtual ~Client() = default;
    virtual bool init() = 0;
    virtual void runCallbacks() = 0;
    virtual void shutdown() = 0;
    // Null unless the client started.
    virtual UserStats* userStats() = 0;
    virtual Apps* apps() = 0;
};

// The client the program talks to: the absent one unless a test installed another.
Client& client();
// Installs a client that the caller keeps alive; null brings the absent one back.
void installClient(Client* replacement);

// The client's entry points, by the names the run function and the services use.
bool init();
void runCallbacks();
void shutdown();
// Null while the client is not running.
UserStats* userStats();
Apps* apps();

} // namespace steam
