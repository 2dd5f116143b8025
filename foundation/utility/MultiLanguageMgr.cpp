#include "utility/MultiLanguageMgr.h"

#include "utility/DebugWarner.h"
#include "utility/MessageSink.h"
#include "utility/ResourceModule.h"
#include "utility/StringMenuSource.h"
#include "utility/TextById.h"
#include "xlsx/XlsxBook.h"

#include <cmath>
#include <climits>

namespace Quorvant {

struct MultiLanguageMgr::Notice {
    int code = 0;     // an "Error Code" box with the OK button when text is empty
    std::string text; // else a box with the error icon
};

// What a read or a write of the workbook has to tell once no lock is held: its boxes and
// its event-log lines (writing a line translates its level, which takes the lock).
struct MultiLanguageMgr::Report {
    std::vector<Notice> notices;
    std::vector<std::string> logLines;
};

namespace {

std::mutex g_instanceLock;
MultiLanguageMgr* g_instance = nullptr;

// Error codes of the boxes.
constexpr int TextHeaderNotNumber = 57892;
constexpr int IdHeaderNotNumber = 24540;
constexpr int IdKeyNotNumber = 43544;
constexpr int TextAppendNotSaved = 1843;
constexpr int IdAppendNotSaved = 34420;
constexpr int UpdateNotSaved = 24320;

std::string CannotLoadString(int id)
{
    return "Cannot load string<" + std::to_string(id) + "> from rc, please contact Brantle.";
}

std::string MissingIdText(int id)
{
    return "The string " + std::to_string(id) + " has no entry in the translation workbook: the entry was added to the workbook.";
}

std::string MissingText(const std::string& text)
{
    return "The text \"" + text + "\" has no entry in the translation workbook: the entry was added to the workbook.";
}

// The boxes of a workbook that cannot be used, naming the file and the reason (the book's
// error message starts with the file). They stay in English: there is no translation then.
std::string UnreadableText(const std::string& error)
{
    return "The translation workbook cannot be read (" + error + "). The program shows its texts in English.";
}

std::string UnwritableText(const std::string& error)
{
    return "The translation workbook cannot be written (" + error +
           "). Texts that it lacks are shown in English and are not added to it.";
}

// Numbers of the workbook are truncated to int; one outside the int range is no key.
bool TruncateToInt(double value, int& out)
{
    if (!(value > double(INT_MIN) - 1.0 && value < double(INT_MAX) + 1.0))
        return false;
    out = static_cast<int>(value);
    return true;
}

// The language columns of a sheet: every used column after the key column, with the
// language number in its row-0 cell. False at the first header that is not a number.
bool ReadHeader(const XlsxSheet& sheet, std::vector<std::pair<int, LANG_TYPE>>& columns)
{
    for (int c = sheet.FirstCol() + 1; c < sheet.LastCol(); ++c) {
        double number = 0;
        int lang = 0;
        if (!sheet.ReadNumber(0, c, number))
            return false;
        if (!TruncateToInt(number, lang))
            lang = -1; // names no language
        columns.emplace_back(c, static_cast<LANG_TYPE>(lang));
    }
    return true;
}

MultiLanguageMgr::LangTexts ReadRowTexts(const XlsxSheet& sheet, int row,
                                         const std::vector<std::pair<int, LANG_TYPE>>& columns)
{
    MultiLanguageMgr::LangTexts texts;
    for (const auto& [c, lang] : columns) {
        std::string t = sheet.ReadText(row, c);
        if (!t.empty())
            texts[lang] = std::move(t);
    }
    return texts;
}

// The first column after the key column whose header names the language, or -1.
int LanguageColumn(const XlsxSheet& sheet, LANG_TYPE lang)
{
    for (int c = sheet.FirstCol() + 1; c < sheet.LastCol(); ++c) {
        double number = 0;
        int value = 0;
        if (sheet.ReadNumber(0, c, number) && TruncateToInt(number, value) && value == lang)
            return c;
    }
    return -1;
}

std::string WorkbookErrorLine(const XlsxBook& book)
{
    return "Translation workbook: " + book.ErrorMessage();
}

} // namespace

// ---------------------------------------------------------------------------------------

MultiLanguageMgr* MultiLanguageMgr::GetInstance()
{
    std::lock_guard<std::mutex> lock(g_instanceLock);
    if (!g_instance)
        g_instance = new MultiLanguageMgr();
    return g_instance;
}

void MultiLanguageMgr::DeleteInstance()
{
    MultiLanguageMgr* instance = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_instanceLock);
        instance = g_instance;
        g_instance = nullptr;
    }
    if (instance) {
        TextById::SetProvider({});
        delete instance;
    }
}

