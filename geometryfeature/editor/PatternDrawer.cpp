#include "geometryfeature/editor/PatternDrawer.h"

#include "geometryfeature/IPattern.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/editor/DrawStateSaver.h"

#include "drawwrapper/GlViewPort.h"
#include "options/QVOptionInfo.h"

#include <optional>

namespace Quorvant {

namespace {

boost::shared_ptr<DisplayParam> Colors()
{
    return QVOptionInfo::GetInstance()->GetDisplayParam();
}

// Runs draw in the colour, and in the width and raster mode when given, and puts the
// viewport's state back afterwards.
template <class Draw>
void InStyle(boost::shared_ptr<GlViewPort> const& vp, COLORREF color, std::optional<int> width,
             std::optional<tagRopMode> rop, Draw&& draw)
{
    DrawStateSaver keep(vp);
    vp->SetDrawColor(color);
    if (width)
        vp->SetLineWidth(*width);
    if (rop)
        vp->SetROP(*rop);
    draw();
}

} // namespace

PatternDrawer::PatternDrawer(boost::shared_ptr<GlViewPort> viewPort) : m_drawer(std::move(viewPort)) {}

void PatternDrawer::DrawPat(boost::shared_ptr<IPattern> pattern)
{
    if (m_drawer.GetDrawer() && pattern)
        InStyle(m_drawer.GetDrawer(), Colors()->GetPatColor(), 1, std::nullopt, [&] { DrawPatData(pattern); });
}

void PatternDrawer::DrawPatSeries(std::function<boost::shared_ptr<IPattern>()> const& next)
{
    const boost::shared_ptr<GlViewPort> vp = m_drawer.GetDrawer();
    if (!vp || !next)
        return;
    // Stippled lines are drawn pattern by pattern, as DrawPat draws them: drawn in one go, a
    // figure that runs over the end of the driver's vertex buffer would start its stipple
    // afresh part of the way round.
    bool stippled = false;
    int factor = 1;
    unsigned short bits = 0xFFFF;
    vp->GetLineStipple(stippled, factor, bits);
    if (stippled) {
        while (const boost::shared_ptr<IPattern> pattern = next())
            DrawPat(pattern);
        return;
    }
    InStyle(vp, Colors()->GetPatColor(), 1, std::nullopt, [&] {
        while (const boost::shared_ptr<IPattern> pattern = next())
            DrawPatData(pattern);
    });
}

void PatternDrawer::DrawPatList(boost::shared_ptr<PatternList> patterns)
{
    if (!m_drawer.GetDrawer() || !patterns)
        return;
    // The list's own expansion leaves the control patterns out, as DrawPatData does.
    InStyle(m_drawer.GetDrawer(), Colors()->GetPatColor(), 1, std::nullopt,
            [&] { m_drawer.DrawLineArc2Ds(patterns->Calculate2DLineArcs().get(), Matrix2D()); });
}

void PatternDrawer::DrawActivePat(boost::shared_ptr<IPattern> pattern)
{
    if (m_drawer.GetDrawer() && pattern)
        InStyle(m_drawer.GetDrawer(), Colors()->GetActivePatColor(), 2, ROP_COPY, [&] { DrawPatData(pattern); });
}

void PatternDrawer::DrawSelPat(boost::shared_ptr<IPattern> pattern)
{
    if (m_drawer.GetDrawer() && pattern)
        InStyle(m_drawer.GetDrawer(), Colors()->GetSelectPatColor(), std::nullopt, std::nullopt,
                [&] { DrawPatData(pattern); });
}

void PatternDrawer::DrawSelPatList(boost::shared_ptr<PatternList> patterns)
{
    if (!m_drawer.GetDrawer() || !patterns)
        return;
    InStyle(m_drawer.GetDrawer(), Colors()->GetSelectPatColor(), std::nullopt, std::nullopt, [&] {
        for (IPatternPtr const& pattern : *patterns)
            DrawPatData(pattern);
    });
}

void PatternDrawer::DrawPatData(boost::shared_ptr<IPattern> const& pattern)
{
    if (!pattern || pattern->IsControlPat())
        return;
    const PatternCachePtr cache = pattern->GetCacheData();
    if (cache)
        m_drawer.DrawLineArc2Ds(cache->GetLineArc2DList().get(), Matrix2D());
}

} // namespace Quorvant
