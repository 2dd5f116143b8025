#pragma once
// The picking base of the sheet actions that work on a selection of feature points of loop
// instances (start cuts, micro-joints, corners): the cut-feature editor's feature picker over
// the (feature, point) pairs of the sheet's loop instances, which a derived action gives. A
// press starts a window (state 1, prompt 12481); the release picks the pair nearest to a
// click (the first of equally near ones) or every pair inside the window, in list order; the
// picked pairs replace the selection, or join it while Ctrl is held; a window that catches
// nothing leaves the selection; then state 2 and the "selected" or "none selected" prompt.
// A move makes the nearest point active. Esc posts 14997 with 3; Ctrl+A selects every pair.
//
// Grid copies share one feature object at different points, so a pick is the object at its
// point: each (object, point) pair is selected once, and two copies of one object are two
// picks.
#include "cutfeature/editor/FeaturePicker.h"
#include "geometrybase/Point2DList.h"
#include "partlayout/editor/PartLayoutActionBase.h"
#include "partlayout/model/LoopInstanceList.h"
#include "uilib/ValInputMgr.h"

#include <boost/make_shared.hpp>

#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace Quorvant {

// A feature object at one place on the sheet.
template <class Object>
struct PlacedFeature {
    Object object;
    Point2D point;

    bool operator<(PlacedFeature const& other) const
    {
        return std::tie(object, point) < std::tie(other.object, other.point);
    }
    bool operator==(PlacedFeature const& other) const { return object == other.object && point == other.point; }
};

template <class Object>
class LoopInstanceFeaturePickBase : public PartLayoutActionBase {
public:
    using Feature = PlacedFeature<Object>;
    using Picker = FeaturePicker<Feature>;
    using ObjectPairs = std::vector<std::pair<Object, Point2D>>;

    int MovePoint(double& x, double& y) override
    {
        m_picker.Move(Point2D(x, y), AllPairs());
        return 1;
    }
    int LButtonDown(double& x, double& y) override
    {
        m_picker.Press(Point2D(x, y), m_iPromptID);
        return 1;
    }
    int LButtonUp(double& x, double& y) override
    {
        m_picker.Release(Point2D(x, y), AllPairs(), ValInputMgr::GetInstance()->IsInputCtrl() != 0, m_iPromptID);
        return 1;
    }
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override
    {
        PartLayoutActionBase::OnKeyDown(nChar, nRepCnt, nFlags);
        if (IsCtrlA(nChar))
            m_picker.SelectAll(AllPairs());
        return 1;
    }
    int DrawBeforeFinish() override
    {
        m_picker.Draw(m_pDrawer);
        return 0;
    }

    Picker const& GetPicker() const { return m_picker; }
    // The selection as (object, point) pairs, in selection order.
    ObjectPairs GetSelectedPairs() const
    {
        ObjectPairs pairs;
        for (auto const& [feature, point] : m_picker.GetSelection())
            pairs.emplace_back(feature.object, point);
        return pairs;
    }
    // Replaces the selection by the pairs (each once); state and prompt stay.
    void SetSelectedPairs(ObjectPairs const& pairs) { m_picker.SetSelection(Wrap(pairs)); }

protected:
    LoopInstanceFeaturePickBase(IMaterialSizePtr matSize, PartPlacementListPtr partPmts, PartInstanceListPtr partInsts,
                                boost::shared_ptr<GlViewPort> viewPort, int firstPrompt, int selectedPrompt,
                                int nonePrompt)
        : PartLayoutActionBase(std::move(matSize), std::move(partPmts), std::move(partInsts), std::move(viewPort)),
          m_pAllLoopInsts(boost::make_shared<LoopInstanceList>()), m_picker(selectedPrompt, nonePrompt)
    {
        m_iPromptID = firstPrompt;
    }

    // Every pair of the sheet's loop instances (m_pAllLoopInsts), in list order.
    virtual ObjectPairs SheetPairs() const = 0;

    static bool IsCtrlA(unsigned nChar)
    {
        ValInputMgr* const keys = ValInputMgr::GetInstance();
        return keys->IsInputCtrl() && keys->IsInputA(nChar);
    }

    // The selected objects, each once in selection order, with the first point of each (an
    // object of a shared CAM data set is selected once per copy).
    template <class List>
    void DistinctObjects(List& objects, Point2DList* points = nullptr) const
    {
        std::set<Object> seen;
        for (auto const& [object, point] : GetSelectedPairs())
            if (seen.insert(object).second) {
                objects.push_back(object);
                if (points)
                    points->push_back(point);
            }
    }
    // Empties the active point and the selection.
    void ClearPicks()
    {
        m_picker.ClearHover();
        m_picker.ClearSelection();
    }

    // The loop instances of the sheet; empty here, set by the deriving action's constructor.
    LoopInstanceListPtr m_pAllLoopInsts;
    Picker m_picker;

private:
    static typename Picker::Pairs Wrap(ObjectPairs const& pairs)
    {
        typename Picker::Pairs wrapped;
        wrapped.reserve(pairs.size());
        for (auto const& [object, point] : pairs)
            wrapped.emplace_back(Feature{object, point}, point);
        return wrapped;
    }
    typename Picker::Pairs AllPairs() const { return Wrap(SheetPairs()); }
};

} // namespace Quorvant
