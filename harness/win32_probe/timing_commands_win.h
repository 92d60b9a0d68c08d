// The probe's two timing commands, which the bench runs: a walking window's
// step periods, and a program's start to its first picture on the screen.
// Both poll about once a millisecond, with the system timer raised to 1 ms
// while they do, and answer with one JSON line when they are done.
#pragma once

#include <windows.h>

namespace probe {

// step-times HWND STEPS|SECONDSs: the periods between consecutive changes of
// the window's left edge, in microseconds (each step moves the left edge first,
// by 3 px). A plain number asks for that many periods; a number with an "s"
// after it for every period that ends in that many seconds. The sample ends
// short when the window goes away or stands still for two seconds. It tells
// what the polling cost this process, so that a report can show it.
int StepTimesCommand(HWND window, const char* length);

// time-start CLASS DX DY COLOUR TIMEOUT_MS PROGRAM [ARG...]: the clock starts
// just before CreateProcess; then, polling, the first window of the class that
// belongs to the new process, and the moment the screen shows COLOUR (a
// COLORREF) at (DX, DY) from that window's top-left corner. The screen is read,
// not the window, so what counts is the picture as the display shows it. The
// program is ended once it is seen or the time is up.
int TimeStartCommand(const char* windowClass, int dx, int dy, COLORREF colour, DWORD timeoutMs,
                     int programArgumentCount, char** programArguments);

}  // namespace probe
