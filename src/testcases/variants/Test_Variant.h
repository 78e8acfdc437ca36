#pragma once

#include "testcases/E_TestObjectID.h"
#include "testcases/test_cases.h"
#include "testcases/variants/TestRecord.h"

// The per-model variant of a test: the concrete test plus the choice of the built-in
// record that serves the connected mower's model, overlaid by the test catalogue.
// Every variant class is this template over its test class and the id whose records
// and catalogue entry it uses (both connect-test objects use TESTID_CONNECT's).
template <class Test, E_TestObjectID RecordId>
class Test_Variant : public Test
{
public:
    using Test::Test;
    ~Test_Variant() override = default;

    void SelectVariant(const MowerInfo &mower) override
    {
        // A fresh copy each time, so an earlier model's overlay never lingers.
        const bool ownRecord = test_cases::SelectRecord(RecordId, mower.type, &m_variantRecord);
        this->NoteSelection(mower.type, ownRecord);
        Test_Case_Base::ApplyRecord(&m_variantRecord);
    }

    const TestRecord &VariantRecord() const { return m_variantRecord; }

private:
    TestRecord m_variantRecord = EmptyTestRecord;
};
