#include "uilib/ui/Application.h"

#include "uilib/ui/UiServices.h"
#include "utility/DebugWarner.h"

namespace Quorvant {

namespace {

bool g_userInterfaceStarted = false;

ApplicationCore* CurrentWxApplication()
{
    return dynamic_cast<Application*>(wxTheApp);
}

} // namespace

Application::Application()
{
    ApplicationCore::SetLookup(&CurrentWxApplication);
}

Application::~Application() = default;

Application* Application::GetCurrentApplication()
{
    auto* app = dynamic_cast<Application*>(wxTheApp);
    if (!app)
        DebugWarner::Warn(kNoApplicationCode);
    return app;
}

bool Application::Initialize(int& argc, wxChar** argv)
{
    if (!wxApp::Initialize(argc, argv))
        return false;
    g_userInterfaceStarted = true;
    UiServices::Install();
    return true;
}

bool Application::UserInterfaceStarted()
{
    return g_userInterfaceStarted;
}

void Application::CleanUp()
{
    UiServices::Uninstall();
    wxApp::CleanUp();
}

} // namespace Quorvant
