#pragma once
// Recording stand-ins of the sheet editor's seams, for the editor harness:
//  - RecordingSheetMessenger: every message sent or posted, in order, with the posts kept in
//    a queue of their own until the harness drains them; repaints and focus calls counted.
//  - RecordingIntersectionWarning: counts the warnings shown; told to, it answers the next
//    one with "Do not show this warning again".
//  - RecordingBar and RecordingBarFactory: a bar of every kind, counting its Show, Move and
//    Hide calls; the factory keeps the last bar of each kind it made. A bar is a subject as
//    the editor's bars are: NotifyAllObserver(-1) stands for a click on a check box.
#include "basedata/SubjectBase.h"
#include "partlayout/editor/IIntersectionWarning.h"
#include "partlayout/editor/ISheetActionBars.h"
#include "partlayout/editor/ISheetBarFactory.h"
#include "partlayout/editor/ISheetViewMessenger.h"
#include "partlayout/editor/PartPmtMoveBase.h"

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Quorvant::Testing {

struct SheetMessage {
    enum class Way { SendCurrent, SendDocument, Post };
    Way way = Way::Post;
    int message = 0;
    std::intptr_t wParam = 0;
    std::vector<std::int64_t> ids;

    bool operator==(SheetMessage const& other) const
    {
        return way == other.way && message == other.message && wParam == other.wParam && ids == other.ids;
    }
};

class RecordingSheetMessenger : public ISheetViewMessenger {
public:
    void SendToCurrentView(int message) override { m_log.push_back({SheetMessage::Way::SendCurrent, message, 0, {}}); }
    void SendToDocumentView(int message) override
    {
        m_log.push_back({SheetMessage::Way::SendDocument, message, 0, {}});
    }
    void Post(int message, std::intptr_t wParam) override
    {
        m_log.push_back({SheetMessage::Way::Post, message, wParam, {}});
        m_pending.push_back(m_log.back());
    }
    bool PostPlacementIds(std::vector<std::int64_t> ids) override;
    void Invalidate(const boost::shared_ptr<GlViewPort>&) override { ++m_invalidates; }
    void FocusView(const boost::shared_ptr<GlViewPort>&) override { ++m_focuses; }

    // Whether a view is there to post 14998 to (yes at first).
    void SetHasView(bool hasView) { m_hasView = hasView; }
    std::vector<SheetMessage> const& Log() const { return m_log; }
    // The numbers of the messages of the log, in order.
    std::vector<int> Numbers() const;
    // The posts not yet drained, oldest first.
    std::deque<SheetMessage>& Pending() { return m_pending; }
    int Invalidates() const { return m_invalidates; }
    int Focuses() const { return m_focuses; }
    void Clear()
    {
        m_log.clear();
        m_pending.clear();
        m_invalidates = 0;
        m_focuses = 0;
    }

private:
    bool m_hasView = true;
    std::vector<SheetMessage> m_log;
    std::deque<SheetMessage> m_pending;
    int m_invalidates = 0;
    int m_focuses = 0;
};

class RecordingIntersectionWarning : public IIntersectionWarning {
public:
    bool IsSuppressed() const override { return m_suppressed; }
    void Show(const boost::shared_ptr<GlViewPort>&) override
    {
        ++m_shown;
        if (m_answerDoNotShow)
            m_suppressed = true;
    }
    // The next warnings are closed with "Do not show this warning again".
    void AnswerDoNotShowAgain() { m_answerDoNotShow = true; }
    int Shown() const { return m_shown; }

private:
    bool m_suppressed = false;
    bool m_answerDoNotShow = false;
    int m_shown = 0;
};

class RecordingBar : public IDisDetectBar, public ISpreadSamePartBar, public ICreatePartGridBar,
                     public ISelectPartOrLoopBar, public IAdjustStartCutPtBar, public SubjectBase {
public:
    RecordingBar(SheetBarKind kind, int width, int height) : m_kind(kind), m_width(width), m_height(height) {}

    bool IsBarVisible() const override { return m_visible; }
    void GetBarSize(int& width, int& height) const override
    {
        width = m_width;
        height = m_height;
    }
    void GetBarPosition(int& x, int& y) const override
    {
        x = m_x;
        y = m_y;
    }
    void MoveBar(int x, int y) override
    {
        ++moves;
        m_x = x;
        m_y = y;
    }
    void ShowInView(const boost::shared_ptr<GlViewPort>& viewPort) override
    {
        ++shows;
        m_visible = true;
        view = viewPort;
    }
    void HideBar() override
    {
        ++hides;
        m_visible = false;
    }

    void InitAction(PartPmtMoveBase* bound) override { carrier = bound; }
    PartPmtMoveBase* GetBoundAction() const override { return carrier; }
    // The distances set by the test, else the options' defaults as the bar opens with.
    PartAttachConfig GetPartAttachConfig() const override
    {
        return attach ? *attach : PartPmtMoveBase::OptionAttachConfig();
    }
    int IsSpread() const override { return spread; }
    // The spread box ticked by the user: set, then the observers told (-1).
    void TickSpread(int on)
    {
        spread = on;
        NotifyAllObserver(-1);
    }
    int IsSnapGeometryEndPt() const override { return snap; }
    void ShowPartGridDlg(const boost::shared_ptr<GlViewPort>& viewPort, PartPlacementListPtr partPmts,
                         PartInstanceListPtr partInsts, PartPlacementPtr partPmt,
                         PartPlacementListPtr preview) override;
    int IsCanceled() const override { return gridCanceled; }
    int IsCreateGrid() const override { return gridCreated; }
    // The grid bar's buttons as the bar's own code answers them (PartGridBuild): Preview and OK
    // fill the preview list unless the counts are refused; OK then sets created and hides (a
    // refusal keeps the bar up), Quit sets cancelled and hides.
    bool PressGridPreview(double rows, double columns, double gap, bool commonCut = false, int direction = 0);
    void PressGridOk(double rows, double columns, double gap, bool commonCut = false, int direction = 0);
    void PressGridQuit();
    int IsSelectLoop() const override { return selectLoop; }
    int IsAutoSelectSame() const override { return autoSelectSame; }
    int IsHideSequences() const override { return hideSequences; }

    SheetBarKind Kind() const { return m_kind; }
    // Show, Move and Hide calls so far.
    int Calls() const { return shows + moves + hides; }

    int shows = 0;
    int moves = 0;
    int hides = 0;
    PartPmtMoveBase* carrier = nullptr;
    std::optional<PartAttachConfig> attach;
    boost::shared_ptr<GlViewPort> view;
    int spread = 0;
    int snap = 1;
    int selectLoop = 0;
    int autoSelectSame = 0;
    int hideSequences = 0;
    // What ShowPartGridDlg was given last.
    PartPlacementPtr gridPartPmt;
    PartPlacementListPtr gridPreview;
    int gridShows = 0;
    int gridCanceled = 0;
    int gridCreated = 0;

private:
    SheetBarKind m_kind;
    int m_width;
    int m_height;
    int m_x = 0;
    int m_y = 0;
    bool m_visible = false;
};

class RecordingBarFactory : public ISheetBarFactory {
public:
    std::unique_ptr<IActionBar> CreateBar(SheetBarKind kind) override;
    // The last bar of the kind made (owned by its editor); null before.
    RecordingBar* Bar(SheetBarKind kind) const;
    // Each kind's width in pixels (height 40): 300 + 10 * kind.
    static int Width(SheetBarKind kind) { return 300 + 10 * static_cast<int>(kind); }

private:
    std::map<SheetBarKind, RecordingBar*> m_bars;
};

} // namespace Quorvant::Testing
