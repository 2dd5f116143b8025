/*
 * Turns mouse positions into a set of picked patterns. Two corners and one state value carry the
 * whole gesture: Begin collapses both corners onto the cursor, Track moves only the second, and
 * Release compares them to choose between a point query and a box query. Track, Release and
 * DrawBox do nothing unless the state is 1.
 */
#include "geometryfeature/editor/PatternPicker.h"

#include "drawwrapper/GlViewPort.h"
#include "geometrybase/Rect2D.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace Quorvant {

void PatternPicker::Begin(double x, double y)
{
    m_state = 1;
    SetCorners(x, y);
}

void PatternPicker::SetCorners(double x, double y)
{
    m_x1 = m_x2 = x;
    m_y1 = m_y2 = y;
}

void PatternPicker::Track(double x, double y)
{
    if (m_state != 1)
        return;
    m_x2 = x;
    m_y2 = y;
}

bool PatternPicker::Release(double x, double y, PatternList const& patterns, Nearest const& nearest, bool add,
    PatternList& selection)
{
    if (m_state != 1)
        return false;
    m_x2 = x;
    m_y2 = y;
    PatternList found;
    if (std::fabs(m_x1 - m_x2) <= 1e-9 && std::fabs(m_y1 - m_y2) <= 1e-9) {
        // Calling an empty std::function would throw, so a missing Nearest counts as finding
        // nothing.
        if (IPatternPtr pattern = nearest ? nearest(Point2D(m_x1, m_y1)) : IPatternPtr())
            found.push_back(std::move(pattern));
    } else {
        // The drag may run in any direction: from (5, 1) to (2, 4) the box gets x 2 to 5 and y 1
        // to 4.
        Rect2D const box(std::min(m_x1, m_x2), std::max(m_x1, m_x2), std::min(m_y1, m_y2), std::max(m_y1, m_y2));
        if (PatternListPtr inside = patterns.GetPatternInRect(box, 1))
            found.assign(inside->begin(), inside->end());
    }
    if (found.empty()) {
        m_state = 0;
        return false;
    }
    if (!add)
        selection.clear();
    AppendMissing(selection, found);
    m_state = 2;
    return true;
}

void PatternPicker::AppendMissing(PatternList& selection, PatternList const& found)
{
    std::unordered_set<int64_t> ids;
    for (IPatternPtr const& p : selection)
        ids.insert(p->GetID());
    // insert reports false for an id already present, so repeats within found are dropped too:
    // selection 3 with found 3, 7, 7 ends as 3, 7. Null entries of found are skipped, but
    // selection must hold none.
    for (IPatternPtr const& p : found) {
        if (p && ids.insert(p->GetID()).second)
            selection.push_back(p);
    }
}

void PatternPicker::DrawBox(boost::shared_ptr<GlViewPort> const& viewPort) const
{
    if (m_state != 1 || !viewPort)
        return;
    bool on = false;
    int factor = 1;
    unsigned short pattern = 0xFFFF;
    viewPort->GetLineStipple(on, factor, pattern);
    viewPort->SetLineStipple(true, 2, 0xCCCC);
    viewPort->DrawRect(m_x1, m_y1, m_x2, m_y2);
    viewPort->SetLineStipple(on, factor, pattern);
}

} // namespace Quorvant
