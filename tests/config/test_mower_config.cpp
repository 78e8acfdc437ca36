/*
 * Checks mower_config, a store that loads one model's values from an XML catalogue. The first
 * tests read the default catalogue for the eight models and compare masks, identity strings and
 * go-home values. A fixture then writes small catalogues to show single rules: a missing section,
 * the exact spelling of true, a repeated element. A load has to replace what the store held, and a
 * failed one has to leave it empty.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "config/mower_config.h"
#include "config_test_folders.h"

namespace {

struct ModelCase {
    E_ALM_Type type;
    // One bit for each feature: 0x80F, for example, is bits 0 to 3 and bit 11.
    int mask;
    const char *family;
    const char *membrane;
    // The store hands out the go-home values as text, so they are compared as text and not as
    // numbers.
    const char *goHomeVoltage;
    const char *goHomeSoC;
    const char *goHomeTime;
};

void PrintTo(const ModelCase &c, std::ostream *os)
{
    *os << "type " << int(c.type);
}

class MowerModels : public ::testing::TestWithParam<ModelCase> {};

TEST_P(MowerModels, LoadEveryValueOfTheModel)
{
    const ModelCase &c = GetParam();
    mower_config store;
    ASSERT_TRUE(store.loadMowerConfig(c.type));
    // A lower count means that the catalogue lacks an element for this model.
    EXPECT_EQ(store.keyCount(), kMowerConfigKeyCount);
    EXPECT_EQ(store.getFeatureMask(), c.mask);
    EXPECT_EQ(store.getIdString_DefaultMowerName(), c.family);
    EXPECT_EQ(store.getIdString_MowerBranding(), c.family);
    EXPECT_EQ(store.getMembraneType(), c.membrane);
    EXPECT_EQ(store.getGoHomeVoltage(), c.goHomeVoltage);
    EXPECT_EQ(store.getGoHomeSoC(), c.goHomeSoC);
    EXPECT_EQ(store.getGoHomeTime(), c.goHomeTime);
    // Every identity string must fit its field of the mower's identity block.
    const int widths[] = {8, 8, 32, 64, 8, 16, 16, 16, 64};
    // The key number is also the index into widths, so the identity keys must stay the first nine
    // of the enum, 0 to 8, in this order. A key added among them needs its width here, or the loop
    // reads past the array.
    for (int k = 0; k <= int(E_Mower_Config_Key::IdString_PINRecovery); ++k) {
        const QByteArray text = store.value(E_Mower_Config_Key(k)).toUtf8();
        EXPECT_FALSE(text.isEmpty()) << k;
        // Widths are in bytes, hence the UTF-8 text: eight letters with one umlaut take 9 bytes
        // and would not fit a field of 8. A text that fills its field exactly passes.
        EXPECT_LE(text.size(), widths[k]) << mower_config::elementName(E_Mower_Config_Key(k)).toStdString();
    }
    const QString settingSupported = store.value(E_Mower_Config_Key::FeatureSettingSupported);
    EXPECT_EQ(settingSupported, c.type == ALM_OSTREL_R ? "false" : "true");
}

INSTANTIATE_TEST_SUITE_P(AllEight, MowerModels, ::testing::Values(
    ModelCase{ALM_OSTREL_S, 0x011, "Ostrel", "0", "17500", "60", "45"},
    ModelCase{ALM_OSTREL_R, 0x000, "Ostrel", "0", "0", "0", "0"},
    ModelCase{ALM_OSTREL_M, 0x011, "Ostrel", "0", "17500", "60", "75"},
    ModelCase{ALM_ZARBE_TKV40, 0x80F, "Zarbe", "1", "17500", "60", "45"},
    ModelCase{ALM_ZARBE_TKV70, 0x21F, "Zarbe", "1", "17000", "60", "75"},
    ModelCase{ALM_OSTREL_XK30, 0x409, "Ostrel", "0", "17500", "60", "45"},
    ModelCase{ALM_OSTREL_SK50, 0xA0D, "Ostrel", "0", "17000", "60", "60"},
    ModelCase{ALM_OSTREL_MK70, 0x21D, "Ostrel", "0", "17000", "60", "75"}));

TEST(MowerConfig, IdentityStringsAreTheSameWithinAFamilyButTheTKV70MultiAreaName)
{
    mower_config s;
    mower_config z;
    mower_config z70;
    ASSERT_TRUE(s.loadMowerConfig(ALM_OSTREL_S));
    ASSERT_TRUE(z.loadMowerConfig(ALM_ZARBE_TKV40));
    ASSERT_TRUE(z70.loadMowerConfig(ALM_ZARBE_TKV70));
    for (E_ALM_Type t : {ALM_OSTREL_R, ALM_OSTREL_M, ALM_OSTREL_XK30, ALM_OSTREL_SK50, ALM_OSTREL_MK70}) {
        mower_config o;
        ASSERT_TRUE(o.loadMowerConfig(t));
        for (int k = 0; k <= int(E_Mower_Config_Key::IdString_PINRecovery); ++k)
            EXPECT_EQ(o.value(E_Mower_Config_Key(k)), s.value(E_Mower_Config_Key(k))) << int(t) << " " << k;
    }
    // The TKV70's multi-area name is the very text that both Zarbe models use as their spot-mow
    // name.
    EXPECT_EQ(z70.getIdString_MultiAreaName(), z.getIdString_SpotMowName());
    EXPECT_EQ(z70.getIdString_SpotMowName(), z.getIdString_SpotMowName());
    EXPECT_EQ(z70.getIdString_PINRecovery(), z.getIdString_PINRecovery());
    EXPECT_NE(s.getIdString_Manufacturer(), z.getIdString_Manufacturer());
}

TEST(MowerConfig, TypeTwoAfterTypeOneReplacesEveryValue)
{
    mower_config store;
    ASSERT_TRUE(store.loadMowerConfig(ALM_OSTREL_S));
    ASSERT_EQ(store.getFeatureMask(), 0x011);
    ASSERT_TRUE(store.loadMowerConfig(ALM_OSTREL_R));
    // A load that merged into the old values would still show 0x011 here.
    EXPECT_EQ(store.getFeatureMask(), 0x000);
    EXPECT_EQ(store.getGoHomeVoltage(), "0");
    EXPECT_EQ(store.getGoHomeSoC(), "0");
    EXPECT_EQ(store.getGoHomeTime(), "0");
    // Loading the same model again must not add keys.
    ASSERT_TRUE(store.loadMowerConfig(ALM_OSTREL_R));
    EXPECT_EQ(store.keyCount(), kMowerConfigKeyCount);
}

TEST(MowerConfig, BeforeAnyLoadEverythingIsEmpty)
{
    mower_config store;
    EXPECT_EQ(store.keyCount(), 0);
    EXPECT_TRUE(store.getIdString_Manufacturer().isEmpty());
    EXPECT_TRUE(store.getGoHomeTime().isEmpty());
    // A loaded ALM_OSTREL_R has mask 0 as well, so only the key count tells an empty store from
    // that one.
    EXPECT_EQ(store.getFeatureMask(), 0);
    // The tests here load into stores of their own and leave this shared object unloaded.
    EXPECT_EQ(mower_config::getInstance(), mower_config::getInstance());
}

class MowerConfigFixture : public ConfigFolders
{
protected:
    QString writeCatalog(const QByteArray &bytes)
    {
        const QString path = homePath("mower.xml");
        writeBytes(path, bytes);
        return path;
    }
};

TEST_F(MowerConfigFixture, TypeWithoutASectionLeavesTheStoreEmpty)
{
    mower_config store;
    ASSERT_TRUE(store.loadMowerConfig(ALM_ZARBE_TKV40));
    for (int type : {0, 9, -1}) {
        // Filled again on each turn, so that the empty store below is the work of the failing load
        // and not left over from the turn before.
        ASSERT_TRUE(store.loadMowerConfig(ALM_OSTREL_S));
        EXPECT_FALSE(store.loadMowerConfig(E_ALM_Type(type))) << type;
        EXPECT_EQ(store.keyCount(), 0) << type;
        EXPECT_EQ(store.getFeatureMask(), 0) << type;
    }
    // A catalogue that lacks the model's section.
    const QString path = writeCatalog("<YAVO><OstrelS><MembraneType>0</MembraneType></OstrelS></YAVO>");
    // Loaded from the default catalogue first, so there is something for the failing load to
    // clear.
    ASSERT_TRUE(store.loadMowerConfig(ALM_ZARBE_TKV40));
    EXPECT_FALSE(store.loadMowerConfig(ALM_OSTREL_R, path));
    EXPECT_EQ(store.keyCount(), 0);
}

TEST_F(MowerConfigFixture, OnlyExactlyTrueSetsAFeatureBit)
{
    const QString path = writeCatalog(
        "<YAVO><OstrelS>"
        "<FeaturePINRecovery>True</FeaturePINRecovery>"
        "<FeatureNameMower>TRUE</FeatureNameMower>"
        "<FeatureSpotMow>true</FeatureSpotMow>"
        "<FeatureSpotMowReduced>true</FeatureSpotMowReduced>"
        "<FeatureSettingSupported>true</FeatureSettingSupported>"
        "<Unknown>true</Unknown>"
        "</OstrelS></YAVO>");
    mower_config store;
    ASSERT_TRUE(store.loadMowerConfig(ALM_OSTREL_S, path));
    // Bits 2 and 11 come from the two spot-mow elements. "True" and "TRUE" set nothing, and
    // FeatureSettingSupported is stored but has no bit in the mask.
    EXPECT_EQ(store.getFeatureMask(), (1 << 2) | (1 << 11));
    // Six elements, less the unknown one; values that set no bit still count as keys.
    EXPECT_EQ(store.keyCount(), 5);
}

TEST_F(MowerConfigFixture, ALaterElementOfTheSameTagWins)
{
    const QString path = writeCatalog(
        "<YAVO><Zarbe><GoHomeTime>1</GoHomeTime><GoHomeTime>2</GoHomeTime></Zarbe></YAVO>");
    mower_config store;
    // The TKV40 is read from the section named Zarbe, not from one named after the model.
    ASSERT_TRUE(store.loadMowerConfig(ALM_ZARBE_TKV40, path));
    EXPECT_EQ(store.getGoHomeTime(), "2");
}

}  // namespace
