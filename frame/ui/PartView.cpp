/*
 * Ties the document's part to a geometry editor inside the view's frame, and lets the user add CAM
 * data sets. Init reads geometry and CAM data from the document, builds the editor host and lays
 * out its window, or only switches the data set when the geometry is unchanged. AddCamData asks
 * for a configuration and passes it to the document. DropHost undoes what Init set up, for the
 * destructor and for a change of geometry.
 */
#include "frame/ui/PartView.h"

#include "frame/ui/CMainFrame.h"
#include "frame/ui/GeometryEditorHost.h"
#include "frame/ui/PartDocument.h"
#include "frame/ui/PartFrame.h"

#include "basedata/DataBaseMgr.h"
#include "expertlib/ParamConfigLoader.h"
#include "geometryfeature/editor/GeometryActionTypes.h"
#include "part/ui/CamDataAddDlg.h"

#include <wx/glcanvas.h>
#include <wx/sizer.h>

#include <vector>

namespace Quorvant {

wxIMPLEMENT_DYNAMIC_CLASS(PartView, HostView);

PartView::PartView()
{
    Bind(wxEVT_MENU, &PartView::OnAddCamData, this, AddCamDataCommand);
    Bind(wxEVT_UPDATE_UI, &PartView::OnAddCamDataUpdate, this, AddCamDataCommand);
}

PartView::~PartView()
{
    DropHost();
}

void PartView::Init()
{
    auto* document = wxDynamicCast(GetDocument(), PartDocument);
    PartItemPtr const item = document ? document->GetPartItem() : PartItemPtr();
    PartCadDataPtr const geometry = item && item->GetPart() ? item->GetPart()->GetCadData() : PartCadDataPtr();
    wxWindow* frame = GetFrame();
    if (!geometry || !frame)
        return;
    PartCamDataPtr const camData = item->GetCamData();
    // Captures camData by reference, which holds because it only runs inside Init. The host gets
    // an empty configuration when there is no set or no expert library connection.
    auto showCamData = [this, &camData] {
        const auto expLib = DataBaseMgr::GetInstance()->GetExpLibDBConnect();
        m_host->SetCamData(camData, camData && expLib
                                        ? ParamConfigLoader::LoadParamConfig(expLib, camData->GetParamConfigID())
                                        : ParamConfigPtr());
    };
    // The geometry pointers are compared, not the part's id, so equal contents in another object
    // get a new host.
    if (m_host && m_host->GetView() && m_shown == geometry) {
        // The same part on another CAM data set.
        if (m_host->GetCamData() != camData)
            showCamData();
        return;
    }
    DropHost();
    m_host = std::make_unique<GeometryEditorHost>(frame, CMainFrame::GetCurrent(), geometry->GetPatternList(),
                                                  geometry->GetPatternLoopList());
    m_shown = geometry;
    showCamData();
    // A part opens ready for the pointer: its geometry can be picked at once.
    m_host->SetEditAction(EDIT_SELECT);
    // The menu commands that reach this view go to the host; an edit marks the document.
    m_host->BindCommands(this);
    // The document is not null here: the geometry was reached through it.
    m_host->SetChangeHandler([document] { document->Modify(true); });
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_host->GetView(), 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Layout();
    m_host->GetView()->Refresh();
}

void PartView::DropHost()
{
    if (!m_host)
        return;
    // Fetched now, because the window is destroyed after the host that knows it is gone.
    wxWindow* window = m_host->GetView();
    // Unbinding comes before the reset so that no command reaches a destroyed host.
    m_host->UnbindCommands(this);
    m_host.reset();
    m_shown.reset();
    if (window) {
        // Clearing the sizer deletes the one Init made; a later Init sets a new one.
        if (wxWindow* parent = window->GetParent())
            parent->SetSizer(nullptr);
        window->Destroy();
    }
}

bool PartView::AddCamData()
{
    auto* document = wxDynamicCast(GetDocument(), PartDocument);
    if (!document || !document->CanAddCamData())
        return false;
    PartPtr const part = document->GetPartItem()->GetPart();
    // The sets the document holds count as used, stored or not.
    std::vector<int64_t> held;
    for (PartCamDataPtr const& set : *part->GetCamDataList())
        if (set)
            held.push_back(set->GetParamConfigID());
    CamDataAddDlg dialog(CMainFrame::GetCurrent());
    dialog.SetPartID(part->GetID());
    dialog.SetHeldConfigs(std::move(held));
    if (dialog.ShowModal() != wxID_OK)
        return false;
    return document->AddCamData(dialog.iParamConfigID());
}

void PartView::OnAddCamData(wxCommandEvent&)
{
    AddCamData();
}

void PartView::OnAddCamDataUpdate(wxUpdateUIEvent& event)
{
    auto* document = wxDynamicCast(GetDocument(), PartDocument);
    // AddCamData starts with the same test, so the command is enabled just when it would get as
    // far as the dialog.
    event.Enable(document && document->CanAddCamData());
}

wxFrame* PartView::MakeFrame(wxDocument* document)
{
    return new PartFrame(document, this);
}

} // namespace Quorvant
