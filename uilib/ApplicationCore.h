#pragma once
// The hub of UI test recording that every program's application object carries: the run
// mode, the test case being recorded and one Add_ method per kind of recorded event. The
// wx application class ("uilib/ui/Application.h") derives it; it is plain code, so that it
// can be tested and used without a display.
#include "uilib/AppRunningMode.h"
#include "uilib/RecordWarningCodes.h"
#include "uitest/ITestCase.h"
#include "uitest/TestCaseEventTable.h"
#include "uitest/TestCaseFieldKind.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace Quorvant {

class ApplicationCore {
public:
    // Shown when the program's application object is not one of ours.
    static constexpr int kNoApplicationCode = 65452;
    static constexpr int kStartRecordCode = 546321;
    static constexpr int kStopRecordCode = 987531;

    // The window of an external test tool, opaque to the program (an X window id).
    using ExternalToolWindow = std::uint64_t;

    ApplicationCore();
    virtual ~ApplicationCore();
    ApplicationCore(const ApplicationCore&) = delete;
    ApplicationCore& operator=(const ApplicationCore&) = delete;

    // The hub of the running program: the one a ScopedApplicationCore points at (tests), else
    // the program's application object when it is an Application. Without either, warning
    // 65452 and null. Recording callers find the hub here.
    static ApplicationCore* GetCurrent();
    // How GetCurrent finds the program's application object (set by Application); null
    // when there is none.
    using Lookup = ApplicationCore* (*)();
    static void SetLookup(Lookup lookup);

    AppRunningMode GetAppRunningMode() const { return m_runningMode; }
    // Switching to recording from another mode starts a new, empty test case, so that a
    // second recording in one run holds only its own events.
    void SetAppRunningMode(AppRunningMode mode);
    // The held test case itself; the same object for the whole of one recording.
    boost::shared_ptr<ITestCase> GetTestCase() const { return m_pTestCase; }

    bool GetIsHoldCtrlKeyDown() const { return m_bHoldCtrlKeyDown; }
    void SetIsHoldCtrlKeyDown(bool hold) { m_bHoldCtrlKeyDown = hold; }
    bool GetIsApplicationInitialized() const { return m_bInitialized; }
    void SetIsApplicationInitialized(bool initialized) { m_bInitialized = initialized; }
    const std::string& GetRecordingFolder() const { return m_strRecordingFolder; }
    void SetRecordingFolder(std::string folder) { m_strRecordingFolder = std::move(folder); }
    ExternalToolWindow GetDialogHandleOfExternalTestTool() const { return m_externalToolWindow; }
    void SetDialogHandleOfExternalTestTool(ExternalToolWindow window) { m_externalToolWindow = window; }

    // The main program overrides both; these only warn 546321 and 987531.
    virtual void StartRecordTestCase();
    virtual void StopRecordTestCase();

    // One method per event class: Add_<Name>Event(the event's fields in constructor order,
    // comment). Outside recording it warns with the method's own code and records nothing;
    // while recording it appends the event, with the comment, to the held test case.
#define QV_RECORD_PARAM(Kind, Field, Getter, ...) TestCaseFieldKind::Kind::Param Field,
#define QV_RECORD_DECLARE(Name, Type, Category, FIELDS) \
    void Add_##Name##Event(FIELDS(QV_RECORD_PARAM, QV_RECORD_PARAM) const std::string& comment);
    QV_TEST_CASE_EVENT_TABLE(QV_RECORD_DECLARE)
#undef QV_RECORD_DECLARE
#undef QV_RECORD_PARAM

protected:
    // False (after warning the code) when not recording.
    bool CheckRecording(int code) const;
    void AppendEvent(boost::shared_ptr<ITestCaseEvent> event, const std::string& comment);

    AppRunningMode m_runningMode = APP_RUNNING_NORMAL;
    bool m_bInitialized = false;
    boost::shared_ptr<ITestCase> m_pTestCase;
    std::string m_strRecordingFolder;
    bool m_bHoldCtrlKeyDown = false;
    ExternalToolWindow m_externalToolWindow = 0;
};

// Points ApplicationCore::GetCurrent at a hub of the caller's own for the life of the
// object (tests), putting the previous one back after.
class ScopedApplicationCore {
public:
    explicit ScopedApplicationCore(ApplicationCore* core);
    ~ScopedApplicationCore();
    ScopedApplicationCore(const ScopedApplicationCore&) = delete;
    ScopedApplicationCore& operator=(const ScopedApplicationCore&) = delete;

private:
    ApplicationCore* m_previous;
};

} // namespace Quorvant
