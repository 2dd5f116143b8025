#pragma once
// The report of a state that should never occur: a box with a code unique to the place in
// the code, "Error Code: <code>，please contact Brantle.", with an OK button and no icon.
// It goes through the process's message sink: from the UI thread it waits for the box to be
// closed; from any other thread it returns at once.
#include <string>

class wxWindow;

namespace Quorvant {

class DebugWarner {
public:
    // The window is accepted for the callers' sake and not used: the box belongs to the
    // application's main window.
    static void Warn(int code, const wxWindow* window = nullptr);
    static void Warn(const std::string& code, const wxWindow* window = nullptr);

    // The texts shown.
    static std::string Text(int code);
    static std::string Text(const std::string& code);
};

} // namespace Quorvant
