// Records of the inspections and operator checks: one for the first family
// (types 1, 3, 6, 7, 8) and one for the second family (types 4, 5) per test.
// Their parameters are all 0 and they have no stages.

#include "testcases/E_TestObjectID.h"
#include "testcases/variants/TestPictures.h"
#include "testcases/variants/TestRecordSet.h"

using namespace test_pictures;

namespace {

// Holds the texts and pictures of the inspection records and groups them into one set per test id.
// Each member is built by its initializer when the single static instance is created on the first
// call of inspectionTestRecordSets, which then pairs a first-family member with its second-family
// counterpart, the one whose name ends in Z. The sets refer to these members by pointer, so the
// instance has to live as long as the table. A new test needs both its members here and a row in
// that table.
struct InspectionRecords {
    TestRecord removeBlades = makeTestRecord(
        "Remove Blades", "://test_images/images/remove_blades.png", 180,
        {"1. Ensure mower is OFF.", "2. Invert mower.", "3. Remove blades.", "4. Press Pass."},
        kUndocked, kBlank, kBlank);
    // Differs from removeBlades in the first icon alone. The steps are written out twice, so a
    // change of wording has to be made in both records.
    TestRecord removeBladesZ = makeTestRecord(
        "Remove Blades", "://test_images/images/remove_blades.png", 180,
        {"1. Ensure mower is OFF.", "2. Invert mower.", "3. Remove blades.", "4. Press Pass."},
        kZUndocked, kBlank, kBlank);

    TestRecord vacuum = makeTestRecord(
        "Vacuum test", ":/test_images/images/vacuum_test.png", 120,
        {"1. Remove plastic trim.", "2. Attach vaccum pump.", "3. Run vaccum pump.", "4. Observe vacuum pump.",
         "5. Remove pump, replace trim.", "6. Select PASS or FAIL."},
        kUndocked, kTrim, kBlank);
    // Steps, picture and number match the first family's record; the first two icons are the
    // second family's own.
    TestRecord vacuumZ = makeTestRecord(
        "Vacuum test", ":/test_images/images/vacuum_test.png", 120,
        {"1. Remove plastic trim.", "2. Attach vaccum pump.", "3. Run vaccum pump.", "4. Observe vacuum pump.",
         "5. Remove pump, replace trim.", "6. Select PASS or FAIL."},
        kZUndocked, kZTrim, kBlank);

    TestRecord deadOnArrival = makeTestRecord(
        "Dead on arrival", "://test_images/images/dead_on_arrival.png", 45,
        {"1. Was the mower dead on arrival?", "3. Select PASS for yes or FAIL for no."},
        kBlank, kBlank, kBlank);
    // The meaning of the verdict is reversed between the families: here Pass says the mower was
    // not dead on arrival, while in deadOnArrival PASS says that it was. Whoever evaluates the
    // result has to know the family.
    TestRecord deadOnArrivalZ = makeTestRecord(
        "Dead on arrival", "://images/Zarbe Images/PELIX_ZARBE_DEAD_ON_ARRIVAL.png", 45,
        {"1. Was the mower dead on arrival?", "2. Select Pass for no / Fail for yes."},
        kBlank, kBlank, kBlank);

    TestRecord caseInspection = makeTestRecord(
        "Case inspection", ":/test_images/images/shell_inspection.bmp", 45,
        {"1. Remove mower from dock.", "2. Examine the case.", "3. Select PASS or FAIL."},
        kUndocked, kBlank, kBlank);
    // Same steps as caseInspection, with the second family's own main picture and first icon.
    TestRecord caseInspectionZ = makeTestRecord(
        "Case inspection", "://images/Zarbe Images/PELIX_ZARBE_CASE_INSPECTION.png", 45,
        {"1. Remove mower from dock.", "2. Examine the case.", "3. Select PASS or FAIL."},
        kZUndocked, kBlank, kBlank);

    TestRecord switchInspection = makeTestRecord(
        "Switch inspection", ":/test_images/images/test_switch_inspection.png", 45,
        {"1. Remove mower from dock.", "2. Examine the switch.", "3. Select PASS or FAIL."},
        kUndocked, kBlank, kBlank);
    // Shares the main picture with switchInspection, so the first icon is the sole difference.
    TestRecord switchInspectionZ = makeTestRecord(
        "Switch inspection", ":/test_images/images/test_switch_inspection.png", 45,
        {"1. Remove mower from dock.", "2. Examine the switch.", "3. Select PASS or FAIL."},
        kZUndocked, kBlank, kBlank);

    TestRecord usbInspection = makeTestRecord(
        "USB inspection", ":/test_images/images/test_usb_inspection.png", 45,
        {"1. Remove mower from dock.", "2. Examine the USB connector.", "3. Ensure the plug is seated correctly.",
         "4. Select PASS or FAIL."},
        kUndocked, kBlank, kBlank);
    // As with the switch inspection, the two families differ in the first icon alone.
    TestRecord usbInspectionZ = makeTestRecord(
        "USB inspection", ":/test_images/images/test_usb_inspection.png", 45,
        {"1. Remove mower from dock.", "2. Examine the USB connector.", "3. Ensure the plug is seated correctly.",
         "4. Select PASS or FAIL."},
        kZUndocked, kBlank, kBlank);

    // One record for both families: it has no Z counterpart and the table below passes it twice,
    // so an edit here changes the test for every type that either family serves.
    TestRecord heightOfCut = makeTestRecord(
        "Height of cut", ":/test_images/images/test_height_of_cut.png", 45,
        {"1. Check that the height of cut works and three heights can be selected.", "3. Select PASS or FAIL."},
        kBlank, kBlank, kBlank);

