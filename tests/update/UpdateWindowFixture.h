#pragma once

#include "main/WindowTestSupport.h"
#include "server/log_capture.h"
#include "server/test_peers.h"
#include "support/MowerSimFixture.h"
#include "update/E_UpdateObjectID.h"
#include "update/UpdateRegistry.h"
#include "update/Update_ALM.h"
#include "update/Update_ALM_OstrelR.h"
#include "yavo_build_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace update_test {

// Named waits of the update tests.
constexpr int kRunWaitMs = 120000;
constexpr int kTickWaitMs = 10000;

// One message box as the technician saw it.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon;
};

// Waits of the update made short for most tests; the real waits are kept by the
// runs that check them.
inline UpdateTimings fastTimings(int limitMs = 60000)
{
    UpdateTimings t;
    t.readinessWaitMs = 100;
    t.pollIntervalMs = 200;
    t.settleMs = 200;
    t.updateLimitMs = limitMs;
    t.confirmationPauseMs = 100;
    return t;
}

// Bytes that differ from block to block, so a block sent twice or out of order shows.
inline QByteArray imageOf(int size, int seed = 7)
{
    QByteArray bytes(size, '\0');
    quint32 x = 0x9E3779B9u ^ static_cast<quint32>(seed);
    for (int i = 0; i < size; ++i) {
        x = x * 1664525u + 1013904223u;
        bytes[i] = static_cast<char>(x >> 24);
    }
    return bytes;
}

// What the mower holds after a transfer of `image`: whole blocks, the last padded.
inline QByteArray paddedToBlocks(const QByteArray &image)
{
    const int blocks = (image.size() + 1023) / 1024;
    return image + QByteArray(blocks * 1024 - image.size(), '\0');
}

// A configuration file with one delivery group.
inline QByteArray deliveryXml(const QString &revision, const QString &version, const QString &binary,
                              const char *versionTag = "Description")
{
    return QStringLiteral("<?xml version=\"1.0\"?>\n<SwUpdate>\n <Deliveries>\n  <Models>\n   <Delivery>\n"
                          "    <Revision>%1</Revision>\n    <Version><%4>%2</%4><Binary>%3</Binary></Version>\n"
                          "   </Delivery>\n  </Models>\n </Deliveries>\n</SwUpdate>\n")
        .arg(revision, version, binary, QLatin1String(versionTag))
        .toUtf8();
}

// The main window connected to the simulated mower of one model, with its service
// report open and the configuration pointing at the test sshd; the configuration
// file and the images go into the update folder of this edition's template under
// names of this test's own.
class UpdateWindowTest : public MowerSimFixture
{
protected:
    static constexpr const char *kNewRevision = "A1.05.001";
    static constexpr const char *kNewRevisionR = "2.2.0";

    virtual int modelType() const { return build_settings::kIsPelix ? ALM_ZARBE_TKV40 : ALM_OSTREL_S; }
    bool rModel() const { return modelType() == ALM_OSTREL_R; }

    mowersim::MowerSimConfig simConfig() const override
    {
        mowersim::MowerSimConfig config = MowerSimFixture::simConfig();
        config.type = modelType();
        config.serial = QString::fromLatin1(mowerSerial());
        return config;
    }

    const char *mowerSerial() const
    {
        switch (modelType()) {
        case ALM_OSTREL_R:
            return "5012345678";
        case ALM_ZARBE_TKV40:
            return "123604567";
        default:
            return "501234567";
        }
    }
    const char *typedSerial() const
    {
        if (modelType() == ALM_ZARBE_TKV40 && build_settings::kIsPelix)
            return "KURV-1111111";
        return mowerSerial();
    }
    const char *modelEntry() const
    {
        switch (modelType()) {
        case ALM_OSTREL_R:
            return "Ostrel R";
        case ALM_ZARBE_TKV40:
            return build_settings::kIsPelix ? "TKV40" : "Zarbe TKV40";
        default:
            return "Ostrel S";
        }
    }
    // The revision the mower reports before the update, and the binary folder.
    QString oldRevision() const { return rModel() ? QStringLiteral("2.1.7") : QStringLiteral("A1.04.027"); }
    QString newRevision() const { return QLatin1String(rModel() ? kNewRevisionR : kNewRevision); }
    QString versionTag() const { return rModel() ? QStringLiteral("ReleaseVersion") : QStringLiteral("Description"); }
    QString binaryPath(const QString &stem = QStringLiteral("image")) const
    {
        const char *folder = rModel() ? "OstrelR" : (modelType() == ALM_ZARBE_TKV40 ? "Zarbe" : "OstrelS");
        return QStringLiteral("/Releases/%1/%2").arg(QLatin1String(folder), peers::uniqueName(stem));
    }

