// qvmktranslib MODULE_FOLDER OUT.xlsx
// Makes the default translation workbook of the installation from the resource module in
// MODULE_FOLDER: the text sheet holds the English texts of the menus and of the dialog
// templates (captions and control texts, which dialogs translate when they open), the id
// sheet every id of the string table, each with an empty column for every language but
// English. A program started in English on a fresh installation so finds every text it asks for.
#include "utility/LangType.h"
#include "utility/ResourceModule.h"
#include "xlsx/XlsxBook.h"

#include <cstdio>
#include <set>
#include <string>
#include <vector>

using namespace Quorvant;

namespace {

void CollectMenuTexts(const QvResMenuItem* items, size_t count, std::vector<std::string>& texts,
                      std::set<std::string>& seen)
{
    for (size_t i = 0; i < count; ++i) {
        const QvResMenuItem& item = items[i];
        if (item.kind == QV_MENU_SEPARATOR)
            continue;
        const std::string text = item.text ? item.text : "";
        if (!text.empty() && seen.insert(text).second)
            texts.push_back(text);
        if (item.kind == QV_MENU_POPUP)
            CollectMenuTexts(item.children, item.childCount, texts, seen);
    }
}

void CollectDialogTexts(const QvResDialog& dialog, std::vector<std::string>& texts, std::set<std::string>& seen)
{
    auto add = [&](const char* text) {
        if (text && *text && seen.insert(text).second)
            texts.push_back(text);
    };
    add(dialog.caption);
    for (unsigned i = 0; i < dialog.controlCount; ++i)
        add(dialog.controls[i].text);
}

void WriteHeader(XlsxSheet& sheet, const char* keyTitle)
{
    sheet.WriteText(0, 0, keyTitle);
    int col = 1;
    for (int lang = 0; lang < LANG_COUNT; ++lang)
        if (lang != LANG_ENGLISH)
            sheet.WriteNumber(0, col++, lang);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: qvmktranslib MODULE_FOLDER OUT.xlsx\n");
        return 2;
    }
    if (!ResourceModule::Load(argv[1])) {
        std::fprintf(stderr, "qvmktranslib: %s\n", ResourceModule::LastError().c_str());
        return 1;
    }
    std::vector<int> ids;
    std::vector<std::string> texts;
    std::set<std::string> seen;
    for (int id = 0; id <= 0xFFFF; ++id) {
        std::string text;
        if (ResourceModule::LoadString(id, text))
            ids.push_back(id);
        const auto menu = ResourceModule::FindMenu(id);
        CollectMenuTexts(menu.data(), menu.size(), texts, seen);
        if (const QvResDialog* dialog = ResourceModule::FindDialogTemplate(id))
            CollectDialogTexts(*dialog, texts, seen);
    }

    XlsxBook book;
    book.New({"Texts", "Ids"});
    XlsxSheet& textSheet = *book.GetSheet(0);
    XlsxSheet& idSheet = *book.GetSheet(1);
    WriteHeader(textSheet, "English");
    WriteHeader(idSheet, "String id");
    for (size_t i = 0; i < texts.size(); ++i)
        textSheet.WriteText(static_cast<int>(i + 1), 0, texts[i]);
    for (size_t i = 0; i < ids.size(); ++i)
        idSheet.WriteNumber(static_cast<int>(i + 1), 0, ids[i]);
    if (!book.Save(argv[2])) {
        std::fprintf(stderr, "qvmktranslib: %s\n", book.ErrorMessage().c_str());
        return 1;
    }
    return 0;
}
