#pragma once
// The help-video list of the installation: Help/ChsVideo/VideoList.xml for Chinese,
// Help/EngVideo/VideoList.xml for every other language, the videos beside it.
//
// The list's root element has a free name; each child element, in document order and
// whatever its name, is a category ("categoryName"), and each child of a category a video
// ("videoName", "videoComment", the element text as file name; "thumbnailName" and the
// get-started flag only in the category named exactly "GetStarted"). A missing attribute or
// text reads as empty. A missing or unreadable list gives no categories.
//
// The file names come from the list, so a video is opened only through ResolveVideoFile,
// which keeps it inside the video folder and to the video extensions.
#include "basedata/HelpVideoCategory.h"
#include "utility/LangType.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Quorvant {

class VideoInfoLoader {
public:
    // The event log's task name of refused video names.
    static constexpr const char* LogTaskName = "HelpVideo";

    static std::vector<HelpVideoCategoryPtr> LoadHelpVideo(LANG_TYPE lang);
    // The same from a list file.
    static std::vector<HelpVideoCategoryPtr> LoadHelpVideoFile(const std::filesystem::path& listFile);

    // Help/ChsVideo for language 0, Help/EngVideo for every other.
    static std::filesystem::path GetVideoFolder(LANG_TYPE lang);
    static std::filesystem::path GetVideoListPath(LANG_TYPE lang);

    // The video file of a list entry inside the folder: true and the path when the name is
    // relative, does not climb out of the folder (no "..", no link that points outside) and
    // has a video extension (.mp4, .avi, .wmv, .mkv, .mov, .webm, any letter case). False
    // with the reason otherwise. The file itself need not exist.
    static bool ResolveVideoFile(const std::filesystem::path& folder, const std::string& fileName,
                                 std::filesystem::path& resolved, std::string& reason);
    // ResolveVideoFile in the folder of the language; a refused name is written to the event
    // log as a warning.
    static bool ResolveVideoFile(LANG_TYPE lang, const std::string& fileName, std::filesystem::path& resolved);
};

} // namespace Quorvant
