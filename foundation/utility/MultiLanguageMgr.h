#pragma once
// The translation of every user-visible text. Texts are stored once, in English, in the
// string table of the resource module; the translation workbook ("TranslationLib.xlsx")
// holds their forms in the other languages. At start-up a program loads the column of its
// language into two maps, one keyed by English text (dialog, control and menu texts) and one
// keyed by string id. A text that the workbook lacks is reported once and appended to the
// workbook, so translators find it there.
//
// Any thread may translate: the maps are guarded by one lock and the reads and writes of the
// workbook by another (never the two together), and every box goes through the message
// sink, which hands boxes from workers to the UI thread. No lock is held while a box is shown
// or an event-log line written: writing a line translates its level. TranslateDialog, TranslateMenu and CreateTranslatedMenu belong to the UI thread and
// live in QvUtilityUi; this header includes no wxWidgets header.
#include "utility/LangType.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class wxWindow;
class wxMenu;

namespace Quorvant {

class StringMenuSource;

class MultiLanguageMgr {
public:
    using TextMap = std::map<std::string, std::string>;
    using IdMap = std::map<int, std::string>;
    using LangTexts = std::map<LANG_TYPE, std::string>;
    using TextEntries = std::map<std::string, LangTexts>;
    using IdEntries = std::map<int, LangTexts>;

    // Sheets of the workbook.
    static constexpr int TextSheet = 0;
    static constexpr int IdSheet = 1;

    // The instance, created empty on the first call.
    static MultiLanguageMgr* GetInstance();
    // Deletes the instance (programs at exit); the next GetInstance makes a new one.
    static void DeleteInstance();

    // Copies the workbook path and both maps.
    MultiLanguageMgr(const MultiLanguageMgr& other);
    MultiLanguageMgr& operator=(const MultiLanguageMgr& other);

    // Where the English texts and the menus come from; without a source (null), the resource
    // module of the process (utility/ResourceModule.h, utility/ui/ResourceUi.h).
    void SetStringMenuSource(std::shared_ptr<const StringMenuSource> source);

    // Reads the workbook at the path and fills both maps for the language. Entries already in
    // the maps are overwritten; entries that the workbook lacks stay. A workbook that cannot
    // be read (missing, empty, damaged) gives one box naming the file and the reason (and an
    // event-log line); the texts are then English, each missing one without a box of its own,
    // and nothing is appended to the workbook until a load succeeds.
    void LoadTranslationData(const std::string& path, LANG_TYPE lang);
    // False when the last load could not read its workbook (the texts are English then).
    bool Readable() const;

    // The text of a string id in the current language. A missing id is appended to the
    // workbook and reported once; its English text is returned from then on. When the append
    // cannot be saved, one box names the workbook and the reason instead, and later missing
    // strings are neither reported nor appended.
    std::string TranslateString(int id);
    // The current-language form of an English text; a missing text is reported once,
    // appended, and returned as it is from then on.
    std::string TranslateString(const std::string& text);

    // The current-language form of a string id or of an English text when the loaded workbook
    // holds the key, without a report or an append: false (and the text left empty) when it
    // holds none. For texts that must not raise a box of their own (a box's buttons) and for
    // texts that may come before any workbook is loaded.
    bool FindTranslation(int id, std::string& text) const;
    bool FindTranslation(const std::string& english, std::string& text) const;
    // The current-language form of an English text of the menus or dialog templates (a menu
    // item's "&Open...\tCtrl+O", a default name) as FindTranslation finds it, else the text as
    // it is; a menu item keeps its English shortcut (KeepShortcut).
    std::string TranslateKnownText(const std::string& english) const;
    // The translated menu text with the English text's shortcut (the part after the tab): the
    // toolkit reads the shortcut from the text in its own key names and shows it in the
    // desktop's language, so a translation's "Strg+O" would leave the item without its key.
    static std::string KeepShortcut(const std::string& english, const std::string& translated);

    // Translates the window's title or label and the labels of its direct children, leaving
    // text controls and empty texts alone.
    void TranslateDialog(wxWindow* window);
    // Translates the items of the menu in place, by position: separators stay, command ids,
    // submenus and shortcuts (KeepShortcut) are kept; the submenus' own items are not visited.
    void TranslateMenu(wxMenu* menu);
    // The menu resource of the id, translated; null when there is none.
    std::unique_ptr<wxMenu> CreateTranslatedMenu(unsigned int menuId);

    // Appends a missing entry in the key column of the row after the last used row of the
    // text sheet (an English text) or the id sheet (a string id, as a number). True when the
    // workbook was saved; a failure is reported (1843 for a text, 34420 for an id). The maps
    // are not changed.
    bool InsertRecord2TranslationLib(const std::string& text);
    bool InsertRecord2TranslationLib(int id);

    // Writes edited texts of one language into the existing rows of that language's column
    // and reloads. Rows whose key the maps lack keep their cell; keys without a row are not
    // added; a sheet without a column for the language is left alone. True when the workbook
    // was saved; a failure is reported (24320) and keeps the maps.
    bool UpdateTranslationData(const TextMap& texts, const IdMap& ids, LANG_TYPE lang);

    // Copies of the text map and of the id map, for the translation editor.
    TextMap GetTranslationData_1() const;
    IdMap GetTranslationData_2() const;

    // Every language with the string id of its name.
    static std::map<LANG_TYPE, int> GetAllSupportedLangs();

private:
    struct Notice; // a box to show once the lock is released
    struct Report; // boxes and event-log lines to give once no lock is held

    MultiLanguageMgr() = default;

    // Reads both sheets whole. A workbook header or key that is not a number stops the
    // reading with a box (queued in the report). False when the workbook cannot be read.
    static bool LoadWholeTranslationLib(const std::string& path, TextEntries& texts, IdEntries& ids, Report& report);
    static void Show(const std::vector<Notice>& notices);
    // Writes the report's event-log lines, then shows its boxes.
    static void Tell(const Report& report);

    bool EnglishText(int id, std::string& text) const;
    // Appends a missing string under the workbook's lock; false when the workbook was not
    // saved (or appends are stopped).
    bool AppendRecord(int sheet, const std::string* text, int id);
    // The inserts by request: a failure gives the box of the code.
    bool Insert(int sheet, const std::string* text, int id, int failureCode);
    std::string ReportMissing(const std::string& key, bool isId, int id, const std::string& english);

    mutable std::mutex m_lock;
    // Taken around each read or write of the workbook file, never together with m_lock.
    std::mutex m_fileLock;
    std::string m_path;
    TextMap m_textMap;
    IdMap m_idMap;
    std::shared_ptr<const StringMenuSource> m_source;
    // Missing strings reported once and not in the workbook (its save failed).
    TextMap m_missingTexts;
    IdMap m_missingIds;
    // Set when an append could not be saved: no further append is tried.
    bool m_appendsStopped = false;
    // Set when the last load could not read the workbook: nothing is appended to it.
    bool m_unreadable = false;
};

} // namespace Quorvant
