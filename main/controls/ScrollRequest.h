#pragma once
// A scroll bar's request (the code of WM_HSCROLL or WM_VSCROLL) turned into the position it asks
// for, the same for every scrolling window of the program.

#include <windows.h>

// The position within the bar's range, given its info, the thumb's tracked position and the
// length of one line; false for a request that moves nothing.
bool ScrollRequestTarget(const SCROLLINFO& info, int trackPos, WORD request, int line, int& target);
