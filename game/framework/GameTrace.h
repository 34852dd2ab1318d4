#pragma once
// Lines on standard error that follow a piece of the game frame by frame, for finding out in the
// real program what a run on the virtual clock does not show (its real clock, its window, the
// real timing of its loads). Off unless the environment variable QOR_TRACE names the topic: a
// comma-separated list of topics, or "all". Each line starts with the application's frame.
namespace gametrace {

// Whether lines of `topic` are written.
bool on(const char* topic);
// One line of `topic`, printf-style, when the topic is on.
void line(const char* topic, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace gametrace
