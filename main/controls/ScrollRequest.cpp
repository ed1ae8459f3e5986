/*
 * Turns a scroll request into a target position: line and page steps move from the current
 * position, thumb requests take the tracked one, and the result is clamped so that a full page
 * still fits.
 */
#include "main/controls/ScrollRequest.h"

#include <algorithm>

bool ScrollRequestTarget(const SCROLLINFO& info, int trackPos, WORD request, int line, int& target) {
    const int page = static_cast<int>(info.nPage);
    target = info.nPos;
    switch (request) {
    case SB_LINEUP:
        target -= line;
        break;
    case SB_LINEDOWN:
        target += line;
        break;
    case SB_PAGEUP:
        target -= page;
        break;
    case SB_PAGEDOWN:
        target += page;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        target = trackPos;
        break;
    case SB_TOP:
        target = 0;
        break;
    case SB_BOTTOM:
        target = info.nMax;
        break;
    default:
        return false;
    }
    // With nMax 99 and a page of 10, the highest target is 90.
    target = std::clamp(target, 0, std::max(info.nMax - page + 1, 0));
    return true;
}
