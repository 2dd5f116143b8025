#pragma once
// Turns a wx assertion into a test failure: without it, wx shows a modal box and the test
// waits for ever.
#include <gtest/gtest.h>
#include <wx/debug.h>

namespace Quorvant::Testing {

inline void FailOnWxAsserts()
{
    wxSetAssertHandler([](const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg) {
        ADD_FAILURE() << "wx assertion " << cond.utf8_string() << " (" << msg.utf8_string() << ") in "
                      << func.utf8_string() << " at " << file.utf8_string() << ":" << line;
    });
}

} // namespace Quorvant::Testing
