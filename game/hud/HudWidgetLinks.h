#pragma once
// Makes the HUD's full-screen widgets (the resurrection display and the wallpaper) what the
// scenes create, start and watch through the framework's links.
void installHudWidgetLinks();
