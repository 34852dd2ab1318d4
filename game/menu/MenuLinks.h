#pragma once
// Makes the menus' sub-screens what the scenes create, start and read through the framework's
// links.
void installMenuLinks();
