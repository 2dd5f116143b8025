#pragma once
// The picking base of the loop-instance actions that work on picked feature points
// (micro-joints, corners): the feature picker over the (feature, point on the sheet) pairs of
// every loop instance. A press starts a window (state 1, prompt 12481), the release picks the
// nearest feature point of a click or every one inside the window (Ctrl adds), a move updates
// the hovered point, Ctrl+A selects every pair, Esc posts 14997 with 3. A feature of a CAM
// data set that copies share shows at each copy: the selection holds each (feature, point)
// once, and DistinctFeatures gives each feature once. The sheet's loop instances are taken at
// construction.
#include "cutfeature/editor/FeaturePickAction.h"
#include "geometrybase/Point2DList.h"
#include "partlayout/editor/PartLayoutActionBase.h"
#include "partlayout/model/LoopInstManager.h"

#include <boost/make_shared.hpp>

#include <set>
#include <vector>

namespace Quorvant {

template <class Feature>
class LoopInstanceFeaturePickBase : public FeaturePickAction<Feature, PartLayoutActionBase> {
    using Pick = FeaturePickAction<Feature, PartLayoutActionBase>;

public:
    using Picker = typename Pick::Picker;

    // Esc first (14997 with 3), then the picking keys.
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override
    {
        PartLayoutActionBase::OnKeyDown(nChar, nRepCnt, nFlags);
        return Pick::OnKeyDown(nChar, nRepCnt, nFlags);
    }

protected:
    LoopInstanceFeaturePickBase(IMaterialSizePtr matSize, PartPlacementListPtr partPmts, PartInstanceListPtr partInsts,
                                boost::shared_ptr<GlViewPort> viewPort, int firstPrompt, int selectedPrompt,
                                int nonePrompt)
        : Pick(firstPrompt, selectedPrompt, nonePrompt, true, std::move(matSize), std::move(partPmts),
               std::move(partInsts), std::move(viewPort)),
          m_pAllLoopInsts(LoopInstManager::GetLoopInstList(this->m_pPartInsts))
    {
        if (!m_pAllLoopInsts)
            m_pAllLoopInsts = boost::make_shared<LoopInstanceList>();
    }

    using Pick::IsCtrlA;
    using Pick::m_picker;

    // The selected features, each once in selection order, with the first point of each.
    template <class List>
    void DistinctFeatures(List& features, Point2DList* points = nullptr) const
    {
        std::set<Feature> seen;
        for (auto const& pair : m_picker.GetSelection())
            if (seen.insert(pair.first).second) {
                features.push_back(pair.first);
                if (points)
                    points->push_back(pair.second);
            }
    }
    void ClearPicks()
    {
        m_picker.ClearHover();
        m_picker.ClearSelection();
    }

    LoopInstanceListPtr m_pAllLoopInsts;
};

} // namespace Quorvant
