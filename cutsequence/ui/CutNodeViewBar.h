#pragma once
// The cut-node bar: a dockable pane of the main frame with one grid that lists the cut nodes
// of a machine path in path order, a row number and the kind of each node. Selecting rows
// highlights their nodes' shapes on the sheet view (CutNodeHighlight, drawn by the view's
// host at its next repaint, which the bar asks for once per change of the selection). One
// bar per process: the frame host creates it with its main frame; the cutting simulation
// fills it when a run ends and the options' debug view asks for it.
#include "cutsequence/CutNodeList.h"
#include "uilib/ui/XBarBase.h"

#include <wx/grid.h>

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace Quorvant {

class GlViewPort;
class QvListCtrl;

class CutNodeViewBar : public XBarBase {
public:
    static constexpr int kPaneId = 16210;
    static constexpr int kGridId = 16211;

    // The bar, created hidden as a right-docked, floatable pane of the frame on the first call
    // with a frame; later calls return it whatever they pass; null before it exists.
    static CutNodeViewBar* GetInstance(wxWindow* frame);

    ~CutNodeViewBar() override;

    // Keeps the path and the viewport and refills the grid; the highlight is cleared.
    void InitBar(CutNodeListPtr cutNodes, boost::shared_ptr<GlViewPort> viewPort);

    // The text of a kind in the grid.
    static wxString KindName(int kind);

    QvListCtrl* GetCutNodeGrid() const { return m_pGrid2; }

private:
    CutNodeViewBar() = default;
    bool CreateBar(wxWindow* frame);
    bool CreateCutNodeGrid();
    void InitCutNodeGrid();
    void OnItemchangedList(wxGridRangeSelectEvent& event);
    void OnCellSelected(wxGridEvent& event);
    // Once per batch of selection events: the selected rows' shapes to the highlight and one
    // repaint of the view.
    void ScheduleHighlight();
    void UpdateHighlight();

    QvListCtrl* m_pGrid2 = nullptr;
    CutNodeListPtr m_pCutNodeList;
    boost::shared_ptr<GlViewPort> m_pViewPort;
    bool m_highlightPending = false;
    // The nodes of the rows highlighted, in row order.
    std::vector<int64_t> m_highlightIds;

    static CutNodeViewBar* m_pCutNodeViewBar;
};

} // namespace Quorvant
