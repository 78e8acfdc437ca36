#pragma once

#include "operations/variants/OperationRecord.h"

// The record each repair-work operation hands to its base when it is made, before
// any model is known; the empty default record for an id no operation has.
const OperationRecord &workConstructorRecord(int workObjectId);
