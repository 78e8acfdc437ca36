#pragma once

#include "config/E_ALM_Type.h"

#include <initializer_list>

// The groups of mower types that records, suites, pages and rules are chosen by.
// Every test and operation rule names these groups instead of listing type numbers,
// so a type moves to another group in one place.
enum class E_Model_Group { None, FirstFamily, SecondFamily, S, M, TKV40, TKV70, R };

// Whether the type belongs to the group. ALM_NONE and anything outside 1 to 8 belong
// to no group, and no type belongs to None.
bool inModelGroup(E_Model_Group group, int type);

// The Zarbe models: the second family.
bool isZarbeModel(int type);

// A type that names a model (1 to 8); anything else means that no model is chosen.
bool isValidModelType(int type);

// The first of the groups that holds the type; None when none does.
E_Model_Group firstGroupHolding(std::initializer_list<E_Model_Group> groups, int type);

// The one group of S, M, TKV40, TKV70 and R that holds the type; None for no model.
E_Model_Group modelOf(int type);
