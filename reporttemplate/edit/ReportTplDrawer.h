#pragma once
// Draws a template page as the designer shows it: the grid and the margin guides when the
// design configuration shows them, then the page's entities without markers. The canvas's
// origin is the page's top-left corner; the page rectangle is in device pixels.
#include "reporttemplate/edit/ITplCanvas.h"
#include "reporttemplate/model/ReportTplPage.h"

namespace Quorvant {

class ReportTplDrawer {
public:
    static void DrawReportTpl(const ReportTplPagePtr& page, ITplCanvas& canvas, const QvRect& pageRect, double scale);
    // The same without the page's entities that the excluded list holds (by id): the designer
    // draws those itself at their dragged places.
    static void DrawReportTpl(const ReportTplPagePtr& page, const TplEntityListPtr& excluded, ITplCanvas& canvas,
                              const QvRect& pageRect, double scale);

private:
    static void DrawGrid(const ReportTplPage& page, ITplCanvas& canvas, const QvRect& pageRect, double scale);
    // The guides of the page's own margins; a side whose margin is 0 has none.
    static void DrawMargins(const ReportTplPage& page, ITplCanvas& canvas, const QvRect& pageRect, double scale);
};

} // namespace Quorvant
