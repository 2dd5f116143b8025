#pragma once
// Tests of the entity property dialogs: colour, font and file choosers that record how they
// were opened and answer with what the test queued (nothing queued: the user cancels).
#include "reporttemplate/dialogs/IColorChooser.h"
#include "reporttemplate/dialogs/IFileChooser.h"
#include "reporttemplate/dialogs/IFontChooser.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace Quorvant::Testing {

class FakeColorChooser : public IColorChooser {
public:
    bool ChooseColor(COLORREF initial, COLORREF& chosen) override
    {
        initials.push_back(initial);
        if (answers.empty())
            return false;
        const std::optional<COLORREF> answer = answers.front();
        answers.pop_front();
        if (!answer)
            return false;
        chosen = *answer;
        return true;
    }

    std::vector<COLORREF> initials;
    // std::nullopt: that opening is cancelled.
    std::deque<std::optional<COLORREF>> answers;
};

class FakeFontChooser : public IFontChooser {
public:
    bool ChooseFont(const LogFont& initial, COLORREF initialColor, FontChoice& chosen) override
    {
        initials.push_back(initial);
        initialColors.push_back(initialColor);
        if (!answer)
            return false;
        chosen = *answer;
        return true;
    }

    std::vector<LogFont> initials;
    std::vector<COLORREF> initialColors;
    std::optional<FontChoice> answer;
};

class FakeFileChooser : public IFileChooser {
public:
    bool ChooseOpenFile(const std::string& defaultExt, const std::string& filter, std::string& path) override
    {
        defaultExts.push_back(defaultExt);
        filters.push_back(filter);
        if (!answer)
            return false;
        path = *answer;
        return true;
    }

    std::vector<std::string> defaultExts;
    std::vector<std::string> filters;
    std::optional<std::string> answer;
};

} // namespace Quorvant::Testing
