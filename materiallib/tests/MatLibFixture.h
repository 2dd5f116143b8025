#pragma once
// Tests of the material library on a keyed copy of the library template in a private
// installation: helpers that build the model and read the tables back.
#include "basedata/DataBaseMgr.h"
#include "basedata/LogMgr.h"
#include "basedata/QvFileHelper.h"
#include "basedata/QvFolderHelper.h"
#include "dbwrapper/SqlText.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "materiallib/MatLibLoader.h"
#include "materiallib/MatLibWriter.h"
#include "materiallib/Material.h"
#include "materiallib/PolygonMaterial.h"
#include "materiallib/RectMaterial.h"
#include "testsupport/TempInstallation.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Quorvant::Testing {

// A closed square loop of four lines, lower-left corner (x, y), side a.
inline LineArc2DListPtr Square(double x, double y, double a)
{
    auto loop = boost::make_shared<LineArc2DList>();
    const Point2D p[] = {{x, y}, {x + a, y}, {x + a, y + a}, {x, y + a}};
    for (int i = 0; i < 4; ++i)
        loop->push_back(boost::make_shared<Line2D>(p[i], p[(i + 1) % 4]));
    return loop;
}

// A circle of two half arcs about (x, y).
inline LineArc2DListPtr Circle(double x, double y, double r)
{
    auto loop = boost::make_shared<LineArc2DList>();
    loop->push_back(boost::make_shared<Arc2D>(Point2D(x, y), r, 0.0, 3.141592653589793));
    loop->push_back(boost::make_shared<Arc2D>(Point2D(x, y), r, 3.141592653589793, 3.141592653589793));
    return loop;
}

inline RectMaterialPtr Rect(double w, double h, const std::string& name = "size")
{
    auto size = boost::make_shared<RectMaterial>();
    size->SetName(name);
    size->SetWidth(w);
    size->SetHeight(h);
    return size;
}

// A polygon size 100 x 100 with one circular region.
inline PolygonMaterialPtr Polygon(const std::string& name = "plate")
{
    auto size = boost::make_shared<PolygonMaterial>();
    size->SetName(name);
    size->SetOuterLoop(Square(0, 0, 100));
    size->AddUselessRegion(Circle(50, 50, 10));
    size->SetWidth(100);
    size->SetHeight(100);
    return size;
}

// A material of the thicknesses, each with a rectangular and a polygon size.
inline MaterialPtr MaterialOf(const std::string& name, int thicknesses)
{
    auto m = boost::make_shared<Material>();
    m->SetName(name);
    m->SetGravity(7.85);
    m->SetComment("comment of " + name);
    m->SetCreateTime(1000);
    m->SetModifyTime(2000);
    for (int t = 0; t < thicknesses; ++t) {
        auto thickness = boost::make_shared<MaterialThickness>();
        thickness->SetParentID(m->GetID());
        thickness->SetName(std::to_string(t + 1) + ".00");
        thickness->SetThickness(t + 1);
        IMaterialSizePtr sizes[] = {Rect(3000, 1500), Polygon()};
        for (const IMaterialSizePtr& s : sizes) {
            s->SetParentID(thickness->GetID());
            thickness->GetMatSizeList()->push_back(s);
        }
        m->GetMatThickList()->push_back(thickness);
    }
    return m;
}

// A private installation and a connection to a copy of the library template.
class MatLibDb {
public:
    MatLibDb()
    {
        QvFolderHelper::SetProductPath(m_install.Root());
        const std::filesystem::path file = m_install.Root() / "MatLibCopy.db";
        std::filesystem::copy_file(QvFileHelper::GetMatLibTplDBPath(), file);
        m_conn = DataBaseMgr::ConnectDB(file);
    }
    virtual ~MatLibDb()
    {
        if (m_conn)
            m_conn->CloseConnection();
        DataBaseMgr::ReleaseInstance();
        QvFolderHelper::SetProductPath({});
    }

    void Exec(const std::string& sql) { m_conn->ExecuteModify(sql, 0); }
    int64_t Count(const std::string& sql)
    {
        const int handle = m_conn->ExecuteQuery(sql);
        int64_t n = 0;
        while (auto record = m_conn->GetNextRecord(handle))
            n = (*record->GetDBFieldList())[0]->AsInt64();
        return n;
    }
    int64_t Rows(const std::string& table) { return Count("select count(*) from " + table + ";"); }
    // The row counts of the six tables, in schema order.
    std::vector<int64_t> AllRows()
    {
        std::vector<int64_t> n;
        for (const char* t : {"matLib_matInfo", "matLib_matThickInfo", "matLib_matSizeInfo", "matLib_outerLoop",
                              "matLib_uselessRegion", "matLib_dflMatInfo"})
            n.push_back(Rows(t));
        return n;
    }
    // The loader's (or another task's) warnings in the event log, in order.
    static std::vector<std::string> Warnings(const char* task = MatLibLoader::LogTaskName)
    {
        std::vector<std::string> lines;
        const LogMessageListPtr all = LogMgr::ReadAllLogMsg();
        for (const LogMessagePtr& m : *all) {
            if (m->GetTaskName() == task)
                lines.push_back(m->GetMsgContent());
        }
        return lines;
    }

    TempInstallation m_install;
    boost::shared_ptr<DBConnect> m_conn;
};

class MatLibTest : public ::testing::Test, public MatLibDb {};

} // namespace Quorvant::Testing
