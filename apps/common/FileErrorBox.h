#pragma once
// The error box that a program's start-up shows about one file: the translated text, whose
// "%s" becomes the file, under the translated product title.
#include <string>

class wxWindow;

namespace Quorvant::Programs {

void ShowFileError(wxWindow* parent, int textId, const std::string& file, int titleId);

} // namespace Quorvant::Programs