MultiLanguageMgr::MultiLanguageMgr(const MultiLanguageMgr& other)
{
    std::lock_guard<std::mutex> lock(other.m_lock);
    m_path = other.m_path;
    m_textMap = other.m_textMap;
    m_idMap = other.m_idMap;
    m_source = other.m_source;
}

MultiLanguageMgr& MultiLanguageMgr::operator=(const MultiLanguageMgr& other)
{
    if (this != &other) {
        std::scoped_lock lock(m_lock, other.m_lock);
        m_path = other.m_path;
        m_textMap = other.m_textMap;
        m_idMap = other.m_idMap;
        m_source = other.m_source;
    }
    return *this;
}

void MultiLanguageMgr::SetStringMenuSource(std::shared_ptr<const StringMenuSource> source)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_source = std::move(source);
}

std::map<LANG_TYPE, int> MultiLanguageMgr::GetAllSupportedLangs()
{
    std::map<LANG_TYPE, int> langs;
    for (int lang = 0; lang < LANG_COUNT; ++lang)
        langs[static_cast<LANG_TYPE>(lang)] = 10600 + lang;
    // Chinese and English swap their string ids.
    langs[LANG_CHINESE] = 10601;
    langs[LANG_ENGLISH] = 10600;
    return langs;
}

void MultiLanguageMgr::Tell(const Report& report)
{
    for (const std::string& line : report.logLines)
        MessageSink::WriteEventLog(line);
    Show(report.notices);
}

void MultiLanguageMgr::Show(const std::vector<Notice>& notices)
{
    for (const Notice& n : notices) {
        if (n.text.empty()) {
            DebugWarner::Warn(n.code);
        } else {
            MessageRequest request;
            request.text = n.text;
            request.icon = MessageIcon::Error;
            request.buttons = MessageButtons::Ok;
            MessageSink::Post(request);
        }
    }
}

bool MultiLanguageMgr::EnglishText(int id, std::string& text) const
{
    text.clear();
    return m_source ? m_source->LoadString(id, text) : ResourceModule::LoadString(id, text);
}

// ---------------------------------------------------------------------------------------
// Reading

bool MultiLanguageMgr::LoadWholeTranslationLib(const std::string& path, TextEntries& texts, IdEntries& ids,
                                               Report& report)
{
    std::vector<Notice>& notices = report.notices;
    texts.clear();
    ids.clear();
    XlsxBook book;
    if (!book.Load(path)) {
        report.logLines.push_back(WorkbookErrorLine(book));
        notices.push_back({0, UnreadableText(book.ErrorMessage())});
        return false;
    }
    std::vector<std::pair<int, LANG_TYPE>> columns;
    if (const XlsxSheet* sheet = book.GetSheet(TextSheet)) {
        if (!ReadHeader(*sheet, columns)) {
            notices.push_back({TextHeaderNotNumber, {}});
            return true;
        }
        const int key = sheet->FirstCol();
        for (int r = sheet->FirstRow() + 1; r < sheet->LastRow(); ++r) {
            const std::string text = sheet->ReadText(r, key);
            if (!text.empty()) // a row without a key names no text
                texts[text] = ReadRowTexts(*sheet, r, columns);
        }
    }
    columns.clear();
    if (const XlsxSheet* sheet = book.GetSheet(IdSheet)) {
        if (!ReadHeader(*sheet, columns)) {
            notices.push_back({IdHeaderNotNumber, {}});
            return true;
        }
        const int key = sheet->FirstCol();
        for (int r = sheet->FirstRow() + 1; r < sheet->LastRow(); ++r) {
            double number = 0;
            int id = 0;
            if (!sheet->ReadNumber(r, key, number) || !TruncateToInt(number, id)) {
                notices.push_back({IdKeyNotNumber, {}});
                return true;
            }
            ids[id] = ReadRowTexts(*sheet, r, columns);
        }
    }
    return true;
}

bool MultiLanguageMgr::Readable() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return !m_unreadable;
}

