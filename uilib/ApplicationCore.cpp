/*
 * Finds the hub of the running program and feeds recorded UI events into the test case it holds.
 * Callers reach the hub through GetCurrent, which reads two file-wide pointers, then call a
 * generated Add_ method that checks the run mode, builds the event and appends it. Recording mode
 * must be set first, or the event is dropped.
 */
#include "uilib/ApplicationCore.h"

#include "uitest/TestCaseEvents.h"
#include "uitest/UiTestCase.h"
#include "utility/DebugWarner.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

ApplicationCore* g_pOverride = nullptr;
ApplicationCore::Lookup g_lookup = nullptr;

} // namespace

ApplicationCore::ApplicationCore()
    : m_pTestCase(boost::make_shared<UiTestCase>())
{
}

ApplicationCore::~ApplicationCore() = default;

ApplicationCore* ApplicationCore::GetCurrent()
{
    if (g_pOverride)
        return g_pOverride;
    // Before SetLookup has run there is no lookup, which ends the same way as a lookup that finds
    // nothing: the warning and null.
    ApplicationCore* current = g_lookup ? g_lookup() : nullptr;
    if (!current)
        DebugWarner::Warn(kNoApplicationCode);
    return current;
}

void ApplicationCore::SetLookup(Lookup lookup)
{
    g_lookup = lookup;
}

void ApplicationCore::SetAppRunningMode(AppRunningMode mode)
{
    // Setting recording again while already recording keeps the test case and the events gathered
    // so far.
    if (mode == APP_RUNNING_RECORDING && m_runningMode != APP_RUNNING_RECORDING)
        m_pTestCase = boost::make_shared<UiTestCase>();
    m_runningMode = mode;
}

void ApplicationCore::StartRecordTestCase()
{
    DebugWarner::Warn(kStartRecordCode);
}

void ApplicationCore::StopRecordTestCase()
{
    DebugWarner::Warn(kStopRecordCode);
}

bool ApplicationCore::CheckRecording(int code) const
{
    if (m_runningMode == APP_RUNNING_RECORDING)
        return true;
    DebugWarner::Warn(code);
    return false;
}

void ApplicationCore::AppendEvent(boost::shared_ptr<ITestCaseEvent> event, const std::string& comment)
{
    event->SetComment(comment);
    m_pTestCase->GetTestCaseEvents_FW()->push_back(std::move(event));
}

#define QV_RECORD_PARAM(Kind, Field, Getter, ...) TestCaseFieldKind::Kind::Param Field,
// Each field brings its own leading comma, so two fields give ~ , std::move(a) , std::move(b), and
// dropping the ~ placeholder leaves a plain argument list.
#define QV_RECORD_ARG(Kind, Field, Getter, ...) , std::move(Field)
#define QV_RECORD_DEFINE(Name, Type, Category, FIELDS)                                       \
    void ApplicationCore::Add_##Name##Event(FIELDS(QV_RECORD_PARAM, QV_RECORD_PARAM)         \
                                                const std::string& comment)                  \
    {                                                                                        \
        if (!CheckRecording(QV_RECORD_CODE_##Name))                                          \
            return;                                                                          \
        AppendEvent(boost::make_shared<Name##Event>(                                         \
                        QV_TCE_DROP_FIRST(~ FIELDS(QV_RECORD_ARG, QV_RECORD_ARG))),          \
                    comment);                                                                \
    }
QV_TEST_CASE_EVENT_TABLE(QV_RECORD_DEFINE)
#undef QV_RECORD_DEFINE
#undef QV_RECORD_ARG
#undef QV_RECORD_PARAM

ScopedApplicationCore::ScopedApplicationCore(ApplicationCore* core)
    : m_previous(g_pOverride)
{
    g_pOverride = core;
}

ScopedApplicationCore::~ScopedApplicationCore()
{
    // Scopes must end in reverse order of creation, since each puts back the pointer it saw at its
    // start.
    g_pOverride = m_previous;
}

} // namespace Quorvant
