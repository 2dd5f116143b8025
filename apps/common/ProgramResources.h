#pragma once
// What the programs read of the installation at their start: the options file (the options
// folder's "UserOption.xml"), the options in it, and the translation workbook in a language;
// and the box about the shared databases that did not open.
#include "basedata/DataBaseMgr.h"
#include "utility/LangType.h"

#include <filesystem>
#include <string>
#include <vector>

class wxWindow;

namespace Quorvant::Programs {

std::filesystem::path OptionFile();
// Ends a recovery of the data that a kill or a crash broke off (RecoveryJournal): each program
// does it first, before it reads anything of the installation.
void EndInterruptedRecovery();
// The options of the installation (QVOptionInfo).
void LoadOptions();
// The workbook's texts in the language, and the toolkit's own texts with them (UseToolkitLanguage):
// in English when the workbook cannot be read, as the program's texts are then.
void LoadTranslations(LANG_TYPE language);
// The toolkit's own texts (the file and print choosers' titles, buttons, tabs and places) come
// from its message catalogues in the process's message locale, which is "C" (English) unless
// set: this sets that one category to the language's locale ("C" for English). Numbers are
// untouched: LC_NUMERIC, and so every number written or read, stays "C". False (the toolkit's
// texts left in English, a line in the event log) when the system has no locale of the language.
// The toolkit's own windows (the print preview's bar: "Close", "Page 1 of 1") take their texts
// from its "wxstd" catalogue, loaded with it (UseToolkitCatalogue).
bool UseToolkitLanguage(LANG_TYPE language);
// Loads the toolkit's "wxstd" catalogue of the language (none for English); false (its
// windows' texts in English, a line in the event log) when the system has none of the language.
bool UseToolkitCatalogue(LANG_TYPE language);
// The names of the language's locale that are tried in turn; empty for English.
std::vector<std::string> ToolkitLocaleNames(LANG_TYPE language);
// True when every shared database opened; else the error box naming the first that did not
// (ShowFileError, captioned by titleId) and false.
bool DatabasesOpened(const std::vector<DBOpenFailure>& failures, wxWindow* parent, int titleId);
// The program's settings stored under the translated text of profileKeyId, as they always
// were (several languages' workbooks read "Quorvant(ENG) V7" there, and their users' settings
// are kept under it); the name shown to a person (the windows' and boxes' titles the toolkit
// makes from the program's name) is the translated product title of titleId.
void UseProfileKey(int profileKeyId, int titleId);

} // namespace Quorvant::Programs
