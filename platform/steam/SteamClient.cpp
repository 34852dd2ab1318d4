/*
 * Routes each store call through client(), which picks the installed client or else a shared
 * absent one. The choice is made anew on every call, so installing a client takes effect at once.
 */
#include "platform/steam/SteamClient.h"

namespace steam {
namespace {

// No store client runs here: it never starts and offers no interface.
class AbsentClient final : public Client {
public:
    bool init() override { return false; }
    void runCallbacks() override {}
    void shutdown() override {}
    UserStats* userStats() override { return nullptr; }
    Apps* apps() override { return nullptr; }
};

AbsentClient& absentClient() {
    static AbsentClient absent;
    return absent;
}

// Not owned: nothing here deletes it, and whoever installed it must clear it before destroying it.
Client* installed = nullptr;

} // namespace

Client& client() { return installed != nullptr ? *installed : absentClient(); }

void installClient(Client* replacement) { installed = replacement; }

bool init() { return client().init(); }
void runCallbacks() { client().runCallbacks(); }
void shutdown() { client().shutdown(); }
UserStats* userStats() { return client().userStats(); }
Apps* apps() { return client().apps(); }

} // namespace steam
