#pragma once

#include <QString>

#include "config/E_Config_Key.h"
#include "config/config_value_map.h"

// The technician's configuration for the whole process: one instance, created empty
// on first use, filled from "YAVO_Config_Local.xml" by loadConfig and read through one
// getter per key by every subsystem. Values are texts; the two boolean keys read as
// true only when their text is exactly "true". Setters change memory only; the file
// is written by saveConfig. Every setter drops the characters an XML file cannot carry
// (xmlCarriableText), so a saved file always loads again; whitespace-only values are
// kept as they are.
//
// Every access is thread-safe: the back-end and manuals threads read while the GUI
// thread writes. The file itself is only read and written from the GUI thread.
class xml_config
{
public:
    // The one store of the program, never destroyed. Thread-safe.
    static xml_config *getInstance();

    // A separate, empty store; the program uses getInstance, tests use their own.
    xml_config() = default;
    xml_config(const xml_config &) = delete;
    xml_config &operator=(const xml_config &) = delete;

    // Reads the local file into the store, creating it from the edition template
    // when it is missing and merging the template's values into it (by element tag:
    // the template wins for every key but the eight user keys), then writes it back.
    // A local file that does not parse, lacks the edition section or is refused as
    // hostile (nested too deep or far too large, see loadExternalXmlFile) is kept
    // beside as "YAVO_Config_Local.xml.bad" and recreated from the template.
    // Returns false when no configuration could be read (the store keeps what it had).
    // Call after fileManager::init.
    bool loadConfig();
    // Writes the store into the local file. The SFTP password is never written; the
    // proxy password is written in a form protected for the current user. Returns
    // false, leaving the file as it was, when the file has no edition section to write
    // into or cannot be written.
    bool saveConfig();
    // Deletes the local file and recreates it from the template; every key of the
    // template then holds the template's value.
    bool restoreDefaults();

    // By key number, for callers that walk the key table.
    QString value(E_Config_Key key) const;
    bool hasKey(E_Config_Key key) const;
    int keyCount() const;
    void setValue(E_Config_Key key, const QString &text);

    // The element name of a key, and the key of an element name (false: no key).
    static QString elementName(E_Config_Key key);
    static bool keyForElement(const QString &tag, E_Config_Key *key);
    // Language, Country, Dealer, UseProxy and the four proxy keys: their local
    // values survive every start.
    static bool isUserKey(E_Config_Key key);
    // Absolute path of "YAVO_Config_Local.xml" in the data folder.
    static QString localFilePath();
    // ":/tools/YAVO_Config_PELIX.xml" or ":/tools/YAVO_Config_KAVRO.xml" by edition.
    static QString templatePath();

