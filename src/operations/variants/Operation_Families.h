#pragma once

#include "config/E_ALM_Type.h"
#include "main/MowerInfo.h"
#include "operations/variants/OperationRecord.h"
#include "operations/variants/Operation_Variant_Rule.h"
#include "operations/variants/UpdateRecord.h"

#include <QVector>

// What tells the three operation families apart for their variants: the record type,
// what SelectVariant receives, the empty default record, the rule table and the
// catalogue that overlays a chosen record. Operation_Variant is written once over these.
// The records and rules are constants built on first use; they live until the process ends.

// The setting and the repair-work families: chosen by the mower's record, holding
// OperationRecords. Each has its own tables and catalogue, defined in its records file.
struct Mower_Record_Family {
    using Record = OperationRecord;
    using Selection = const MowerInfo &;
    static E_ALM_Type TypeOf(Selection mower) { return mower.type; }
};

struct Setting_Family : Mower_Record_Family {
    static const Record &EmptyRecord();
    static const QVector<Operation_Variant_Rule<Record>> &Rules();
    static void Overlay(E_ALM_Type type, int catalogueId, Record *record);
};

struct Update_Family {
    using Record = UpdateRecord;
    // The update controller hands over the type alone.
    using Selection = const int *;
    static E_ALM_Type TypeOf(Selection type) { return type ? static_cast<E_ALM_Type>(*type) : ALM_NONE; }
    static const Record &EmptyRecord();
    static const QVector<Operation_Variant_Rule<Record>> &Rules();
    static void Overlay(E_ALM_Type type, int catalogueId, Record *record);
};

struct Work_Family : Mower_Record_Family {
    static const Record &EmptyRecord();
    static const QVector<Operation_Variant_Rule<Record>> &Rules();
    static void Overlay(E_ALM_Type type, int catalogueId, Record *record);
};
