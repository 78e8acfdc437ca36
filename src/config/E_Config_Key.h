#pragma once

// Keys of the configuration store. Each enumerator is spelled like its element in
// the local configuration file; the numbers are fixed because the store keeps its
// values by key number.
enum class E_Config_Key : int {
    Country = 0,
    Dealer = 1,
    Language = 2,
    ReportFolderLocal = 3,
    RemoteServer = 4,
    RemoteServerSFTPPort = 5,
    Login = 6,
    Password = 7,
    ReportFolderOnServer = 8,
    ManualsFolderOnServer = 9,
    SWUpdateFolderOnServer = 10,
    FirmwareUpdateConfigFile = 11,
    OstrelRServiceManual = 12,
    OstrelSServiceManual = 13,
    OstrelMServiceManual = 14,
    TKV40ServiceManual = 15,
    TKV70ServiceManual = 16,
    BackendServerHTTPSRoot = 17,
    UseAuthServer = 18,
    AuthServerURL = 19,
    AuthRespPort = 20,
    UseProxy = 21,
    ProxyServerURL = 22,
    ProxyServerPort = 23,
    ProxyServerUsername = 24,
    ProxyServerPassword = 25,
    ClientId = 26,
    ClientSecret = 27,
    AccessTokenURL = 28,
    RedirectURL = 29,
};

inline constexpr int kConfigKeyCount = 30;
