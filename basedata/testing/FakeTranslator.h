#pragma once
// Tests: a translator of string ids to fixed texts, installed as the process's text-by-id
// provider for the life of the object. Ids it does not know give an empty text, which the
// library's own texts replace with their English (DataText).
#include "utility/TextById.h"

#include <map>
#include <string>

namespace Quorvant::Testing {

class FakeTranslator {
public:
    explicit FakeTranslator(std::map<int, std::string> texts = {}) : m_texts(std::move(texts)) { Install(); }
    ~FakeTranslator() { TextById::SetProvider(nullptr); }
    FakeTranslator(const FakeTranslator&) = delete;
    FakeTranslator& operator=(const FakeTranslator&) = delete;

    // Changes one text; takes effect at once.
    void Set(int id, const std::string& text)
    {
        m_texts[id] = text;
        Install();
    }

private:
    void Install()
    {
        TextById::SetProvider([texts = m_texts](int id) {
            auto it = texts.find(id);
            return it == texts.end() ? std::string() : it->second;
        });
    }

    std::map<int, std::string> m_texts;
};

} // namespace Quorvant::Testing
