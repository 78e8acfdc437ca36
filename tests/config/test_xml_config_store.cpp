/*
 * Checks xml_config as a store of texts by key: the table that links keys and element names, the
 * getters and setters on top of it, and its use from several threads. Most tests make a store of
 * their own, so no values carry over between them, and only the getInstance test touches the
 * shared one. Texts go in through a setter or setValue and are read back through the other route,
 * so a getter or setter tied to the wrong key shows up.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <QString>

#include <atomic>
#include <thread>
#include <vector>

#include "config/xml_config.h"

namespace {

TEST(ConfigStore, KeyTableNamesEveryKeyOnceAndBothWays)
{
    // Equal names collapse in the set, so its size matches the key count only when no two keys
    // share a name.
    QSet<QString> names;
    for (int k = 0; k < kConfigKeyCount; ++k) {
        const QString name = xml_config::elementName(E_Config_Key(k));
        ASSERT_FALSE(name.isEmpty()) << k;
        names.insert(name);
        E_Config_Key back;
        ASSERT_TRUE(xml_config::keyForElement(name, &back));
        EXPECT_EQ(int(back), k);
    }
    EXPECT_EQ(names.size(), kConfigKeyCount);
    E_Config_Key none;
    EXPECT_FALSE(xml_config::keyForElement("language", &none));  // tags are case-sensitive
    EXPECT_EQ(xml_config::elementName(E_Config_Key::AuthRespPort), "AuthRespPort");
    // Pins the number of this key: inserting or removing a key before it shifts the numbering and
    // fails here.
    EXPECT_EQ(int(E_Config_Key::RedirectURL), 29);
}

TEST(ConfigStore, BeforeLoadingEveryGetterIsEmptyAndBothSwitchesOff)
{
    xml_config store;
    EXPECT_TRUE(store.getLanguage().isEmpty());
    EXPECT_TRUE(store.getRemoteServer().isEmpty());
    EXPECT_TRUE(store.getClientSecret().isEmpty());
    EXPECT_TRUE(store.getTKV70ServiceManual().isEmpty());
    EXPECT_FALSE(store.getUseProxy());
    EXPECT_FALSE(store.getUseAuthServer());
    // Counted after the getters have run: reading an absent key must not add it to the store.
    EXPECT_EQ(store.keyCount(), 0);
}

struct SwitchCase {
    const char *text;  // nullptr: the key is absent
    bool on;
};

class SwitchText : public ::testing::TestWithParam<SwitchCase> {};

// Anything but the exact lower-case word means off, including an absent key. Nothing is trimmed or
// folded, so a stray space in the file switches the option off.
TEST_P(SwitchText, ReadsTrueOnlyForExactlyTrue)
{
    xml_config store;
    if (GetParam().text) {
        store.setValue(E_Config_Key::UseProxy, GetParam().text);
        store.setValue(E_Config_Key::UseAuthServer, GetParam().text);
    }
    EXPECT_EQ(store.getUseProxy(), GetParam().on);
    EXPECT_EQ(store.getUseAuthServer(), GetParam().on);
}

INSTANTIATE_TEST_SUITE_P(Texts, SwitchText, ::testing::Values(
    SwitchCase{"true", true}, SwitchCase{"True", false}, SwitchCase{"TRUE", false},
    SwitchCase{" true", false}, SwitchCase{"1", false}, SwitchCase{"", false},
    SwitchCase{"false", false}, SwitchCase{nullptr, false}));

TEST(ConfigStore, BooleanSettersStoreTheirText)
{
    xml_config store;
    store.setUseProxy(true);
    store.setUseAuthServer(false);
    EXPECT_EQ(store.value(E_Config_Key::UseProxy), "true");
    EXPECT_EQ(store.value(E_Config_Key::UseAuthServer), "false");
}

// Member pointers let one test body cover every listed accessor. A null set marks a key that has a
// getter only.
struct TextAccessor {
    E_Config_Key key;
    QString (xml_config::*get)() const;
    void (xml_config::*set)(const QString &);
};

class TextKey : public ::testing::TestWithParam<TextAccessor> {};

TEST_P(TextKey, SetterAndGetterMeetAtTheirKey)
{
    xml_config store;
    const TextAccessor &a = GetParam();
    // The key's number is part of the text, so a value that ended up under another key cannot pass
    // for the right one.
    const QString text = QStringLiteral("value-%1").arg(int(a.key));
    if (a.set) {
        (store.*a.set)(text);
        EXPECT_EQ(store.value(a.key), text);
        // One key in the store proves that the setter wrote nothing besides its own.
        EXPECT_EQ(store.keyCount(), 1);
    } else {
        store.setValue(a.key, text);  // keys filled only from the file
    }
    EXPECT_EQ((store.*a.get)(), text);
}

// Pastes the name into the key, the getter and the setter, so all three must be spelled alike.
#define RW(name) TextAccessor{E_Config_Key::name, &xml_config::get##name, &xml_config::set##name}
#define RO(name) TextAccessor{E_Config_Key::name, &xml_config::get##name, nullptr}

INSTANTIATE_TEST_SUITE_P(AllTextKeys, TextKey, ::testing::Values(
    RW(Country), RW(Dealer), RW(Language), RW(RemoteServer), RW(RemoteServerSFTPPort), RW(Login), RW(Password),
    RW(ReportFolderOnServer), RW(ManualsFolderOnServer), RW(SWUpdateFolderOnServer), RO(FirmwareUpdateConfigFile),
    RO(OstrelRServiceManual), RO(OstrelSServiceManual), RO(OstrelMServiceManual), RO(TKV40ServiceManual),
    RO(TKV70ServiceManual), RW(BackendServerHTTPSRoot), RW(AuthServerURL), RW(AuthRespPort), RW(ProxyServerURL),
    RW(ProxyServerPort), RW(ProxyServerUsername), RW(ProxyServerPassword), RW(ClientId), RW(ClientSecret),
    RW(AccessTokenURL), RW(RedirectURL)));

TEST(ConfigStore, GetInstanceGivesOneStoreToEveryThread)
{
    std::vector<xml_config *> seen(8, nullptr);
    std::vector<std::thread> threads;
    // Each thread writes its own slot of a vector that is not resized, so no lock is needed. The
    // index is captured by value because the loop changes it while threads may still be starting.
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = xml_config::getInstance(); });
    for (auto &t : threads)
        t.join();
    for (xml_config *p : seen)
        EXPECT_EQ(p, xml_config::getInstance());
}

// Readers on other threads must only ever see a whole value that was stored, while
// the GUI thread keeps writing (a map rehash under a reader would crash or tear).
TEST(ConfigStore, ReadersNeverSeeATornValueWhileAWriterRuns)
{
    xml_config store;
    // The two texts differ in length and letter, so a mixture of them equals neither. One is
    // stored before the readers start, as an empty value would count as bad too.
    const QString a(200, QLatin1Char('a'));
    const QString b(300, QLatin1Char('b'));
    store.setRemoteServer(a);
    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i) {
        readers.emplace_back([&] {
            while (!stop) {
                const QString v = store.getRemoteServer();
                if (v != a && v != b)
                    ++bad;
                store.getUseProxy();
                store.getProxyServerURL();
            }
        });
    }
    for (int n = 0; n < 20000; ++n) {
        store.setRemoteServer(n % 2 ? a : b);
        // Writes to the other keys make the map change under the readers. Key 4 is swapped for 5,
        // so n = 4 writes to key 5: a number stored under the key the readers compare would be
        // counted as a torn value.
        store.setValue(E_Config_Key(n % kConfigKeyCount == 4 ? 5 : n % kConfigKeyCount), QString::number(n));
        store.setUseProxy(n % 3 == 0);
    }
    // Must come before the joins, since the readers loop until they see it.
    stop = true;
    for (auto &t : readers)
        t.join();
    EXPECT_EQ(bad.load(), 0);
}

}  // namespace
