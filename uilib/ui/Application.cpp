#include "uilib/ui/Application.h"

#include "uilib/ui/UiServices.h"
#include "utility/DebugWarner.h"

namespace Quorvant {

namespace {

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
    UiServices::Install();
    return true;
}

void Application::CleanUp()
{
    UiServices::Uninstall();
    wxApp::CleanUp();
}

} // namespace Quorvant
