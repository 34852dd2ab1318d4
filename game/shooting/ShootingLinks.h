#pragma once
// What the shooting mode installs into the framework's links: the stage's outer scene for the
// main game and the present-player mask from the current manager.
void installShootingLinks();
