#pragma once
// A category of the help-video list: its name and its videos in document order.
#include "basedata/HelpVideo.h"

#include <string>
#include <vector>

namespace Quorvant {

class HelpVideoCategory {
public:
    // The category whose videos carry thumbnails for the start page.
    static constexpr const char* GetStartedName = "GetStarted";

    std::string GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    const std::vector<HelpVideoPtr>& GetVideos() const { return m_videos; }
    void AddVideo(const HelpVideoPtr& video) { m_videos.push_back(video); }

private:
    std::vector<HelpVideoPtr> m_videos;
    std::string m_name;
};

using HelpVideoCategoryPtr = boost::shared_ptr<HelpVideoCategory>;

} // namespace Quorvant
