#pragma once
// The state of one print run or preview: the document's page range, the pages the user
// chose, the page being printed, whether to go on, and the drawing rectangle of the page in
// device pixels.
#include "utility/QvRect.h"

namespace Quorvant {

struct PrintInfo {
    int minPage = 1;
    int maxPage = 0xFFFF;
    int fromPage = 1;
    int toPage = 0xFFFF;
    int currentPage = 1;
    bool continuePrinting = true;
    bool preview = false;
    QvRect drawRect;

    void SetMinPage(int page) { minPage = page; }
    void SetMaxPage(int page) { maxPage = page; }
};

} // namespace Quorvant
