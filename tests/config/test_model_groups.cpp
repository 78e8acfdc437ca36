#include <gtest/gtest.h>

#include "config/model_groups.h"

#include <algorithm>
#include <vector>

namespace {

using G = E_Model_Group;

struct TypeCase {
    int type;
    std::vector<G> groups;  // every group that holds the type
    G model;                // the one of S, M, TKV40, TKV70, R
};

void PrintTo(const TypeCase &c, std::ostream *os)
{
    *os << "type " << c.type;
}

class ModelGroups : public ::testing::TestWithParam<TypeCase> {};

// A type put in the wrong group gives a model another model's records, suite, pages
// and serial format; a value outside 1 to 8 must fall in no group at all.
TEST_P(ModelGroups, EachTypeBelongsToItsGroupsAndNoOthers)
{
    const TypeCase &c = GetParam();
    for (G group : {G::None, G::FirstFamily, G::SecondFamily, G::S, G::M, G::TKV40, G::TKV70, G::R}) {
        const bool expected = std::find(c.groups.begin(), c.groups.end(), group) != c.groups.end();
        EXPECT_EQ(inModelGroup(group, c.type), expected) << "group " << static_cast<int>(group);
    }
    EXPECT_EQ(modelOf(c.type), c.model);
    EXPECT_EQ(isZarbeModel(c.type), inModelGroup(G::SecondFamily, c.type));
    EXPECT_EQ(isValidModelType(c.type), c.model != G::None);
}

INSTANTIATE_TEST_SUITE_P(
    AllTypes, ModelGroups,
    ::testing::Values(TypeCase{-1, {}, G::None}, TypeCase{ALM_NONE, {}, G::None},
                      TypeCase{ALM_OSTREL_S, {G::S, G::FirstFamily}, G::S},
                      TypeCase{ALM_OSTREL_R, {G::R}, G::R},
                      TypeCase{ALM_OSTREL_M, {G::M, G::FirstFamily}, G::M},
                      TypeCase{ALM_ZARBE_TKV40, {G::TKV40, G::SecondFamily}, G::TKV40},
                      TypeCase{ALM_ZARBE_TKV70, {G::TKV70, G::SecondFamily}, G::TKV70},
                      TypeCase{ALM_OSTREL_XK30, {G::S, G::FirstFamily}, G::S},
                      TypeCase{ALM_OSTREL_SK50, {G::M, G::FirstFamily}, G::M},
                      TypeCase{ALM_OSTREL_MK70, {G::M, G::FirstFamily}, G::M}, TypeCase{9, {}, G::None},
                      TypeCase{100, {}, G::None}));

TEST(ModelGroups, FirstHoldingGroupFollowsTheOrderGiven)
{
    EXPECT_EQ(firstGroupHolding({G::FirstFamily, G::S}, ALM_OSTREL_S), G::FirstFamily);
    EXPECT_EQ(firstGroupHolding({G::S, G::FirstFamily}, ALM_OSTREL_S), G::S);
    EXPECT_EQ(firstGroupHolding({G::S, G::M}, ALM_ZARBE_TKV40), G::None);
    EXPECT_EQ(firstGroupHolding({}, ALM_OSTREL_S), G::None);
}

}  // namespace
