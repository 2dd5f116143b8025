#pragma once
// The error box that a program's start-up shows about one file: the translated text, whose
// "%s" becomes the file, under the translated product title. The text is kept as the reason
// of the failed start (ProgramExit.h).
#include <string>

class wxWindow;

namespace Quorvant::Programs {

void ShowFileError(wxWindow* parent, int textId, const std::string& file, int titleId);

} // namespace Quorvant::Programs
