// Both firmware updates from the Update tab to Pass against the test sshd and the
// simulated mower, with the waits the mower needs; the mower holds the server's image
// byte for byte and reports the new revision after its restart.
#include "config/xml_config.h"
#include "UpdateWindowFixture.h"

#include "config/fileManager.h"
#include "languages/E_STRINGID.h"
#include "update/Update.h"
#include "update/UpdateImage.h"

#include <QEvent>
#include <QPointer>
#include <QTabWidget>

namespace update_test {
namespace {

// The update control steps the mower received, in order.
QList<int> controlSteps(const mowersim::MowerSim &sim)
{
    QList<int> steps;
    for (const mowersim::RequestLogEntry &e : sim.requestLog()) {
        if (e.group == 0x0F && e.command == 0x01 && e.payload.size() == 1)
            steps << static_cast<uint8_t>(e.payload.at(0));
    }
    return steps;
}

template <class Fixture>
class UpdateRun : public Fixture
{
protected:
    void runToPass()
    {
        // The update's real waits: a second before the readiness poll, polls five seconds
        // apart, three seconds to settle after the reconnection.
        if (this->rModel())
            this->almR()->SetTimings(UpdateTimings::rModel());
        else
            this->almMain()->SetTimings(UpdateTimings::mainUnit());
        const QString binary = this->binaryPath();
        const QByteArray image = imageOf(5000);
        this->putDelivery(binary, image);
        this->sim().updateState([this](mowersim::MowerState &s) {
            s.revisionAfterUpdate = this->newRevision().toLatin1();
            s.updateProgressStep = 50;
        });
        this->onBox = [this](const QString &text) {
            // The technician answers the mower's own question on its keys first.
            if (text == QLatin1String("Press Yes/No in the mower's HMI.")) {
                EXPECT_TRUE(this->sim().act(QStringLiteral("key 1")));
            }
        };
        LogCapture log;
        this->openUpdateTab();
        QTabWidget *tabs = this->window->form()->m_ActionsTab;
        ASSERT_EQ(tabs->count(), 1);
        EXPECT_EQ(tabs->tabText(0), QStringLiteral("Update Firmware"));
        EXPECT_EQ(Update::TabIds(), QList<int>{this->rModel() ? UPDATEID_ALM_OSTRELR : UPDATEID_ALM});

        ASSERT_TRUE(this->startRun());
        ASSERT_TRUE(this->runToEnd()) << "state " << this->opState() << "\n" << this->stepsText().toStdString();

        EXPECT_TRUE(this->stepsText().contains(QStringLiteral("Update complete!"))) << this->stepsText().toStdString();
        EXPECT_EQ(this->updateLines(),
                  QStringList{QStringLiteral("<SWUpdate Version=\"%1\" Result=\"PASS\" Binary=\"%2\" />")
                                  .arg(this->newRevision(), binary)});
        const mowersim::MowerState s = this->sim().state();
        EXPECT_EQ(s.firmwareImage, paddedToBlocks(image)) << "the mower holds another image than the server's";
        EXPECT_EQ(s.firmwareBlocks, 5);
        EXPECT_EQ(this->sim().rebootCount(), 1);
        EXPECT_EQ(controlSteps(this->sim()), (QList<int>{1, 2, 3}));
        EXPECT_EQ(this->operation()->progressBar()->value(), 100);
        EXPECT_EQ(this->operation()->resultIcon()->pixmap(Qt::ReturnByValue).toImage(), this->operation()->passPicture().toImage());

        // The window closed the link for the restart, connected again on Authenticate and
        // went back to the update; the version came from the new handshake.
        EXPECT_EQ(this->window->mainState(), MAIN_UPDATE);
        EXPECT_TRUE(this->window->IsMowerConnected());
        EXPECT_EQ(this->window->mower().revision, this->newRevision());
        EXPECT_EQ(this->rModel() ? this->almR()->mowerVersion() : this->almMain()->mowerVersion(),
                  this->newRevision());
        EXPECT_TRUE(log.contains(QStringLiteral("Disconnecting ALM.")));
        EXPECT_TRUE(log.contains(QStringLiteral("Reconnected.")));
        EXPECT_TRUE(log.contains(QStringLiteral("Firmware update success!")));
        // The main unit names the configuration download before its session and again
        // once connected; the R model only once connected.
        const QString attempt = QStringLiteral("Atempting to download %1 to %2")
                                    .arg(xml_config::getInstance()->getFirmwareUpdateConfigFile(),
                                         fileManager::getFirmwareUpdateConfigFilePath());
        EXPECT_EQ(log.lines().filter(attempt).size(), this->rModel() ? 1 : 2);
        EXPECT_FALSE(this->sawBox(languages::getString(STRINGID_MOWER_DISCONNECTED_CONTENT)))
            << "the announced restart must not be reported as a lost mower";
        EXPECT_FALSE(this->window->isBusy());

        // The local copies: the configuration and the image in the data folder.
        const QString local = this->rModel() ? this->almR()->localImagePath() : UpdateImage::tempPath(binary);
        EXPECT_TRUE(local.startsWith(fileManager::tempDir().absolutePath() + QLatin1Char('/')));
        QFile kept(local);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << local.toStdString();
        EXPECT_EQ(kept.readAll(), image);
        EXPECT_TRUE(QFile::exists(fileManager::getFirmwareUpdateConfigFilePath()));
    }
};

using MainUnitRun = UpdateRun<UpdateWindowTest>;
using RModelRun = UpdateRun<RUpdateWindowTest>;

TEST_F(MainUnitRun, FromTheUpdateTabToPass)
{
    REQUIRE_UPDATE_SERVER();
    runToPass();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(almMain()->updateFileField()->text(), QFileInfo(almMain()->binaryPath()).fileName());
    // After a success SPACE starts the next run at the confirmation.
    EXPECT_EQ(almMain()->state(), Update_ALM::STATE_WAIT_RERUN);
}

TEST_F(RModelRun, FromTheUpdateTabToPassWithTheConfirmationOnTheMowersKeys)
{
    REQUIRE_UPDATE_SERVER();
    runToPass();
    if (HasFatalFailure())
        return;
    // The question on the mower's display came once, after the header block; the tool's
    // two boxes told the technician to answer it there and asked the same.
    ASSERT_GE(boxes.size(), 3);
    int info = -1;
    for (int i = 0; i < boxes.size(); ++i) {
        if (boxes[i].text == QLatin1String("Press Yes/No in the mower's HMI."))
            info = i;
    }
    ASSERT_GE(info, 0);
    EXPECT_EQ(boxes[info].title, QStringLiteral("Mower firmware update"));
    EXPECT_EQ(boxes[info].icon, QMessageBox::Information);
    ASSERT_LT(info + 1, boxes.size());
    EXPECT_EQ(boxes[info + 1].text, QStringLiteral("Proceed with the Update?\n(Answer with the same option as in the mower!)"));
    EXPECT_EQ(boxes[info + 1].icon, QMessageBox::Question);
    EXPECT_EQ(sim().state().updateConfirmationKey, mowersim::MowerState::kHmiYesKey);
    // The R model's image lands in its release folder under the Binary text.
    EXPECT_TRUE(almR()->localImagePath().contains(QStringLiteral("/Temp/Releases/OstrelR/")));
    EXPECT_EQ(almR()->state(), Update_ALM_OstrelR::STATE_SUCCESS);
}

}  // namespace
}  // namespace update_test
