#pragma once
// The distance-detection bar of the sheet editor (template 30156): "Support Common Cut"
// (1126), the part distance (3902) and sheet margin (1350) with 4 decimals and no negatives,
// "Apply" (1147) and "Quit Current Action" (1085). It opens with the options' default
// distances and the box cleared; the part distance is enabled exactly when the box is
// cleared. Apply gives the bound carrying action the distances and rebuilds its outlines;
// with no action bound it only keeps them. Quit posts 14997 with 3 and hides the bar.
// Background RGB(239, 247, 253).
#include "partlayout/editor/ISheetActionBars.h"
#include "partlayout/ui/panes/FloatingActionBar.h"

namespace Quorvant {

class QvNumberEditBox;

class DisDetectDlg : public FloatingActionBar, public IDisDetectBar {
public:
    static constexpr int TemplateID = 30156;
    static constexpr int CommonCutID = 1126;
    static constexpr int PartDistanceID = 3902;
    static constexpr int SheetMarginID = 1350;
    static constexpr int ApplyID = 1147;
    static constexpr int QuitID = 1085;
    // "Quit currrent action and enter default action which select part."
    static constexpr int QuitTipText = 14771;

    DisDetectDlg();

    void InitAction(PartPmtMoveBase* carrier) override { m_pMoveBase = carrier; }
    PartPmtMoveBase* GetBoundAction() const override { return m_pMoveBase; }
    // The controls when the bar has been shown, else the values it opens with.
    PartAttachConfig GetPartAttachConfig() const override;

protected:
    void OnPanelCreated(wxPanel& panel) override;

private:
    QvNumberEditBox* NumberBox(int id) const;
    void UpdateData();
    void OnCommonCut();
    void OnApply();
    void OnQuit();

    PartPmtMoveBase* m_pMoveBase = nullptr;
    PartAttachConfig m_config;
};

} // namespace Quorvant
