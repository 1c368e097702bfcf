#pragma once

namespace platform {

// SIGTERM and SIGINT ask the program to end in order rather than killing it. The handler only
// records the signal and wakes a watcher thread, which from then on ends every child process
// of the program (the window system library shows some boxes in one); the program's own loops
// see the request and wind down. A second signal ends the process at once by its default
// action.
void CatchEndSignals();

// The end signal received; 0 while none has come.
int PendingEndSignal();

// Thrown at a stopping point of a thread that stops at them, once an end signal came.
struct EndRequested {};

// The calling thread stops at its stopping points from now on (the engine thread).
void StopAtEndPoints();
// A stopping point: on a thread that stops at them, throws EndRequested once an end signal
// came. Presenting a frame, sleeping and asking a question are such points.
void EndPoint();

// Ends the process by the pending end signal's default action, so with that signal's exit
// status; returns when none came.
void EndByPendingSignal();

}  // namespace platform
