/*
 * Records what the sheet editor posts and the bars it asks for, so that a test can read both back
 * and press the grid bar's buttons without a window. An id post goes to the log and to a queue
 * that is drained separately. Showing the grid bar stores a placement and a preview list, and a
 * later press builds from the one into the other.
 */
#include "partlayout/tests/support/editor/RecordingSheetSeams.h"

#include "partlayout/editor/PartGridBuild.h"
#include "uilib/UiMessages.h"

namespace Quorvant::Testing {

bool RecordingSheetMessenger::PostPlacementIds(std::vector<std::int64_t> ids)
{
    // Without a view nothing is logged or queued, and false tells the caller so.
    if (!m_hasView)
        return false;
    m_log.push_back({SheetMessage::Way::Post, UiMessage::SheetSelectPlacements, 0, std::move(ids)});
    m_pending.push_back(m_log.back());
    return true;
}

std::vector<int> RecordingSheetMessenger::Numbers() const
{
    std::vector<int> numbers;
    for (SheetMessage const& m : m_log)
        numbers.push_back(m.message);
    return numbers;
}

std::unique_ptr<IActionBar> RecordingBarFactory::CreateBar(SheetBarKind kind)
{
    auto bar = std::make_unique<RecordingBar>(kind, Width(kind), 40);
    // The caller owns the bar, so this pointer is good only while the caller keeps it; a second
    // bar of the kind replaces the entry.
    m_bars[kind] = bar.get();
    return bar;
}

RecordingBar* RecordingBarFactory::Bar(SheetBarKind kind) const
{
    auto const it = m_bars.find(kind);
    return it == m_bars.end() ? nullptr : it->second;
}

void RecordingBar::ShowPartGridDlg(const boost::shared_ptr<GlViewPort>& viewPort, PartPlacementListPtr,
                                   PartInstanceListPtr, PartPlacementPtr partPmt, PartPlacementListPtr preview)
{
    ++gridShows;
    gridPartPmt = std::move(partPmt);
    gridPreview = std::move(preview);
    gridCanceled = 0;
    gridCreated = 0;
    if (!IsBarVisible())
        ShowInView(viewPort);
}

bool RecordingBar::PressGridPreview(double rows, double columns, double gap, bool commonCut, int direction)
{
    PartPlacementPtr const grid = PartGridBuild::Build(gridPartPmt.get(), rows, columns, commonCut, gap, direction);
    // The shared list is refilled in place so that its other holders see the grid; a refused build
    // leaves the previous one there.
    if (grid && gridPreview) {
        gridPreview->clear();
        gridPreview->push_back(grid);
    }
    return grid != nullptr;
}

void RecordingBar::PressGridOk(double rows, double columns, double gap, bool commonCut, int direction)
{
    if (!PressGridPreview(rows, columns, gap, commonCut, direction))
        return;
    gridCreated = 1;
    HideBar();
}

void RecordingBar::PressGridQuit()
{
    gridCanceled = 1;
    HideBar();
}

} // namespace Quorvant::Testing
