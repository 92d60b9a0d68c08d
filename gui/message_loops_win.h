// The message loops: taking messages off the thread's queue in whole passes
// for the program's waits, the runtime's ordinary loop, and one message at a
// time for the runtime's own loops (the modal load's among them).
#pragma once

namespace gui {

// The runtime's ordinary message loop: returns at once when no window of the
// program exists, otherwise dispatches until a quit message or the last window
// closes.
void RunMessageLoop();

// One pass over the thread's message queue: take, pre-translate, translate and
// dispatch until the queue is empty or a WM_QUIT is next, which stays queued.
void ProcessPendingEvents();

// True when the latest event pass stopped at a WM_QUIT. Asking looks at no
// queue: any look marks the input already queued as seen, and a wait on the
// queue would then sleep through it.
bool LastPassStoppedAtQuit();

namespace detail {

// For the runtime's loops: takes one message off the queue and handles it;
// false when it was WM_QUIT, which is put back for the loops further out.
bool HandleOneMessage();

}  // namespace detail
}  // namespace gui