    void SetUp() override
    {
        MowerSimFixture::SetUp();
        qputenv("YAVO_EXTRA_SERIAL_PORTS", portName().toLocal8Bit());
        m_haveSftp = !peers::sftpPort().isEmpty() && test_settings::kHaveDevSecrets;
        window = makeQuietWindow();
        window->connection().SetTimings(CommandTimings{2000, 5000, 50, 20});
        xml_config *config = xml_config::getInstance();
        if (m_haveSftp) {
            peers::useTestServerInConfig();
            ASSERT_TRUE(peers::trustTestServerKey());
        } else {
            config->setRemoteServer(QStringLiteral("127.0.0.1"));
            config->setRemoteServerSFTPPort(QStringLiteral("1"));
        }
        m_configName = peers::uniqueName(QStringLiteral("YAVO_SwUpdate_Conf"), QStringLiteral(".xml"));
        config->setValue(E_Config_Key::FirmwareUpdateConfigFile, m_configName);
        m_session.model = QString::fromLatin1(modelEntry());
        m_session.serial = QString::fromLatin1(typedSerial());
        m_session.adoptMowerSerial = true;
        Ui::Dialog_Start *startForm = window->startDialog().form();
        if (startForm->comboBox_MowerSelect->findText(m_session.model) < 0)
            startForm->comboBox_MowerSelect->addItem(m_session.model);
        answerer = std::make_unique<ModalAnswerer>([this](QWidget *modal) { return answer(modal); });

        window->setMainState(MAIN_SELECT_MODEL);
        window->mainTimer().start();
        ASSERT_TRUE(waitUntil([&] { return window->mainState() == MAIN_IDLE; }, kStateWaitMs)) << window->mainState();
        ASSERT_TRUE(window->report().isOpen());
        QComboBox *ports = window->form()->m_comboBoxCommPort;
        ports->setCurrentIndex(ports->findText(portName()));
        ASSERT_EQ(ports->currentText(), portName());
        ASSERT_TRUE(connectMower());
        almMain()->SetTimings(fastTimings());
        almR()->SetTimings(fastTimings());
    }

    void TearDown() override
    {
        answerer.reset();
        if (window) {
            window->mainTimer().stop();
            // A run left busy would refuse the window's close in the destructor's path.
            window->ClearBusy();
        }
        window.reset();
        for (const QString &path : m_serverFiles)
            QFile::remove(path);
        qunsetenv("YAVO_EXTRA_SERIAL_PORTS");
        MowerSimFixture::TearDown();
    }

    // C, and C again when an attempt ended without the link (a port that did not open in
    // time on a busy machine), as the technician would after the window's message.
    bool connectMower()
    {
        QTest::keyClick(window.get(), Qt::Key_C);
        QElapsedTimer idle;
        return waitUntil(
            [this, &idle] {
                if (window->IsMowerConnected() && !window->mower().revision.isEmpty())
                    return true;
                pressConnectWhenIdle(idle);
                return false;
            },
            kConnectWaitMs * 3);
    }
    void pressConnectWhenIdle(QElapsedTimer &idle)
    {
        if (window->connection().State() != CONNECT_IDLE) {
            idle.invalidate();
            return;
        }
        if (!idle.isValid())
            idle.start();
        else if (idle.elapsed() > 500) {
            QTest::keyClick(window.get(), Qt::Key_C);
            idle.invalidate();
        }
    }

    // ---- The server ------------------------------------------------------------------

