#include "geometryfeature/editor/PatternDrawer.h"

#include "geometryfeature/IPattern.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/editor/DrawStateSaver.h"

#include "drawwrapper/GlViewPort.h"
#include "options/QVOptionInfo.h"

namespace Quorvant {

namespace {

boost::shared_ptr<DisplayParam> Colors()
{
    return QVOptionInfo::GetInstance()->GetDisplayParam();
}

} // namespace

PatternDrawer::PatternDrawer(boost::shared_ptr<GlViewPort> viewPort) : m_drawer(std::move(viewPort)) {}

void PatternDrawer::DrawPat(boost::shared_ptr<IPattern> pattern)
{
    const auto vp = m_drawer.GetDrawer();
    if (!vp || !pattern)
        return;
    DrawStateSaver keep(vp);
    vp->SetDrawColor(Colors()->GetPatColor());
    vp->SetLineWidth(1);
    DrawPatData(pattern);
}

void PatternDrawer::DrawPatList(boost::shared_ptr<PatternList> patterns)
{
    const auto vp = m_drawer.GetDrawer();
    if (!vp || !patterns)
        return;
    DrawStateSaver keep(vp);
    vp->SetDrawColor(Colors()->GetPatColor());
    vp->SetLineWidth(1);
    // The list's own expansion leaves the control patterns out, as DrawPatData does.
    const LineArc2DListPtr all = patterns->Calculate2DLineArcs();
    m_drawer.DrawLineArc2Ds(all.get(), Matrix2D());
}

void PatternDrawer::DrawActivePat(boost::shared_ptr<IPattern> pattern)
{
    const auto vp = m_drawer.GetDrawer();
    if (!vp || !pattern)
        return;
    DrawStateSaver keep(vp);
    vp->SetDrawColor(Colors()->GetActivePatColor());
    vp->SetLineWidth(2);
    vp->SetROP(ROP_COPY);
    DrawPatData(pattern);
}

void PatternDrawer::DrawSelPat(boost::shared_ptr<IPattern> pattern)
{
    const auto vp = m_drawer.GetDrawer();
    if (!vp || !pattern)
        return;
    DrawStateSaver keep(vp);
    vp->SetDrawColor(Colors()->GetSelectPatColor());
    DrawPatData(pattern);
}

void PatternDrawer::DrawSelPatList(boost::shared_ptr<PatternList> patterns)
{
    const auto vp = m_drawer.GetDrawer();
    if (!vp || !patterns)
        return;
    DrawStateSaver keep(vp);
    vp->SetDrawColor(Colors()->GetSelectPatColor());
    for (IPatternPtr const& pattern : *patterns)
        DrawPatData(pattern);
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
