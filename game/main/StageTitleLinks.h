#pragma once
// The stage event's intro asks for the title card that opens a stage; the card is the HUD's, which
// stands above the events: the installation hands it down through the framework's links.
void installStageTitleLinks();
