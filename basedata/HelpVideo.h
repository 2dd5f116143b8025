#pragma once
// One help video of the list file: the title and description shown, the file name relative
// to the list's folder, and (in the "GetStarted" category only) the thumbnail.
#include <boost/shared_ptr.hpp>

#include <string>

namespace Quorvant {

class HelpVideo {
public:
    std::string GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    std::string GetComment() const { return m_comment; }
    void SetComment(const std::string& comment) { m_comment = comment; }
    std::string GetFileName() const { return m_fileName; }
    void SetFileName(const std::string& fileName) { m_fileName = fileName; }
    int IsGetStarted() const { return m_getStarted; }
    void SetGetStarted(int getStarted) { m_getStarted = getStarted; }
    std::string GetThumbnailName() const { return m_thumbnailName; }
    void SetThumbnailName(const std::string& name) { m_thumbnailName = name; }

private:
    std::string m_name;
    std::string m_comment;
    std::string m_fileName;
    int m_getStarted = 0;
    std::string m_thumbnailName;
};

using HelpVideoPtr = boost::shared_ptr<HelpVideo>;

} // namespace Quorvant
