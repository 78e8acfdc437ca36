#pragma once

#include "operations/variants/OperationRecord.h"

// The record each setting operation hands to its base when it is made, before any
// model is known; the empty default record for an id no setting has.
const OperationRecord &settingConstructorRecord(int settingObjectId);
