#pragma once
// A program's window map as its process tests read it (QV_UI_MAP, apps/common/UiMapSeam.h:
// one line "<kind>\t<label>\t<x> <y> <width> <height>" per thing the windows show), and real
// pointer input (XTest through wxUIActionSimulator) on what it shows. Every wait is bounded.
#include <wx/gdicmn.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace Quorvant::Testing {

struct UiMapItem {
    std::string kind;
    std::string label;
    wxRect rect;
};

class UiMap {
public:
    using Items = std::vector<UiMapItem>;

    explicit UiMap(std::filesystem::path file) : m_file(std::move(file)) {}

    const std::filesystem::path& File() const { return m_file; }

    // What the program wrote last; nothing before its first map.
    Items Read() const
    {
        Items items;
        std::ifstream in(m_file);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            UiMapItem item;
            std::string where;
            if (!std::getline(fields, item.kind, '\t') || !std::getline(fields, item.label, '\t') ||
                !std::getline(fields, where))
                continue;
            std::istringstream numbers(where);
            numbers >> item.rect.x >> item.rect.y >> item.rect.width >> item.rect.height;
            items.push_back(item);
        }
        return items;
    }

    // The map once the condition holds for it, within the bound; nothing after the bound.
    std::optional<Items> WaitUntil(const std::function<bool(const Items&)>& condition,
                                   std::chrono::seconds bound = std::chrono::seconds(30)) const
    {
        const auto deadline = std::chrono::steady_clock::now() + bound;
        do {
            Items items = Read();
            if (condition(items))
                return items;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (std::chrono::steady_clock::now() < deadline);
        return std::nullopt;
    }
    // The first item of the kind and label once the map shows it, within the bound.
    std::optional<UiMapItem> WaitFor(const std::string& kind, const std::string& label,
                                     std::chrono::seconds bound = std::chrono::seconds(30)) const
    {
        std::optional<UiMapItem> found;
        WaitUntil(
            [&](const Items& items) {
                for (const UiMapItem& item : items)
                    if (item.kind == kind && item.label == label) {
                        found = item;
                        return true;
                    }
                return false;
            },
            bound);
        return found;
    }
    // The map once it differs from `before` (the next window, or the program's end), within the
    // bound.
    void WaitForChange(const Items& before, std::chrono::seconds bound = std::chrono::seconds(10)) const
    {
        WaitUntil([&](const Items& items) { return !Same(items, before); }, bound);
    }

    // Moves the pointer onto the item, lets it rest there and clicks the button.
    void Click(const UiMapItem& item, wxMouseButton button = wxMOUSE_BTN_LEFT)
    {
        m_input.MouseMove(wxPoint(item.rect.x + item.rect.width / 2, item.rect.y + item.rect.height / 2));
        wxMilliSleep(150);
        m_input.MouseClick(button);
    }
    void ClickWhenShown(const std::string& kind, const std::string& label)
    {
        const std::optional<UiMapItem> item = WaitFor(kind, label);
        ASSERT_TRUE(item) << kind << " \"" << label << "\" never showed";
        Click(*item);
    }

    wxUIActionSimulator& Input() { return m_input; }

private:
    static bool Same(const Items& a, const Items& b)
    {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].kind != b[i].kind || a[i].label != b[i].label || a[i].rect != b[i].rect)
                return false;
        return true;
    }

    std::filesystem::path m_file;
    wxUIActionSimulator m_input;
};

} // namespace Quorvant::Testing
