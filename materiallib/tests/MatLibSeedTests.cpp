// The seeded library of a fresh installation, and the seed run over a library that holds
// materials already.
#include "materiallib/tests/MatLibFixture.h"

#include "materiallib/MatLibSeed.h"

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Opens the installation's own library database, not a copy of the template as MatLibDb does, so
// the tests see what a fresh installation holds.
class MatLibSeeded : public ::testing::Test {
protected:
    MatLibSeeded()
    {
        QvFolderHelper::SetProductPath(m_install.Root());
        m_conn = DataBaseMgr::ConnectDB(QvFileHelper::GetMatLibDBPath());
    }
    ~MatLibSeeded() override
    {
        // The connection is closed before the manager is released, and the product path is reset
        // last.
        m_conn->CloseConnection();
        DataBaseMgr::ReleaseInstance();
        QvFolderHelper::SetProductPath({});
    }

    // Declared before the connection and therefore destroyed after it.
    TempInstallation m_install;
    boost::shared_ptr<DBConnect> m_conn;
};

// Checks the materials, thicknesses and sizes by position, so the order of the seeded rows matters
// as well as their values.
TEST_F(MatLibSeeded, TheInstallationHoldsTheSampleMaterials)
{
    MaterialListPtr all = MatLibLoader::LoadAllMat(m_conn, 1);
    ASSERT_EQ(all->size(), 3u);
    const std::vector<std::pair<std::string, double>> names = {
        {"Mild Steel", 7.85}, {"Stainless Steel", 7.93}, {"Aluminium", 2.70}};
    const std::vector<std::vector<std::string>> thicknesses = {{"1.00", "2.00", "3.00"}, {"1.00", "2.00"}, {"1.00", "2.00"}};
    for (size_t m = 0; m < 3; ++m) {
        const Material& material = *(*all)[m];
        EXPECT_EQ(material.GetName(), names[m].first);
        // Compared exactly, so the value has to come back from the database without any rounding.
        EXPECT_EQ(material.GetGravity(), names[m].second);
        ASSERT_EQ(material.GetMatThickList()->size(), thicknesses[m].size());
        for (size_t t = 0; t < thicknesses[m].size(); ++t) {
            const MaterialThickness& thickness = *(*material.GetMatThickList())[t];
            EXPECT_EQ(thickness.GetName(), thicknesses[m][t]);
            EXPECT_EQ(thickness.GetThickness(), t + 1.0);
            const MaterialSizeList& sizes = *thickness.GetMatSizeList();
            ASSERT_EQ(sizes.size(), 2u);
            EXPECT_EQ(sizes[0]->GetName(), "3000x1500");
            EXPECT_EQ(sizes[1]->GetName(), "2500x1250");
            EXPECT_EQ(sizes[1]->GetWidth(), 2500);
            EXPECT_EQ(sizes[1]->GetHeight(), 1250);
            for (const auto& s : sizes) {
                EXPECT_EQ(s->GetType(), MAT_SIZE_RECT);
                EXPECT_EQ(s->GetTotalNum(), 100);
                EXPECT_EQ(s->GetAvailableNum(), 100);
            }
        }
    }

    // The default size is found by its id and then identified through its property row: items 0, 1
    // and 6 are the material's name, the thickness and the size's name.
    const int64_t dfl = MatLibLoader::GetDflMatSize(m_conn);
    IMaterialSizePtr size = MatLibLoader::LoadMatSize(m_conn, dfl);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->GetAvailableNum(), 100);
    DataProperty prop;
    ASSERT_EQ(MatLibLoader::GetMatSizeProp(m_conn, dfl, prop), 1);
    EXPECT_EQ(prop.GetItem(0).GetValue().ToText(), "Mild Steel");
    EXPECT_EQ(prop.GetItem(1).GetValue().ToDouble(), 2.0);
    EXPECT_EQ(prop.GetItem(6).GetValue().ToText(), "3000x1500");
}

TEST_F(MatLibSeeded, SeedingAgainChangesNothing)
{
    auto before = MatLibLoader::LoadAllMat(m_conn, 0);
    const int64_t dfl = MatLibLoader::GetDflMatSize(m_conn);
    ASSERT_TRUE(MatLibSeed::Seed(m_conn));
    auto after = MatLibLoader::LoadAllMat(m_conn, 0);
    ASSERT_EQ(after->size(), before->size());
    // Comparing ids and not just counts also catches materials that were deleted and written again
    // under new ids.
    for (size_t i = 0; i < before->size(); ++i)
        EXPECT_EQ((*after)[i]->GetID(), (*before)[i]->GetID());
    EXPECT_EQ(MatLibLoader::GetDflMatSize(m_conn), dfl);

    // Thickness names have two decimals, while size names drop the fraction: 3000.7 becomes 3000,
    // not 3001.
    EXPECT_EQ(MatLibSeed::ThicknessName(1.5), "1.50");
    EXPECT_EQ(MatLibSeed::SizeName(3000.7, 1500), "3000x1500");
}

} // namespace
