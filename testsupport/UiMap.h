#pragma once
// A program's window map as its process tests read it (QV_UI_MAP, apps/common/UiMapSeam.h:
// one line "<kind>\t<label>\t<x> <y> <width> <height>" per thing the windows show), and real
// pointer input (XTest through wxUIActionSimulator) on what it shows. Every wait is bounded
// and ends as soon as its condition holds. The program rewrites the map at every tick of its
// event loop, also when nothing changed: a map counts as settled once it has stayed the same
// for a moment and over rewrites of the program, so that a program too busy to draw (a loaded
// machine) is waited for rather than taken for one that has settled.
#include <wx/gdicmn.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Quorvant::Testing {

// The bound of a wait for a program: generous for a loaded two-core machine, on which a busy
// program (and the sanitized test build) takes many times as long as alone.
inline constexpr std::chrono::seconds WaitBound{120};

// True once the condition holds, polled within the bound.
inline bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds bound = WaitBound)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

struct UiMapItem {
    std::string kind;
    std::string label;
    wxRect rect;

    wxPoint Centre() const { return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2); }
    bool operator==(const UiMapItem&) const = default;
};

class UiMap {
public:
    using Items = std::vector<UiMapItem>;
    using Clock = std::chrono::steady_clock;
    // How a label is matched: the whole label, or its beginning.
    enum class Match { Whole, Start };

