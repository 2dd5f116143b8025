// qvmktranslib MODULE_FOLDER OUT.xlsx [TRANSLATIONS_FOLDER]
//   Makes the default translation workbook of the installation from the resource module in
//   MODULE_FOLDER: the text sheet holds the English texts of the menus and of the dialog
//   templates (captions and control texts, which dialogs translate when they open), the id
//   sheet every id of the string table, each with a column for every language but English.
//   The columns are filled from TRANSLATIONS_FOLDER/<tag>.tsv (utility/TranslationSource.h)
//   where a language has one; a cell left empty falls back to English when the program runs.
//   An entry of a source file that names no text of the module is reported and left out.
// qvmktranslib --todo MODULE_FOLDER TRANSLATIONS_FOLDER TAG OUT.tsv
//   Writes the entries that the language's file lacks, with their English as the value, in
//   the source format: the list a translator works from.
#include "utility/LangType.h"
#include "utility/ResourceModule.h"
#include "utility/TranslationSource.h"
#include "xlsx/XlsxBook.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace Quorvant;

namespace {

void WriteHeader(XlsxSheet& sheet, const char* keyTitle)
{
    sheet.WriteText(0, 0, keyTitle);
    int col = 1;
    for (int lang = 0; lang < LANG_COUNT; ++lang)
        if (lang != LANG_ENGLISH)
            sheet.WriteNumber(0, col++, lang);
}

// The workbook column of a language: the key column first, then every language but English.
int ColumnOf(int lang)
{
    return lang < LANG_ENGLISH ? lang + 1 : lang;
}

bool LoadModule(const char* folder)
{
    if (ResourceModule::Load(folder))
        return true;
    std::fprintf(stderr, "qvmktranslib: %s\n", ResourceModule::LastError().c_str());
    return false;
}

// Reads the language's file; nothing when it has none. Errors are printed.
TranslationSource ReadSource(const std::filesystem::path& folder, int lang, bool& present)
{
    const std::filesystem::path path = folder / (std::string(LangCode(lang)) + ".tsv");
    present = std::filesystem::exists(path);
    if (!present)
        return {};
    TranslationSource source = TranslationSource::Read(path.string());
    for (const std::string& error : source.errors)
        std::fprintf(stderr, "qvmktranslib: %s\n", error.c_str());
    return source;
}

int MakeTodo(char** argv)
{
    if (!LoadModule(argv[2]))
        return 1;
    int lang = -1;
    for (int l = 0; l < LANG_COUNT; ++l)
        if (std::strcmp(LangCode(l), argv[4]) == 0)
            lang = l;
    if (lang < 0 || lang == LANG_ENGLISH) {
        std::fprintf(stderr, "qvmktranslib: %s is not the tag of a language to translate into\n", argv[4]);
        return 2;
    }
    bool present = false;
    const TranslationSource have = ReadSource(argv[3], lang, present);
    const TranslationCatalogue catalogue = TranslationCatalogue::FromResourceModule();
    TranslationSource todo;
    for (const auto& [id, english] : catalogue.ids)
        if (const auto it = have.ids.find(id); it == have.ids.end() || it->second.empty())
            todo.ids[id] = english;
    for (const std::string& text : catalogue.texts)
        if (const auto it = have.texts.find(text); it == have.texts.end() || it->second.empty())
            todo.texts[text] = text;
    if (!todo.Write(argv[5])) {
        std::fprintf(stderr, "qvmktranslib: cannot write %s\n", argv[5]);
        return 1;
    }
    std::printf("%zu ids and %zu texts to translate\n", todo.ids.size(), todo.texts.size());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 6 && std::strcmp(argv[1], "--todo") == 0)
        return MakeTodo(argv);
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: qvmktranslib MODULE_FOLDER OUT.xlsx [TRANSLATIONS_FOLDER]\n"
                             "       qvmktranslib --todo MODULE_FOLDER TRANSLATIONS_FOLDER TAG OUT.tsv\n");
        return 2;
    }
    if (!LoadModule(argv[1]))
        return 1;
    const TranslationCatalogue catalogue = TranslationCatalogue::FromResourceModule();

    XlsxBook book;
    book.New({"Texts", "Ids"});
    XlsxSheet& textSheet = *book.GetSheet(0);
    XlsxSheet& idSheet = *book.GetSheet(1);
    WriteHeader(textSheet, "English");
    WriteHeader(idSheet, "String id");
    std::vector<int> ids;
    for (const auto& entry : catalogue.ids)
        ids.push_back(entry.first);
    for (size_t i = 0; i < catalogue.texts.size(); ++i)
        textSheet.WriteText(static_cast<int>(i + 1), 0, catalogue.texts[i]);
    for (size_t i = 0; i < ids.size(); ++i)
        idSheet.WriteNumber(static_cast<int>(i + 1), 0, ids[i]);

    if (argc == 4) {
        for (int lang = 0; lang < LANG_COUNT; ++lang) {
            if (lang == LANG_ENGLISH)
                continue;
            bool present = false;
            const TranslationSource source = ReadSource(argv[3], lang, present);
            if (!present)
                continue;
            const int column = ColumnOf(lang);
            size_t used = 0;
            for (size_t i = 0; i < catalogue.texts.size(); ++i)
                if (const auto it = source.texts.find(catalogue.texts[i]); it != source.texts.end() && !it->second.empty()) {
                    textSheet.WriteText(static_cast<int>(i + 1), column, it->second);
                    ++used;
                }
            for (size_t i = 0; i < ids.size(); ++i)
                if (const auto it = source.ids.find(ids[i]); it != source.ids.end() && !it->second.empty()) {
                    idSheet.WriteText(static_cast<int>(i + 1), column, it->second);
                    ++used;
                }
            const size_t entries = source.ids.size() + source.texts.size();
            if (used < entries)
                std::fprintf(stderr, "qvmktranslib: %zu entries of %s.tsv name no text of the module\n", entries - used,
                    LangCode(lang));
        }
    }
    if (!book.Save(argv[2])) {
        std::fprintf(stderr, "qvmktranslib: %s\n", book.ErrorMessage().c_str());
        return 1;
    }
    return 0;
}