    TestRecord castorWheels = makeTestRecord(
        "Inspect castor wheels", "://test_images/images/test_check_castor_wheels.png", 60,
        {"1. Remove mower from dock.", "2. Examine castor wheels.", "3. Check the wheels move freely.",
         "3. Select PASS or FAIL."},
        kUndocked, kBlank, kBlank);
    // Repeats castorWheels apart from the first icon; picture, number and steps have to be kept
    // alike by hand.
    TestRecord castorWheelsZ = makeTestRecord(
        "Inspect castor wheels", "://test_images/images/test_check_castor_wheels.png", 60,
        {"1. Remove mower from dock.", "2. Examine castor wheels.", "3. Check the wheels move freely.",
         "3. Select PASS or FAIL."},
        kZUndocked, kBlank, kBlank);

    TestRecord wheelInspection = makeTestRecord(
        "Wheel inspection", "://test_images/images/wheel_inspection.png", 45,
        {"1. Remove mower from dock.", "2. Examine the drive wheels.", "3. Ensure they are not loose.",
         "4. Select PASS or FAIL."},
        kUndocked, kBlank, kBlank);
    // Besides the picture and the first icon, the last step is worded differently from
    // wheelInspection, so the two step lists are not interchangeable.
    TestRecord wheelInspectionZ = makeTestRecord(
        "Wheel inspection", "://images/Zarbe Images/PELIX_ZARBE_WHEEL_INSPECTION.png", 45,
        {"1. Remove mower from dock.", "2. Examine the drive wheels.", "3. Ensure they are not loose.",
         "4. Select Pass / Fail."},
        kZUndocked, kBlank, kBlank);

    TestRecord connectPrompt = makeTestRecord(
        "Connect Mower", ":/test_images/images/connect_mower.png", 1,
        {"1. Turn on the mower.", "2. Put mower in the dock.", "3. Connect the USB OTG cable.",
         "4. Press CONNECT button."},
        kDocked, "://images/switch_on.png", "://images/connect_usb.png");
    // The steps equal those of connectPrompt, but the main picture and all three icons differ. The
    // USB cable picture comes third in the first family and second here, where the CONNECT button
    // takes the third place.
    TestRecord connectPromptZ = makeTestRecord(
        "Connect Mower", "://images/Zarbe Images/PELIX_ZARBE_CONNECT_MOWER.png", 1,
        {"1. Turn on the mower.", "2. Put mower in the dock.", "3. Connect the USB OTG cable.",
         "4. Press CONNECT button."},
        "://images/Switch_on-Plug_Zarbe_200-150.png", "://images/connect_usb.png",
        "://images/Connect_Button_200-150.png");

    // A test of its own, with its own id, that shares its title, picture, number and icons with
    // vacuum but has other steps. Since the titles are equal, the two can be told apart by id but
    // not by name.
    TestRecord vacuumPelix = makeTestRecord(
        "Vacuum test", ":/test_images/images/vacuum_test.png", 120,
        {"1. Remove white cover.", "2. Remove breather.",
         "3. Follow the test procedure described in the Dealer Guide of TKV40/70",
         "4. Select (\u221A)PASS or (X)FAIL."},
        kUndocked, kTrim, kBlank);
    TestRecord vacuumPelixZ = makeTestRecord(
        "Vacuum test", ":/test_images/images/vacuum_test.png", 120,
        {"1. Remove white cover.", "2. Remove breather.",
         "3. Follow the test procedure described in the Dealer Guide of TKV40/70",
         "4. Select (\u221A)PASS or (X)FAIL."},
        kZUndocked, kZTrim, kBlank);
};

}  // namespace

const QVector<TestRecordSet> &inspectionTestRecordSets()
{
    // Static and declared before the table, because the sets built next point into it; a local
    // object would leave them dangling after the first call.
    static const InspectionRecords r;
    // In each row the first-family record comes first and the second-family record second.
    // Swapping them would still compile, as both have the same type, and would show each family
    // the other's pictures and texts.
    static const QVector<TestRecordSet> sets = {
        twoFamilies(TESTID_REMOVE_BLADES, r.removeBlades, r.removeBladesZ),
        twoFamilies(TESTID_VACUUM, r.vacuum, r.vacuumZ),
        twoFamilies(TESTID_DEAD_ON_ARRIVAL, r.deadOnArrival, r.deadOnArrivalZ),
        twoFamilies(TESTID_CASE_INSPECTION, r.caseInspection, r.caseInspectionZ),
        twoFamilies(TESTID_SWITCH_INSPECTION, r.switchInspection, r.switchInspectionZ),
        twoFamilies(TESTID_USB_INSPECTION, r.usbInspection, r.usbInspectionZ),
        twoFamilies(TESTID_HEIGHT_OF_CUT, r.heightOfCut, r.heightOfCut),
        twoFamilies(TESTID_CHECK_CASTOR_WHEELS, r.castorWheels, r.castorWheelsZ),
        twoFamilies(TESTID_WHEEL_INSPECTION, r.wheelInspection, r.wheelInspectionZ),
        twoFamilies(TESTID_PROMPT_CONNECT_MOWER, r.connectPrompt, r.connectPromptZ),
        twoFamilies(TESTID_VACUUM_PELIX, r.vacuumPelix, r.vacuumPelixZ),
    };
    return sets;
}
