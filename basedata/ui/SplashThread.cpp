/*
 * Keeps the chosen bitmap source until InitInstance hands it to a new window, which HideSplash
 * later closes. Hiding is final: once m_hidden is set, InitInstance creates nothing. The window
 * destroys itself, and the weak reference m_wnd then reads as null.
 */
#include "basedata/ui/SplashThread.h"

namespace Quorvant {

SplashThread::SplashThread() = default;

SplashThread::~SplashThread()
{
    HideSplash();
}

void SplashThread::SetBitmapToUse(const std::filesystem::path& file)
{
    m_source = Source::File;
    m_file = file;
}

void SplashThread::SetBitmapToUse(unsigned int resourceId)
{
    m_source = Source::Id;
    m_id = resourceId;
}

void SplashThread::SetBitmapToUse(const char* resourceName)
{
    m_source = Source::Name;
    m_name = resourceName ? resourceName : "";
}

int SplashThread::InitInstance()
{
    if (m_hidden || m_wnd)
        return 1;
    auto* wnd = new SplashWnd;
    switch (m_source) {
    case Source::File: wnd->SetBitmapToUse(m_file); break;
    case Source::Name: wnd->SetBitmapToUse(m_name.c_str()); break;
    case Source::Id:
    case Source::Default: wnd->SetBitmapToUse(m_id); break;
    }
    wnd->Create();
    m_wnd = wnd;
    return 1;
}

void SplashThread::HideSplash()
{
    m_hidden = true;
    SplashWnd* wnd = m_wnd.get();
    if (!wnd)
        return;
    // Has to precede Close, because SplashWnd::OnClose vetoes the request otherwise.
    wnd->SetOKToClose();
    wnd->Close();
    m_wnd = nullptr;
}

} // namespace Quorvant
