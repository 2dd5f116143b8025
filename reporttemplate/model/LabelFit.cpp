#include "reporttemplate/model/LabelFit.h"

#include <algorithm>

namespace Quorvant {

namespace {

// How many of `wanted` cells of `size` with `space` between them lie within `room`; 0 when
// not even one does; `wanted` when the room is unknown (0 or less paper).
int CellsIn(long long paper, long long room, long long size, long long space, int wanted)
{
    if (paper <= 0)
        return wanted;
    if (size > room)
        return 0;
    const long long step = size + std::max(0LL, space);
    const long long fit = step > 0 ? (room + std::max(0LL, space)) / step : wanted;
    return static_cast<int>(std::min<long long>(wanted, fit));
}

} // namespace

LabelFit LabelFit::Of(const ReportTplPage& page, const LabelTplEntity& label)
{
    const QvRect frame = label.GetEntityRect();
    const int wantedColumns = std::max(1, label.GetColumnCount());
    const int wantedRows = std::max(1, label.GetRowCount());
    const long long width = static_cast<long long>(page.GetPaperWidth()) - page.GetLeftMargin() - page.GetRightMargin();
    const long long height = static_cast<long long>(page.GetPaperHeight()) - page.GetTopMargin() - page.GetBottomMargin();
    const int columns = CellsIn(page.GetPaperWidth(), width, frame.Width(), label.GetColumnSpace(), wantedColumns);
    const int rows = CellsIn(page.GetPaperHeight(), height, frame.Height(), label.GetRowSpace(), wantedRows);
    LabelFit fit;
    fit.labelTooLarge = columns == 0 || rows == 0;
    fit.columns = std::max(1, columns);
    fit.rows = std::max(1, rows);
    return fit;
}

} // namespace Quorvant
