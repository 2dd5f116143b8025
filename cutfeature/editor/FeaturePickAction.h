#pragma once
// The picking base of the cut-feature actions that work on a selection of features (start
// cuts, micro-joints, corners): the feature picker driven by the view's events over the
// (feature, point) pairs a derived class gives. A press starts a window, the release picks
// (Ctrl adds), a move updates the hovered point, Ctrl+A selects every feature; drawing is the
// picker's. The prompts after a pick are given at construction.
#include "cutfeature/editor/CutFeatureEditBase.h"
#include "cutfeature/editor/FeaturePicker.h"
#include "uilib/ValInputMgr.h"

namespace Quorvant {

template <class Feature>
class FeaturePickAction : public CutFeatureEditBase {
public:
    using Picker = FeaturePicker<Feature>;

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
    int OnKeyDown(unsigned nChar, unsigned, unsigned) override
    {
        if (IsCtrlA(nChar))
            m_picker.SelectAll(AllPairs());
        return 1;
    }
    int DrawBeforeFinish() override
    {
        m_picker.Draw(m_pDrawer);
        return 1;
    }

    Picker const& GetPicker() const { return m_picker; }

protected:
    FeaturePickAction(PatternListPtr patterns, PatternLoopListPtr loops, PatternLoopCutFeatureListPtr features,
                      boost::shared_ptr<GlViewPort> viewPort, int firstPrompt, int selectedPrompt, int nonePrompt)
        : CutFeatureEditBase(std::move(patterns), std::move(loops), std::move(features), std::move(viewPort)),
          m_picker(selectedPrompt, nonePrompt)
    {
        m_iPromptID = firstPrompt;
    }

    // Every feature of the part with its point, in list order.
    virtual typename Picker::Pairs AllPairs() const = 0;

    static bool IsCtrlA(unsigned nChar)
    {
        ValInputMgr* const keys = ValInputMgr::GetInstance();
        return keys->IsInputCtrl() && keys->IsInputA(nChar);
    }

    Picker m_picker;
};

} // namespace Quorvant
