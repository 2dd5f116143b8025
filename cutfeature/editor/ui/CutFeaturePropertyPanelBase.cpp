#include "cutfeature/editor/ui/CutFeaturePropertyPanelBase.h"

#include "cutfeature/editor/CutFeatureEditorText.h"

#include <wx/aui/framemanager.h>

namespace Quorvant {

CutFeaturePropertyPanelBase::CutFeaturePropertyPanelBase() = default;

CutFeaturePropertyPanelBase::~CutFeaturePropertyPanelBase()
{
    if (m_slot && *m_slot == this)
        *m_slot = nullptr;
}

bool CutFeaturePropertyPanelBase::IsPaneVisible() const
{
    auto* self = const_cast<CutFeaturePropertyPanelBase*>(this);
    if (wxAuiManager* manager = wxAuiManager::GetManager(self)) {
        wxAuiPaneInfo const& pane = manager->GetPane(self);
        if (pane.IsOk())
            return pane.IsShown();
    }
    return IsShown();
}

bool CutFeaturePropertyPanelBase::CreatePane(wxWindow* parent, PaneSpec const& spec)
{
    if (!Create(parent, spec.panelId, kGridId, wxPG_DEFAULT_STYLE | wxPG_SPLITTER_AUTO_CENTER))
        return false;
    SetFrameWindow(parent);
    SetInitialSize(wxSize(kBestWidth, kBestHeight));
    wxString const caption = wxString::FromUTF8(CutFeatureEditorText::TranslateString(spec.captionId));
    SetLabel(caption);
    if (wxAuiManager* manager = wxAuiManager::GetManager(parent)) {
        manager->AddPane(this, wxAuiPaneInfo()
                                   .Name(spec.name)
                                   .Caption(caption)
                                   .BestSize(kBestWidth, kBestHeight)
                                   .Right()
                                   .Gripper()
                                   .Floatable()
                                   .Dockable()
                                   .CloseButton()
                                   .Resizable()
                                   .Show(spec.shown));
        manager->Update();
    } else if (!spec.shown) {
        Hide();
    }
    return true;
}

} // namespace Quorvant
