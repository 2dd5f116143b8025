/*
 * Paints a template page in layers: grid lines first, then margin guides, then entities, so that
 * the entities lie on top. Whether the first two appear, and in which colours, is read from the
 * shared design configuration during each drawing. Both public forms run through the one with an
 * exclusion list.
 */
#include "reporttemplate/edit/ReportTplDrawer.h"

#include "reportconfig/TplDesignConfig.h"
#include "reporttemplate/edit/TplEntityDrawer.h"

namespace Quorvant {

void ReportTplDrawer::DrawReportTpl(const ReportTplPagePtr& page, ITplCanvas& canvas, const QvRect& pageRect,
                                    double scale)
{
    // The null list stands for no exclusions.
    DrawReportTpl(page, TplEntityListPtr(), canvas, pageRect, scale);
}

void ReportTplDrawer::DrawReportTpl(const ReportTplPagePtr& page, const TplEntityListPtr& excluded,
                                    ITplCanvas& canvas, const QvRect& pageRect, double scale)
{
    if (!page)
        return;
    const boost::shared_ptr<TplDisplayParam> display = TplDesignConfig::GetInstance()->GetTplDisplayParam();
    if (display->IsShowGrid() != 0)
        DrawGrid(*page, canvas, pageRect, scale);
    if (display->IsShowMargin() != 0)
        DrawMargins(*page, canvas, pageRect, scale);
    TplEntityDrawer::DrawEntity(page->GetTplEntityList(), excluded, canvas, scale, 0);
}

void ReportTplDrawer::DrawGrid(const ReportTplPage& page, ITplCanvas& canvas, const QvRect& pageRect, double scale)
{
    const TplPen pen = TplPen::Make(LINE_STYLE_SOLID, 1, TplDesignConfig::GetInstance()->GetTplDisplayParam()->GetGridColor());
    const boost::shared_ptr<TplEditParam> edit = TplDesignConfig::GetInstance()->GetTplEditParam();
    // The lines start at the device origin, not at the page rectangle's corner.
    const auto lines = [&](int spacing, int paper, auto&& draw) {
        // Without this check a spacing of 0 would give a quotient that no int can hold.
        if (spacing <= 0)
            return;
        // The cast drops a part cell at the far edge: paper 2100 with spacing 200 gives 10, so 11
        // lines are drawn, from 0 to 2000. Each position is worked out from i, so rounding does
        // not add up; at scale 0.5 the last line is at pixel 1000.
        const int count = static_cast<int>(static_cast<double>(paper) / spacing);
        for (int i = 0; i <= count; ++i)
            draw(static_cast<int>(static_cast<double>(i) * spacing * scale));
    };
    lines(edit->GetGridSpaceX(), page.GetPaperWidth(),
          [&](int x) { canvas.Line(pen, {x, 0}, {x, pageRect.Height()}); });
    lines(edit->GetGridSpaceY(), page.GetPaperHeight(),
          [&](int y) { canvas.Line(pen, {0, y}, {pageRect.Width(), y}); });
}

void ReportTplDrawer::DrawMargins(const ReportTplPage& page, ITplCanvas& canvas, const QvRect& pageRect,
                                  double scale)
{
    const TplPen pen =
        TplPen::Make(LINE_STYLE_SOLID, 0, TplDesignConfig::GetInstance()->GetTplDisplayParam()->GetMarginColor());
    const int left = page.GetLeftMargin(), right = page.GetRightMargin();
    const int top = page.GetTopMargin(), bottom = page.GetBottomMargin();
    const int x1 = pageRect.left + TplEntityDrawer::Scaled(left, scale);
    const int y1 = pageRect.top + TplEntityDrawer::Scaled(top, scale);
    // The right edge itself is not part of the rectangle, hence the extra 1: with right at 800 and
    // a scaled margin of 50 the guide is at 749, the last column before the margin.
    const int x2 = pageRect.right - TplEntityDrawer::Scaled(right, scale) - 1;
    const int y2 = pageRect.bottom - TplEntityDrawer::Scaled(bottom, scale) - 1;
    // The test uses the unscaled margin, so a small margin that scales to 0 pixels still gets its
    // guide.
    if (left != 0)
        canvas.Line(pen, {x1, y1}, {x1, y2});
    if (right != 0)
        canvas.Line(pen, {x2, y1}, {x2, y2});
    if (top != 0)
        canvas.Line(pen, {x1, y1}, {x2, y1});
    if (bottom != 0)
        canvas.Line(pen, {x1, y2}, {x2, y2});
}

} // namespace Quorvant
