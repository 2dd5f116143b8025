#pragma once
// The editor of one sheet's layout, one per sheet view. The host sets the sheet's data (all
// five before the first switching call), routes the view's events to it in world coordinates
// and switches it to an action by code (EDIT_SHEET_ACTION_TYPE, PartLayoutActionTable). It
// keeps one current action, adopts the successor an action names after an event, shows the
// current action's prompt, and shows or hides the five floating bars of the current action.
//
// Events: every handler passes the event to the current action (coordinates by reference, so
// the action may change them), adopts a named successor (not after OnKeyUp), shows the prompt
// and returns 1. MovePoint first brings the bars in line with the current action.
//
// A switching call before all five data pointers are set warns (DebugWarner,
// DataNotSetCode) and builds nothing.
#include "expertlib/ParamConfig.h"
#include "materiallib/IMaterialSize.h"
#include "partlayout/editor/ISheetActionBars.h"
#include "partlayout/editor/PartLayoutActionTable.h"
#include "partlayout/model/LoopInstanceList.h"
#include "partlayout/model/PartInstanceList.h"
#include "partlayout/model/PartPlacementList.h"
#include "uilib/EditorBase.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <map>
#include <memory>
#include <vector>

namespace Quorvant {

class PartLayoutEditor : public EditorBase, public boost::enable_shared_from_this<PartLayoutEditor> {
public:
    // A switching call before the data pointers are set.
    static constexpr int DataNotSetCode = 552710;
    // Bars float this far from the right edge and the top of the view (pixels).
    static constexpr int BarRightGap = 7;
    static constexpr int BarTopGap = 2;

    // A DummyAction on the viewport is current; the data pointers and the bars are empty.
    explicit PartLayoutEditor(boost::shared_ptr<GlViewPort> viewPort);
    PartLayoutEditor(const PartLayoutEditor&) = delete;
    PartLayoutEditor& operator=(const PartLayoutEditor&) = delete;
    // The action first, then the bars, then the data.
    ~PartLayoutEditor() override;

    void SetPartPmts(PartPlacementListPtr partPmts) { m_pPartPmts = std::move(partPmts); }
    void SetPartInsts(PartInstanceListPtr partInsts) { m_pPartInsts = std::move(partInsts); }
    void SetIntersectingPartPmts(PartPlacementListPtr partPmts) { m_pIntersectPartPmts = std::move(partPmts); }
    void SetMatSize(IMaterialSizePtr matSize) { m_pMatSize = std::move(matSize); }
    void SetParamConfig(ParamConfigPtr config) { m_pParamConfig = std::move(config); }
    IMaterialSizePtr GetMatSize() const { return m_pMatSize; }
    ParamConfigPtr GetParamConfig() const { return m_pParamConfig; }
    PartPlacementListPtr GetPartPmts() const { return m_pPartPmts; }
    PartInstanceListPtr GetPartInsts() const { return m_pPartInsts; }
    PartPlacementListPtr GetIntersectingPartPmts() const { return m_pIntersectPartPmts; }

    int LButtonDown(double& x, double& y) override;
    int LButtonUp(double& x, double& y) override;
    int LButtonDBClk(double& x, double& y) override;
    int RButtonUp(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
    int OnKeyUp(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;

    // The translation of 14501, "Part Layout".
    std::string GetEditorName() override;

    // Replaces the current action by the code's (PartLayoutActionTable); 1 for every code.
    int SetEditAction(int code);
    // -2 zoom in, -3 zoom out; any other value changes nothing; the bars are untouched. 1.
    int SetViewAction(int type);
    // The adding actions (100, 101), then the keyboard focus to the view.
    void AddPartPmt(std::int64_t partId, std::int64_t paramConfigId);
    void AddPartPmt(PartItemListPtr partItems, const std::map<std::int64_t, std::vector<Matrix2D>>& matricesByPartId,
                    FolderNodePtr folder);
    // The placement selection (110) with the given placements selected.
    void StartPartPlacementSelectAction_andPreSelect(PartPlacementListPtr partPmts);

    // The selection of the current action, never null: the placement selection's own list, or
    // the placements of the selected loop instances (each once, by id); else a new empty list.
    PartPlacementListPtr GetSelectedPartPlacements() const;
    // The loop selection's own list, or all loop instances of the selected placements.
    LoopInstanceListPtr GetSelectedLoopInstances() const;

    // Hide the bar when it exists and is visible (the distance bar and the select bar are
    // made first when needed).
    void HideDisDetectDlg();
    void HideSpreadSamePartDlg();
    void HideAdjustStartCutPtActionBar();
    void HidePartGridDlg();
    void HideSelectPartOrLoopActionBar();

    // The bars, each made once (hidden) by the installed bar factory; null without one.
    IDisDetectBar* GetOrCreate_DisDetectDlg();
    ISpreadSamePartBar* GetOrCreate_SpreadSamePartDlg();
    ICreatePartGridBar* GetOrCreate_CreatePartGridDlg();
    ISelectPartOrLoopBar* GetOrCreate_SelectPartOrLoopActionBar();
    IAdjustStartCutPtBar* GetOrCreate_AdjustStartCutPtActionBar();

private:
    bool DataSet() const;
    SheetActionInputs ReadInputs();
    // Builds the row's action; adopts it unless the row did its work at once.
    void RunRow(int code, SheetActionInputs const& in);

    void ShowCorrectActionBar();
    void ShowDisDetectDlg(PartPmtMoveBase* carrier);
    void ShowSpreadSamePartDlg();
    void ShowAdjustStartCutPtActionBar();
    void ShowSelectPartOrLoopActionBar();
    // At x = view width - bar width - 7, y = 2; moved only when elsewhere, shown when hidden.
    void ShowBar(IActionBar* bar);
    static void HideBar(IActionBar* bar);
    template <class Bar>
    Bar* GetOrCreate(std::unique_ptr<IActionBar>& slot);

    PartPlacementListPtr m_pPartPmts;
    PartInstanceListPtr m_pPartInsts;
    PartPlacementListPtr m_pIntersectPartPmts;
    IMaterialSizePtr m_pMatSize;
    ParamConfigPtr m_pParamConfig;
    std::unique_ptr<IActionBar> m_pDisDetectDlg;
    std::unique_ptr<IActionBar> m_pSpreadSamePartDlg;
    std::unique_ptr<IActionBar> m_pCreatePartGridDlg;
    std::unique_ptr<IActionBar> m_pSelectPartOrLoopActionBar;
    std::unique_ptr<IActionBar> m_pAdjustStartCutPtActionBar;
};

} // namespace Quorvant