    QString getCountry() const { return value(E_Config_Key::Country); }
    void setCountry(const QString &v) { setValue(E_Config_Key::Country, v); }
    QString getDealer() const { return value(E_Config_Key::Dealer); }
    void setDealer(const QString &v) { setValue(E_Config_Key::Dealer, v); }
    QString getLanguage() const { return value(E_Config_Key::Language); }
    void setLanguage(const QString &v) { setValue(E_Config_Key::Language, v); }
    QString getRemoteServer() const { return value(E_Config_Key::RemoteServer); }
    void setRemoteServer(const QString &v) { setValue(E_Config_Key::RemoteServer, v); }
    QString getRemoteServerSFTPPort() const { return value(E_Config_Key::RemoteServerSFTPPort); }
    void setRemoteServerSFTPPort(const QString &v) { setValue(E_Config_Key::RemoteServerSFTPPort, v); }
    QString getLogin() const { return value(E_Config_Key::Login); }
    void setLogin(const QString &v) { setValue(E_Config_Key::Login, v); }
    QString getPassword() const { return value(E_Config_Key::Password); }
    void setPassword(const QString &v) { setValue(E_Config_Key::Password, v); }
    QString getReportFolderOnServer() const { return value(E_Config_Key::ReportFolderOnServer); }
    void setReportFolderOnServer(const QString &v) { setValue(E_Config_Key::ReportFolderOnServer, v); }
    QString getManualsFolderOnServer() const { return value(E_Config_Key::ManualsFolderOnServer); }
    void setManualsFolderOnServer(const QString &v) { setValue(E_Config_Key::ManualsFolderOnServer, v); }
    QString getSWUpdateFolderOnServer() const { return value(E_Config_Key::SWUpdateFolderOnServer); }
    void setSWUpdateFolderOnServer(const QString &v) { setValue(E_Config_Key::SWUpdateFolderOnServer, v); }
    QString getFirmwareUpdateConfigFile() const { return value(E_Config_Key::FirmwareUpdateConfigFile); }
    QString getOstrelRServiceManual() const { return value(E_Config_Key::OstrelRServiceManual); }
    QString getOstrelSServiceManual() const { return value(E_Config_Key::OstrelSServiceManual); }
    QString getOstrelMServiceManual() const { return value(E_Config_Key::OstrelMServiceManual); }
    QString getTKV40ServiceManual() const { return value(E_Config_Key::TKV40ServiceManual); }
    QString getTKV70ServiceManual() const { return value(E_Config_Key::TKV70ServiceManual); }
    QString getBackendServerHTTPSRoot() const { return value(E_Config_Key::BackendServerHTTPSRoot); }
    void setBackendServerHTTPSRoot(const QString &v) { setValue(E_Config_Key::BackendServerHTTPSRoot, v); }
    bool getUseAuthServer() const { return m_values.isTrue(int(E_Config_Key::UseAuthServer)); }
    void setUseAuthServer(bool on) { setValue(E_Config_Key::UseAuthServer, boolText(on)); }
    QString getAuthServerURL() const { return value(E_Config_Key::AuthServerURL); }
    void setAuthServerURL(const QString &v) { setValue(E_Config_Key::AuthServerURL, v); }
    QString getAuthRespPort() const { return value(E_Config_Key::AuthRespPort); }
    void setAuthRespPort(const QString &v) { setValue(E_Config_Key::AuthRespPort, v); }
    bool getUseProxy() const { return m_values.isTrue(int(E_Config_Key::UseProxy)); }
    void setUseProxy(bool on) { setValue(E_Config_Key::UseProxy, boolText(on)); }
    QString getProxyServerURL() const { return value(E_Config_Key::ProxyServerURL); }
    void setProxyServerURL(const QString &v) { setValue(E_Config_Key::ProxyServerURL, v); }
    QString getProxyServerPort() const { return value(E_Config_Key::ProxyServerPort); }
    void setProxyServerPort(const QString &v) { setValue(E_Config_Key::ProxyServerPort, v); }
    QString getProxyServerUsername() const { return value(E_Config_Key::ProxyServerUsername); }
    void setProxyServerUsername(const QString &v) { setValue(E_Config_Key::ProxyServerUsername, v); }
    QString getProxyServerPassword() const { return value(E_Config_Key::ProxyServerPassword); }
    void setProxyServerPassword(const QString &v) { setValue(E_Config_Key::ProxyServerPassword, v); }
    QString getClientId() const { return value(E_Config_Key::ClientId); }
    void setClientId(const QString &v) { setValue(E_Config_Key::ClientId, v); }
    QString getClientSecret() const { return value(E_Config_Key::ClientSecret); }
    void setClientSecret(const QString &v) { setValue(E_Config_Key::ClientSecret, v); }
    QString getAccessTokenURL() const { return value(E_Config_Key::AccessTokenURL); }
    void setAccessTokenURL(const QString &v) { setValue(E_Config_Key::AccessTokenURL, v); }
    QString getRedirectURL() const { return value(E_Config_Key::RedirectURL); }
    void setRedirectURL(const QString &v) { setValue(E_Config_Key::RedirectURL, v); }

private:
    static QString boolText(bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); }

    bool readConfigFile();
    bool writeConfigFile();
    bool recreateConfigFile();

    config_value_map m_values;
};
