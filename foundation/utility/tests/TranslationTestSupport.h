#pragma once
// Small translation workbooks and string tables for the tests of the translation manager.
#include "utility/HeadlessMessageSink.h"
#include "utility/MultiLanguageMgr.h"
#include "utility/StringMenuSource.h"
#include "xlsx/XlsxBook.h"

#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace Quorvant::Testing {

// A cell of a fixture: nothing, a number or a text.
using FixtureCell = std::variant<std::monostate, double, std::string>;
using FixtureSheet = std::vector<std::vector<FixtureCell>>;

inline bool WriteWorkbook(const std::filesystem::path& path, const std::vector<FixtureSheet>& sheets)
{
    XlsxBook book;
    std::vector<std::string> names;
    for (size_t i = 0; i < sheets.size(); ++i)
        names.push_back("Sheet" + std::to_string(i + 1));
    book.New(names);
    for (size_t s = 0; s < sheets.size(); ++s)
        for (size_t r = 0; r < sheets[s].size(); ++r)
            for (size_t c = 0; c < sheets[s][r].size(); ++c) {
                const FixtureCell& cell = sheets[s][r][c];
                XlsxSheet* sheet = book.GetSheet(static_cast<int>(s));
                if (const double* n = std::get_if<double>(&cell))
                    sheet->WriteNumber(static_cast<int>(r), static_cast<int>(c), *n);
                else if (const std::string* t = std::get_if<std::string>(&cell))
                    sheet->WriteText(static_cast<int>(r), static_cast<int>(c), *t);
            }
    return book.Save(path);
}

// A string table of the given texts. Model code uses no menus (window tests add them).
class TableSource : public StringMenuSource {
public:
    explicit TableSource(std::map<int, std::string> texts) : m_texts(std::move(texts)) {}

    bool LoadString(int id, std::string& text) const override
    {
        const auto it = m_texts.find(id);
        if (it == m_texts.end())
            return false;
        text = it->second;
        return true;
    }
    std::unique_ptr<wxMenu> LoadMenu(int) const override
    {
        // Building a menu needs wxWidgets, which model tests do not link.
        throw std::logic_error("TableSource has no menus");
    }

private:
    std::map<int, std::string> m_texts;
};

// A fresh manager with a string table, and a capturing sink, for one test.
class TranslationScope {
public:
    explicit TranslationScope(std::map<int, std::string> table)
        : TranslationScope(std::make_shared<TableSource>(std::move(table))) {}
    explicit TranslationScope(std::shared_ptr<const StringMenuSource> source)
        : m_sink(std::make_shared<HeadlessMessageSink>()), m_scope(m_sink)
    {
        m_sink->SetEchoToStderr(false);
        MultiLanguageMgr::DeleteInstance();
        Mgr()->SetStringMenuSource(std::move(source));
    }
    ~TranslationScope() { MultiLanguageMgr::DeleteInstance(); }

    MultiLanguageMgr* Mgr() const { return MultiLanguageMgr::GetInstance(); }
    HeadlessMessageSink& Sink() const { return *m_sink; }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& m : m_sink->Messages())
            texts.push_back(m.text);
        return texts;
    }

private:
    std::shared_ptr<HeadlessMessageSink> m_sink;
    ScopedMessageSink m_scope;
};

inline std::string ErrorCodeText(int code)
{
    return "Error Code: " + std::to_string(code) + "\xEF\xBC\x8C" "please contact Brantle.";
}

} // namespace Quorvant::Testing