void MultiLanguageMgr::LoadTranslationData(const std::string& path, LANG_TYPE lang)
{
    Report report;
    std::vector<Notice>& notices = report.notices;
    TextEntries texts;
    IdEntries ids;
    bool read = false;
    {
        std::lock_guard<std::mutex> file(m_fileLock);
        read = LoadWholeTranslationLib(path, texts, ids, report);
    }
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_path = path;
        // A workbook that cannot be read is told once, here: the texts it would hold are
        // then shown in English without a box each, and none is appended to it.
        m_unreadable = !read;
        for (const auto& [key, entry] : texts) {
            const auto t = entry.find(lang);
            m_textMap[key] = (lang == LANG_ENGLISH || t == entry.end()) ? key : t->second;
        }
        for (const auto& [id, entry] : ids) {
            std::string english;
            if (!EnglishText(id, english))
                notices.push_back({0, CannotLoadString(id)});
            const auto t = entry.find(lang);
            m_idMap[id] = (lang == LANG_ENGLISH || t == entry.end()) ? english : t->second;
        }
    }
    // Texts of this library that other code asks for by id come from here from now on.
    TextById::SetProvider([](int id) { return MultiLanguageMgr::GetInstance()->TranslateString(id); });
    Tell(report);
}

MultiLanguageMgr::TextMap MultiLanguageMgr::GetTranslationData_1() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_textMap;
}

MultiLanguageMgr::IdMap MultiLanguageMgr::GetTranslationData_2() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_idMap;
}

// ---------------------------------------------------------------------------------------
// Translating

std::string MultiLanguageMgr::TranslateString(int id)
{
    std::string english;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (const auto it = m_idMap.find(id); it != m_idMap.end())
            return it->second;
        if (const auto it = m_missingIds.find(id); it != m_missingIds.end())
            return it->second;
        EnglishText(id, english);
        // Kept from the first report on, so the id is reported once, by one thread.
        m_missingIds[id] = english;
    }
    // Appended first, so that the box tells what happened: added, or (once) why not.
    if (AppendRecord(IdSheet, nullptr, id)) {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_idMap[id] = english;
            m_missingIds.erase(id);
        }
        Show({{0, MissingIdText(id)}});
    }
    return english;
}

bool MultiLanguageMgr::FindTranslation(int id, std::string& text) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    const auto it = m_idMap.find(id);
    text = it == m_idMap.end() ? std::string() : it->second;
    return it != m_idMap.end();
}

bool MultiLanguageMgr::FindTranslation(const std::string& english, std::string& text) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    const auto it = m_textMap.find(english);
    text = it == m_textMap.end() ? std::string() : it->second;
    return it != m_textMap.end();
}

std::string MultiLanguageMgr::TranslateKnownText(const std::string& english) const
{
    std::string text;
    return FindTranslation(english, text) && !text.empty() ? KeepShortcut(english, text) : english;
}

std::string MultiLanguageMgr::KeepShortcut(const std::string& english, const std::string& translated)
{
    const size_t tab = english.find('\t');
    return translated.substr(0, translated.find('\t')) + (tab == std::string::npos ? std::string() : english.substr(tab));
}

std::string MultiLanguageMgr::TranslateString(const std::string& text)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (const auto it = m_textMap.find(text); it != m_textMap.end())
            return it->second;
        if (const auto it = m_missingTexts.find(text); it != m_missingTexts.end())
            return it->second;
        m_missingTexts[text] = text;
    }
    if (AppendRecord(TextSheet, &text, 0)) {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_textMap[text] = text;
            m_missingTexts.erase(text);
        }
        Show({{0, MissingText(text)}});
    }
    return text;
}

// ---------------------------------------------------------------------------------------
// Writing

