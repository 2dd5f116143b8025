#pragma once
// A German translation of a few texts for the window tests, through the real translation
// manager and a workbook of the test's own.
#include "testsupport/TempDir.h"
#include "utility/tests/TranslationTestSupport.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Quorvant::Testing {

class GermanTexts {
public:
    // Texts (English -> German) and string ids (id -> German; their English comes from
    // `english`).
    GermanTexts(const std::vector<std::pair<std::string, std::string>>& texts,
        const std::map<int, std::pair<std::string, std::string>>& ids = {})
    {
        FixtureSheet textSheet{{std::string("English"), 6.0}};
        for (const auto& [english, german] : texts)
            textSheet.push_back({english, german});
        FixtureSheet idSheet{{std::string("Id"), 6.0}};
        std::map<int, std::string> english;
        for (const auto& [id, pair] : ids) {
            idSheet.push_back({static_cast<double>(id), pair.second});
            english[id] = pair.first;
        }
        const auto path = m_dir / "TranslationLib.xlsx";
        m_ok = WriteWorkbook(path, {textSheet, idSheet});
        m_scope = std::make_unique<TranslationScope>(std::move(english));
        m_scope->Mgr()->LoadTranslationData(path.string(), LANG_GERMAN);
    }

    bool Ok() const { return m_ok; }
    TranslationScope& Scope() { return *m_scope; }

private:
    TempDir m_dir;
    bool m_ok = false;
    std::unique_ptr<TranslationScope> m_scope;
};

} // namespace Quorvant::Testing
