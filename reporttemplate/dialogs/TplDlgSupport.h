#pragma once
// What the template management dialogs share: lengths shown in the designer's display unit
// (0 pixels, 1 inches, 2 centimetres) and turned back into pixels, and their message boxes
// (the product title as caption).
#include "basedata/IData.h"

#include <functional>
#include <string>

namespace Quorvant::TplDlgSupport {

// The display unit of the design configuration.
int DisplayUnit();
// The decimals a length shows with: 0 for pixels, 2 otherwise.
int Digits(int unit);
// A length in pixels as shown: whole pixels, or inches or centimetres rounded to 2 decimals.
// A unit other than the three shows pixels.
double ToDisplay(int pixels, int unit);
// A shown length back in pixels: pixels truncated, inches and centimetres rounded.
int ToPixels(double value, int unit);

// The translated text of a string id.
std::string Text(int id);
// A notice or refusal (exclamation icon).
void Notice(const std::string& text);
// The already-open notice (information icon).
void Information(const std::string& text);
// A question, true on Yes.
bool Ask(const std::string& text);
// Pending edits of the shown object: none, or the object marked modified and the question
// asked; Yes stores them. False only when the user's Yes could not be stored.
bool ResolvePending(IData* shown, bool modified, int question, const std::function<bool()>& save);
// A write that failed: nothing was stored in the file.
void StoreFailed(const std::string& file);
// The report library's file, for StoreFailed.
std::string ReportLibrary();

} // namespace Quorvant::TplDlgSupport
