#pragma once

#include "operations/variants/UpdateRecord.h"

// The record Update_ALM and Update_ALM_OstrelR hand to their base when they are made:
// both the first-family update record.
const UpdateRecord &updateConstructorRecord();
