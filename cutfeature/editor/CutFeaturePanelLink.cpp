/*
 * Connects the editor to its property panels through one replaceable provider function per kind.
 * Install sets a provider, and Current calls it on each request instead of keeping the panel
 * pointer, so a panel may come and go between calls.
 */
#include "cutfeature/editor/ICutFeaturePanel.h"

#include "utility/MessageSink.h"

#include <array>
#include <string>

namespace Quorvant {

namespace {

std::array<CutFeaturePanelLink::Provider, 4>& Providers()
{
    // Built on first use, so Install may be called during static initialization.
    static std::array<CutFeaturePanelLink::Provider, 4> providers;
    return providers;
}

size_t Slot(CutFeaturePanelKind kind)
{
    // The value indexes an array of four without a range check, so a further kind needs a larger
    // array.
    return static_cast<size_t>(kind);
}

const char* NameOf(CutFeaturePanelKind kind)
{
    switch (kind) {
    case CutFeaturePanelKind::Tool: return "tool";
    case CutFeaturePanelKind::StartCut: return "start-cut";
    case CutFeaturePanelKind::Corner: return "corner";
    case CutFeaturePanelKind::MicroJoint: return "micro-joint";
    }
    return "";
}

} // namespace

ICutFeaturePanel* CutFeaturePanelLink::Current(CutFeaturePanelKind kind)
{
    Provider const& provider = Providers()[Slot(kind)];
    return provider ? provider() : nullptr;
}

// The previous provider is returned so that the caller can put it back later.
CutFeaturePanelLink::Provider CutFeaturePanelLink::Install(CutFeaturePanelKind kind, Provider provider)
{
    Provider previous = std::move(Providers()[Slot(kind)]);
    Providers()[Slot(kind)] = std::move(provider);
    return previous;
}

void CutFeaturePanelLink::HideAll()
{
    for (CutFeaturePanelKind kind : kAll) {
        // Kinds without a panel are skipped silently, with no warning logged.
        if (ICutFeaturePanel* panel = Current(kind))
            panel->ShowBar(false, false);
    }
}

void CutFeaturePanelLink::WarnMissing(CutFeaturePanelKind kind)
{
    MessageSink::WriteEventLog(std::string("Cut-feature editor: the ") + NameOf(kind) +
                               " property panel does not exist; nothing is shown.");
}

} // namespace Quorvant
