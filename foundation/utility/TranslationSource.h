#pragma once
// The translations of one language as we keep them in the source tree: a text file of lines
// "KEY<TAB>TRANSLATION", where KEY is "@" and a string-table id, or the English text of a
// menu or dialog control as the resource module holds it. In both columns \t, \n and \\ stand
// for a tab, a line break and a backslash, and a key that begins with "@", "#" or "\" takes
// a backslash before it; lines that begin with "#" are comments, empty lines are skipped.
// The build merges every language's file into the installation's translation workbook.
//
// The catalogue is what a complete translation covers: every id of the string table and every
// text of the menus and dialog templates, with its English.
#include <map>
#include <string>
#include <vector>

namespace Quorvant {

struct TranslationSource {
    std::map<int, std::string> ids;
    std::map<std::string, std::string> texts;
    // "FILE:LINE: what is wrong", one a line that could not be read.
    std::vector<std::string> errors;

    // Reads the file; a file that cannot be opened gives one error.
    static TranslationSource Read(const std::string& path);
    // Writes the entries (ids first, in id order, then texts) with the escapes above; false
    // when the file cannot be written.
    bool Write(const std::string& path) const;

    static std::string Escape(const std::string& text);
    static std::string Unescape(const std::string& text);
    // The parts of a text that a translation must keep as they are, in order of appearance:
    // printf conversions ("%d", "%s", "%.2f", "%%"), "[WILLBEREPLACEDn]" markers, line breaks
    // and tabs, and a single "&" access-key mark (not "&&").
    static std::vector<std::string> Placeholders(const std::string& text);
};

struct TranslationCatalogue {
    // The English of every string id, and every menu and dialog text in first-seen order.
    std::map<int, std::string> ids;
    std::vector<std::string> texts;

    // From the resource module of the process (ResourceModule::Load first).
    static TranslationCatalogue FromResourceModule();
};

} // namespace Quorvant
