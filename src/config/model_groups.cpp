/*
 * Sorts mower type numbers into groups. inModelGroup() holds the lists, with each family defined
 * as the union of its model groups, and the other functions ask it instead of comparing types
 * themselves.
 */
#include "config/model_groups.h"

bool inModelGroup(E_Model_Group group, int type)
{
    switch (group) {
    case E_Model_Group::None:
        return false;
    case E_Model_Group::S:
        return type == ALM_OSTREL_S || type == ALM_OSTREL_XK30;
    case E_Model_Group::M:
        return type == ALM_OSTREL_M || type == ALM_OSTREL_SK50 || type == ALM_OSTREL_MK70;
    case E_Model_Group::FirstFamily:
        return inModelGroup(E_Model_Group::S, type) || inModelGroup(E_Model_Group::M, type);
    case E_Model_Group::TKV40:
        return type == ALM_ZARBE_TKV40;
    case E_Model_Group::TKV70:
        return type == ALM_ZARBE_TKV70;
    case E_Model_Group::SecondFamily:
        return inModelGroup(E_Model_Group::TKV40, type) || inModelGroup(E_Model_Group::TKV70, type);
    case E_Model_Group::R:
        return type == ALM_OSTREL_R;
    }
    // Reached only when the group is a number cast to the enum that matches none of its names.
    return false;
}

bool isZarbeModel(int type)
{
    return inModelGroup(E_Model_Group::SecondFamily, type);
}

bool isValidModelType(int type)
{
    return modelOf(type) != E_Model_Group::None;
}

E_Model_Group firstGroupHolding(std::initializer_list<E_Model_Group> groups, int type)
{
    for (E_Model_Group group : groups) {
        if (inModelGroup(group, type))
            return group;
    }
    return E_Model_Group::None;
}

E_Model_Group modelOf(int type)
{
    using G = E_Model_Group;
    // These groups do not overlap, so their order does not matter. A family must not be added in
    // front, as it would be returned instead of its model groups.
    return firstGroupHolding({G::S, G::M, G::TKV40, G::TKV70, G::R}, type);
}
