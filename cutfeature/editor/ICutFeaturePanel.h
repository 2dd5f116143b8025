#pragma once
// The four docking property panels of the cut-feature editor as the editor and its actions
// see them: shown or hidden, and the view and editor whose features they show. The window
// side (the panes of the frame's wxAuiManager, "cutfeature/editor/ui/") offers each panel
// through CutFeaturePanelLink once its library is loaded; until a pane exists, and in
// programs and tests without the window side, the link gives no panel (null), and callers
// that want a panel shown write an event-log warning instead.
#include "uilib/IEditorInfo.h"

#include <functional>

namespace Quorvant {

enum class CutFeaturePanelKind { Tool, StartCut, Corner, MicroJoint };

class ICutFeaturePanel : public IEditorInfo {
public:
    virtual bool IsPaneVisible() const = 0;
    // Shows or hides the pane; nothing when it already is so.
    virtual void ShowBar(bool show, bool delay) = 0;
    // The view and editor of the features shown, for the commands the panel builds.
    virtual void SetEditorData(EditorData const& data) = 0;
};

class CutFeaturePanelLink {
public:
    // Gives the panel of a kind, or null when it does not exist (GetInstance(nullptr) of the
    // pane). UI thread only.
    using Provider = std::function<ICutFeaturePanel*()>;

    CutFeaturePanelLink() = delete;

    // The panel of the kind; null without a provider or when the provider has none.
    static ICutFeaturePanel* Current(CutFeaturePanelKind kind);
    // Installs the provider of the kind and returns the one it replaces; empty removes it.
    static Provider Install(CutFeaturePanelKind kind, Provider provider);
    // Hides every panel that exists.
    static void HideAll();
    // The kinds, in the order tool, start cut, corner, micro-joint.
    static constexpr CutFeaturePanelKind kAll[] = {CutFeaturePanelKind::Tool, CutFeaturePanelKind::StartCut,
                                                   CutFeaturePanelKind::Corner, CutFeaturePanelKind::MicroJoint};
    // The message of a panel that should be shown and does not exist.
    static void WarnMissing(CutFeaturePanelKind kind);
};

// Installs a provider for the life of the object (tests), putting the previous one back after.
class ScopedCutFeaturePanel {
public:
    ScopedCutFeaturePanel(CutFeaturePanelKind kind, CutFeaturePanelLink::Provider provider)
        : m_kind(kind), m_previous(CutFeaturePanelLink::Install(kind, std::move(provider)))
    {
    }
    ~ScopedCutFeaturePanel() { CutFeaturePanelLink::Install(m_kind, std::move(m_previous)); }
    ScopedCutFeaturePanel(const ScopedCutFeaturePanel&) = delete;
    ScopedCutFeaturePanel& operator=(const ScopedCutFeaturePanel&) = delete;

private:
    CutFeaturePanelKind m_kind;
    CutFeaturePanelLink::Provider m_previous;
};

} // namespace Quorvant
