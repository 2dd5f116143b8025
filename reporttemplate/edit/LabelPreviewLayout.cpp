#include "reporttemplate/edit/LabelPreviewLayout.h"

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
    const double sx = width / pw, sy = height / ph;
    const double s = std::min(sx, sy);
    if (s == sy) {
        const int o = static_cast<int>((width - s * pw) * 0.5);
        layout.paper = {o, 0, static_cast<int>(s * pw + o), static_cast<int>(s * ph)};
    } else {
        const int o = static_cast<int>((height - s * ph) * 0.5);
        layout.paper = {0, o, static_cast<int>(s * pw), static_cast<int>(s * ph + o)};
    }
    const auto scaled = [s](int v) { return static_cast<int>(v * s); };
    const int x0 = layout.paper.left + scaled(page->GetLeftMargin());
    const int y0 = layout.paper.top + scaled(page->GetTopMargin());
    const QvRect r = label->GetEntityRect();
    const int lw = static_cast<int>((r.right - r.left) * s), lh = static_cast<int>((r.bottom - r.top) * s);
    const int rg = scaled(label->GetRowSpace()), cg = scaled(label->GetColumnSpace());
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
        }
    }
    return layout;
}

} // namespace Quorvant
