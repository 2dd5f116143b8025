#pragma once
// The picking of feature points shared by the start-cut, micro-joint and corner actions: a
// press starts a pick window (state 1, prompt 12481); the release picks the one feature
// nearest to a click (no distance limit, the first of equally near ones) or every feature
// inside the window, in list order; the picked ones replace the selection, or join it while
// Ctrl is held; a window that catches nothing leaves the selection. Each feature is selected
// once. Then state 2 and the "selected" or "none selected" prompt. Ctrl+A selects every
// feature. State 0 is idle. A feature is a (feature object, its point) pair.
#include "geometrybase/Point2D.h"
#include "geometrybase/Rect2D.h"
#include "utility/ColorRef.h"

#include <boost/shared_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace Quorvant {

class GlViewPort;

// What the picker draws: the window while it is dragged (dashed), a filled 10-pixel square at
// the hovered point and at each selected point, the aim-select cursor; colour and stipple as
// before.
class FeaturePickDrawing {
public:
    FeaturePickDrawing() = delete;
    static void Draw(boost::shared_ptr<GlViewPort> const& viewPort, bool dragging, Point2D const& first,
                     Point2D const& second, std::optional<Point2D> const& hovered, std::vector<Point2D> const& selected);
};

template <class Feature>
class FeaturePicker {
public:
    using Pair = std::pair<Feature, Point2D>;
    using Pairs = std::vector<Pair>;

    static constexpr int kIdle = 0;
    static constexpr int kDragging = 1;
    static constexpr int kPicked = 2;
    static constexpr int kSelectBoxPrompt = 12481;

    // The prompts after a pick that leaves a selection, and one that leaves none.
    FeaturePicker(int selectedPrompt, int nonePrompt) : m_selectedPrompt(selectedPrompt), m_nonePrompt(nonePrompt) {}

    int GetState() const { return m_state; }
    Pairs const& GetSelection() const { return m_selection; }
    std::optional<Point2D> const& GetHovered() const { return m_hovered; }

    // A press: in state 0 or 2 the window starts at the point; false (ignored) in state 1.
    bool Press(Point2D const& point, int& prompt)
    {
        if (m_state == kDragging)
            return false;
        m_state = kDragging;
        m_first = m_second = point;
        prompt = kSelectBoxPrompt;
        return true;
    }

    // The hovered point is the nearest feature point; in state 1 the window follows.
    void Move(Point2D const& point, Pairs const& all)
    {
        m_hovered.reset();
        if (auto const nearest = Nearest(point, all))
            m_hovered = all[*nearest].second;
        if (m_state == kDragging)
            m_second = point;
    }

    // The release: false (nothing) outside state 1.
    bool Release(Point2D const& point, Pairs const& all, bool ctrl, int& prompt)
    {
        if (m_state != kDragging)
            return false;
        m_second = point;
        Pairs hits;
        if (std::abs(m_first.X() - m_second.X()) <= 1e-9 && std::abs(m_first.Y() - m_second.Y()) <= 1e-9) {
            if (auto const nearest = Nearest(m_first, all))
                hits.push_back(all[*nearest]);
        } else {
            Rect2D const window(std::min(m_first.X(), m_second.X()), std::max(m_first.X(), m_second.X()),
                                std::min(m_first.Y(), m_second.Y()), std::max(m_first.Y(), m_second.Y()));
            for (Pair const& pair : all)
                if (window.ContainPt(pair.second))
                    hits.push_back(pair);
        }
        if (!hits.empty()) {
            if (!ctrl)
                ClearSelection();
            for (Pair const& hit : hits)
                Add(hit);
        }
        m_state = kPicked;
        prompt = m_selection.empty() ? m_nonePrompt : m_selectedPrompt;
        return true;
    }

    void SelectAll(Pairs const& all)
    {
        ClearSelection();
        for (Pair const& pair : all)
            Add(pair);
    }
    void SetSelection(Pairs const& pairs) { SelectAll(pairs); }
    // The selected feature's point becomes the given one, and the hovered point a copy of it
    // (the feature was moved there).
    void MoveSelected(Feature const& feature, Point2D const& point)
    {
        for (Pair& pair : m_selection)
            if (pair.first == feature)
                pair.second = point;
        m_hovered = point;
    }
    void ClearHover() { m_hovered.reset(); }
    void ClearSelection()
    {
        m_selection.clear();
        m_selected.clear();
    }

    void Draw(boost::shared_ptr<GlViewPort> const& viewPort) const
    {
        std::vector<Point2D> selected;
        for (Pair const& pair : m_selection)
            selected.push_back(pair.second);
        FeaturePickDrawing::Draw(viewPort, m_state == kDragging, m_first, m_second, m_hovered, selected);
    }

private:
    // The index of the pair nearest to the point: a running minimum from 4294967295.0, a
    // strictly nearer pair wins.
    static std::optional<size_t> Nearest(Point2D const& point, Pairs const& all)
    {
        std::optional<size_t> best;
        double bestDistance = 4294967295.0;
        for (size_t i = 0; i < all.size(); ++i) {
            double const distance = point.DistanceTo(all[i].second);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = i;
            }
        }
        return best;
    }

    void Add(Pair const& pair)
    {
        if (m_selected.insert(pair.first).second)
            m_selection.push_back(pair);
    }

    int m_selectedPrompt;
    int m_nonePrompt;
    int m_state = kIdle;
    Point2D m_first;
    Point2D m_second;
    std::optional<Point2D> m_hovered;
    Pairs m_selection;
    std::set<Feature> m_selected; // the features of m_selection, for the once-only test
};

} // namespace Quorvant