    QString serverFolder() const
    {
        const QString folder = xml_config::getInstance()->getSWUpdateFolderOnServer();
        return folder.startsWith(QLatin1Char('/')) ? folder : peers::sftpHome() + QLatin1Char('/') + folder;
    }
    // Writes a file below the update folder; `relative` begins with "/".
    void putOnServer(const QString &relative, const QByteArray &bytes)
    {
        const QString path = serverFolder() + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        file.write(bytes);
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                            | QFileDevice::ReadOther);
        m_serverFiles << path;
    }
    void putConfig(const QByteArray &xml) { putOnServer(QLatin1Char('/') + m_configName, xml); }
    // The configuration naming `binary` for the mower's revision and the image itself.
    void putDelivery(const QString &binary, const QByteArray &image, const QString &version = QString())
    {
        putConfig(deliveryXml(oldRevision(), version.isEmpty() ? newRevision() : version, binary,
                              rModel() ? "ReleaseVersion" : "Description"));
        putOnServer(binary, image);
    }

    // ---- The update tab -------------------------------------------------------------

    Update_ALM *almMain() const
    {
        return dynamic_cast<Update_ALM *>(UpdateRegistry::Instance().Lookup(UPDATEID_ALM));
    }
    Update_ALM_OstrelR *almR() const
    {
        return dynamic_cast<Update_ALM_OstrelR *>(UpdateRegistry::Instance().Lookup(UPDATEID_ALM_OSTRELR));
    }
    Update_Base *operation() const
    {
        return rModel() ? static_cast<Update_Base *>(almR()) : static_cast<Update_Base *>(almMain());
    }
    int opState() const { return rModel() ? almR()->state() : almMain()->state(); }
    int rerunState() const
    {
        return rModel() ? int(Update_ALM_OstrelR::STATE_WAIT_RERUN) : int(Update_ALM::STATE_WAIT_RERUN);
    }
    int waitAuthenticateState() const
    {
        return rModel() ? int(Update_ALM_OstrelR::STATE_WAIT_AUTHENTICATE)
                        : int(Update_ALM::STATE_WAIT_AUTHENTICATE);
    }
    int waitLinkState() const
    {
        return rModel() ? int(Update_ALM_OstrelR::STATE_WAIT_LINK) : int(Update_ALM::STATE_WAIT_LINK);
    }
    bool ended() const
    {
        return opState() == rerunState() || (rModel() && opState() == Update_ALM_OstrelR::STATE_SUCCESS);
    }
    QPushButton *authenticateButton() const
    {
        return rModel() ? almR()->authenticateButton() : almMain()->authenticateButton();
    }
    QString stepsText() const { return operation()->stepsPane()->toPlainText(); }
    QString resultsText() const { return operation()->resultsPane()->toPlainText(); }

    // The Upgrade button, as the technician clicks it.
    void openUpdateTab()
    {
        window->form()->m_pushButtonUpdate->click();
        ASSERT_EQ(window->mainState(), MAIN_UPDATE);
    }

    void pressSpace()
    {
        QTest::keyPress(window.get(), Qt::Key_Space);
        QTest::keyRelease(window.get(), Qt::Key_Space);
    }

    // SPACE, again while the operation drops presses after a run, until the technician
    // has answered the confirmation of a new run; presses left over are cleared, so none
    // starts a further run by itself.
    bool startRun()
    {
        const QString confirmation = QStringLiteral("Do you really want to update the mower?");
        const int before = boxCount(confirmation);
        QElapsedTimer sincePress;
        const bool started = waitUntil(
            [&] {
                if (boxCount(confirmation) > before)
                    return true;
                if (!sincePress.isValid() || sincePress.elapsed() > 300) {
                    pressSpace();
                    sincePress.restart();
                }
                return false;
            },
            kStateWaitMs * 4);
        window->ClearKeys();
        return started;
    }

    // Ticks until the run ended in success or failure; Authenticate is pressed as soon
    // as it is offered.
    // When the reconnection after the restart ends without the link (the window says the
    // port did not open), the technician presses Connect.
    bool runToEnd(bool pressAuthenticate = true)
    {
        QElapsedTimer idle;
        return waitUntil(
            [&] {
                if (pressAuthenticate && opState() == waitAuthenticateState() && authenticateButton()->isEnabled())
                    authenticateButton()->click();
                if (window->mainState() == MAIN_RECONNECT || opState() == waitLinkState())
                    pressConnectWhenIdle(idle);
                return ended();
            },
            kRunWaitMs);
    }

    // The SWUpdate lines of the service report as written so far.
    QStringList updateLines() const
    {
        QFile file(window->report().filePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines;
        for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("<SWUpdate")))
                lines << line;
        }
        return lines;
    }
    bool sawBox(const QString &text) const
    {
        for (const SeenBox &b : boxes)
            if (b.text == text)
                return true;
        return false;
    }
    int boxCount(const QString &text) const
    {
        int n = 0;
        for (const SeenBox &b : boxes)
            n += b.text == text ? 1 : 0;
        return n;
    }

    std::unique_ptr<MainWindow> window;
    std::unique_ptr<ModalAnswerer> answerer;
    QList<SeenBox> boxes;
    // Texts of boxes answered No; every other box gets Yes or OK.
    QStringList answerNo;
    // Called with the text of each box before it is answered (the technician's hands on
    // the mower, for instance).
    std::function<void(const QString &)> onBox;
    bool m_haveSftp = false;
    QString m_configName;

private:
    bool answer(QWidget *modal)
    {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box)
            return m_session.answer(modal);
        boxes << SeenBox{box->windowTitle(), box->text(), box->icon()};
        if (onBox)
            onBox(box->text());
        if (box->text().contains(QLatin1String("does not match")))
            return ModalAnswerer::clickRole(modal, QDialogButtonBox::YesRole);
        if (answerNo.contains(box->text()) || box->text().contains(QLatin1String("print")))
            return ModalAnswerer::clickRole(modal, QDialogButtonBox::NoRole);
        return ModalAnswerer::clickRole(modal, QDialogButtonBox::YesRole)
               || ModalAnswerer::clickRole(modal, QDialogButtonBox::AcceptRole);
    }

    SessionAnswers m_session;
    QStringList m_serverFiles;
};

class RUpdateWindowTest : public UpdateWindowTest
{
protected:
    int modelType() const override { return ALM_OSTREL_R; }
};

}  // namespace update_test

// Skips a test that needs the test sshd when it is not running (fails under CI).
#define REQUIRE_UPDATE_SERVER() REQUIRE_SFTP_SERVER()
