#pragma once
// The framework's start and end of a document program whose application object has
// InitInstance, ExitInstance, IsHandedOver and GetMainFrame.
//   StartProgram: the test build's box answers are queued and its window map started,
//     InitInstance runs; a start that
//     ends early runs ExitInstance itself (wxWidgets calls no OnExit then) and is noted for
//     the exit code (ProgramExit.h); a main window closes itself after QV_AUTOCLOSE_MS.
//   EndDocuments: the documents close; a main frame still there (a failed start, a test) goes
//     before the document manager that it routes its events to; the templates go with the
//     manager, which is then null.
#include "common/AutoClose.h"
#include "common/ProgramExit.h"
#include "common/TestSeams.h"
#include "common/UiMapSeam.h"

#include <wx/docview.h>
#include <wx/window.h>

namespace Quorvant::Programs {

template <class App>
bool StartProgram(App& app)
{
    TestSeams::QueueBoxAnswers();
    UiMapSeam::Start();
    TestSeams::ThrowAtStartIfAsked();
    if (app.InitInstance()) {
        NoteStart(StartOutcome::Started);
        if (auto* frame = app.GetMainFrame())
            ArmAutoClose(frame, [frame] { frame->Close(true); });
        return true;
    }
    NoteStart(app.IsHandedOver() ? StartOutcome::HandedOver : StartOutcome::Failed);
    app.ExitInstance();
    return false;
}

// deletePending is the application's DeletePendingObjects.
template <class DeletePending>
void EndDocuments(wxDocManager*& manager, wxWindow* mainFrame, DeletePending deletePending)
{
    if (manager)
        manager->CloseDocuments(true);
    if (mainFrame) {
        mainFrame->Destroy();
        deletePending();
    }
    if (manager) {
        manager->Clear(true);
        delete manager;
        manager = nullptr;
    }
}

} // namespace Quorvant::Programs