namespace {

enum class AppendResult { Saved, NotSaved, Skipped };

// The book's error message, naming the file, is left in error when the append fails.
AppendResult AppendToWorkbook(const std::string& path, int sheetIndex, const std::string* text, int id, std::string& error)
{
    XlsxBook book;
    if (!book.Load(path)) {
        error = book.ErrorMessage();
        return AppendResult::NotSaved;
    }
    XlsxSheet* sheet = book.GetSheet(sheetIndex);
    if (!sheet) {
        error = path + ": the workbook has no sheet " + std::to_string(sheetIndex);
        return AppendResult::NotSaved;
    }
    // The key goes into the key column, the first used column (column 0 in the workbooks we
    // write). Put into column 0 of a sheet whose keys start further right, it would become the
    // key column of the next load and turn the column of English keys into a language column
    // without a number, so that nothing of the sheet would load.
    const int row = sheet->LastRow();
    const int col = sheet->FirstCol();
    const bool written = sheet->InsertRow(row) && (text ? sheet->WriteText(row, col, *text) : sheet->WriteNumber(row, col, id));
    if (!written || !book.Save(path)) {
        error = book.ErrorMessage().empty() ? path + ": the row cannot be added" : book.ErrorMessage();
        return AppendResult::NotSaved;
    }
    return AppendResult::Saved;
}

} // namespace

bool MultiLanguageMgr::AppendRecord(int sheet, const std::string* text, int id)
{
    std::string path;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // A workbook that could not be read, or after one failed save (a read-only folder, a
        // broken workbook): no append is tried while the program runs, and the missing
        // string comes in English without a box, as the one box about the workbook said.
        if (m_unreadable || m_appendsStopped)
            return false;
        path = m_path;
    }
    std::string error;
    AppendResult result;
    {
        std::lock_guard<std::mutex> file(m_fileLock);
        result = AppendToWorkbook(path, sheet, text, id, error);
    }
    if (result == AppendResult::Saved)
        return true;
    bool first = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        first = !m_appendsStopped;
        m_appendsStopped = true;
    }
    MessageSink::WriteEventLog("Translation workbook: " + error);
    if (first)
        Show({{0, UnwritableText(error)}});
    return false;
}

bool MultiLanguageMgr::Insert(int sheet, const std::string* text, int id, int failureCode)
{
    std::string path;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        path = m_path;
    }
    std::string error;
    AppendResult result;
    {
        std::lock_guard<std::mutex> file(m_fileLock);
        result = AppendToWorkbook(path, sheet, text, id, error);
    }
    if (result != AppendResult::Saved) {
        MessageSink::WriteEventLog("Translation workbook: " + error);
        Show({{failureCode, {}}});
    }
    return result == AppendResult::Saved;
}

bool MultiLanguageMgr::InsertRecord2TranslationLib(const std::string& text)
{
    return Insert(TextSheet, &text, 0, TextAppendNotSaved);
}

bool MultiLanguageMgr::InsertRecord2TranslationLib(int id)
{
    return Insert(IdSheet, nullptr, id, IdAppendNotSaved);
}

bool MultiLanguageMgr::UpdateTranslationData(const TextMap& texts, const IdMap& ids, LANG_TYPE lang)
{
    bool saved = false;
    std::string path;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        path = m_path;
    }
    XlsxBook book;
    {
        std::lock_guard<std::mutex> file(m_fileLock);
        if (book.Load(path)) {
            if (XlsxSheet* sheet = book.GetSheet(TextSheet)) {
                const int col = LanguageColumn(*sheet, lang);
                const int key = sheet->FirstCol();
                for (int r = sheet->FirstRow() + 1; col >= 0 && r < sheet->LastRow(); ++r) {
                    const auto it = texts.find(sheet->ReadText(r, key));
                    if (it != texts.end())
                        sheet->WriteText(r, col, it->second);
                }
            }
            if (XlsxSheet* sheet = book.GetSheet(IdSheet)) {
                const int col = LanguageColumn(*sheet, lang);
                const int key = sheet->FirstCol();
                for (int r = sheet->FirstRow() + 1; col >= 0 && r < sheet->LastRow(); ++r) {
                    double number = 0;
                    int id = 0;
                    if (!sheet->ReadNumber(r, key, number) || !TruncateToInt(number, id))
                        continue;
                    const auto it = ids.find(id);
                    if (it != ids.end())
                        sheet->WriteText(r, col, it->second);
                }
            }
            saved = book.Save(path);
        }
    }
    if (!saved) {
        MessageSink::WriteEventLog(WorkbookErrorLine(book));
        Show({{UpdateNotSaved, {}}});
        return false;
    }
    {
        // A save by the user's own request that works again lets appends be tried again.
        std::lock_guard<std::mutex> lock(m_lock);
        m_appendsStopped = false;
    }
    LoadTranslationData(path, lang);
    return true;
}

} // namespace Quorvant
