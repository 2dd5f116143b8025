/*
 * Reads the help-video list of a language into categories and decides which file a list entry may
 * open. LoadHelpVideo finds the list by language and passes it to LoadHelpVideoFile, which builds
 * the categories from the XML and stores the file names as written, unchecked. The check comes
 * later, when ResolveVideoFile turns such a name into a path: first on the text of the name, then
 * on the real location with links followed. Nothing is cached, so each load reads the list again.
 */
#include "basedata/VideoInfoLoader.h"

#include "basedata/LogMgr.h"
#include "basedata/QvFolderHelper.h"

#include <boost/make_shared.hpp>
#include <tinyxml2.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Quorvant {

namespace fs = std::filesystem;

namespace {

// tinyxml2 returns null for a missing attribute, and a std::string must not be built from null.
std::string Attribute(const tinyxml2::XMLElement& element, const char* name)
{
    const char* value = element.Attribute(name);
    return value ? value : std::string();
}

// GetText is null for an element that is empty or does not begin with text.
std::string Text(const tinyxml2::XMLElement& element)
{
    const char* text = element.GetText();
    return text ? text : std::string();
}

bool IsVideoExtension(const fs::path& name)
{
    static constexpr std::array<const char*, 6> kVideo = {".mp4", ".avi", ".wmv", ".mkv", ".mov", ".webm"};
    std::string ext = name.extension().string();
    // The cast parameter matters: std::tolower is undefined for a negative char, which a non-ASCII
    // letter can be.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(kVideo.begin(), kVideo.end(), ext) != kVideo.end();
}

// Whether `path` is `folder` or lies below it; both are lexically normal and absolute.
bool IsInside(const fs::path& folder, const fs::path& path)
{
    // Compared component by component, since a plain prefix test would accept
    // "/help/EngVideo2/a.mp4" as inside "/help/EngVideo".
    auto f = folder.begin();
    auto p = path.begin();
    for (; f != folder.end(); ++f, ++p) {
        // A folder path that ends in a separator has an empty last component, which the other path
        // need not match.
        if (f->empty() && std::next(f) == folder.end())
            break; // a trailing separator
        if (p == path.end() || *f != *p)
            return false;
    }
    return true;
}

} // namespace

fs::path VideoInfoLoader::GetVideoFolder(LANG_TYPE lang)
{
    return QvFolderHelper::GetHelpPath() / (lang == LANG_CHINESE ? "ChsVideo" : "EngVideo");
}

fs::path VideoInfoLoader::GetVideoListPath(LANG_TYPE lang)
{
    return GetVideoFolder(lang) / "VideoList.xml";
}

std::vector<HelpVideoCategoryPtr> VideoInfoLoader::LoadHelpVideo(LANG_TYPE lang)
{
    return LoadHelpVideoFile(GetVideoListPath(lang));
}

std::vector<HelpVideoCategoryPtr> VideoInfoLoader::LoadHelpVideoFile(const fs::path& listFile)
{
    std::vector<HelpVideoCategoryPtr> categories;
    // Read through a stream: tinyxml2's own file opening takes a narrow name only.
    std::ifstream in(listFile, std::ios::binary);
    if (!in)
        return categories;
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    tinyxml2::XMLDocument document;
    // A list that does not parse gives no categories at all, not the part before the error.
    if (document.Parse(content.data(), content.size()) != tinyxml2::XML_SUCCESS)
        return categories;
    const tinyxml2::XMLElement* root = document.RootElement();
    if (!root)
        return categories;
    for (const auto* c = root->FirstChildElement(); c; c = c->NextSiblingElement()) {
        auto category = boost::make_shared<HelpVideoCategory>();
        category->SetName(Attribute(*c, "categoryName"));
        // Decided once per category, by exact and case-sensitive comparison; it governs the extra
        // fields of all its videos.
        const bool getStarted = category->GetName() == HelpVideoCategory::GetStartedName;
        for (const auto* v = c->FirstChildElement(); v; v = v->NextSiblingElement()) {
            auto video = boost::make_shared<HelpVideo>();
            video->SetName(Attribute(*v, "videoName"));
            video->SetComment(Attribute(*v, "videoComment"));
            video->SetFileName(Text(*v));
            if (getStarted) {
                video->SetThumbnailName(Attribute(*v, "thumbnailName"));
                video->SetGetStarted(1);
            }
            category->AddVideo(video);
        }
        categories.push_back(category);
    }
    return categories;
}

bool VideoInfoLoader::ResolveVideoFile(const fs::path& folder, const std::string& fileName, fs::path& resolved,
                                       std::string& reason)
{
    // Cleared first, so that a refused name leaves no path from an earlier call behind.
    resolved.clear();
    std::string name = fileName;
    std::replace(name.begin(), name.end(), '\\', '/'); // lists written on the classic platform
    const fs::path relative(name);
    // has_root_path also catches a name with only a drive, such as "C:a.mp4" on Windows; joining a
    // rooted name to the folder could drop the folder.
    if (name.empty() || relative.has_root_path()) {
        reason = name.empty() ? "empty video name" : "absolute video name";
        return false;
    }
    // Whole components are compared: "a..b.mp4" passes, while "sub/../a.mp4" is refused although
    // it would end up inside.
    for (const fs::path& part : relative)
        if (part == "..") {
            reason = "video name leaves the video folder";
            return false;
        }
    if (!IsVideoExtension(relative)) {
        reason = "not a video file";
        return false;
    }
    std::error_code error;
    // weakly_canonical resolves the part of a path that exists and normalizes the rest, so a
    // missing video still resolves. The folder goes through the same call as the target, as
    // otherwise a link in the folder's own path would make the two differ.
    const fs::path base = fs::weakly_canonical(fs::absolute(folder, error), error);
    if (error) {
        reason = "video folder cannot be resolved";
        return false;
    }
    // Links are followed as far as they exist: one that points out of the folder is refused.
    const fs::path target = fs::weakly_canonical(base / relative, error);
    if (error || !IsInside(base, target)) {
        reason = "video name leaves the video folder";
        return false;
    }
    resolved = target;
    return true;
}

bool VideoInfoLoader::ResolveVideoFile(LANG_TYPE lang, const std::string& fileName, fs::path& resolved)
{
    std::string reason;
    if (ResolveVideoFile(GetVideoFolder(lang), fileName, resolved, reason))
        return true;
    // The reason reaches only the log; the caller learns just that the name was refused.
    LogMgr::WriteWarning(LogTaskName, "help video \"" + fileName + "\" refused: " + reason);
    return false;
}

} // namespace Quorvant
