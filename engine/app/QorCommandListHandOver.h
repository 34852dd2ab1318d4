#pragma once
// How the application frame and the frame window give a recorded command list to the back end.
class QorSGraEng;

// Hands the recorded list to the back end and, on the main-thread back end, executes it.
// Without a back end the list is dropped unexecuted, so that no later hand-over waits on it.
void handOverCommandList(QorSGraEng& engine);
