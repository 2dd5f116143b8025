// Window mode of GplusViewPort on a wx window: the one member that needs the toolkit.
#include "drawwrapper/GplusViewPort.h"

#include "drawwrapper/ui/WindowPicture.h"

namespace Quorvant {

int GplusViewPort::Initialize(wxWindow* window)
{
    // Checked here too, so that a second call binds no second paint handler.
    if (!window || m_memDC.GetMemDC())
        return 0;
    return Initialize(std::make_shared<WindowPicture>(window));
}

} // namespace Quorvant
