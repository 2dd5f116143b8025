#pragma once
// The view of a part: a PartFrame in the main frame's notebook whose window hosts the geometry
// editor and the cut-feature editor over the document's part and its CAM data set
// (GeometryEditorHost). The editors come with Init, once the document has its part item; a
// view without one shows nothing. The menu commands that reach the view (undo, redo, zoom,
// the editors' actions) go to the host. The view's own command adds a CAM data set to the
// part: "Add CAM Dataset" (CamDataAddDlg) chooses its configuration, and the view goes on
// with the new set, whose features it draws and edits.
#include "frame/ui/HostView.h"

#include "geometryfeature/PartCadData.h"

#include <memory>

namespace Quorvant {

class GeometryEditorHost;

class PartView : public HostView {
public:
    // The command of the view.
    static constexpr int AddCamDataCommand = 14540;

    PartView();
    ~PartView() override;

    // Prepares the view for the part item its document was just given (SetPartItem): the
    // editor over the part's patterns and loops fills the frame. Again for the same geometry
    // it keeps the editor it has.
    virtual void Init();
    // The editor's host; null before Init found a part.
    GeometryEditorHost* GetHost() const { return m_host.get(); }
    // "Add CAM Dataset" for the document's part, then the new set; false when cancelled or
    // when the document takes no set now (PartDocument::CanAddCamData).
    bool AddCamData();

protected:
    wxFrame* MakeFrame(wxDocument* document) override;

private:
    // Drops the host and its window.
    void DropHost();
    void OnAddCamData(wxCommandEvent& event);
    void OnAddCamDataUpdate(wxUpdateUIEvent& event);

    std::unique_ptr<GeometryEditorHost> m_host;
    PartCadDataPtr m_shown;

    wxDECLARE_DYNAMIC_CLASS(PartView);
};

} // namespace Quorvant
