#include "reporttemplate/edit/LabelPreviewLayout.h"

#include "reporttemplate/model/LabelFit.h"

#include <algorithm>

namespace Quorvant {

LabelPreviewLayout LabelPreviewLayout::Compute(int width, int height, const ReportTplPagePtr& page,
                                               const LabelTplEntityPtr& label)
{
    LabelPreviewLayout layout;
    // A paper of no width or height (the new-page dialog accepts one) cannot be fitted.
    if (!page || !label || page->GetPaperWidth() <= 0 || page->GetPaperHeight() <= 0 || width <= 0 || height <= 0)
        return layout;
    layout.empty = false;
    const double pw = page->GetPaperWidth(), ph = page->GetPaperHeight();
    // The paper, and the frame where it passes the paper's right or bottom edge (up to as much
    // again), fitted into the control and centred: the labels past the edge are seen.
    const QvRect frame = label->GetEntityRect();
    const auto extent = [](double start, double size, double space, int count) {
        return count > 0 ? start + count * size + (count - 1) * std::max(0.0, space) : start;
    };
    const double fw = extent(page->GetLeftMargin(), frame.Width(), label->GetColumnSpace(), label->GetColumnCount());
    const double fh = extent(page->GetTopMargin(), frame.Height(), label->GetRowSpace(), label->GetRowCount());
    const double cw = std::clamp(fw, pw, 2 * pw), ch = std::clamp(fh, ph, 2 * ph);
    const double s = std::min(width / cw, height / ch);
    const int ox = static_cast<int>((width - s * cw) * 0.5), oy = static_cast<int>((height - s * ch) * 0.5);
    layout.paper = {ox, oy, static_cast<int>(s * pw + ox), static_cast<int>(s * ph + oy)};
    const auto scaled = [s](int v) { return static_cast<int>(v * s); };
    const int x0 = layout.paper.left + scaled(page->GetLeftMargin());
    const int y0 = layout.paper.top + scaled(page->GetTopMargin());
    const int lw = static_cast<int>(frame.Width() * s), lh = static_cast<int>(frame.Height() * s);
    const int rg = scaled(label->GetRowSpace()), cg = scaled(label->GetColumnSpace());
    const LabelFit fit = LabelFit::Of(*page, *label);
    const int rows = std::max(0, label->GetRowCount()), columns = std::max(0, label->GetColumnCount());
    const auto inside = [&](int row, int column) {
        return !fit.labelTooLarge && row < fit.rows && column < fit.columns;
    };
    layout.total = static_cast<long long>(rows) * columns;
    layout.outside = fit.labelTooLarge
                         ? layout.total
                         : layout.total - static_cast<long long>(std::min(rows, fit.rows)) * std::min(columns, fit.columns);
    for (int row = 0; row < label->GetRowCount(); ++row) {
        const int y = y0 + row * (lh + rg);
        // Rows and columns that start past the control cannot be seen.
        if (y > height && lh + rg > 0)
            break;
        for (int column = 0; column < label->GetColumnCount(); ++column) {
            const int x = x0 + column * (lw + cg);
            if (x > width && lw + cg > 0)
                break;
            layout.labels.push_back({x, y, x + lw, y + lh});
            layout.fits.push_back(inside(row, column));
        }
    }
    return layout;
}

} // namespace Quorvant
