#pragma once
// The sequence editor's bars for headless tests: a window of the given size that counts its
// Show, Move and Hide calls, and a factory that makes one per kind (width 300 + 10 * kind,
// height 40) and keeps the last of each with the state object it was made for.
#include "cutsequence/editor/ISequenceBarFactory.h"

#include <map>

namespace Quorvant::Testing {

class RecordingSequenceBar : public IActionBar {
public:
    RecordingSequenceBar(int width, int height) : m_width(width), m_height(height) {}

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
    void ShowInView(const boost::shared_ptr<GlViewPort>&) override
    {
        ++shows;
        m_visible = true;
    }
    void HideBar() override
    {
        ++hides;
        m_visible = false;
    }

    int X() const { return m_x; }
    int Y() const { return m_y; }
    int Width() const { return m_width; }

    int shows = 0;
    int moves = 0;
    int hides = 0;

private:
    int m_width;
    int m_height;
    int m_x = 0;
    int m_y = 0;
    bool m_visible = false;
};

class RecordingSequenceBarFactory : public ISequenceBarFactory {
public:
    std::unique_ptr<IActionBar> CreateApplyPartBar(ApplyPartDlg&) override { return Make(SequenceBarKind::ApplyPart); }
    std::unique_ptr<IActionBar> CreateInsertPosBar(InsertPosDlg&) override { return Make(SequenceBarKind::InsertPos); }
    std::unique_ptr<IActionBar> CreateRemCutLineBar(GenerateRemCutLineDlg&) override
    {
        return Make(SequenceBarKind::GenerateRemCutLine);
    }

    static int Width(SequenceBarKind kind) { return 300 + 10 * static_cast<int>(kind); }
    // The last bar of the kind made (owned by its editor); null before.
    RecordingSequenceBar* Bar(SequenceBarKind kind) const
    {
        auto const it = m_bars.find(kind);
        return it == m_bars.end() ? nullptr : it->second;
    }
    // Bars made of the kind so far.
    int Made(SequenceBarKind kind) const
    {
        auto const it = m_made.find(kind);
        return it == m_made.end() ? 0 : it->second;
    }

private:
    std::unique_ptr<IActionBar> Make(SequenceBarKind kind)
    {
        auto bar = std::make_unique<RecordingSequenceBar>(Width(kind), 40);
        m_bars[kind] = bar.get();
        ++m_made[kind];
        return bar;
    }

    std::map<SequenceBarKind, RecordingSequenceBar*> m_bars;
    std::map<SequenceBarKind, int> m_made;
};

} // namespace Quorvant::Testing
