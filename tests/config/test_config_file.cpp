/*
 * Exercises xml_config against real files: loading merges the user's local file with the template,
 * saving writes it back, and restoreDefaults starts again from the template. Most tests take the
 * template's elements, change a few, write them as the local file, load a store and then compare
 * both the store and the file on disk. A second store object plays the next start of the program
 * and knows only what the file holds. The later tests cover what is logged and how the proxy
 * password is protected on disk.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <signal.h>
#include <sys/resource.h>

#include "config/userDataProtection.h"
#include "config_test_folders.h"
#include "log_capture.h"

namespace {

const QString kLocalName = QStringLiteral("YAVO_Config_Local.xml");
const QStringList kUserTags = {"Language", "Country", "Dealer", "UseProxy", "ProxyServerURL",
                               "ProxyServerPort", "ProxyServerUsername", "ProxyServerPassword"};

class ConfigFile : public ConfigFolders
{
protected:
    // Asks xml_config for the path, so the tests write to the same file that the store reads.
    QString localPath() const { return xml_config::localFilePath(); }
};

// --- the merge, as a table over small local files made from the template ---------

struct MergeCase {
    // Becomes the end of the GoogleTest name, so it has to be unique within the table and made of
    // letters, digits or underscores.
    const char *name;
    // Turns the template's elements into the local file of the case; null: no file.
    std::function<void(ElementList &)> makeLocal;
    // Expected store values by element (others: the template's value).
    QList<QPair<QString, QString>> expect;
    // Elements the file must hold afterwards, with their texts.
    QList<QPair<QString, QString>> expectInFile;
};

// GoogleTest finds this through the argument's type, so it has to be in the same namespace as
// MergeCase. Failures then show the case's name instead of raw bytes.
void PrintTo(const MergeCase &c, std::ostream *os)
{
    *os << c.name;
}

class Merge : public ConfigFile, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(Merge, GivesTheTemplateForEveryKeyButTheUserKeys)
{
    const MergeCase &c = GetParam();
    const ElementList tmpl = templateElements();
    // With an empty template the loops below would have nothing to compare and the test would pass
    // without checking anything.
    ASSERT_FALSE(tmpl.isEmpty());
    // An empty function, as in FirstStart, leaves the folder without a local file.
    if (c.makeLocal) {
        ElementList local = tmpl;
        c.makeLocal(local);
        writeElements(localPath(), local);
    }

    xml_config store;
    ASSERT_TRUE(store.loadConfig());

    QMap<QString, QString> expected;
    for (const auto &p : tmpl)
        expected.insert(p.first, p.second);
    // Inserted after the template's values because QMap::insert replaces: the case's values win,
    // and elements it does not name keep the template's.
    for (const auto &p : c.expect)
        expected.insert(p.first, p.second);
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        E_Config_Key key;
        // Each element of the template has to belong to a key; a new element without one fails
        // here by name.
        ASSERT_TRUE(xml_config::keyForElement(it.key(), &key)) << it.key().toStdString();
        EXPECT_EQ(store.value(key).toStdString(), it.value().toStdString()) << it.key().toStdString();
    }

    // No save was called, so what is read here was written by loadConfig itself, including
    // elements that the local file lacked.
    const ElementList file = readElements(localPath());
    for (const auto &p : tmpl)
        EXPECT_TRUE(hasElement(file, p.first)) << "file lacks " << p.first.toStdString();
    for (const auto &p : c.expectInFile)
        EXPECT_EQ(valueOf(file, p.first).toStdString(), p.second.toStdString()) << p.first.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, Merge, ::testing::Values(
    MergeCase{"FirstStart", nullptr, {}, {}},
    MergeCase{"UserKeysKeepLocalValues",
              [](ElementList &l) {
                  // Values of user keys survive the merge, so the expected list repeats them.
                  setValueIn(l, "Language", "Deutsch");
                  setValueIn(l, "Country", "Norway");
                  setValueIn(l, "Dealer", "Hamar");
                  setValueIn(l, "UseProxy", "true");
                  setValueIn(l, "ProxyServerURL", "proxy.workshop.test");
                  setValueIn(l, "ProxyServerPort", "3128");
                  setValueIn(l, "ProxyServerUsername", "tech");
              },
              {{"Language", "Deutsch"}, {"Country", "Norway"}, {"Dealer", "Hamar"}, {"UseProxy", "true"},
               {"ProxyServerURL", "proxy.workshop.test"}, {"ProxyServerPort", "3128"},
               {"ProxyServerUsername", "tech"}},
              {{"Language", "Deutsch"}, {"Dealer", "Hamar"}}},
    MergeCase{"OtherKeysTakeTheTemplate",
              [](ElementList &l) {
                  // These are not user keys, so the local values have to give way. The empty
                  // expected list means that the template's value is wanted everywhere.
                  setValueIn(l, "RemoteServer", "10.9.9.9");
                  setValueIn(l, "BackendServerHTTPSRoot", "https://old.example/api");
                  setValueIn(l, "FirmwareUpdateConfigFile", "old.xml");
              },
              {}, {}},
    MergeCase{"MissingElementTakesTheTemplateAndIsAdded",
              [](ElementList &l) {
                  removeFrom(l, "AuthRespPort");
                  removeFrom(l, "TKV70ServiceManual");
                  // Language is a user key, but without a local element there is nothing to keep
                  // and it takes the template's value too.
                  removeFrom(l, "Language");
              },
              {}, {}},
    MergeCase{"OtherOrderKeepsWorking",
              [](ElementList &l) {
                  // The elements are turned round before the values are set. Matching by position
                  // instead of by name would give wrong values here.
                  std::reverse(l.begin(), l.end());
                  setValueIn(l, "Language", "Deutsch");
                  setValueIn(l, "RemoteServer", "10.9.9.9");
              },
              {{"Language", "Deutsch"}}, {{"Language", "Deutsch"}}},
    MergeCase{"ElementsOfNoKeyStay",
              [](ElementList &l) { l.insert(3, qMakePair(QStringLiteral("Note"), QStringLiteral("left by hand"))); },
              {}, {{"Note", "left by hand"}}}),
    [](const ::testing::TestParamInfo<MergeCase> &info) { return std::string(info.param.name); });

TEST_F(ConfigFile, FirstStartCreatesTheTemplatesElementsAndExactlyThoseKeys)
{
    xml_config store;
    ASSERT_TRUE(store.loadConfig());
    // The PELIX template has three elements fewer. Elements and keys are counted separately, so an
    // element that gives no key would show.
    const int expected = build_settings::kIsPelix ? 27 : 30;
    EXPECT_EQ(readElements(localPath()).size(), expected);
    EXPECT_EQ(store.keyCount(), expected);
    EXPECT_TRUE(QFileInfo(localPath()).isWritable());
    // Pins the exact start of the file, with its line breaks and the one-blank indent before the
    // edition's element.
    EXPECT_TRUE(fileBytes(localPath()).startsWith("<?xml version=\"1.0\"?>\n<YAVO>\n <" + edition().toLatin1() + ">\n"));
}

TEST_F(ConfigFile, LocalKeyTheTemplateLacksKeepsItsValue)
{
    ElementList local = templateElements();
    setValueIn(local, "ReportFolderLocal", "MyReports");
    // In a PELIX build this key is missing from the template. The merge has no value to put in its
    // place, so the user's must stay.
    if (build_settings::kIsPelix)
        local.append(qMakePair(QStringLiteral("OstrelRServiceManual"), QStringLiteral("own.pdf")));
    writeElements(localPath(), local);
    xml_config store;
    ASSERT_TRUE(store.loadConfig());
    if (build_settings::kIsPelix) {
        EXPECT_EQ(store.getOstrelRServiceManual(), "own.pdf");
    }
    // The local "MyReports" is overruled, since this is not one of the keys that belong to the
    // user.
    EXPECT_EQ(store.value(E_Config_Key::ReportFolderLocal), "Reports");
}

// --- files that cannot be merged ---------------------------------------------------

struct BrokenCase {
    const char *name;
    // Written to the file as it stands; the empty string makes a file of no bytes.
    const char *bytes;
};

class BrokenLocalFile : public ConfigFile, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenLocalFile, IsKeptAsideAndRecreatedFromTheTemplate)
{
    const QByteArray bytes(GetParam().bytes);
    writeBytes(localPath(), bytes);
    xml_config store;
    // A file that cannot be used does not make the start fail. The user's bytes are kept beside it
    // under the added ending .bad, so nothing typed by hand is lost.
    ASSERT_TRUE(store.loadConfig());
    EXPECT_EQ(fileBytes(localPath() + ".bad"), bytes);
    EXPECT_EQ(readElements(localPath()).size(), templateElements().size());
    EXPECT_EQ(store.getRemoteServer(), valueOf(templateElements(), "RemoteServer"));
}

// OtherEditionOnly is well-formed XML but has no section for the build's edition, so it is treated
// like a file that does not parse. Truncated names both editions, so it serves either build.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenLocalFile, ::testing::Values(
    BrokenCase{"Empty", ""},
    BrokenCase{"NotXml", "this is not xml"},
    BrokenCase{"Truncated", "<?xml version=\"1.0\"?>\n<YAVO>\n <PELIX>\n  <KAVRO>\n  <Language>Deu"},
    BrokenCase{"OtherEditionOnly", "<?xml version=\"1.0\"?><YAVO><OTHER><Language>Deutsch</Language></OTHER></YAVO>"}),
    [](const ::testing::TestParamInfo<BrokenCase> &info) { return std::string(info.param.name); });

// A file nested thousands of levels deep overflowed the stack at every start, and one
// far larger than any configuration was read whole: both are set aside like a file that
// does not parse, and the start goes on from the template.
struct HostileCase {
    const char *name;
    // A function, so the large inputs are built only when their test runs. One of them also reads
    // the template, which is done in the test body and not while the table is set up.
    std::function<QByteArray()> bytes;
};

void PrintTo(const HostileCase &c, std::ostream *os)
{
    *os << c.name;
}

// The result is well-formed, so depth is what sets it apart from the broken files above. A level
// takes 3 bytes to open and 4 to close: depth 10000 adds 70000 bytes inside Dealer.
QByteArray deepConfig(int depth)
{
    return "<?xml version=\"1.0\"?><YAVO><" + edition().toLatin1() + "><Dealer>" + QByteArray("<a>").repeated(depth)
           + QByteArray("</a>").repeated(depth) + "</Dealer></" + edition().toLatin1() + "></YAVO>";
}

class HostileLocalFile : public ConfigFile, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileLocalFile, IsKeptAsideAndRecreatedFromTheTemplate)
{
    const QByteArray bytes = GetParam().bytes();
    writeBytes(localPath(), bytes);
    LogCapture log;
    xml_config store;
    ASSERT_TRUE(store.loadConfig());
    EXPECT_EQ(fileBytes(localPath() + ".bad"), bytes);
    // Compares names, values and order, not just the count, so nothing of the refused file can
    // have slipped into the new one.
    EXPECT_EQ(readElements(localPath()), templateElements());
    EXPECT_EQ(store.getDealer(), valueOf(templateElements(), "Dealer"));
    EXPECT_TRUE(log.contains("XML file refused: " + localPath()));
    // and the next start reads the recreated file as it is
    xml_config again;
    ASSERT_TRUE(again.loadConfig());
    EXPECT_EQ(again.getRemoteServer(), valueOf(templateElements(), "RemoteServer"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileLocalFile,
    ::testing::Values(HostileCase{"TenThousandLevels", [] { return deepConfig(10000); }},
                      HostileCase{"HundredThousandLevels", [] { return deepConfig(100000); }},
                      HostileCase{"FarTooLarge",
                                  [] {
                                      ElementList local = templateElements();
                                      // The dealer's name alone is as long as the limit, so with
                                      // the markup around it the file exceeds the limit whatever
                                      // else the template holds.
                                      setValueIn(local, "Dealer", QString(int(kExternalXmlMaxBytes), QLatin1Char('d')));
                                      QTemporaryDir dir;
                                      const QString path = dir.filePath("big.xml");
                                      writeElements(path, local);
                                      // The bytes are read before dir goes out of scope and
                                      // deletes its folder.
                                      return fileBytes(path);
                                  }}),
    [](const ::testing::TestParamInfo<HostileCase> &info) { return std::string(info.param.name); });

TEST_F(ConfigFile, SaveIntoAFileWithoutTheEditionSectionLeavesItAlone)
{
    xml_config store;
    ASSERT_TRUE(store.loadConfig());
    const QByteArray other = "<?xml version=\"1.0\"?><YAVO><OTHER/></YAVO>";
    // The file is exchanged after the load, so the store is in order and only the target of the
    // save is not.
    writeBytes(localPath(), other);
    store.setDealer("Hamar");
    // The save reports failure instead of adding a section or writing a new file over content that
    // it does not recognise.
    EXPECT_FALSE(store.saveConfig());
    EXPECT_EQ(fileBytes(localPath()), other);
}

TEST_F(ConfigFile, TemplateThatCannotBeCopiedReadsNothingAndWritesNothing)
{
    // The data folder is a file: the copy fails and no empty document appears.
    QFile::remove(localPath());
    ASSERT_TRUE(QDir(dataPath(QString())).removeRecursively());
    // A plain file now stands where the folder should be, so nothing can be created beneath it.
    writeBytes(dataPath(QString()), "in the way");
    xml_config store;
    EXPECT_FALSE(store.loadConfig());
    // A failed load leaves no keys behind, not even some of them.
    EXPECT_EQ(store.keyCount(), 0);
    EXPECT_EQ(fileBytes(dataPath(QString())), QByteArray("in the way"));
}

// --- save -------------------------------------------------------------------------

TEST_F(ConfigFile, SftpPasswordNeverReachesTheFile)
{
    ElementList local = templateElements();
    // The element has a text of its own, different from the password set below, so the test can
    // tell "left alone" from "emptied" and from "overwritten".
    setValueIn(local, "Password", "keep-this-text");
    writeElements(localPath(), local);
    xml_config store;
    ASSERT_TRUE(store.loadConfig());
    store.setPassword("sftp-secret-42");
    ASSERT_TRUE(store.saveConfig());
    // The second save works on the file that the first one wrote, which must not bring the
    // password in either.
    ASSERT_TRUE(store.saveConfig());
    const QByteArray bytes = fileBytes(localPath());
    EXPECT_FALSE(bytes.contains("sftp-secret-42"));
    EXPECT_EQ(valueOf(readElements(localPath()), "Password"), "keep-this-text");
}

TEST_F(ConfigFile, SpecialAndNonAsciiTextRoundTrips)
{
    const QString dealer = QString::fromUtf8("A & B <Ø> \"Bøgh\" 'x' ü 東京");
    {
        // The first store lives in its own block, so the second can get the text only from the
        // file.
        xml_config store;
        ASSERT_TRUE(store.loadConfig());
        store.setDealer(dealer);
        store.setCountry(QStringLiteral("<&>"));
        ASSERT_TRUE(store.saveConfig());
    }
    const QByteArray bytes = fileBytes(localPath());
    // Looks at the raw bytes: the escaping has to be in the file itself, not just undone correctly
    // by the reader.
    EXPECT_TRUE(bytes.contains("A &amp; B &lt;"));
    xml_config again;
    ASSERT_TRUE(again.loadConfig());
    EXPECT_EQ(again.getDealer(), dealer);
    EXPECT_EQ(again.getCountry(), "<&>");
}

// A value holding a character XML cannot carry was written raw: the save reported
// success and the next start set the whole file aside, losing every user key.
struct OddValueCase {
    const char *name;
    QString dealer;
    QString kept;  // what the store and the next start hold
};

void PrintTo(const OddValueCase &c, std::ostream *os)
{
    *os << c.name;
}

class OddValue : public ConfigFile, public ::testing::WithParamInterface<OddValueCase> {};

TEST_P(OddValue, NeverMakesAFileThatWillNotLoad)
{
    const OddValueCase &c = GetParam();
    {
        xml_config store;
        ASSERT_TRUE(store.loadConfig());
        // Language, country and proxy act as witnesses: if the file failed to load at the next
        // start, they would be lost along with the dealer.
        store.setLanguage("Deutsch");
        store.setCountry("Norway");
        store.setProxyServerURL("proxy.example");
        store.setDealer(c.dealer);
        // Checked before the save, so the running program already shows the same value that the
        // next start will read.
        EXPECT_EQ(store.getDealer(), c.kept);
        ASSERT_TRUE(store.saveConfig());
    }
    xml_config again;
    ASSERT_TRUE(again.loadConfig());
    EXPECT_FALSE(QFile::exists(localPath() + ".bad")) << "the saved file did not load";
    EXPECT_EQ(again.getDealer(), c.kept);
    EXPECT_EQ(again.getLanguage(), "Deutsch");
    EXPECT_EQ(again.getCountry(), "Norway");
    EXPECT_EQ(again.getProxyServerURL(), "proxy.example");
}

// Characters that XML cannot carry are dropped and the rest is kept. The lengths 7 and 6 are
// needed because text made from a plain literal would end at the \0. A lone surrogate goes, while
// the emoji, a pair of surrogates, stays. Values of blanks or line breaks only have to survive as
// they are, carriage return included, although an XML parser turns a raw \r\n into \n.
INSTANTIATE_TEST_SUITE_P(
    Cases, OddValue,
    ::testing::Values(
        OddValueCase{"NonCharacter", QStringLiteral("Hamar") + QChar(0xFFFF), QStringLiteral("Hamar")},
        OddValueCase{"LoneSurrogate", QStringLiteral("Ha") + QChar(0xD800) + QStringLiteral("mar"), QStringLiteral("Hamar")},
        OddValueCase{"ControlCharacters", QString::fromLatin1("Ha\x01mar\x1b", 7), QStringLiteral("Hamar")},
        OddValueCase{"Nul", QString::fromLatin1("Ha\0mar", 6), QStringLiteral("Hamar")},
        OddValueCase{"OneSpace", QStringLiteral(" "), QStringLiteral(" ")},
        OddValueCase{"TabsAndSpaces", QStringLiteral(" \t  \t"), QStringLiteral(" \t  \t")},
        OddValueCase{"LineBreaksOnly", QStringLiteral("\n \r\n"), QStringLiteral("\n \r\n")},
        OddValueCase{"SpacesAround", QStringLiteral("  Hamar  "), QStringLiteral("  Hamar  ")},
        OddValueCase{"EmojiPair", QString::fromUtf8("Hamar \xF0\x9F\x8C\xB1"), QString::fromUtf8("Hamar \xF0\x9F\x8C\xB1")}),
    [](const ::testing::TestParamInfo<OddValueCase> &info) { return std::string(info.param.name); });

TEST_F(ConfigFile, SaveThatFailsHalfWayLeavesTheOldFileWhole)
{
    xml_config store;
    ASSERT_TRUE(store.loadConfig());
    store.setDealer("Before");
    ASSERT_TRUE(store.saveConfig());
    const QByteArray before = fileBytes(localPath());
    // Makes sure that the file is well over the 64 bytes allowed below, so the limit really
    // interrupts the save.
    ASSERT_GT(before.size(), 200);

    // A full disk: no file may grow past 64 bytes while the save runs.
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit tight = old;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    tight.rlim_cur = 64;
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the save can report.
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    store.setDealer(QString(400, QLatin1Char('x')));
    // The result is only stored here. Limit and handler are put back before anything is checked,
    // so a failing check cannot leave the rest of the test program under the 64-byte limit.
    const bool saved = store.saveConfig();
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    // The old content is still complete, so the save cannot have written straight into the
    // existing file.
    EXPECT_EQ(fileBytes(localPath()), before);
    EXPECT_EQ(store.getDealer(), QString(400, QLatin1Char('x')));  // kept in memory
}

// A save of long values wrote a file larger than the next start reads; that start then
// set the file aside and began afresh, losing the dealer and country. What is written
// is what the next start takes: a value one character too long is not saved at all.
TEST_F(ConfigFile, SaveIsRefusedWhereTheNextStartWouldRefuseTheFile)
{
    xml_config store;
    ASSERT_TRUE(store.loadConfig());
    store.setCountry("Norway");
    store.setDealer(QStringLiteral("&"));
    ASSERT_TRUE(store.saveConfig());
    // The base for working out the longest dealer that fits. With invented numbers, a limit of
    // 1000 and 602 bytes here: 398 / 5 = 79 further characters, so longest is 80 and the file has
    // 602 + 395 = 997 bytes.
    const qint64 withOneCharacter = fileBytes(localPath()).size();
    // Each further "&" is written as "&amp;".
    const int longest = 1 + int((kExternalXmlMaxBytes - withOneCharacter) / 5);

    store.setDealer(QString(longest, QLatin1Char('&')));
    ASSERT_TRUE(store.saveConfig());
    const QByteArray atTheLimit = fileBytes(localPath());
    ASSERT_LE(atTheLimit.size(), kExternalXmlMaxBytes);
    // Less than one escaped character of room is left, so one more "&" has to go over the limit.
    ASSERT_GT(atTheLimit.size(), kExternalXmlMaxBytes - 5);
    {
        xml_config next;
        ASSERT_TRUE(next.loadConfig());
        EXPECT_FALSE(QFile::exists(localPath() + ".bad")) << "the saved file did not load";
        EXPECT_EQ(next.getDealer().size(), longest);
        EXPECT_EQ(next.getCountry(), "Norway");
    }

    LogCapture log;
    store.setDealer(QString(longest + 1, QLatin1Char('&')));
    EXPECT_FALSE(store.saveConfig());
    // The refusal comes before the old file is touched, so the last good save remains.
    EXPECT_EQ(fileBytes(localPath()), atTheLimit) << "the old file must stay";
    EXPECT_TRUE(log.contains(QStringLiteral("XML file not written: ")));
    EXPECT_EQ(store.getDealer().size(), longest + 1);  // kept in memory for this run

    xml_config next;
    ASSERT_TRUE(next.loadConfig());
    EXPECT_FALSE(QFile::exists(localPath() + ".bad"));
    // The next start gets the last value that was saved, not the longer one that lived only in
    // memory.
    EXPECT_EQ(next.getDealer().size(), longest);
    EXPECT_EQ(next.getCountry(), "Norway");
}

TEST_F(ConfigFile, FileIsReadableAndWritableForItsOwnerOnly)
{
    xml_config store;
    ASSERT_TRUE(store.loadConfig());
    ASSERT_TRUE(store.saveConfig());
    const auto perms = QFile::permissions(localPath());
    EXPECT_TRUE(perms & QFileDevice::WriteOwner);
    // Neither the group nor other users may read or write the file, which holds the user's proxy
    // settings.
    EXPECT_FALSE(perms & (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ReadGroup
                          | QFileDevice::WriteGroup));
}

// --- reset --------------------------------------------------------------------------

TEST_F(ConfigFile, RestoreDefaultsGivesEveryKeyItsTemplateValue)
{
    ElementList local = templateElements();
    setValueIn(local, "Language", "Deutsch");
    setValueIn(local, "ProxyServerURL", "proxy.workshop.test");
    writeElements(localPath(), local);
    xml_config store;
    ASSERT_TRUE(store.loadConfig());
    // Confirms that the local value was taken; without this the checks after the reset could pass
    // for the wrong reason.
    ASSERT_EQ(store.getLanguage(), "Deutsch");
    store.setLogin("someone");

    ASSERT_TRUE(store.restoreDefaults());
    EXPECT_EQ(store.getLanguage(), valueOf(templateElements(), "Language"));
    EXPECT_EQ(store.getProxyServerURL(), valueOf(templateElements(), "ProxyServerURL"));
    // The reset has to reach the file as well as memory, or the old values would return at the
    // next start.
    EXPECT_EQ(valueOf(readElements(localPath()), "Language"), valueOf(templateElements(), "Language"));
    // The caller puts back what it keeps; the next save takes it to the file.
    store.setLanguage("Deutsch");
    ASSERT_TRUE(store.saveConfig());
    EXPECT_EQ(valueOf(readElements(localPath()), "Language"), "Deutsch");
}

// --- what the local file's life logs ------------------------------------------------

// `expected` must stand in `lines` whole and in this order, other lines between them.
bool containsInOrder(const QStringList &lines, const QStringList &expected)
{
    // Counts how many expected lines have been found so far. For expected {A, B} and lines {A, x,
    // B} it goes 1, 1, 2 and the result is true; for {B, A} it stops at 1. An empty expected list
    // is always satisfied.
    int at = 0;
    for (const QString &line : lines) {
        // The bound is tested first, because at() must not be called once all expected lines have
        // been found.
        if (at < expected.size() && line == expected.at(at))
            ++at;
    }
    return at == expected.size();
}

TEST_F(ConfigFile, StartsAndResetLogTheirExactLines)
{
    const QString path = localPath();
    const QString configFile = "(xml_config) Config file: " + path;
    const QString creating = "Creating local configuration file: " + path;
    const QString deleting = "Deleting local configuration file: " + path;
    struct Step {
        const char *name;
        std::function<bool(xml_config &)> run;
        QStringList expected;
        // Lines that must not appear, compared whole.
        QStringList absent;
    };
    // The order matters, as the steps share one store and one folder: the second start finds the
    // file that the first created, and the reset needs a file to delete. After deleting, the reset
    // goes through the load again, so the lines of a first start follow.
    const Step steps[] = {
        {"first start", [](xml_config &s) { return s.loadConfig(); }, {configFile, creating}, {deleting}},
        {"second start", [](xml_config &s) { return s.loadConfig(); }, {configFile}, {creating, deleting}},
        {"reset",
         [](xml_config &s) { return s.restoreDefaults(); },
         {"Restoring default configuration.", deleting, configFile, creating},
         {"Failed to delete local config file."}},
    };
    xml_config store;
    for (const Step &step : steps) {
        // A new capture for each step, so lines of an earlier step cannot count for a later one.
        LogCapture log;
        ASSERT_TRUE(step.run(store)) << step.name;
        EXPECT_TRUE(containsInOrder(log.lines(), step.expected))
            << step.name << ":\n" << log.lines().join('\n').toStdString();
        for (const QString &line : step.absent)
            EXPECT_FALSE(log.lines().contains(line)) << step.name << ": " << line.toStdString();
    }
}

// --- the proxy password -------------------------------------------------------------

TEST_F(ConfigFile, ProxyPasswordIsStoredProtectedAndComesBackUnchanged)
{
    const QString password = QString::fromUtf8("p@ss<&>wörd 1");
    {
        xml_config store;
        ASSERT_TRUE(store.loadConfig());
        store.setProxyServerPassword(password);
        ASSERT_TRUE(store.saveConfig());
    }
    const QByteArray bytes = fileBytes(localPath());
    EXPECT_FALSE(bytes.contains(password.toUtf8()));
    // The whole password contains < and &, which would be escaped in the file. Looking for its
    // plain beginning also catches a readable but escaped copy.
    EXPECT_FALSE(bytes.contains("p@ss"));
    // The prefix marks a protected text and tells it from one typed by hand.
    EXPECT_TRUE(valueOf(readElements(localPath()), "ProxyServerPassword").startsWith("enc:v1:"));

    xml_config again;
    ASSERT_TRUE(again.loadConfig());
    EXPECT_EQ(again.getProxyServerPassword(), password);
}

TEST_F(ConfigFile, ProxyPasswordKeyIsOwnerOnlyAndOutsideTheDataFolder)
{
    xml_config store;
    ASSERT_TRUE(store.loadConfig());
    store.setProxyServerPassword("secret");
    ASSERT_TRUE(store.saveConfig());
    const QString keyPath = userDataProtection::keyFilePath();
    ASSERT_TRUE(QFile::exists(keyPath));
    // A copy of the data folder therefore does not carry the key along with the protected
    // password.
    EXPECT_FALSE(QFileInfo(keyPath).absoluteFilePath().startsWith(fileManager::baseDir.absolutePath()));
    // The mask 0x0777 covers the user, group and other bits. With user read and write taken out,
    // nothing may remain: no rights for group or others, and no execute right for the user.
    EXPECT_EQ(QFile::permissions(keyPath) & 0x0777 & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::Permissions());
    // Execute is part of the mask so that the owner's rights have to be exactly read and write.
    EXPECT_EQ(QFile::permissions(keyPath) & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(QFileInfo(keyPath).size(), 32);
}

TEST_F(ConfigFile, EmptyProxyPasswordIsWrittenEmpty)
{
    xml_config store;
    ASSERT_TRUE(store.loadConfig());
    store.setProxyServerPassword(QString());
    ASSERT_TRUE(store.saveConfig());
    // An empty password stays an empty element, without the prefix of a protected text.
    EXPECT_EQ(valueOf(readElements(localPath()), "ProxyServerPassword"), QString());
}

struct UnprotectCase {
    const char *name;
    const char *fileText;
};

class ProxyPasswordInFile : public ConfigFile, public ::testing::WithParamInterface<UnprotectCase> {};

TEST_P(ProxyPasswordInFile, ThatCannotBeUnprotectedIsTakenAsItIs)
{
    ElementList local = templateElements();
    setValueIn(local, "ProxyServerPassword", GetParam().fileText);
    writeElements(localPath(), local);
    xml_config store;
    // No save is called in this test, so the last check is about what loadConfig itself wrote back
    // to the file.
    ASSERT_TRUE(store.loadConfig());
    EXPECT_EQ(store.getProxyServerPassword(), QString::fromUtf8(GetParam().fileText));
    // The next save protects whatever the store holds.
    EXPECT_FALSE(fileBytes(localPath()).contains(QByteArray(">") + GetParam().fileText + "<"));
}

// The three texts fail at different points: one has no prefix, one has the prefix and base64
// characters but was not made by protect, and one has characters outside the base64 alphabet. In
// each case the store gets the text unchanged and the load still succeeds.
INSTANTIATE_TEST_SUITE_P(Cases, ProxyPasswordInFile, ::testing::Values(
    UnprotectCase{"PlainText", "typed-by-hand"},
    UnprotectCase{"DamagedProtectedText", "enc:v1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"},
    UnprotectCase{"NotBase64", "enc:v1:***"}),
    [](const ::testing::TestParamInfo<UnprotectCase> &info) { return std::string(info.param.name); });

TEST_F(ConfigFile, ProxyPasswordOfAnotherKeyIsTakenAsItIs)
{
    QString protectedText;
    // Makes a text that is properly protected, under the key that exists at this moment.
    ASSERT_TRUE(userDataProtection::protect("other-users", &protectedText));
    ASSERT_TRUE(QFile::remove(userDataProtection::keyFilePath()));  // the key is gone: another user
    ElementList local = templateElements();
    setValueIn(local, "ProxyServerPassword", protectedText);
    writeElements(localPath(), local);
    xml_config store;
    ASSERT_TRUE(store.loadConfig());
    // The store returns the whole protected text, prefix included, since it cannot be opened
    // without its key; the load does not fail because of it.
    EXPECT_EQ(store.getProxyServerPassword(), protectedText);
}

}  // namespace