    // Longer than the toolkit's double-click time (400 ms unless the desktop says otherwise).
    static constexpr std::chrono::milliseconds DoubleClickTime{500};
    // How long a map or an item stays as it is, and over how many of the program's rewrites,
    // before it counts as settled.
    static constexpr std::chrono::milliseconds SettleTime{400};
    static constexpr int SettleRewrites = 2;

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
    // When the program wrote the map last; nothing before its first map.
    std::optional<std::filesystem::file_time_type> Written() const
    {
        std::error_code ec;
        const std::filesystem::file_time_type at = std::filesystem::last_write_time(m_file, ec);
        return ec ? std::nullopt : std::optional(at);
    }
    // The map as the program wrote it, for a failure's message.
    std::string Text() const
    {
        std::ifstream in(m_file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The first item of the kind and label in the map as it is now.
    static std::optional<UiMapItem> Find(const Items& items, const std::string& kind, const std::string& label,
                                         Match match = Match::Whole)
    {
        for (const UiMapItem& item : items)
            if (item.kind == kind && (match == Match::Start ? item.label.rfind(label, 0) == 0 : item.label == label))
                return item;
        return std::nullopt;
    }
    std::optional<UiMapItem> Find(const std::string& kind, const std::string& label, Match match = Match::Whole) const
    {
        return Find(Read(), kind, label, match);
    }

    // The map once the condition holds for it, within the bound; nothing after the bound.
    std::optional<Items> WaitUntil(const std::function<bool(const Items&)>& condition,
                                   std::chrono::seconds bound = WaitBound) const
    {
        std::optional<Items> held;
        Eventually(
            [&] {
                Items items = Read();
                if (!condition(items))
                    return false;
                held = std::move(items);
                return true;
            },
            bound);
        return held;
    }
    // The first item of the kind and label once the map shows it, within the bound.
    std::optional<UiMapItem> WaitFor(const std::string& kind, const std::string& label, Match match = Match::Whole,
                                     std::chrono::seconds bound = WaitBound) const
    {
        std::optional<UiMapItem> found;
        WaitUntil(
            [&](const Items& items) {
                found = Find(items, kind, label, match);
                return found.has_value();
            },
            bound);
        return found;
    }
    std::optional<UiMapItem> WaitFor(const std::string& kind, const std::string& label, std::chrono::seconds bound) const
    {
        return WaitFor(kind, label, Match::Whole, bound);
    }
    // The item once it has stood still for a moment (a pane that comes up moves the panes and
    // the views beside it while the frame lays them out).
    std::optional<UiMapItem> WaitForSteady(const std::string& kind, const std::string& label) const
    {
        std::optional<UiMapItem> last;
        Settling settling(*this);
        const bool steady = Eventually([&] {
            Items items;
            if (!settling.Rewritten(items))
                return false;
            const std::optional<UiMapItem> now = Find(items, kind, label);
            if (!now || !last || now->rect != last->rect) {
                last = now;
                settling.Restart();
                return false;
            }
            return settling.Settled();
        });
        return steady ? last : std::nullopt;
    }
    // True once the map shows no item of the kind and label, within the bound.
    bool WaitGone(const std::string& kind, const std::string& label, Match match = Match::Whole) const
    {
        return Eventually([&] { return !Find(kind, label, match); });
    }
    // The map once it differs from `before` (the next window, or the program's end), within the
    // bound.
    void WaitForChange(const Items& before, std::chrono::seconds bound = std::chrono::seconds(10)) const
    {
        WaitUntil([&](const Items& items) { return items != before; }, bound);
    }
    // Waits until the map has stayed as it is for a moment (a scrolled ribbon page is laid out
    // anew, its scroll buttons come and go).
    void WaitForSettled() const
    {
        std::optional<Items> last;
        Settling settling(*this);
        Eventually([&] {
            Items now;
            if (!settling.Rewritten(now))
                return false;
            if (now != last) {
                last = std::move(now);
                settling.Restart();
                return false;
            }
            return settling.Settled();
        });
    }

    // Moves the pointer onto the point, lets it rest there and clicks the button; a click on
    // the spot of the last one waits out the double-click time first, so that it stays a click.
    void ClickAt(const wxPoint& point, wxMouseButton button = wxMOUSE_BTN_LEFT)
    {
        m_input.MouseMove(point);
        wxMilliSleep(150);
        const auto since = Clock::now() - m_lastClick.second;
        if (std::abs(point.x - m_lastClick.first.x) + std::abs(point.y - m_lastClick.first.y) < 10 &&
            since < DoubleClickTime)
            std::this_thread::sleep_for(DoubleClickTime - since);
        m_input.MouseClick(button);
        m_lastClick = {point, Clock::now()};
    }
    // Two clicks on the spot within the double-click time.
    void DoubleClickAt(const wxPoint& point)
    {
        ClickAt(point);
        wxMilliSleep(100);
        m_input.MouseClick();
        m_lastClick = {point, Clock::now()};
    }
    void Click(const UiMapItem& item, wxMouseButton button = wxMOUSE_BTN_LEFT) { ClickAt(item.Centre(), button); }
    // Clicks the item once it shows and stands still: a busy program lays out a page or a pane
    // after it shows, and a click on the spot of a moment ago lands beside the item.
    void ClickWhenShown(const std::string& kind, const std::string& label)
    {
        ASSERT_TRUE(WaitFor(kind, label)) << kind << " \"" << label << "\" never showed; the map:\n" << Text();
        const std::optional<UiMapItem> item = WaitForSteady(kind, label);
        ASSERT_TRUE(item) << kind << " \"" << label << "\" never stood still; the map:\n" << Text();
        Click(*item);
    }

    wxUIActionSimulator& Input() { return m_input; }

private:
    // Whether what a wait looks at has stayed the same long enough and over enough of the
    // program's rewrites of the map.
    class Settling {
    public:
        explicit Settling(const UiMap& map) : m_map(map) {}
        // The map as the program wrote it at one time (false while it is being replaced); a
        // rewrite since the last call is counted.
        bool Rewritten(Items& items)
        {
            const auto before = m_map.Written();
            items = m_map.Read();
            const auto after = m_map.Written();
            if (!after || before != after)
                return false;
            if (after != m_written) {
                m_written = after;
                ++m_rewrites;
            }
            return true;
        }
        // What is looked at changed: the time and the rewrites count from now.
        void Restart()
        {
            m_since = Clock::now();
            m_rewrites = 0;
        }
        bool Settled() const { return Clock::now() - m_since >= SettleTime && m_rewrites >= SettleRewrites; }

    private:
        const UiMap& m_map;
        std::optional<std::filesystem::file_time_type> m_written;
        Clock::time_point m_since = Clock::now();
        int m_rewrites = 0;
    };

    std::filesystem::path m_file;
    wxUIActionSimulator m_input;
    std::pair<wxPoint, Clock::time_point> m_lastClick{wxPoint(-100, -100), Clock::time_point()};
};

} // namespace Quorvant::Testing
