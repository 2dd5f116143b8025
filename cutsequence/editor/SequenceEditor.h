#pragma once
// The editor of one sheet's cut sequences, one per sheet view. The host sets the four data
// (all before the first SetAction), routes the view's events to it in world coordinates and
// switches its action by id (tagSeqActionType) from the registry of action rows
// (SequenceActionRegistry; the program's unless another is given). It keeps one current
// action, adopts the successor an action names after an event, shows the current action's
// prompt (2587) and shows or hides the three action bars of the current action.
//
// Events: every handler passes the event to the current action, adopts its successor, sends
// the prompt and returns 1; MovePoint first brings the bars in line with the action
// (ShowCorrectActionBar); the two key handlers send the prompt even without an action.
//
// SetAction(id): a new ConfigData per call from the configuration's lead rule (item 13), its
// sequencing rule (item 21) and the material size, shared by the actions the call makes; then
// the id's row (see SequenceActionRegistry.h for 101, 145 and 150); an id without a row keeps
// the action. Then ShowCorrectActionBar and 1; no prompt is sent. A table id is refused
// (DebugWarner, result 0, nothing changes) while a data pointer is missing
// (DataNotSetCode) or when the configuration has no sequencing rule or there is no material
// size (NoRuleCode), since every action computes the sheet's path from the rule's start
// corner of the material.
//
// Bars: 101, 102, 103 and 110 show the apply-part bar, 126 the insert-position bar, 145 the
// remnant-cut-line bar (shown by SetAction only; a move leaves it); every other action hides
// them. A bar sits at (view width - bar width - 7, 2) in pixels of the view with its own size;
// the apply-part bar is moved and then shown, the other two shown and then moved. Each bar's
// state object and window are made once, on first need, and kept for the editor's life.
#include "cutsequence/CutSequenceList.h"
#include "cutsequence/PartLayoutData.h"
#include "cutsequence/editor/SequenceActionRegistry.h"
#include "expertlib/ParamConfig.h"
#include "materiallib/IMaterialSize.h"
#include "uilib/EditorBase.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>

namespace Quorvant {

class ApplyPartDlg;
class GenerateRemCutLineDlg;
class IActionBar;
class InsertPosDlg;

class SequenceEditor : public EditorBase, public boost::enable_shared_from_this<SequenceEditor> {
public:
    static constexpr int EditorNameText = 15501;
    static constexpr int NoSequenceText = 15950;
    // SetAction before the four data pointers are set.
    static constexpr int DataNotSetCode = 746213;
    // SetAction without a sequencing rule in the configuration or without a material size.
    static constexpr int NoRuleCode = 746214;
    static constexpr int BarRightGap = 7;
    static constexpr int BarTopGap = 2;

    // A DummyAction on the viewport is current; the data and the bars are empty.
    explicit SequenceEditor(boost::shared_ptr<GlViewPort> viewPort,
                            SequenceActionRegistryPtr registry = SequenceActionRegistry::Program());
    SequenceEditor(const SequenceEditor&) = delete;
    SequenceEditor& operator=(const SequenceEditor&) = delete;
    // The action first, then the bars.
    ~SequenceEditor() override;

    void SetMatSize(IMaterialSizePtr matSize) { m_pMatSize = std::move(matSize); }
    IMaterialSizePtr GetMatSize() const { return m_pMatSize; }
    void SetPartLayoutData(PartLayoutDataPtr layoutData) { m_pPartLayoutData = std::move(layoutData); }
    PartLayoutDataPtr GetPartLayoutData() const { return m_pPartLayoutData; }
    void SetCutSeqs(CutSequenceListPtr cutSeqs) { m_pCutSequences = std::move(cutSeqs); }
    CutSequenceListPtr GetCutSeqs() const { return m_pCutSequences; }
    void SetParamConfig(ParamConfigPtr config) { m_pParamConfig = std::move(config); }
    ParamConfigPtr GetParamConfig() const { return m_pParamConfig; }
    SequenceActionRegistryPtr GetActionRegistry() const { return m_pRegistry; }
    // Another registry for the next SetAction calls (null: the program's).
    void SetActionRegistry(SequenceActionRegistryPtr registry)
    {
        m_pRegistry = registry ? std::move(registry) : SequenceActionRegistry::Program();
    }

    // 1 after the action changed or stayed, 0 when refused (see above).
    int SetAction(int id);

    int LButtonDown(double& x, double& y) override;
    int LButtonUp(double& x, double& y) override;
    int LButtonDBClk(double& x, double& y) override;
    int RButtonUp(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
    int OnKeyUp(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;

    // The translation of 15501, "Sequence".
    std::string GetEditorName() override;

    // Hide the bar when it exists and is visible.
    void HideApplyPartDlg();
    void HideInsertPosDlg();
    void Hide_GenerateRemCutLineDlg();

    // The bars' state objects, null before their first need.
    ApplyPartDlg* GetApplyPartDlg() const { return m_applyPart.state.get(); }
    InsertPosDlg* GetInsertPosDlg() const { return m_insertPos.state.get(); }
    GenerateRemCutLineDlg* GetGenerateRemCutLineDlg() const { return m_remCutLine.state.get(); }
    // The bar's window, null before its first need or without an installed bar factory.
    IActionBar* GetBarWindow(SequenceBarKind kind) const;

private:
    template <class State>
    struct Bar {
        std::unique_ptr<State> state;
        std::unique_ptr<IActionBar> window;
    };

    bool DataSet() const;
    int CurrentType() const;
    // The select action's selection, cleaned; empty when the current action is another.
    CutSequenceListPtr TakeSelection() const;
    // Stops a running simulation; false (box 15950) when the list holds no sequence.
    bool MayView() const;

    // The bar's state made on first need, with its window when a bar factory is installed.
    template <class State, class MakeWindow>
    State* GetOrCreate(Bar<State>& bar, MakeWindow makeWindow);
    ApplyPartDlg* GetOrCreate_ApplyPartDlg();
    InsertPosDlg* GetOrCreate_InsertPosDlg();
    GenerateRemCutLineDlg* GetOrCreate_GenerateRemCutLineDlg();
    void ShowApplyPartDlg();
    void ShowInsertPosDlg();
    void Show_GenerateRemCutLineDlg();
    void ShowCorrectActionBar();
    // Shown when hidden, then moved to the top right.
    void ShowThenMove(IActionBar* window);
    // Where a bar of the window's size goes.
    void TopRight(IActionBar const& window, int& x, int& y) const;
    static void MoveTo(IActionBar& window, int x, int y);
    static void Hide(IActionBar* window);

    IMaterialSizePtr m_pMatSize;
    PartLayoutDataPtr m_pPartLayoutData;
    CutSequenceListPtr m_pCutSequences;
    ParamConfigPtr m_pParamConfig;
    Bar<ApplyPartDlg> m_applyPart;
    Bar<InsertPosDlg> m_insertPos;
    Bar<GenerateRemCutLineDlg> m_remCutLine;
    SequenceActionRegistryPtr m_pRegistry;
};

} // namespace Quorvant
