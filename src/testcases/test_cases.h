#pragma once

#include "config/E_ALM_Type.h"
#include "testcases/E_TestObjectID.h"

#include <QMap>
#include <QObject>

class ALM_Commands;
class I_Test_Case_Required;
class Test_Case_Base;
struct TestRecord;
namespace Ui {
class MainWindow;
}

// The test registry: one test object per test id for the whole run, each an
// instance of its test's per-model variant class. The registry does not own them:
// they are made once and live until the program ends.
class test_cases : public QObject
{
    Q_OBJECT

public:
    // The registry, made on first use (thread-safe); loads the test catalogue.
    static test_cases *Instance();

    // Makes the 38 test objects in creation order and registers each under its id.
    // Called once by the test manager; a further call (a new main window in a test
    // program) replaces the objects.
    void CreateObjects(Ui::MainWindow *form, ALM_Commands *commands,
                       I_Test_Case_Required *operatorInterface);
    // Puts a test object under an id in place of the one there, which is deleted
    // (tests stand in probes for test classes; the program never calls it).
    void Insert(int id, Test_Case_Base *test);
    // The object of an id, or null.
    Test_Case_Base *Lookup(int id) const;
    int ObjectCount() const { return m_tests.size(); }

    // The variant's choice for a model type: copies the built-in record that serves
    // it into *record and overlays the catalogue entry, true; or copies the empty
    // default record without overlay, false.
    static bool SelectRecord(E_TestObjectID recordId, E_ALM_Type type, TestRecord *record);
    // Whether the test of this id has a built-in record for the model type (without
    // one it runs from the empty default record).
    static bool HasRecordFor(int id, E_ALM_Type type);
    // The record a test class hands to its base before any model is known.
    static TestRecord DefaultRecord(int id);

private:
    test_cases();
    ~test_cases() override;

    QMap<int, Test_Case_Base *> m_tests;
};
