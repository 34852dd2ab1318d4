#pragma once
// Everything the game brings to the engine, installed before start-up: the frame's game steps,
// the registrations, and the links by which the game's lower layers reach the upper ones. The
// links answer for as long as this lives; the program keeps it for its whole run.
#include <memory>

class cGameInstall {
public:
    cGameInstall();
    ~cGameInstall();
    cGameInstall(const cGameInstall&) = delete;
    cGameInstall& operator=(const cGameInstall&) = delete;

private:
    struct Links;
    std::unique_ptr<Links> links_;
};
