#include "sheet/NcViewPane.h"

namespace Quorvant {

namespace {
NcViewPane* g_pane = nullptr; // the UI thread's
} // namespace

NcViewPane* NcViewPane::GetInstance()
{
    return g_pane;
}

void NcViewPane::SetInstance(NcViewPane* pane)
{
    g_pane = pane;
}

} // namespace Quorvant
